// Poisson tables by the recursion P(k) = P(k - 1) mean / k, from P(0) for a small mean and from
// the mode for a large one (Loader's saddle-point value, as R's dpois_raw), with the tails cut
// at e^-100 as the binomial count tables cut theirs.
#include "engine/poisson_table.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anchored_chain.h"
#include "engine/compensated_sum.h"
#include "engine/saddle_point.h"
#include "engine/vector_clones.h"

namespace engine {

namespace {

// Means up to this start from P(0) = e^-mean, which stays above the cut.
constexpr double kLargestSmallMean = -kTableCutLog;
// Counts beyond the mode a table of the spread's estimate holds on either side: within e^-100
// lie about sqrt(2 100 mean) counts, and a skewed tail of a small mean reaches further.
constexpr double kSpread = 2.0 * (-kTableCutLog + 5.0);
constexpr double kSkewedTail = 64.0;

// out[i] = P(k - i) / P(k - i + 1) = (k - i + 1) / mean, the ratios below the mode.
LOTWISE_VECTOR_CLONES void PoissonRatiosDown(double* out, int k, double mean, int cells) {
    for (int i = 0; i < cells; ++i) {
        out[i] = (static_cast<double>(k - i) + 1.0) / mean;
    }
}

// out[i] = P(k + i) / P(k + i - 1) = mean / (k + i), the ratios above the mode.
LOTWISE_VECTOR_CLONES void PoissonRatiosUp(double* out, int k, double mean, int cells) {
    for (int i = 0; i < cells; ++i) {
        out[i] = mean / static_cast<double>(k + i);
    }
}

// The probabilities above `from` while they stay at or above the cut; their sum.
double MassAbove(double term, int from, double mean) {
    double sum = 0.0;
    for (int k = from + 1; k < kUnboundedCount; ++k) {
        term *= mean / k;
        if (term < kTableCut) {
            break;
        }
        sum += term;
    }
    return sum;
}

void FillFromZero(double mean, int cmax, ProbabilityTable& table) {
    table.BeginFill(cmax, 0);
    double term = std::exp(-mean);
    PrefixSum sum;
    table.Store(0, term, sum.Add(term));
    int k = 1;
    for (; k <= cmax; ++k) {
        term *= mean / k;
        if (term < kTableCut && k > mean) {
            break;  // past the mode
        }
        table.Store(static_cast<std::size_t>(k), term, sum.Add(term));
    }
    const int last = k - 1;
    table.EndFill(last, kUnboundedCount);
    table.FillUpperSums(last == cmax ? MassAbove(term, cmax, mean) : 0.0);
}

void FillFromMode(double mean, int cmax, TableSums sums, ProbabilityTable& table) {
    const bool withSums = sums == TableSums::WithSums;
    const int mode = static_cast<int>(std::min(std::floor(mean), kUnboundedCount - 1.0));
    if (cmax < mode && -DevianceTerm(cmax, mean) < kTableCutLog - 1.0) {
        // Every count up to cmax lies in the low tail (the prefactor only lowers it further).
        table.BeginFill(cmax, cmax + 1);
        table.EndFill(cmax, kUnboundedCount);
        return;
    }
    // Each run set on its saddle-point value: the mean is the value given, so that value
    // keeps its digits however far from the mode.
    auto anchor = [mean](int k) { return PoissonPoint(k, mean); };
    constexpr bool kAnchored = true;
    constexpr double kNoRest = 0.0;  // the ratios carry no rounded constant
    const double modeTerm = PoissonPoint(mode, mean);
    const TableSide down{
        mode - 1,
        -1,
        0,
        kTableCut,
        modeTerm,
        kAnchored,
        kNoRest,
        anchor,
        [mean](double* out, int k, int cells) { PoissonRatiosDown(out, k, mean, cells); }};
    const TableSide up{
        mode + 1,
        1,
        cmax,
        kTableCut,
        modeTerm,
        kAnchored,
        kNoRest,
        anchor,
        [mean](double* out, int k, int cells) { PoissonRatiosUp(out, k, mean, cells); }};
    const double term =
        FillOutwardsFromMode(table, cmax, mode, cmax, kUnboundedCount, down, up, withSums);
    const int last = table.Last();
    if (withSums && mode <= cmax && table.First() <= last) {
        table.FillUpperSums(last == cmax ? MassAbove(term, cmax, mean) : 0.0);
    }
}

}  // namespace

double PoissonPoint(double k, double mean) {
    if (k == 0.0) {
        return std::exp(-mean);
    }
    constexpr double kTwoPi = 6.283185307179586476925286766559;
    return std::exp(-StirlingError(k) - DevianceTerm(k, mean)) / std::sqrt(kTwoPi * k);
}

void PoissonCountTable(double mean, int cmax, ProbabilityTable& table, TableSums sums) {
    cmax = std::min(cmax, kUnboundedCount - 1);
    if (cmax < 0) {
        table.BeginFill(0, 0);
        table.EndFill(-1, kUnboundedCount);
        table.FillUpperSums(0.0);
        return;
    }
    if (!(mean > 0.0)) {
        // No nonconformity at all: the whole mass at 0.
        table.BeginFill(cmax, 0);
        table.Store(0, 1.0, 1.0);
        table.EndFill(0, kUnboundedCount);
        table.FillUpperSums(0.0);
        return;
    }
    if (mean <= kLargestSmallMean) {
        FillFromZero(mean, cmax, table);
    } else {
        FillFromMode(std::min(mean, static_cast<double>(kUnboundedCount) / 4.0), cmax, sums, table);
    }
}

std::size_t PoissonStoredCountsEstimate(double mean) {
    const double spread = mean > 0.0 ? std::sqrt(kSpread * mean) : 0.0;
    return static_cast<std::size_t>(2.0 * (std::ceil(spread) + kSkewedTail) + 1.0);
}

}  // namespace engine
