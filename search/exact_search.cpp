// The least total sample size of any plan for the objectives, from the Neyman-Pearson test on M
// items: with the count's likelihood ratio monotone, the most powerful test rejects for counts
// above a threshold c and, at c itself, with the probability that makes its producer's risk
// exactly alpha. More items never weaken that test, so the size that first meets beta is found
// by galloping from the normal approximation and bisection.
#include "search/exact_search.h"

#include <algorithm>
#include <cmath>

#include "engine/count_law.h"
#include "engine/poisson_table.h"
#include "engine/probability_table.h"

namespace search {

namespace {

// Whether the most powerful test on m items (or units) meets beta at level alpha.
bool MostPowerfulTestMeets(std::int64_t m, const RiskObjectives& o, engine::ProbabilityTable& t1,
                           engine::ProbabilityTable& t2) {
    const int n = static_cast<int>(m);
    const engine::SampleCountLaw law(o.Count);
    // A count of items never exceeds the items; one of nonconformities has no such bound.
    const double largest =
        law.CountsBoundedBySample() ? static_cast<double>(n) : engine::kUnboundedCount - 2.0;
    // The quantile lies within a dozen standard deviations of the mean for any risk above
    // 1e-30; the table stops there unless it does not reach 1 - alpha, and then takes every
    // count.
    const double spread = std::sqrt(law.Variance(n, o.Aql));
    int cmax = static_cast<int>(std::min<double>(largest, n * o.Aql + 12.0 * spread + 60.0));
    law.PointTable(n, o.Aql, cmax, t1);
    if (t1.C(cmax) < 1.0 - o.Alpha && cmax < largest) {
        cmax = static_cast<int>(largest);
        law.PointTable(n, o.Aql, cmax, t1);
    }
    // c: the smallest count whose cumulative probability at AQL reaches 1 - alpha.
    int lo = 0;
    int hi = cmax;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (t1.C(mid) >= 1.0 - o.Alpha) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    const int c = lo;
    const double atC = t1.P(c);
    // The share of count c accepted so that Pa(AQL) is exactly 1 - alpha.
    double share = atC > 0.0 ? (1.0 - o.Alpha - t1.C(c - 1)) / atC : 1.0;
    share = share < 0.0 ? 0.0 : (share > 1.0 ? 1.0 : share);
    law.PointTable(n, o.Lql, c, t2);
    return t2.C(c - 1) + share * t2.P(c) <= o.Beta;
}

}  // namespace

std::int64_t LeastTotalSampleSize(const RiskObjectives& objectives, std::int64_t limit) {
    if (!UsableRiskObjectives(objectives) || limit < 1) {
        return 0;
    }
    engine::ProbabilityTable t1;
    engine::ProbabilityTable t2;
    auto meets = [&](std::int64_t m) { return MostPowerfulTestMeets(m, objectives, t1, t2); };
    // Bracketed from the normal approximation of the sample size, by steps that double.
    const RiskObjectives& o = objectives;
    double za = 0.0;
    double zb = 0.0;
    engine::UpperNormalQuantile(o.Alpha, za);
    engine::UpperNormalQuantile(o.Beta, zb);
    const engine::SampleCountLaw law(o.Count);
    const double root =
        (std::sqrt(law.Variance(1, o.Aql)) * za + std::sqrt(law.Variance(1, o.Lql)) * zb) /
        (o.Lql - o.Aql);
    const double guess = root * root;
    std::int64_t start = 1;
    if (guess >= 1.0 && guess <= static_cast<double>(limit)) {
        start = static_cast<std::int64_t>(guess);
    }
    std::int64_t below = 0;  // the test on `below` items fails (none on 0 items)
    std::int64_t above = start;
    if (meets(start)) {
        for (std::int64_t step = std::max<std::int64_t>(start / 64, 1); above > 1; step *= 2) {
            const std::int64_t probe = std::max<std::int64_t>(above - step, 1);
            if (!meets(probe)) {
                below = probe;
                break;
            }
            above = probe;
        }
    } else {
        below = start;
        for (std::int64_t step = std::max<std::int64_t>(start / 64, 1);; step *= 2) {
            if (below >= limit) {
                return limit + 1;
            }
            const std::int64_t probe = std::min(below + step, limit);
            if (meets(probe)) {
                above = probe;
                break;
            }
            below = probe;
        }
    }
    while (above - below > 1) {
        const std::int64_t mid = below + (above - below) / 2;
        if (meets(mid)) {
            above = mid;
        } else {
            below = mid;
        }
    }
    return above;
}

}  // namespace search
