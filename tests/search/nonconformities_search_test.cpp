// Searches for plans of nonconformities: the exact single, double and multiple optima against
// brute forces over Poisson tables (with counts that may pass the sample sizes), the multiple
// optimum's risks, the lines of the sequential test for the Poisson law and their exact
// truncation against a brute force over NMAX and RMAX.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "brute_force_plans.h"
#include "engine/characteristic_points.h"
#include "engine/poisson_table.h"
#include "engine/progressive_plan_curves.h"
#include "search/exact_double_plan.h"
#include "search/exact_multiple_plan.h"
#include "search/exact_single_plan.h"
#include "search/exact_truncation.h"

namespace {

using engine::CountKind;
using namespace search;

// Objectives in nonconformities per 100 units and percent risks.
RiskObjectives PoissonObjectives(double aql, double lql, double alpha, double beta) {
    RiskObjectives o = RiskObjectivesFromPercent(aql, lql, alpha, beta);
    o.Count = CountKind::Nonconformities;
    return o;
}

struct Objectives {
    double aql, lql, alpha, beta;
};

const Objectives kCases[] = {
    {1, 5, 5, 10},  {2.5, 10, 5, 10},  {0.65, 4, 5, 10}, {10, 40, 2, 8},
    {30, 90, 5, 5}, {150, 400, 5, 10}, {4, 10, 10, 20},
};

TEST(NonconformitiesSearch, ExactSinglePlanIsTheBruteForceOptimum) {
    for (const Objectives& k : kCases) {
        SCOPED_TRACE(testing::Message()
                     << k.aql << " " << k.lql << " " << k.alpha << " " << k.beta);
        const RiskObjectives o = PoissonObjectives(k.aql, k.lql, k.alpha, k.beta);
        // The smallest n, then c, whose Poisson risks meet both objectives.
        int bestN = 0;
        int bestC = 0;
        engine::ProbabilityTable t;
        for (int n = 1; bestN == 0 && n < 100000; ++n) {
            for (int c = 0; c <= 3 * n + 50; ++c) {
                engine::PoissonCountTable(n * o.Lql, c, t);
                if (t.Lower(c) > o.Beta) {
                    break;  // beta only grows with c
                }
                engine::PoissonCountTable(n * o.Aql, c + 1, t);
                if (t.Upper(c + 1) <= o.Alpha) {
                    bestN = n;
                    bestC = c;
                    break;
                }
            }
        }
        const ExactSinglePlan e = FindExactSinglePlan(o);
        ASSERT_EQ(e.Outcome, ExactOutcome::Found);
        EXPECT_EQ(e.SampleSize, bestN);
        EXPECT_EQ(e.AcceptanceNumber, bestC);
        EXPECT_TRUE(e.Risks.MeetsObjectives);
        // The risks are those of the plan's Poisson curves.
        const PlanRisks curves = SinglePlanRisks(bestN, bestC, o);
        EXPECT_EQ(e.Risks.Alpha, curves.Alpha);
        EXPECT_EQ(e.Risks.Beta, curves.Beta);
    }
    // The classical answer for 1 and 5 per 100 units, 5 % and 10 %: c = 3 is the first whose
    // factors 6.681 / 1.366 fall within the ratio 5, n = 134 the first past 6.681 / 0.05.
    const ExactSinglePlan classical = FindExactSinglePlan(PoissonObjectives(1, 5, 5, 10));
    EXPECT_EQ(classical.SampleSize, 134);
    EXPECT_EQ(classical.AcceptanceNumber, 3);
}

struct DoubleKey {
    double asn = 1e300;
    int n1 = 0, ac1 = 0, re1 = 0, ac2 = 0, factor = 0;
    auto Key() const { return std::tie(asn, n1, ac1, re1, ac2, factor); }
};

// Every plan of the two families with counts unbounded by the sample sizes: re1 and ac2 run
// one past the counts that carry probability in the tables at both qualities, beyond which no
// Pa changes. For each band the smallest ac2 that meets alpha, by bisection (Pa grows with ac2).
DoubleKey PoissonDoubleBruteForce(const RiskObjectives& o) {
    DoubleKey best;
    engine::ProbabilityTable first[2];
    engine::ProbabilityTable second[2];
    const double p[2] = {o.Aql, o.Lql};
    for (int n1 = 1; n1 < best.asn; ++n1) {
        for (int factor = 1; factor <= 2; ++factor) {
            const int n2 = factor * n1;
            int last1 = 0;
            int last2 = 0;
            for (int q = 0; q < 2; ++q) {
                engine::PoissonCountTable(n1 * p[q], engine::kUnboundedCount - 1, first[q]);
                engine::PoissonCountTable(n2 * p[q], engine::kUnboundedCount - 1, second[q]);
                last1 = std::max(last1, first[q].Last());
                last2 = std::max(last2, second[q].Last());
            }
            auto pa = [&](int q, int ac1, int re1, int ac2) {
                double sum = first[q].Lower(ac1);
                for (int d = ac1 + 1; d <= re1 - 1; ++d) {
                    sum += first[q].P(d) * second[q].Lower(ac2 - d);
                }
                return sum;
            };
            for (int re1 = 1; re1 <= last1 + 2; ++re1) {
                for (int ac1 = -1; ac1 <= re1 - 2; ++ac1) {
                    const double asn = n1 + n2 * (first[0].Lower(re1 - 1) - first[0].Lower(ac1));
                    if (asn > best.asn) {
                        continue;
                    }
                    auto meetsAlpha = [&](int ac2) {
                        return 1.0 - pa(0, ac1, re1, ac2) <= o.Alpha;
                    };
                    int lo = re1 - 1;
                    int hi = re1 + last2 + 1;
                    if (!meetsAlpha(hi)) {
                        continue;
                    }
                    while (lo < hi) {
                        const int mid = lo + (hi - lo) / 2;
                        if (meetsAlpha(mid)) {
                            hi = mid;
                        } else {
                            lo = mid + 1;
                        }
                    }
                    const DoubleKey plan{asn, n1, ac1, re1, lo, factor};
                    if (pa(1, ac1, re1, lo) <= o.Beta && plan.Key() < best.Key()) {
                        best = plan;
                    }
                }
            }
        }
    }
    return best;
}

// At high rates a sample of n units holds more than n nonconformities: the optimum of the
// family needs acceptance and rejection numbers above the sample sizes.
TEST(NonconformitiesSearch, ExactDoublePlanIsTheBruteForceOptimumOverAllCounts) {
    const Objectives cases[] = {{2.5, 10, 5, 10},   {10, 40, 2, 8},    {30, 90, 5, 5},
                                {4, 16, 5, 10},     {200, 400, 5, 10}, {150, 400, 5, 10},
                                {100, 300, 10, 10}, {300, 900, 5, 5}};
    for (const Objectives& k : cases) {
        SCOPED_TRACE(testing::Message()
                     << k.aql << " " << k.lql << " " << k.alpha << " " << k.beta);
        const RiskObjectives o = PoissonObjectives(k.aql, k.lql, k.alpha, k.beta);
        const ExactDoublePlan e = FindExactDoublePlan(o);
        const DoubleKey b = PoissonDoubleBruteForce(o);
        ASSERT_EQ(e.Outcome, ExactOutcome::Found);
        EXPECT_NEAR(e.Plan.Asn, b.asn, 1e-9 * b.asn);
        EXPECT_EQ(e.Plan.SampleSize1, b.n1);
        EXPECT_EQ(e.SecondSampleFactor, b.factor);
        EXPECT_TRUE(e.Risks.MeetsObjectives);
        const PlanRisks curves =
            DoublePlanRisks(e.Plan.SampleSize1, e.Plan.AcceptanceNumber1, e.Plan.RejectionNumber1,
                            e.Plan.SampleSize2, e.Plan.RejectionNumber2, o);
        EXPECT_EQ(e.Risks.Alpha, curves.Alpha);
        EXPECT_EQ(e.Risks.Beta, curves.Beta);
    }
}

TEST(NonconformitiesSearch, ExactMultiplePlansCarryTheirPoissonRisks) {
    for (int k : {3, 5}) {
        const RiskObjectives o = PoissonObjectives(2.5, 10, 5, 10);
        const ExactMultiplePlan e = FindExactMultiplePlan(k, o);
        ASSERT_EQ(e.Outcome, ExactOutcome::Found) << k;
        const PlanRisks curves = StepPlanRisks(e.Steps, o);
        EXPECT_TRUE(curves.MeetsObjectives) << k;
        EXPECT_EQ(e.Risks.Alpha, curves.Alpha) << k;
        EXPECT_EQ(e.Risks.Beta, curves.Beta) << k;
        // The same objectives for items are another law: other risks.
        RiskObjectives items = o;
        items.Count = CountKind::Items;
        EXPECT_NE(StepPlanRisks(e.Steps, items).Beta, curves.Beta) << k;
    }
}

// The variants of the Poisson law's lines, whose numbers pass the units inspected at high
// rates: the exact multiple search finds the brute force's optimum.
TEST(NonconformitiesSearch, ExactMultiplePlanIsTheBruteForceOptimumOverThePoissonLines) {
    const Objectives cases[] = {{200, 400, 5, 10}, {100, 300, 10, 10}, {30, 90, 5, 5}};
    for (const Objectives& c : cases) {
        for (int k : {3, 4}) {
            SCOPED_TRACE(testing::Message() << c.aql << " " << c.lql << " k " << k);
            const RiskObjectives o = PoissonObjectives(c.aql, c.lql, c.alpha, c.beta);
            const brute_force::MultiplePlan b = brute_force::BestMultiplePlan(k, o);
            const ExactMultiplePlan e = FindExactMultiplePlan(k, o);
            ASSERT_TRUE(b.Found());
            ASSERT_EQ(e.Outcome, ExactOutcome::Found);
            EXPECT_EQ(e.SampleSize, b.n);
            EXPECT_NEAR(e.Asn, b.asn, 1e-9 * b.asn);
            EXPECT_TRUE(e.Risks.MeetsObjectives);
        }
    }
}

TEST(NonconformitiesSearch, SequentialTestLinesOfThePoissonLaw) {
    const RiskObjectives o = PoissonObjectives(1, 5, 5, 10);
    const engine::ProgressiveLines lines = SequentialTestLines(o);
    // ln(L2 / L1) = ln 5; the slope (L2 - L1) / ln 5 = 0.04 / 1.6094.
    const double g = std::log(5.0);
    EXPECT_NEAR(lines.AcceptanceOrigin, -std::log(0.95 / 0.10) / g, 1e-15);
    EXPECT_NEAR(lines.RejectionOrigin, std::log(0.90 / 0.05) / g, 1e-15);
    EXPECT_NEAR(lines.Slope, 0.04 / g, 1e-16);
}

// Near one nonconformity per unit, with a small alpha and a large beta, the smallest NMAX
// rejects above as many nonconformities as units.
TEST(NonconformitiesSearch, ExactTruncationOfTheSequentialTestIsTheBruteForceOne) {
    bool rejectsAboveNmax = false;
    for (const Objectives& k : {Objectives{5, 25, 5, 10}, Objectives{10, 40, 2, 8},
                                Objectives{80, 120, 1, 30}, Objectives{80, 120, 2, 20}}) {
        SCOPED_TRACE(testing::Message() << k.aql << " " << k.lql);
        const RiskObjectives o = PoissonObjectives(k.aql, k.lql, k.alpha, k.beta);
        const engine::ProgressiveLines lines = SequentialTestLines(o);
        const ExactTruncation e = FindExactTruncation(lines, o);
        ASSERT_EQ(e.Outcome, ExactOutcome::Found);
        EXPECT_TRUE(e.Risks.MeetsObjectives);
        rejectsAboveNmax = rejectsAboveNmax || e.RMAX > e.NMAX;
        // No smaller NMAX (nor a smaller RMAX at this one) meets both: RMAX runs one past the
        // counts that carry probability after NMAX units at LQL, beyond which no risk changes.
        engine::ProbabilityTable t;
        for (int nmax = 1; nmax <= e.NMAX; ++nmax) {
            engine::PoissonCountTable(nmax * o.Lql, engine::kUnboundedCount - 1, t);
            for (int rmax = 1; rmax <= (nmax < e.NMAX ? t.Last() + 2 : e.RMAX - 1); ++rmax) {
                engine::ProgressiveLines plan = lines;
                plan.NMax = nmax;
                plan.RMax = rmax;
                ASSERT_FALSE(ProgressivePlanRisks(plan, o).MeetsObjectives) << nmax << " " << rmax;
            }
        }
        // The risks agree with the progressive curves of nonconformities, which stop once
        // 0.99999 of the lots are decided.
        const double x[] = {o.Aql, o.Lql};
        const engine::CurveTable curves = engine::ComputeProgressivePlanCurves(
            lines.AcceptanceOrigin, lines.RejectionOrigin, lines.Slope, 1000000, engine::kManyLots,
            e.NMAX, e.RMAX, 0, 0, 0, x, CountKind::Nonconformities);
        EXPECT_NEAR(1.0 - curves.At(0, engine::kProgressiveAcceptance), e.Risks.Alpha, 1e-5);
        EXPECT_NEAR(curves.At(1, engine::kProgressiveAcceptance), e.Risks.Beta, 1e-5);
    }
    EXPECT_TRUE(rejectsAboveNmax);
}

}  // namespace
