// A drawing surface that records what is drawn, for checking a chart's exact positions and
// texts. Text is measured as a fixed cell per character, so expected positions follow by hand.
#pragma once

#include <string>
#include <vector>

#include "view/draw_surface.h"

namespace view {

enum class DrawOpKind { Text, Line, Rectangle, Fill };

struct DrawOp {
    DrawOpKind Kind = DrawOpKind::Text;
    int X1 = 0;  // text position, line start, rectangle left-top
    int Y1 = 0;
    int X2 = 0;  // line end, rectangle right-bottom
    int Y2 = 0;
    std::string Text;
    Pen PenUsed;             // lines and rectangles
    std::uint32_t Fill = 0;  // fills
};

class RecordingSurface final : public DrawSurface {
  public:
    // Every character measures charWidth x charHeight logical units.
    explicit RecordingSurface(bool printing = false, int charWidth = 8, int charHeight = 16);

    bool IsPrinting() const override { return m_printing; }
    void SetMappingMode(MappingMode mode) override { m_mode = mode; }
    MappingMode GetMappingMode() const override { return m_mode; }
    TextExtent GetTextExtent(std::string_view text) override;
    void TextOut(int x, int y, std::string_view text) override;
    Pen SelectPen(Pen pen) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void FillSolidRect(int left, int top, int right, int bottom, std::uint32_t color) override;

    const std::vector<DrawOp>& Ops() const { return m_ops; }
    std::vector<DrawOp> OpsOf(DrawOpKind kind) const;
    // The texts in drawing order, and the first text op with this exact text (nullptr if none).
    std::vector<std::string> Texts() const;
    const DrawOp* FindText(std::string_view text) const;
    void Clear() { m_ops.clear(); }

  private:
    bool m_printing;
    int m_charWidth;
    int m_charHeight;
    MappingMode m_mode = MappingMode::Text;
    Pen m_pen{0, 1};
    int m_x = 0;
    int m_y = 0;
    std::vector<DrawOp> m_ops;
};

}  // namespace view
