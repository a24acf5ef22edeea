// The curve colour as the document keeps it, the original platform's colour value 0x00BBGGRR
// (red in the low byte), converted to and from QColor so that saved files keep their meaning.
#pragma once

#include <QColor>
#include <cstdint>

namespace dialogs {

// Red from the low byte, green from the next, blue from the third; the high byte is ignored.
QColor ColorFromColorValue(std::uint32_t value);

// The 0x00BBGGRR value of a colour (its RGB components; alpha is dropped).
std::uint32_t ColorValueFromColor(const QColor& color);

}  // namespace dialogs
