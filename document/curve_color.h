// The curve colour as the document and its file keep it: the original platform's colour value
// 0x00BBGGRR, red in the low byte, the high byte unused.
#pragma once

#include <cstdint>

namespace doc {

inline constexpr std::uint32_t kColorChannelMask = 0xFFu;
inline constexpr int kGreenShift = 8;
inline constexpr int kBlueShift = 16;

// Each channel 0..255; higher bits are dropped.
constexpr std::uint32_t CurveColorValue(std::uint32_t red, std::uint32_t green,
                                        std::uint32_t blue) {
    return (red & kColorChannelMask) | (green & kColorChannelMask) << kGreenShift |
           (blue & kColorChannelMask) << kBlueShift;
}
constexpr int RedOf(std::uint32_t value) {
    return static_cast<int>(value & kColorChannelMask);
}
constexpr int GreenOf(std::uint32_t value) {
    return static_cast<int>(value >> kGreenShift & kColorChannelMask);
}
constexpr int BlueOf(std::uint32_t value) {
    return static_cast<int>(value >> kBlueShift & kColorChannelMask);
}

}  // namespace doc
