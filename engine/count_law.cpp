// Per-sample count tables of the two count kinds.
#include "engine/count_law.h"

#include <algorithm>
#include <limits>

#include "engine/poisson_table.h"

namespace engine {

namespace {

// Binomial samples are ints; larger cumulative samples never reach here (the callers cap them).
int SampleInt(std::int64_t n) {
    // The clamp runs in 64 bits before the cast: a bare cast would typically turn 2^32 + 5 into a
    // sample of 5. A negative n becomes an empty sample.
    return static_cast<int>(std::clamp<std::int64_t>(n, 0, std::numeric_limits<int>::max()));
}

}  // namespace

void SampleCountLaw::CountTable(std::int64_t n, double x, int cmax, ProbabilityTable& table,
                                TableSums sums) const {
    if (m_kind == CountKind::Items) {
        BinomialCountTable(SampleInt(n), x, cmax, table, sums);
    } else {
        // Independent Poisson counts add up to a Poisson count, so only the mean matters: n = 200
        // at x = 0.03 gives 6, and n need not fit an int.
        PoissonCountTable(static_cast<double>(std::max<std::int64_t>(n, 0)) * x, cmax, table, sums);
    }
}

void SampleCountLaw::PointTable(std::int64_t n, double x, int cmax, ProbabilityTable& table) const {
    if (m_kind == CountKind::Items) {
        BinomialTable(SampleInt(n), x, cmax, table);
    } else {
        // The default TableSums applies here, so Poisson callers get the same table as from
        // CountTable, sums included.
        CountTable(n, x, cmax, table);
    }
}

double SampleCountLaw::Variance(std::int64_t n, double x) const {
    const double mean = static_cast<double>(n) * x;
    // For n = 50 and x = 0.1 this gives 4.5 for items and 5 for nonconformities.
    return m_kind == CountKind::Items ? mean * (1.0 - x) : mean;
}

std::size_t SampleCountLaw::StoredCountsEstimate(std::int64_t n, double x) const {
    if (m_kind == CountKind::Items) {
        return BinomialStoredCountsEstimate(SampleInt(n), x);
    }
    // Keep this mean equal to the one in CountTable, or the estimate describes another table.
    return PoissonStoredCountsEstimate(static_cast<double>(std::max<std::int64_t>(n, 0)) * x);
}

}  // namespace engine
