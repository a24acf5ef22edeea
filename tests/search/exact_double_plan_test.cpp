// The exact optimal double plan against a brute force over every plan of the two families:
// for each n1 (up to the best ASN found, which every plan with that n1 exceeds), every first-
// sample band and, for it, the smallest ac2 that meets alpha (alpha falls and beta grows with
// ac2, so no other ac2 can do better); the plan of smallest ASN at AQL, ties by n1, ac1, re1,
// ac2, n2.
#include "search/exact_double_plan.h"

#include <gtest/gtest.h>

#include <tuple>

#include "brute_force_plans.h"
#include "engine/characteristic_points.h"
#include "engine/probability_table.h"

namespace {

using namespace search;

// The table's form of an optimum. It holds re2 where the brute force holds ac2; the two differ by
// one, because the second sample leaves nothing undecided.
struct Plan {
    int n1, n2, ac1, re1, re2;
};

using BruteForcePlan = brute_force::DoublePlan;

BruteForcePlan BruteForce(const RiskObjectives& o) {
    return brute_force::BestDoublePlan(o);
}

struct Case {
    double aql, lql, alpha, beta;  // percent
    Plan plan;                     // n1, n2, ac1, re1, re2 of the optimum
    double asn;                    // its ASN at AQL
};

// Objectives over the usual ranges and beyond, small enough for the brute force; the plans are
// its answers.
const Case kCases[] = {
    {1, 5, 5, 10, {80, 160, 1, 3, 7}, 103.0862},
    {6.55, 25.7, 14.4, 21.3, {8, 8, 0, 2, 3}, 10.6090},
    {2, 8, 5, 10, {59, 59, 1, 4, 6}, 76.7158},
    {10, 20, 5, 10, {47, 94, 5, 10, 21}, 76.3570},
    {5, 15, 3, 7, {58, 58, 4, 8, 11}, 67.0220},
    {0.65, 4, 5, 10, {65, 130, 0, 3, 4}, 108.7592},
    {0.25, 2.5, 2, 10, {116, 116, 0, 3, 3}, 144.8608},
    {4, 10, 10, 20, {34, 68, 1, 5, 7}, 60.2489},
    {8, 40, 5, 5, {11, 11, 1, 4, 5}, 13.3051},
    {3, 12, 7.5, 12.5, {31, 62, 1, 3, 7}, 41.7267},
    {1, 10, 10, 20, {16, 32, 0, 2, 2}, 20.4035},
    {6, 18, 2, 8, {33, 66, 2, 7, 12}, 53.7675},
    {9.06, 40.5, 7.31, 12.7, {8, 8, 1, 3, 4}, 9.0400},
    {7.7, 43.8, 9.11, 6.7, {6, 6, 0, 3, 3}, 8.2442},
    {6.21, 41.5, 2.11, 9.83, {8, 16, 1, 3, 5}, 9.1760},
    {15, 45, 5, 10, {8, 16, 1, 5, 7}, 13.4394},
    {30, 60, 2, 2, {17, 34, 5, 11, 23}, 30.5982},
    {2, 6, 5, 10, {92, 184, 2, 6, 10}, 141.5117},
    {1.5, 15, 1, 10, {17, 34, 0, 3, 4}, 24.6370},
    {3, 20, 5, 10, {14, 14, 0, 3, 3}, 18.7530},
    {12, 36, 10, 10, {14, 14, 2, 4, 7}, 16.1582},
    {0.8, 8, 5, 15, {25, 50, 0, 2, 3}, 33.2467},
    {4, 16, 2.5, 10, {25, 50, 1, 5, 7}, 38.0705},
    {25, 50, 5, 10, {18, 18, 5, 9, 14}, 22.7376},
};

TEST(FindExactDoublePlan, AgreesWithBruteForce) {
    for (const Case& k : kCases) {
        const RiskObjectives o = RiskObjectivesFromPercent(k.aql, k.lql, k.alpha, k.beta);
        const BruteForcePlan b = BruteForce(o);
        // The brute force is first held against the fixed table, so that a change in its own
        // arithmetic shows up before it serves as the reference.
        EXPECT_EQ(b.n1, k.plan.n1) << k.aql << " " << k.lql << " " << k.alpha << " " << k.beta;
        EXPECT_EQ(b.factor * b.n1, k.plan.n2) << k.aql << " " << k.lql;
        EXPECT_EQ(b.ac1, k.plan.ac1) << k.aql << " " << k.lql;
        EXPECT_EQ(b.re1, k.plan.re1) << k.aql << " " << k.lql;
        EXPECT_EQ(b.ac2 + 1, k.plan.re2) << k.aql << " " << k.lql;
        // Half a unit of the fourth decimal, the precision of the table.
        EXPECT_NEAR(b.asn, k.asn, 5e-5) << k.aql << " " << k.lql;

        const ExactDoublePlan e = FindExactDoublePlan(o);
        ASSERT_EQ(e.Outcome, ExactOutcome::Found) << k.aql << " " << k.lql;
        EXPECT_EQ(e.Plan.SampleSize1, b.n1) << k.aql << " " << k.lql << " " << k.alpha;
        EXPECT_EQ(e.Plan.SampleSize2, b.factor * b.n1) << k.aql << " " << k.lql;
        EXPECT_EQ(e.SecondSampleFactor, b.factor) << k.aql << " " << k.lql;
        EXPECT_EQ(e.Plan.AcceptanceNumber1, b.ac1) << k.aql << " " << k.lql;
        EXPECT_EQ(e.Plan.RejectionNumber1, b.re1) << k.aql << " " << k.lql;
        EXPECT_EQ(e.Plan.RejectionNumber2, b.ac2 + 1) << k.aql << " " << k.lql;
        EXPECT_NEAR(e.Plan.Asn, b.asn, 1e-9 * b.asn) << k.aql << " " << k.lql;
        EXPECT_TRUE(e.Risks.MeetsObjectives) << k.aql << " " << k.lql;

        // The ASN is the plan's mean controlled number without truncation at AQL.
        engine::SamplingPlan installed;
        // The last step accepts at one below its rejection number, so it always decides.
        installed.Steps = {
            {e.Plan.SampleSize1, e.Plan.AcceptanceNumber1, e.Plan.RejectionNumber1},
            {e.Plan.SampleSize2, e.Plan.RejectionNumber2 - 1, e.Plan.RejectionNumber2}};
        EXPECT_NEAR(engine::EvaluatePlanAt(installed, o.Aql).MeanControlledNumber, e.Plan.Asn,
                    1e-9 * e.Plan.Asn);
    }
}

TEST(FindExactDoublePlan, ReachesTheOptimumOfCloseObjectives) {
    // AQL 0.684 %, LQL 0.859 %: samples of ten thousand and more, where an exhaustive search of
    // both families finds (9714, 70, 94; 19428, 223) with an ASN of 15594.1 at AQL.
    const RiskObjectives o = RiskObjectivesFromPercent(0.684, 0.859, 3.6, 10);
    const ExactDoublePlan e = FindExactDoublePlan(o);
    ASSERT_EQ(e.Outcome, ExactOutcome::Found);
    const Plan found{e.Plan.SampleSize1, e.Plan.SampleSize2, e.Plan.AcceptanceNumber1,
                     e.Plan.RejectionNumber1, e.Plan.RejectionNumber2};
    EXPECT_EQ(std::tie(found.n1, found.n2, found.ac1, found.re1, found.re2),
              std::make_tuple(9714, 19428, 70, 94, 224));
    EXPECT_NEAR(e.Plan.Asn, 15594.1, 0.05);
    EXPECT_TRUE(e.Risks.MeetsObjectives);
}

TEST(FindExactDoublePlan, TheDoublePlanDialogAcceptsIt) {
    // -1 <= ac1, ac1 + 2 <= re1 <= n1, re1 <= re2 <= n1 + n2.
    for (const Case& k : kCases) {
        const ExactDoublePlan e =
            FindExactDoublePlan(RiskObjectivesFromPercent(k.aql, k.lql, k.alpha, k.beta));
        const DoublePlanCandidate& p = e.Plan;
        EXPECT_GE(p.AcceptanceNumber1, -1);
        // A gap of two keeps at least one undecided count; with a gap of one the second sample
        // would never be drawn.
        EXPECT_GE(p.RejectionNumber1, p.AcceptanceNumber1 + 2);
        EXPECT_LE(p.RejectionNumber1, p.SampleSize1);
        EXPECT_GE(p.RejectionNumber2, p.RejectionNumber1);
        EXPECT_LE(p.RejectionNumber2, p.SampleSize1 + p.SampleSize2);
    }
}

TEST(FindExactDoublePlan, NoPlanAndUnusableObjectives) {
    // About 10^8 items in all even for the best test on them.
    EXPECT_EQ(
        FindExactDoublePlan(RiskObjectivesFromPercent(0.0001, 0.0002, 0.0001, 0.0001)).Outcome,
        ExactOutcome::NoPlan);
    // These are fractions, not percent: here the AQL of 5 % lies above the LQL of 1 %.
    EXPECT_EQ(FindExactDoublePlan(RiskObjectives{0.05, 0.01, 0.05, 0.10}).Outcome,
              ExactOutcome::UnusableObjectives);
    // An alpha of 100 % is refused as an objective, which is a different outcome from searching
    // and finding no plan.
    EXPECT_EQ(FindExactDoublePlan(RiskObjectives{0.01, 0.05, 1.0, 0.10}).Outcome,
              ExactOutcome::UnusableObjectives);
}

TEST(FindExactDoublePlan, ReportsProgressAndStopsWhenAsked) {
    const RiskObjectives o = RiskObjectivesFromPercent(0.5, 1.5, 5.0, 10.0);
    int reports = 0;
    const ExactDoublePlan done = FindExactDoublePlan(o, [&](const SearchProgress& p) {
        ++reports;
        EXPECT_GE(p.Done, 0.0);
        EXPECT_LE(p.Done, 1.0);
        return true;
    });
    EXPECT_EQ(done.Outcome, ExactOutcome::Found);
    // Shows that these objectives make the search call back at all; without a call, the cancelling
    // run below would have nothing to answer.
    EXPECT_GT(reports, 0);
    const ExactDoublePlan cancelled =
        FindExactDoublePlan(o, [](const SearchProgress&) { return false; });
    EXPECT_EQ(cancelled.Outcome, ExactOutcome::Cancelled);
    // A cancelled search leaves the risks uncomputed, so a caller must look at the outcome before
    // reading them.
    EXPECT_FALSE(cancelled.Risks.Computed);
}

}  // namespace
