// The acceptance and rejection bounds of a progressive plan after each item, inline: the item
// loops evaluate them at every item.
#pragma once

#include <cmath>

namespace engine {

namespace progressive_lines {

// A line within this distance of a whole number is that number, so that the binary rounding of
// hA, hR and s cannot move a bound where a line passes exactly through a count.
inline constexpr double kWholeTolerance = 1e-9;
// Bounds saturate here, so that widths and counts computed from them never overflow an int.
inline constexpr double kBoundLimit = 1.0e9;

// Integer part (truncation), saturated at +-kBoundLimit; value is not NaN.
inline int SaturatedIntegerPart(double value) {
    if (value >= kBoundLimit) {
        return static_cast<int>(kBoundLimit);
    }
    if (value <= -kBoundLimit) {
        return -static_cast<int>(kBoundLimit);
    }
    return static_cast<int>(value);
}

// The nearest whole number, ties to even, as nearbyint gives it in the default rounding mode,
// without a library call: below 2^52, adding 2^52 to the magnitude leaves no fraction (and
// rounds ties to the even whole number); from 2^52 on there is none.
inline double NearestWhole(double value) {
    constexpr double kNoFraction = 0x1p52;
    const double magnitude = std::fabs(value);
    if (!(magnitude < kNoFraction)) {
        return value;  // also NaN
    }
    return std::copysign((magnitude + kNoFraction) - kNoFraction, value);
}

}  // namespace progressive_lines

// value, or the whole number within 1e-9 of it.
inline double SnapToWhole(double value) {
    const double whole = progressive_lines::NearestWhole(value);
    return std::fabs(value - whole) <= progressive_lines::kWholeTolerance ? whole : value;
}

// The bounds after item n: the acceptance bound is the integer part of hA + n s when that is
// positive and -1 otherwise; the rejection bound is the integer part of hR + n s, plus 1. Each
// line is computed directly from the plan's values and a value within 1e-9 of a whole number
// is taken as that number, so that a line passing through a whole number gives the same bound
// whatever the binary rounding of s. Both saturate at +-1e9; a NaN line gives -1 (acceptance)
// and 1e9 (rejection).
inline int ProgressiveAcceptanceBound(double hA, double s, int n) {
    const double line = SnapToWhole(hA + static_cast<double>(n) * s);
    return line > 0.0 ? progressive_lines::SaturatedIntegerPart(line) : -1;
}

inline int ProgressiveRejectionBound(double hR, double s, int n) {
    const double line = SnapToWhole(hR + static_cast<double>(n) * s);
    if (std::isnan(line)) {
        return static_cast<int>(progressive_lines::kBoundLimit);
    }
    return progressive_lines::SaturatedIntegerPart(line) + 1;
}

}  // namespace engine
