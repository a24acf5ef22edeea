// The exact optimal double plan on one lot. For a first sample n1 only the counts that carry
// more than kNegligible at the LQL (the larger count) matter: a band reaching beyond them
// changes no risk and no ASN but by less than that, and the smaller one is preferred. For each
// quality the tables S(ac2, d) = sum over d' <= d of h1(d') P(second count <= ac2 - d') give
// the acceptance of any band (ac1, re1) and second acceptance number ac2 in one difference;
// alpha falls and beta grows with ac2, so a band meets both exactly when the smallest ac2 that
// meets alpha (by bisection) meets beta. n1 runs up while it stays below the best ASN found,
// which every plan of a larger first sample exceeds.
#include "search/exact_single_lot_double_plan.h"

#include <algorithm>
#include <limits>
#include <tuple>
#include <vector>

#include "engine/probability_table.h"
#include "search/exact_double_plan_key.h"
#include "search/risk_band_check.h"

namespace search {

namespace {

// Tail mass below which counts are left out of the bands and second acceptance numbers: far
// below the band NearObjective leaves to the plan's own risks.
constexpr double kNegligible = 1e-20;
constexpr int kAql = 0;
constexpr int kLql = 1;
constexpr int kFactors = 2;         // n2 = n1 or 2 n1
constexpr int kProgressSizes = 64;  // first sample sizes between two progress reports
// Table cells and bands before the search gives up (objectives so close on a lot so large that
// the first samples run to tens of thousands): some seconds of work.
constexpr std::int64_t kWorkLimit = 4000000000;

using PlanKey = DoublePlanKey;

// The largest count of the table whose upper tail from it still carries kNegligible.
int LastCountThatMatters(const engine::ProbabilityTable& table, int largest) {
    double above = 0.0;
    for (int k = largest; k > 0; --k) {
        above += table.P(k);
        if (above >= kNegligible) {
            return k;
        }
    }
    return 0;
}

// One quality's first-sample law and its tables S over the counts that matter.
struct QualityTables {
    std::vector<double> first;       // h1(d), d = 0..K
    std::vector<double> firstBelow;  // P(X1 <= d)
    std::vector<double> S;           // S[ac2 * (K + 1) + d]
    int K = 0;
    int lastAc2 = 0;

