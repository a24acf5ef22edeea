// The normalised truncation of a progressive plan, NMAX = trunc(-2 a r / (s (1 - s))) and
// RMAX = trunc(NMAX s + 1), refusing a slope that would divide by zero and any result a 32-bit
// whole number cannot hold (converting such a double to int is undefined).
#include "search/normalised_truncation.h"

#include <climits>
#include <cmath>

namespace search {

namespace {

// True when trunc(value) fits a 32-bit signed integer; NaN never does.
bool FitsInt(double value) {
    return value > static_cast<double>(INT_MIN) - 1.0 && value < static_cast<double>(INT_MAX) + 1.0;
}

}  // namespace

NormalisedTruncation ComputeNormalisedTruncation(double a, double r, double s) {
    NormalisedTruncation result;
    if (!(s >= 0.000001 && s <= 0.999999)) {
        result.Status = NormalisedTruncationStatus::SlopeRefused;
        result.Message = kSlopeRangeMessage;
        return result;
    }
    result.NMaxValue = -2.0 * a * r / (s * (1.0 - s));
    if (!FitsInt(result.NMaxValue)) {
        result.Status = NormalisedTruncationStatus::OutOfRange;
        result.Message = kNormalisedOutOfRangeMessage;
        return result;
    }
    result.NMAX = static_cast<int>(result.NMaxValue);  // truncation towards zero
    const double rmax = static_cast<double>(result.NMAX) * s + 1.0;
    if (!FitsInt(rmax)) {
        result.Status = NormalisedTruncationStatus::OutOfRange;
        result.Message = kNormalisedOutOfRangeMessage;
        return result;
    }
    result.RMAX = static_cast<int>(rmax);
    return result;
}

}  // namespace search
