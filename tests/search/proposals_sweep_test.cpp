// Over a grid of extreme objectives (large LQL/AQL ratios, risks from 0.1 % to 90 %), wherever a
// brute force over small plans of a kind finds one that meets both risks, the search of that kind
// offers a plan: its exact optimum, which is no worse than the brute force's best; the same for
// the groups/pools searches at the group-level levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "brute_force_plans.h"
#include "engine/group_search_criteria.h"
#include "engine/probability_table.h"
#include "search/plan_proposals.h"

namespace {

using search::ExactOutcome;
using search::RiskObjectives;

// The brute forces' largest samples: single plans, first samples of double plans, the common
// sample of three-step plans.
constexpr int kLargestSingle = 40;
constexpr int kLargestFirst = 10;
constexpr int kLargestStep = 8;
constexpr int kSteps = 3;
constexpr double kNone = 1e300;

// The smallest single plan (n, then c) that meets both risks: n * (n + 1) + c, or -1.
long SmallestSinglePlan(const RiskObjectives& o) {
    engine::ProbabilityTable t1;
    engine::ProbabilityTable t2;
    for (int n = 1; n <= kLargestSingle; ++n) {
        engine::BinomialTable(n, o.Aql, n, t1);
        engine::BinomialTable(n, o.Lql, n, t2);
        for (int c = 0; c < n; ++c) {
            // alpha from its own tail, as the searches' exact risks are
            double alpha = 0.0;
            for (int k = n; k > c; --k) {
                alpha += t1.P(k);
            }
            if (alpha <= o.Alpha && t2.C(c) <= o.Beta) {
                return static_cast<long>(n) * (n + 1) + c;
            }
        }
    }
    return -1;
}

// The least ASN at AQL of the double plans (n2 = n1 or 2 n1) with small first samples that
// meet both risks; kNone when there is none.
double LeastDoubleAsn(const RiskObjectives& o) {
    const brute_force::DoublePlan best = brute_force::BestDoublePlan(o, kLargestFirst);
    return best.Found() ? best.asn : kNone;
}

// The least ASN at AQL of the three-step plans of the lines (as the exact multiple search
// states its family) with small samples that meet both risks; kNone when there is none.
double LeastMultipleAsn(const RiskObjectives& o) {
    const brute_force::MultiplePlan best = brute_force::BestMultiplePlan(kSteps, o, kLargestStep);
    return best.Found() ? best.asn : kNone;
}

TEST(ProposalsSweep, WhereverSmallPlansMeetBothRisksTheSearchesOfferOne) {
    const double aqls[] = {0.1, 1, 5, 15, 30};  // percent
    const double lqls[] = {40, 70, 95, 99.9};   // percent
    const double risks[] = {0.1, 5, 40, 90};    // percent
    for (const double aql : aqls) {
        for (const double lql : lqls) {
            for (const double alpha : risks) {
                for (const double beta : risks) {
                    SCOPED_TRACE(testing::Message()
                                 << aql << " " << lql << " " << alpha << " " << beta);
                    const RiskObjectives o =
                        search::RiskObjectivesFromPercent(aql, lql, alpha, beta);
                    const long single = SmallestSinglePlan(o);
                    const search::SingleProposals s =
                        search::ProposeSinglePlans(aql, lql, alpha, beta);
                    if (single >= 0) {
                        ASSERT_EQ(s.Exact.Outcome, ExactOutcome::Found);
                        const long n = s.Exact.SampleSize;
                        EXPECT_EQ(n * (n + 1) + s.Exact.AcceptanceNumber, single);
                    }
                    const double twoStage = LeastDoubleAsn(o);
                    if (twoStage < kNone) {
                        const search::DoubleProposals d =
                            search::ProposeDoublePlans(o.Aql, o.Lql, o.Alpha, o.Beta, o.Aql);
                        ASSERT_EQ(d.Exact.Outcome, ExactOutcome::Found);
                        EXPECT_LE(d.Exact.Plan.Asn, twoStage * (1.0 + 1e-12));
                        EXPECT_TRUE(d.Exact.Risks.MeetsObjectives);
                    }
                    // The lines of the multiple family cross when alpha + beta reaches 1.
                    if (o.Alpha + o.Beta < 1.0) {
                        const double multiple = LeastMultipleAsn(o);
                        if (multiple < kNone) {
                            const search::MultipleProposals m =
                                search::ProposeMultiplePlan(kSteps, o.Aql, o.Lql, o.Alpha, o.Beta);
                            ASSERT_EQ(m.Exact.Outcome, ExactOutcome::Found);
                            EXPECT_LE(m.Exact.Asn, multiple * (1.0 + 1e-12));
                            EXPECT_TRUE(m.Exact.Risks.MeetsObjectives);
                        }
                    }
                }
            }
        }
    }
}

TEST(ProposalsSweep, GroupSearchesOfferAPlanWhereverSmallPlansMeetTheGroupLevelRisks) {
    // Groups of 20 push the group-level levels to the extremes the methods refuse (nqa above
    // 0.985, nql above 0.999999); the exact searches take them.
    const double aqls[] = {1, 5, 20};    // percent
    const double lqls[] = {30, 60};      // percent
    const double risks[] = {1, 10, 40};  // percent
    for (const double aql : aqls) {
        for (const double lql : lqls) {
            for (const double alpha : risks) {
                for (const double beta : risks) {
                    engine::GroupSearchCriteria c;
                    c.Aql = aql / 100.0;
                    c.Lql = lql / 100.0;
                    c.Alpha = alpha / 100.0;
                    c.Beta = beta / 100.0;
                    c.GroupSize = 20;
                    c.FalsePositive = 0.0;
                    c.FalseNegative = 0.0;
                    c.StepCount = kSteps;
                    SCOPED_TRACE(testing::Message()
                                 << aql << " " << lql << " " << alpha << " " << beta);
                    c.PlanType = 1;
                    const search::GroupProposals single = search::ProposeGroupPlans(c);
                    if (SmallestSinglePlan(single.Objectives) >= 0) {
                        EXPECT_EQ(single.Single.Exact.Outcome, ExactOutcome::Found);
                    }
                    c.PlanType = 2;
                    const search::GroupProposals twoStage = search::ProposeGroupPlans(c);
                    if (LeastDoubleAsn(twoStage.Objectives) < kNone) {
                        EXPECT_EQ(twoStage.Double.Exact.Outcome, ExactOutcome::Found);
                    }
                }
            }
        }
    }
}

}  // namespace
