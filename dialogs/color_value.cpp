// The document's 0x00BBGGRR colour value and QColor, converted field by field: QColor::rgb()
// is 0xAARRGGBB, the reverse byte order, so no cast between the two is ever right.
#include "dialogs/color_value.h"

namespace dialogs {

QColor ColorFromColorValue(std::uint32_t value) {
    return QColor(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                  static_cast<int>((value >> 16) & 0xFFu));
}

std::uint32_t ColorValueFromColor(const QColor& color) {
    const QColor rgb = color.toRgb();
    return static_cast<std::uint32_t>(rgb.red()) | static_cast<std::uint32_t>(rgb.green()) << 8 |
           static_cast<std::uint32_t>(rgb.blue()) << 16;
}

}  // namespace dialogs
