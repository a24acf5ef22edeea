// The drawing surface over a QPainter, for the screen (pixels), the printer, print preview and
// PDF pages (tenths of a millimetre at the device's resolution). Text is measured with the
// painter's font on its own device.
#pragma once

#include <QPoint>

#include "view/draw_surface.h"

class QPainter;

namespace view {

// The Qt colour of a COLORREF 0x00BBGGRR.
struct Rgb {
    int R;
    int G;
    int B;
};
Rgb ColorRefToRgb(std::uint32_t color);

class PainterSurface final : public DrawSurface {
  public:
    // The painter must be active on its device. On a page, logical (0, 0) is the top-left
    // corner of the painter's coordinate system (the printable area of a printer).
    PainterSurface(QPainter& painter, bool printing);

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

  private:
    QPointF ToDevice(int x, int y) const;
    double ScaleX() const;
    double ScaleY() const;
    void ApplyPen();

    QPainter& m_painter;
    bool m_printing;
    MappingMode m_mode = MappingMode::Text;
    double m_pixelsPerUnitX = 1.0;  // device pixels per 0.1 mm
    double m_pixelsPerUnitY = 1.0;
    Pen m_pen{0, 1};
    int m_x = 0;
    int m_y = 0;
};

}  // namespace view
