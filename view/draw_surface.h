// The drawing surface the chart is drawn on: logical coordinates in screen pixels (y down) or in
// tenths of a millimetre (y up, as on a printed page), text placed by the top-left corner of its
// cell, text extents measured in the surface's own font, pens of a colour and a width.
#pragma once

#include <cstdint>
#include <string_view>

namespace view {

enum class MappingMode {
    Text,      // one unit per device pixel, y growing downwards
    LoMetric,  // one unit per 0.1 mm, y growing upwards; page y below the top edge is negative
};

struct TextExtent {
    int Cx = 0;
    int Cy = 0;
};

// A colour as 0x00BBGGRR and a width in logical units.
struct Pen {
    std::uint32_t Color = 0;
    int Width = 1;
    bool operator==(const Pen&) const = default;
};

// The size of the view's client area in pixels.
struct ClientArea {
    int Width = 0;
    int Height = 0;
};

class DrawSurface {
  public:
    virtual ~DrawSurface() = default;

    // True on a printer page or a print preview page.
    virtual bool IsPrinting() const = 0;
    virtual void SetMappingMode(MappingMode mode) = 0;
    virtual MappingMode GetMappingMode() const = 0;

    // Width and height of the exact string in logical units.
    virtual TextExtent GetTextExtent(std::string_view text) = 0;
    // Draws UTF-8 text whose cell has its top-left corner at (x, y).
    virtual void TextOut(int x, int y, std::string_view text) = 0;

    // Selects a pen and returns the one it replaces.
    virtual Pen SelectPen(Pen pen) = 0;
    virtual void MoveTo(int x, int y) = 0;
    // A line in the current pen from the current position to (x, y), which becomes current.
    virtual void LineTo(int x, int y) = 0;
    // The outline in the current pen, the inside filled white.
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    virtual void FillSolidRect(int left, int top, int right, int bottom, std::uint32_t color) = 0;
};

}  // namespace view
