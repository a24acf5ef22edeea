// The exact optimal single plan of nonconformities by the consumer's boundary, as for items:
// beta(n, c) falls and alpha(n, c) rises with n, so the plans with acceptance number c that meet
// both risks are the sizes from nB(c), the first that meets beta; nB(c) never falls as c grows,
// so the answer is (nB(c), c) for the first c with alpha(nB(c), c) within its objective. nB(c) is
// found by galloping up from the last one and bisecting, each risk read from a Poisson table.
#include "search/exact_single_poisson_plan.h"

#include <algorithm>
#include <cstdint>

#include "engine/poisson_table.h"

namespace search {

namespace {

constexpr std::int64_t kLargestSample = 9999999;

double Beta(std::int64_t n, int c, double lql, engine::ProbabilityTable& table) {
    engine::PoissonCountTable(static_cast<double>(n) * lql, c, table);
    return table.Lower(c);
}

double Alpha(std::int64_t n, int c, double aql, engine::ProbabilityTable& table) {
    engine::PoissonCountTable(static_cast<double>(n) * aql, c + 1, table);
    return table.Upper(c + 1);
}

}  // namespace

ExactSinglePlan FindExactPoissonSinglePlan(const RiskObjectives& o, std::int64_t least) {
    ExactSinglePlan result;
    engine::ProbabilityTable table;
    auto exactRisks = [&](std::int64_t n, int c) {
        return SinglePlanRisks(static_cast<int>(n), c, o);
    };
    // beta within its objective, read from the plan's curves when it lies near it.
    auto meetsBeta = [&](std::int64_t n, int c) {
        const double beta = Beta(n, c, o.Lql, table);
        return ClearlyWithin(beta, o.Beta) ||
               (!ClearlyBeyond(beta, o.Beta) && exactRisks(n, c).Beta <= o.Beta);
    };
    auto meetsAlpha = [&](std::int64_t n, int c) {
        const double alpha = Alpha(n, c, o.Aql, table);
        return ClearlyWithin(alpha, o.Alpha) ||
               (!ClearlyBeyond(alpha, o.Alpha) && exactRisks(n, c).Alpha <= o.Alpha);
    };
    // No test on fewer than `least` units meets both risks: every c whose beta already holds
    // at least - 3 units meets it with fewer units than any plan can have, so the walk starts
    // at the first c whose beta is beyond its objective there.
    std::int64_t n = std::max<std::int64_t>(least - 2, 1);
    int c = 0;
    while (c < engine::kUnboundedCount / 2 && n > 1 && meetsBeta(n - 1, c)) {
        c = c == 0 ? 1 : 2 * c;
    }
    for (int lo = c / 2; lo < c;) {
        const int mid = lo + (c - lo) / 2;
        if (meetsBeta(n - 1, mid)) {
            lo = mid + 1;
        } else {
            c = mid;
        }
    }
    for (; c < engine::kUnboundedCount / 2; ++c) {
        // nB(c) from n: gallop to a size that meets beta, then bisect back.
        if (!meetsBeta(n, c)) {
            std::int64_t below = n;
            std::int64_t above = n;
            for (std::int64_t step = 1;; step *= 2) {
                if (below >= kLargestSample) {
                    return result;
                }
                above = std::min(below + step, kLargestSample);
                if (meetsBeta(above, c)) {
                    break;
                }
                below = above;
            }
            while (above - below > 1) {
                const std::int64_t mid = below + (above - below) / 2;
                (meetsBeta(mid, c) ? above : below) = mid;
            }
            n = above;
        }
        if (meetsAlpha(n, c)) {
            result.Outcome = ExactOutcome::Found;
            result.SampleSize = static_cast<std::int32_t>(n);
            result.AcceptanceNumber = c;
            result.Risks = exactRisks(n, c);
            return result;
        }
    }
    return result;
}

}  // namespace search
