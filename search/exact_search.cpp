// The least total sample size of any plan for the objectives, from the Neyman-Pearson test on M
// items: with the count's likelihood ratio monotone, the most powerful test rejects for counts
// above a threshold c and, at c itself, with the probability that makes its producer's risk
// exactly alpha. More items never weaken that test, so the size that first meets beta is found
// by galloping and bisection.
#include "search/exact_search.h"

#include <algorithm>
#include <cmath>

#include "engine/probability_table.h"

namespace search {

namespace {

// Whether the most powerful test on m items meets beta at level alpha.
bool MostPowerfulTestMeets(std::int64_t m, const RiskObjectives& o, engine::ProbabilityTable& t1,
                           engine::ProbabilityTable& t2) {
    const int n = static_cast<int>(m);
    // Counts 40 standard deviations above the mean carry less than e^-800: no quantile of a
    // risk the dialogs accept lies there, and the tables stay small.
    const double spread = std::sqrt(static_cast<double>(n) * o.Aql * (1.0 - o.Aql));
    const int cmax = static_cast<int>(std::min<double>(n, n * o.Aql + 40.0 * spread + 60.0));
    engine::BinomialTable(n, o.Aql, cmax, t1);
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
    engine::BinomialTable(n, o.Lql, c, t2);
    return t2.C(c - 1) + share * t2.P(c) <= o.Beta;
}

}  // namespace

std::int64_t LeastTotalSampleSize(const RiskObjectives& objectives, std::int64_t limit) {
    if (!UsableRiskObjectives(objectives) || limit < 1) {
        return 0;
    }
    engine::ProbabilityTable t1;
    engine::ProbabilityTable t2;
    std::int64_t below = 0;  // the test on `below` items fails (none on 0 items)
    std::int64_t above = 1;
    while (!MostPowerfulTestMeets(above, objectives, t1, t2)) {
        below = above;
        if (above >= limit) {
            return limit + 1;
        }
        above = above * 2 > limit ? limit : above * 2;
    }
    while (above - below > 1) {
        const std::int64_t mid = below + (above - below) / 2;
        if (MostPowerfulTestMeets(mid, objectives, t1, t2)) {
            above = mid;
        } else {
            below = mid;
        }
    }
    return above;
}

}  // namespace search
