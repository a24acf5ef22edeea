// The acceptance and rejection bounds of a progressive plan after each item, inline: the item
// loops evaluate them at every item.
#pragma once

#include <algorithm>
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

// One line's bound after item n, remembered over the run of items that share it, so that an
// item loop evaluates the line once per change of its bound rather than at every item. With a
// slope of 0 or more the bound never falls (the line, its snapping to a whole number and its
// integer part all keep their order), so the end of a run is found exactly by a search for the
// first item whose bound differs; a steeper or falling line is evaluated at every item.
class SteppedBound {
  public:
    // The acceptance bound of the line h + n s when acceptance, else the rejection bound.
    SteppedBound(double h, double s, bool acceptance)
        : m_h(h), m_s(s), m_acceptance(acceptance), m_runs(s >= 0.0 && s <= kSteepestRuns) {}

    [[gnu::always_inline]] int At(long long n) {
        if (!m_runs) {
            return Evaluate(n);
        }
        if (n >= m_from && n <= m_to) {
            return m_value;
        }
        return StartRun(n);
    }

  private:
    static constexpr long long kLastItem = 2147483647;  // items are ints
    // Runs pay for their search once they are some eight items long.
    static constexpr double kSteepestRuns = 0.125;

    int StartRun(long long n) {
        m_value = Evaluate(n);
        m_from = n;
        m_to = LastOfRun(n);
        return m_value;
    }

    int Evaluate(long long n) const {
        const int item = static_cast<int>(n);
        return m_acceptance ? ProgressiveAcceptanceBound(m_h, m_s, item)
                            : ProgressiveRejectionBound(m_h, m_s, item);
    }

    // The last item from n on whose bound is m_value: from where the line's slope says the
    // bound next changes, galloping up while the bound stays, then bisecting.
    long long LastOfRun(long long n) const {
        long long same = n;               // bound m_value
        long long other = kLastItem + 1;  // bound differs (or past the last item)
        if (m_s > 0.0) {
            const double line = m_h + static_cast<double>(n) * m_s;
            const double toNext = (std::floor(line) + 1.0 - line) / m_s;
            // A line that is not a number, or too far out for its fraction to count, gives no
            // guess: the search alone finds the run.
            if (toNext >= 2.0) {
                const long long guess = n + static_cast<long long>(std::min(toNext, 1e9)) - 1;
                const long long probe = std::min(guess, kLastItem);
                (Evaluate(probe) == m_value ? same : other) = probe;
            }
        }
        for (long long step = 1; other == kLastItem + 1 && same < kLastItem; step *= 2) {
            const long long probe = std::min(same + step, kLastItem);
            (Evaluate(probe) == m_value ? same : other) = probe;
        }
        if (other == kLastItem + 1) {
            return kLastItem;
        }
        while (other - same > 1) {
            const long long mid = same + (other - same) / 2;
            (Evaluate(mid) == m_value ? same : other) = mid;
        }
        return same;
    }

    double m_h;
    double m_s;
    bool m_acceptance;
    bool m_runs;  // the bound is remembered over runs of items
    long long m_from = 1;
    long long m_to = 0;  // no run known yet
    int m_value = 0;
};

}  // namespace engine
