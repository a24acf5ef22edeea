// Sums over a step's band, read through the stored runs of a table: counts below the stored
// ones, the stored ones, those above them up to the largest count, and beyond it. Sums of many
// terms are compensated, so that a band of ten thousand counts keeps its digits.
#include "engine/band_sums.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/compensated_sum.h"
#include "engine/vector_clones.h"

namespace engine {

namespace {

using Count = std::int64_t;  // bounds formed from two counts may leave the int range

int ClampToInt(Count value) {
    return static_cast<int>(
        std::clamp<Count>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Calls add(c, P(X <= k0 - c)) for c = lo..hi where that is not 0, in increasing c, or
// addRun(from, to, P) for a run of counts c = from..to over which the probability is P.
template <class Add, class AddRun>
void ForLowerTail(const ProbabilityTable& t, int k0, int lo, int hi, Add add, AddRun addRun) {
    const Count first = t.First();
    const Count last = t.Last();
    int c = lo;
    // k0 - c above the largest count: certain.
    if (const int end = std::min(hi, ClampToInt(k0 - Count{t.LargestCount()} - 1)); c <= end) {
        addRun(c, end, 1.0);
        c = end + 1;
    }
    // Above the stored counts: the last cumulative value.
    const double top = std::min(t.CumulativeAbove(), 1.0);
    if (const int end = std::min(hi, ClampToInt(k0 - last - 1)); c <= end) {
        addRun(c, end, top);
        c = end + 1;
    }
    // The stored counts, read backwards from k0 - c.
    const int end = std::min(hi, ClampToInt(k0 - first));
    if (c <= end) {
        const double* cumulative = t.Cumulatives();
        std::size_t index = static_cast<std::size_t>(Count{k0} - c - first);
        for (; c <= end; ++c, --index) {
            add(c, std::min(cumulative[index], 1.0));
        }
    }
    // Below the stored counts every cumulative value is 0.
}

// The same for P(X >= k0 - c).
template <class Add, class AddRun>
void ForUpperTail(const ProbabilityTable& t, int k0, int lo, int hi, Add add, AddRun addRun) {
    const Count first = t.First();
    const Count last = t.Last();
    // k0 - c above the largest count, or above the upper cut of a table with its upper sums:
    // nothing.
    const Count zeroAbove = t.HasUpperSums() ? last + 1 : Count{t.LargestCount()};
    int c = std::max(lo, ClampToInt(k0 - std::min(zeroAbove, Count{t.LargestCount()})));
    if (!t.HasUpperSums()) {
        // The table stops at its cmax below the median: 1 minus the cumulative sum, which stays
        // at or below about one half there; counts above the stored ones read 1 - top.
        const double aboveStored = std::max(1.0 - t.CumulativeAbove(), 0.0);
        for (const int end = std::min(hi, ClampToInt(k0 - last - 2)); c <= end; ++c) {
            add(c, aboveStored);
        }
        const int end = std::min(hi, ClampToInt(k0 - first - 1));
        if (c <= end) {
            const double* cumulative = t.Cumulatives();
            std::size_t index = static_cast<std::size_t>(Count{k0} - c - 1 - first);
            for (; c <= end; ++c, --index) {
                add(c, std::max(1.0 - cumulative[index], 0.0));
            }
        }
    } else {
        const int end = std::min(hi, ClampToInt(k0 - first - 1));
        if (c <= end) {
            const double* upper = t.UpperSums();
            std::size_t index = static_cast<std::size_t>(Count{k0} - c - first);
            for (; c <= end; ++c, --index) {
                add(c, std::min(upper[index], 1.0));
            }
        }
    }
    // k0 - c at or below the first stored count (or at or below 0): certain.
    if (c <= hi) {
        addRun(c, hi, 1.0);
    }
}

// addRun for sums whose every term needs its own count: add(c, P) for each c of the run.
template <class Add>
auto EachOfRun(Add add) {
    return [add](int from, int to, double probability) {
        for (int c = from; c <= to; ++c) {
            add(c, probability);
        }
    };
}

}  // namespace

double BandMass(const BandView& band) {
    return band.Lo > band.Hi
               ? 0.0
               : AccurateSum(band.cells, static_cast<std::size_t>(band.Hi - band.Lo) + 1);
}

double AcceptedMass(const BandView& band, const ProbabilityTable& counts, int ac) {
    CompensatedSum sum;
    const double* w = band.cells - band.Lo;
    // A run of one probability: the accurate sum of its band cells, scaled once.
    auto addRun = [&](int from, int to, double lower) {
        sum.Add(lower * AccurateSum(w + from, static_cast<std::size_t>(to - from) + 1));
    };
    ForLowerTail(
        counts, ac, band.Lo, band.Hi, [&](int c, double lower) { sum.Add(w[c] * lower); }, addRun);
    return sum.Value();
}

double RejectedMass(const BandView& band, const ProbabilityTable& counts, int re) {
    CompensatedSum sum;
    const double* w = band.cells - band.Lo;
    auto addRun = [&](int from, int to, double upper) {
        sum.Add(upper * AccurateSum(w + from, static_cast<std::size_t>(to - from) + 1));
    };
    ForUpperTail(
        counts, re, band.Lo, band.Hi, [&](int c, double upper) { sum.Add(w[c] * upper); }, addRun);
    return sum.Value();
}

double CurtailedAcceptance(const BandView& band, const ProbabilityTable& curtailed, int n, int ac,
                           double x) {
    if (x == 1.0) {
        return 0.0;
    }
    // 0 <= ac - c < n: acceptance is not yet certain before the first item.
    const int lo = std::max(band.Lo, ClampToInt(Count{ac} - n + 1));
    const int hi = std::min(band.Hi, ac);
    CompensatedSum sum;
    const double* w = band.cells - band.Lo;
    const double dn = n;
    auto add = [&](int c, double lower) {
        sum.Add(w[c] * (dn - (static_cast<double>(ac) - c)) * lower);
    };
    ForLowerTail(curtailed, ac, lo, hi, add, EachOfRun(add));
    return sum.Value() / (1.0 - x);
}

double CurtailedRejection(const BandView& band, const ProbabilityTable& curtailed, int re,
                          double x) {
    if (x == 0.0) {
        return 0.0;
    }
    // b = re - c >= 1.
    const int hi = std::min(band.Hi, ClampToInt(Count{re} - 1));
    CompensatedSum sum;
    const double* w = band.cells - band.Lo;
    auto add = [&](int c, double upper) { sum.Add(w[c] * (static_cast<double>(re) - c) * upper); };
    ForUpperTail(curtailed, ClampToInt(Count{re} + 1), band.Lo, hi, add, EachOfRun(add));
    return sum.Value() / x;
}

double UnitsToReachRejection(const BandView& band, const std::vector<double>& unitsToRejection,
                             int bLo, int re) {
    // bLo <= re - c <= the last b the vector holds, and re - c >= 1.
    const Count last = Count{bLo} + static_cast<Count>(unitsToRejection.size()) - 1;
    const int lo = std::max(band.Lo, ClampToInt(Count{re} - last));
    const int hi = std::min(band.Hi, ClampToInt(Count{re} - std::max(bLo, 1)));
    CompensatedSum sum;
    for (int c = lo; c <= hi; ++c) {
        sum.Add(band.cells[c - band.Lo] *
                unitsToRejection[static_cast<std::size_t>(Count{re} - c - bLo)]);
    }
    return sum.Value();
}

namespace {

// out[i] += w in[i]: one count's row of the convolution.
LOTWISE_VECTOR_CLONES void MultiplyAdd(double* __restrict out, const double* __restrict in,
                                       double w, int cells) {
    for (int i = 0; i < cells; ++i) {
        out[i] += w * in[i];
    }
}

}  // namespace

void ConvolveBand(const BandView& band, const ProbabilityTable& counts, double* next, int lo,
                  int hi) {
    std::fill(next, next + (hi - lo + 1), 0.0);
    const Count first = counts.First();
    const Count last = counts.Last();
    const double* points = counts.Points();
    for (int c = band.Lo; c <= band.Hi; ++c) {
        const double w = band.cells[c - band.Lo];
        if (w == 0.0) {
            continue;
        }
        const Count from = std::max<Count>(lo, c + first);
        const Count to = std::min<Count>(hi, c + last);
        if (from <= to) {
            MultiplyAdd(next + (from - lo), points + (from - c - first), w,
                        static_cast<int>(to - from + 1));
        }
    }
}

void TrimBand(double* cells, int& lo, int& hi) {
    constexpr double kSmallestNormal = std::numeric_limits<double>::min();
    int start = 0;
    int end = hi - lo;
    while (start <= end && cells[start] < kSmallestNormal) {
        ++start;
    }
    while (end >= start && cells[end] < kSmallestNormal) {
        --end;
    }
    if (start > end) {
        lo = 1;
        hi = 0;
        return;
    }
    if (start > 0) {
        std::memmove(cells, cells + start,
                     static_cast<std::size_t>(end - start + 1) * sizeof(double));
    }
    hi = lo + end;
    lo += start;
}

}  // namespace engine
