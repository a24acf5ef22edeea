// Brute forces over the exact searches' families, for the tests that check the searches against
// them: every plan up to a largest sample size, evaluated by plain sums (double plans) or by the
// step-plan curves (multiple plans).
#pragma once

#include <array>
#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

#include "engine/curve_record_layout.h"
#include "engine/probability_table.h"
#include "engine/step_plan_curves.h"
#include "search/plan_risks.h"

namespace brute_force {

inline constexpr int kNoLimit = std::numeric_limits<int>::max();

struct DoublePlan {
    double asn = 1e300;  // none found
    int n1 = 0, ac1 = 0, re1 = 0, ac2 = 0, factor = 0;
    auto Key() const { return std::tie(asn, n1, ac1, re1, ac2, factor); }
    bool Found() const { return factor != 0; }
};

// For each n1 up to largestN1 and up to the best ASN found (which every plan with that n1
// exceeds), every first-sample band and, for it, the smallest ac2 that meets alpha (alpha falls
// and beta grows with ac2, so no other ac2 can do better); the plan of smallest ASN at AQL, ties
// by n1, ac1, re1, ac2, n2.
inline DoublePlan BestDoublePlan(const search::RiskObjectives& o, int largestN1 = kNoLimit) {
    DoublePlan best;
    engine::ProbabilityTable first[2];
    engine::ProbabilityTable second[2];
    const double p[2] = {o.Aql, o.Lql};
    for (int n1 = 1; n1 < best.asn && n1 <= largestN1; ++n1) {
        for (int factor = 1; factor <= 2; ++factor) {
            const int n2 = factor * n1;
            for (int q = 0; q < 2; ++q) {
                engine::BinomialTable(n1, p[q], n1, first[q]);
                engine::BinomialTable(n2, p[q], n2, second[q]);
            }
            auto pa = [&](int q, int ac1, int re1, int ac2) {
                double sum = ac1 >= 0 ? first[q].C(ac1) : 0.0;
                for (int d = ac1 + 1; d <= re1 - 1; ++d) {
                    sum += first[q].P(d) * second[q].C(ac2 - d);
                }
                return sum;
            };
            for (int ac1 = -1; ac1 <= n1 - 2; ++ac1) {
                for (int re1 = ac1 + 2; re1 <= n1; ++re1) {
                    const double asn =
                        n1 + n2 * (first[0].C(re1 - 1) - (ac1 >= 0 ? first[0].C(ac1) : 0.0));
                    if (asn > best.asn) {
                        continue;
                    }
                    for (int ac2 = re1 - 1; ac2 <= n1 + n2 - 1; ++ac2) {
                        if (1.0 - pa(0, ac1, re1, ac2) <= o.Alpha) {
                            const DoublePlan plan{asn, n1, ac1, re1, ac2, factor};
                            if (pa(1, ac1, re1, ac2) <= o.Beta && plan.Key() < best.Key()) {
                                best = plan;
                            }
                            break;
                        }
                    }
                }
            }
        }
    }
    return best;
}

struct MultiplePlan {
    double asn = 1e300;  // none found
    int n = 0;
    std::vector<int> ac, re;
    bool Found() const { return n > 0; }
};

// Every n up to largestN and up to the best ASN, and every variant: the acceptance and rejection
// numbers of steps 1..k-1 at the integer parts of the lines, each raised by 0 or 1, numbers that
// never fall, at least one undecided count before the last step and a rejection number within
// the items inspected so far. Of nonconformities, the lines of the Poisson law's sequential test
// and rejection numbers that may pass the units inspected.
inline MultiplePlan BestMultiplePlan(int k, const search::RiskObjectives& o,
                                     int largestN = kNoLimit) {
    const bool poisson = o.Count == engine::CountKind::Nonconformities;
    const double q1 = 1.0 - o.Aql;
    const double q2 = 1.0 - o.Lql;
    const double D = std::log(o.Lql / o.Aql) + std::log(q1 / q2);
    const engine::ProgressiveLines lines = search::SequentialTestLines(o);
    const double s = poisson ? lines.Slope : std::log(q1 / q2) / D;
    const double h1 = poisson ? -lines.AcceptanceOrigin : std::log((1.0 - o.Alpha) / o.Beta) / D;
    const double h2 = poisson ? lines.RejectionOrigin : std::log((1.0 - o.Beta) / o.Alpha) / D;
    MultiplePlan best;
    for (int n = 1; n <= best.asn && n <= largestN; ++n) {
        const int acLast = static_cast<int>(static_cast<double>(k * n) * s);
        std::vector<int> a(k), r(k);
        for (int j = 0; j + 1 < k; ++j) {
            const double line = static_cast<double>((j + 1) * n) * s;
            a[j] = line - h1 < 0.0 ? -1 : static_cast<int>(line - h1);
            r[j] = line + h2 >= acLast + 1 ? acLast + 1 : static_cast<int>(line + h2);
        }
        for (long v = 0; v < (1L << (2 * (k - 1))); ++v) {
            std::vector<int> ac(k), re(k);
            for (int j = 0; j + 1 < k; ++j) {
                ac[j] = a[j] + static_cast<int>((v >> (2 * j)) & 1);
                re[j] = r[j] + static_cast<int>((v >> (2 * j + 1)) & 1);
            }
            ac[k - 1] = acLast;
            re[k - 1] = acLast + 1;
            bool valid = true;
            for (int j = 0; j + 1 < k; ++j) {
                valid = valid && re[j] >= ac[j] + 2 && (poisson || re[j] <= (j + 1) * n) &&
                        ac[j] <= ac[j + 1] && re[j] <= re[j + 1];
            }
            if (!valid) {
                continue;
            }
            std::vector<engine::PlanStep> steps;
            for (int j = 0; j < k; ++j) {
                steps.push_back({n, ac[j], re[j]});
            }
            const std::array<double, 2> x = {o.Aql, o.Lql};
            const engine::CurveTable t = engine::ComputeStepPlanCurves(
                steps, engine::kManyLots, 1000000, 0, 0, 0, x, o.Count);
            const double alpha = 1.0 - t.At(0, engine::kStepAcceptance);
            const double beta = t.At(1, engine::kStepAcceptance);
            const double asn = t.At(0, engine::StepControlledNumberValue(0));
            if (alpha <= o.Alpha && beta <= o.Beta &&
                std::tie(asn, n, ac, re) < std::tie(best.asn, best.n, best.ac, best.re)) {
                best = {asn, n, ac, re};
            }
        }
    }
    return best;
}

}  // namespace brute_force