    double Below(int d) const { return d < 0 ? 0.0 : firstBelow[static_cast<std::size_t>(d)]; }
    double Band(int ac2, int d) const {
        return d < 0 ? 0.0 : S[static_cast<std::size_t>(ac2 * (K + 1) + d)];
    }
    // Pa of the band (ac1, re1) with ac2.
    double Acceptance(int ac1, int re1, int ac2) const {
        return Below(ac1) + Band(ac2, re1 - 1) - Band(ac2, ac1);
    }
};

void FillTables(int N, int D, int n1, int n2, int K, int lastAc2, QualityTables& t,
                engine::ProbabilityTable& scratch) {
    t.K = K;
    t.lastAc2 = lastAc2;
    engine::HypergeometricTable(N, D, n1, K, scratch);
    t.first.assign(static_cast<std::size_t>(K) + 1, 0.0);
    t.firstBelow.assign(static_cast<std::size_t>(K) + 1, 0.0);
    for (int d = 0; d <= K; ++d) {
        t.first[static_cast<std::size_t>(d)] = scratch.P(d);
        t.firstBelow[static_cast<std::size_t>(d)] = scratch.C(d);
    }
    const std::size_t width = static_cast<std::size_t>(K) + 1;
    t.S.assign(width * (static_cast<std::size_t>(lastAc2) + 1), 0.0);
    for (int d = 0; d <= K; ++d) {
        const double h = t.first[static_cast<std::size_t>(d)];
        if (h > 0.0 && D - d >= 0) {
            engine::HypergeometricTable(N - n1, D - d, n2, std::max(lastAc2 - d, 0), scratch);
        }
        for (int ac2 = 0; ac2 <= lastAc2; ++ac2) {
            const double second = h > 0.0 && ac2 - d >= 0 && D - d >= 0 ? scratch.C(ac2 - d) : 0.0;
            const std::size_t cell =
                static_cast<std::size_t>(ac2) * width + static_cast<std::size_t>(d);
            t.S[cell] = (d > 0 ? t.S[cell - 1] : 0.0) + h * second;
        }
    }
}

}  // namespace

ExactDoublePlan FindExactSingleLotDoublePlan(const RiskObjectives& o, const SearchLot& lot,
                                             const SearchProgressCallback& progress) {
    ExactDoublePlan result;
    if (!lot.Single() || !UsableRiskObjectives(o, lot)) {
        result.Outcome = ExactOutcome::UnusableObjectives;
        return result;
    }
    const int N = lot.Size;
    const int D[2] = {LotDefectives(lot, o.Aql), LotDefectives(lot, o.Lql)};
    auto exactRisks = [&](const PlanKey& k) {
        return DoublePlanRisks(k.n1, k.ac1, k.re1, k.factor * k.n1, k.ac2 + 1, o, lot);
    };
    auto meets = [&](double value, double objective, const PlanKey& k, bool alpha) {
        return RiskMeetsObjective(value, objective, [&] {
            const PlanRisks r = exactRisks(k);
            return alpha ? r.Alpha : r.Beta;
        });
    };
    PlanKey best;
    engine::ProbabilityTable scratch;
    QualityTables tables[2];
    std::int64_t evaluated = 0;
    std::int64_t work = 0;
    for (int n1 = 1; n1 < best.Asn && 2 * n1 <= N; ++n1) {
        for (int factor = 1; factor <= kFactors; ++factor) {
            const int n2 = factor * n1;
            if (n1 + n2 > N) {
                break;
            }
            // Counts that matter: of the first sample and of both samples, at the LQL.
            engine::HypergeometricTable(N, D[kLql], n1, std::min(n1, D[kLql]), scratch);
            const int K = LastCountThatMatters(scratch, std::min(n1, D[kLql]));
            const int total = std::min(n1 + n2, D[kLql]);
            engine::HypergeometricTable(N, D[kLql], n1 + n2, total, scratch);
            const int lastAc2 = std::max(LastCountThatMatters(scratch, total), K);
            work += 2 * (static_cast<std::int64_t>(K) + 1) * (lastAc2 + n1 + 1) +
                    static_cast<std::int64_t>(K + 1) * (K + 1);
            if (work > kWorkLimit) {
                result.Outcome = ExactOutcome::WorkLimit;
                return result;
            }
            FillTables(N, D[kAql], n1, n2, K, lastAc2, tables[kAql], scratch);
            FillTables(N, D[kLql], n1, n2, K, lastAc2, tables[kLql], scratch);
            const QualityTables& A = tables[kAql];
            const QualityTables& L = tables[kLql];
            for (int re1 = 1; re1 <= std::min(n1, K + 1); ++re1) {
                for (int ac1 = re1 - 2; ac1 >= -1; --ac1) {
                    PlanKey key{
                        n1 + n2 * (A.Below(re1 - 1) - A.Below(ac1)), n1, ac1, re1, 0, factor};
                    if (key.Asn > best.Asn) {
                        break;  // lower ac1 widen the band: the ASN only grows
                    }
                    ++evaluated;
                    // The smallest ac2 meeting alpha, re1 - 1 <= ac2 <= min(lastAc2, n1 + n2 - 1).
                    int lo = re1 - 1;
                    int hi = std::min(lastAc2, n1 + n2 - 1);
                    if (lo > hi) {
                        continue;
                    }
                    auto alphaMet = [&](int ac2) {
                        key.ac2 = ac2;
                        return meets(1.0 - A.Acceptance(ac1, re1, ac2), o.Alpha, key, true);
                    };
                    if (!alphaMet(hi)) {
                        continue;
                    }
                    while (lo < hi) {
                        const int mid = lo + (hi - lo) / 2;
                        if (alphaMet(mid)) {
                            hi = mid;
                        } else {
                            lo = mid + 1;
                        }
                    }
                    key.ac2 = lo;
                    if (meets(L.Acceptance(ac1, re1, lo), o.Beta, key, false) &&
                        Better(key, best)) {
                        best = key;
                    }
                }
            }
        }
        if (n1 % kProgressSizes == 0 && progress &&
            !progress(SearchProgress{2.0 * n1 / N, evaluated})) {
            result.Outcome = ExactOutcome::Cancelled;
            return result;
        }
    }
    result.Work = SearchProgress{best.factor != 0 ? 1.0 : 0.0, evaluated};
    if (best.factor == 0) {
        return result;
    }
    result.Outcome = ExactOutcome::Found;
    result.SecondSampleFactor = best.factor;
    result.Plan.SampleSize1 = best.n1;
    result.Plan.SampleSize2 = best.factor * best.n1;
    result.Plan.AcceptanceNumber1 = best.ac1;
    result.Plan.RejectionNumber1 = best.re1;
    result.Plan.RejectionNumber2 = best.ac2 + 1;
    result.Plan.Asn = best.Asn;
    result.Risks = exactRisks(best);
    return result;
}

}  // namespace search
