// The normalised truncation of a progressive plan: NMAX and RMAX in closed form from the two
// lines of the sequential test, NMAX = trunc(-2 a r / (s (1 - s))), RMAX = trunc(NMAX s + 1).
#pragma once

namespace search {

enum class NormalisedTruncationStatus {
    Computed,
    SlopeRefused,  // s outside 0.000001 .. 0.999999: the divisor would vanish
    OutOfRange,    // NMAX or RMAX beyond the 32-bit range (or not a number)
};

struct NormalisedTruncation {
    NormalisedTruncationStatus Status = NormalisedTruncationStatus::Computed;
    int NMAX = 0;
    int RMAX = 0;
    double NMaxValue = 0.0;  // -2 a r / (s (1 - s)) before truncation, for the message
    const char* Message = "";
};

inline constexpr const char* kSlopeRangeMessage = "slope should be between 0.000001 and 0.999999";
inline constexpr const char* kNormalisedOutOfRangeMessage =
    "the normalised truncation NMAX is beyond the range of 32-bit whole numbers";

// a, r, s: the acceptance-line origin, the rejection-line origin and the slope as read from
// their fields.
NormalisedTruncation ComputeNormalisedTruncation(double a, double r, double s);

}  // namespace search
