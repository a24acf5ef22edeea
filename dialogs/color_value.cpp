// The document's 0x00BBGGRR colour value and QColor, converted field by field: QColor::rgb()
// is 0xAARRGGBB, the reverse byte order, so no cast between the two is ever right.
#include "dialogs/color_value.h"

#include "document/curve_color.h"

namespace dialogs {

QColor ColorFromColorValue(std::uint32_t value) {
    return QColor(doc::RedOf(value), doc::GreenOf(value), doc::BlueOf(value));
}

std::uint32_t ColorValueFromColor(const QColor& color) {
    const QColor rgb = color.toRgb();
    return doc::CurveColorValue(static_cast<std::uint32_t>(rgb.red()),
                                static_cast<std::uint32_t>(rgb.green()),
                                static_cast<std::uint32_t>(rgb.blue()));
}

}  // namespace dialogs
