// The exact optimal single plan against a brute force over every sample size: for each n from
// 1 up, the smallest acceptance number whose alpha is within the objective, and whether its
// beta is too; the first n where it is, with that acceptance number, is the optimum.
#include "search/exact_single_plan.h"

#include <gtest/gtest.h>

#include "engine/probability_table.h"

namespace {

using namespace search;

struct BruteForcePlan {
    bool Found = false;
    int n = 0;
    int c = 0;
};

BruteForcePlan BruteForce(const RiskObjectives& o, int largest) {
    engine::ProbabilityTable atAql;
    engine::ProbabilityTable atLql;
    for (int n = 1; n <= largest; ++n) {
        engine::BinomialTable(n, o.Aql, n, atAql);
        int c = 0;
        while (c < n && 1.0 - atAql.C(c) > o.Alpha) {
            ++c;
        }
        engine::BinomialTable(n, o.Lql, c, atLql);
        if (atLql.C(c) <= o.Beta) {
            return {true, n, c};
        }
    }
    return {};
}

struct Case {
    double aql, lql, alpha, beta;  // percent
    int n, c;                      // the optimum, as the brute force finds it
};

// Objectives over the usual ranges (AQL 0.1 to 10 %, LQL 2 to 10 times AQL, alpha 1 to 10 %,
// beta 5 to 20 %) and a few beyond them; the last columns are the brute force's answers.
const Case kCases[] = {
    {1.0, 5.0, 5.0, 10.0, 132, 3},  // the four rows of the method: 81, 82, 135, 136
    {6.55, 25.7, 14.4, 21.3, 16, 2}, {0.5, 2.5, 5.0, 10.0, 266, 3},
    {2.0, 8.0, 5.0, 10.0, 98, 4},    {10.0, 20.0, 5.0, 10.0, 109, 16},
    {5.0, 15.0, 3.0, 7.0, 97, 9},    {0.65, 4.0, 5.0, 10.0, 166, 3},
    {1.5, 3.0, 1.0, 5.0, 1466, 33},  {0.25, 2.5, 2.0, 10.0, 212, 2},
    {4.0, 10.0, 10.0, 20.0, 78, 5},  {2.5, 7.5, 1.0, 5.0, 272, 13},
    {0.1, 1.0, 5.0, 10.0, 531, 2},   {0.4, 1.2, 2.5, 7.5, 1337, 10},
    {8.0, 40.0, 5.0, 5.0, 17, 3},    {3.0, 12.0, 7.5, 12.5, 51, 3},
    {1.0, 10.0, 10.0, 20.0, 29, 1},  {0.15, 0.6, 5.0, 15.0, 1210, 4},
    {6.0, 18.0, 2.0, 8.0, 79, 9},    {9.06, 40.5, 7.31, 12.7, 11, 2},
    {7.7, 43.8, 9.11, 6.7, 12, 2},   {6.21, 41.5, 2.11, 9.83, 15, 3},
    {20.0, 30.0, 5.0, 5.0, 204, 50}, {50.0, 60.0, 10.0, 10.0, 168, 92},
    {0.9, 1.8, 4.0, 16.0, 1168, 16},
};

TEST(FindExactSinglePlan, AgreesWithBruteForce) {
    for (const Case& k : kCases) {
        const RiskObjectives o = RiskObjectivesFromPercent(k.aql, k.lql, k.alpha, k.beta);
        const BruteForcePlan b = BruteForce(o, 100000);
        ASSERT_TRUE(b.Found) << k.aql << " " << k.lql;
        EXPECT_EQ(b.n, k.n) << k.aql << " " << k.lql << " " << k.alpha << " " << k.beta;
        EXPECT_EQ(b.c, k.c) << k.aql << " " << k.lql << " " << k.alpha << " " << k.beta;
        const ExactSinglePlan e = FindExactSinglePlan(o);
        ASSERT_EQ(e.Outcome, ExactOutcome::Found) << k.aql << " " << k.lql;
        EXPECT_EQ(e.SampleSize, b.n) << k.aql << " " << k.lql << " " << k.alpha << " " << k.beta;
        EXPECT_EQ(e.AcceptanceNumber, b.c) << k.aql << " " << k.lql;
        EXPECT_TRUE(e.Risks.MeetsObjectives);
        EXPECT_LE(e.Risks.Alpha, o.Alpha);
        EXPECT_LE(e.Risks.Beta, o.Beta);
    }
}

TEST(FindExactSinglePlan, TextbookRisks) {
    // n = 132, c = 3: alpha 4.43 %, beta 9.92 %.
    const ExactSinglePlan e = FindExactSinglePlan(RiskObjectivesFromPercent(1.0, 5.0, 5.0, 10.0));
    EXPECT_NEAR(e.Risks.Alpha, 0.0443, 5e-5);
    EXPECT_NEAR(e.Risks.Beta, 0.0992, 5e-5);
}

TEST(FindExactSinglePlan, BeyondTheLargestSample) {
    // AQL 0.0001 %, LQL 0.0002 %, alpha = beta = 0.0001 %: about 10^8 items.
    const ExactSinglePlan e =
        FindExactSinglePlan(RiskObjectivesFromPercent(0.0001, 0.0002, 0.0001, 0.0001));
    EXPECT_EQ(e.Outcome, ExactOutcome::NoPlan);
    EXPECT_FALSE(e.Risks.Computed);
}

TEST(FindExactSinglePlan, UnusableObjectives) {
    EXPECT_EQ(FindExactSinglePlan(RiskObjectives{0.05, 0.01, 0.05, 0.10}).Outcome,
              ExactOutcome::UnusableObjectives);
    EXPECT_EQ(FindExactSinglePlan(RiskObjectives{0.01, 0.05, 0.0, 0.10}).Outcome,
              ExactOutcome::UnusableObjectives);
    EXPECT_EQ(FindExactSinglePlan(RiskObjectives{0.01, 1.0, 0.05, 0.10}).Outcome,
              ExactOutcome::UnusableObjectives);
}

TEST(FindExactSinglePlan, WideRisksTakeTheSmallestPlan) {
    // alpha 50 %, beta 50 % between 10 % and 90 %: one item, accepted when conforming, already
    // rejects 10 % at AQL and accepts 10 % at LQL.
    const ExactSinglePlan e = FindExactSinglePlan(RiskObjectives{0.1, 0.9, 0.5, 0.5});
    EXPECT_EQ(e.SampleSize, 1);
    EXPECT_EQ(e.AcceptanceNumber, 0);
}

}  // namespace
