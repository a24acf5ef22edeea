// The exact optimal single plan on one lot by a walk over the sample sizes. For fixed c the
// producer's risk P(X1 > c) grows with n (a larger sample from the same lot holds stochastically
// more non-conforming items), so the smallest c meeting alpha, c_a(n), never falls as n grows:
// the walk raises c while alpha is beyond its objective, then the plan (n, c_a(n)) is the best
// of its size, and meets both risks exactly when its beta does. The tails come from the
// engine's hypergeometric law, each summed on its own side.
#include "search/exact_single_lot_single_plan.h"

#include "engine/hypergeometric_walk.h"
#include "search/risk_band_check.h"

namespace search {

namespace {

constexpr int kProgressSizes = 4096;  // sample sizes between two progress reports

}  // namespace

bool InspectsEveryItem(const SearchLot& lot, long long totalSample) {
    return lot.Single() && totalSample >= lot.Size;
}

ExactSinglePlan FindExactSingleLotSinglePlan(const RiskObjectives& o, const SearchLot& lot,
                                             const SearchProgressCallback& progress) {
    ExactSinglePlan result;
    if (!lot.Single() || !UsableRiskObjectives(o, lot)) {
        result.Outcome = ExactOutcome::UnusableObjectives;
        return result;
    }
    const int N = lot.Size;
    const engine::Count D1 = LotDefectives(lot, o.Aql);
    const engine::Count D2 = LotDefectives(lot, o.Lql);
    const engine::HypergeometricPoints law(N);
    auto exactRisks = [&](int n, int c) { return SinglePlanRisks(n, c, o, lot); };
    auto meets = [&](double value, double objective, int n, int c, bool alpha) {
        return RiskMeetsObjective(value, objective, [&] {
            const PlanRisks risks = exactRisks(n, c);
            return alpha ? risks.Alpha : risks.Beta;
        });
    };
    int c = 0;
    std::int64_t evaluated = 0;
    for (int n = 1; n <= N; ++n) {
        // c never exceeds D1: with c = D1 no lot at the AQL is ever rejected.
        while (c < D1 && !meets(law.Upper(N, D1, n, c + 1), o.Alpha, n, c, true)) {
            ++c;
        }
        ++evaluated;
        if (meets(law.Lower(N, D2, n, c), o.Beta, n, c, false)) {
            result.Outcome = ExactOutcome::Found;
            result.SampleSize = n;
            result.AcceptanceNumber = c;
            result.Risks = exactRisks(n, c);
            return result;
        }
        if (n % kProgressSizes == 0 && progress &&
            !progress(SearchProgress{static_cast<double>(n) / N, evaluated})) {
            result.Outcome = ExactOutcome::Cancelled;
            return result;
        }
    }
    return result;  // not reached: the whole lot meets both risks
}

}  // namespace search
