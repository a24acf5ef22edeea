// A drawing surface that passes everything on to another and notes where each text lands: what
// lays out a block beside drawn text, and what checks that an image holds every text whole.
#pragma once

#include <vector>

#include "view/draw_surface.h"

namespace view {

// A text's cell in "down" coordinates: x to the right, and y growing downwards on both surfaces
// (the negated page y on a page), so that Top < Bottom.
struct TextBox {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool Overlaps(const TextBox& other) const {
        return Left < other.Right && other.Left < Right && Top < other.Bottom && other.Top < Bottom;
    }
};

// The down coordinate of a surface's y.
inline int DownY(MappingMode mode, int y) {
    return mode == MappingMode::LoMetric ? -y : y;
}

class TextBoundsSurface final : public DrawSurface {
  public:
    explicit TextBoundsSurface(DrawSurface& inner) : m_inner(inner) {}

    bool IsPrinting() const override { return m_inner.IsPrinting(); }
    void SetMappingMode(MappingMode mode) override { m_inner.SetMappingMode(mode); }
    MappingMode GetMappingMode() const override { return m_inner.GetMappingMode(); }
    TextExtent GetTextExtent(std::string_view text) override { return m_inner.GetTextExtent(text); }
    void TextOut(int x, int y, std::string_view text) override;
    Pen SelectPen(Pen pen) override { return m_inner.SelectPen(pen); }
    void MoveTo(int x, int y) override { m_inner.MoveTo(x, y); }
    void LineTo(int x, int y) override { m_inner.LineTo(x, y); }
    void Rectangle(int left, int top, int right, int bottom) override {
        m_inner.Rectangle(left, top, right, bottom);
    }
    void FillSolidRect(int left, int top, int right, int bottom, std::uint32_t color) override {
        m_inner.FillSolidRect(left, top, right, bottom, color);
    }

    const std::vector<TextBox>& Boxes() const { return m_boxes; }

  private:
    DrawSurface& m_inner;
    std::vector<TextBox> m_boxes;
};

}  // namespace view
