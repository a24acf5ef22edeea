// The exact optimal truncation of a progressive plan against a brute force over every NMAX and
// every RMAX up to it, each evaluated by the plan's exact risks.
#include "search/exact_truncation.h"

#include <gtest/gtest.h>

#include "search/progressive_truncation.h"

namespace {

using namespace search;

struct Truncation {
    int NMAX = 0;
    int RMAX = 0;
};

Truncation BruteForce(const engine::ProgressiveLines& lines, const RiskObjectives& o, int largest) {
    for (int n = 1; n <= largest; ++n) {
        for (int r = 1; r <= n; ++r) {
            engine::ProgressiveLines plan = lines;
            plan.NMax = n;
            plan.RMax = r;
            if (ProgressivePlanRisks(plan, o).MeetsObjectives) {
                return {n, r};
            }
        }
    }
    return {};
}

TEST(FindExactTruncation, AgreesWithBruteForce) {
    struct Case {
        double aql, lql, alpha, beta;  // percent
        int NMAX, RMAX;                // the brute force's answer on the lines of Wald's test
    } const cases[] = {
        {1.0, 5.0, 5.0, 10.0, 206, 5},  // the optimal truncation search gives 214, 5
        {10.0, 20.0, 5.0, 10.0, 164, 24}, {2.0, 8.0, 5.0, 10.0, 161, 7},
        {5.0, 15.0, 3.0, 7.0, 139, 13},   {6.21, 41.5, 2.11, 9.83, 18, 4},
    };
    for (const Case& c : cases) {
        const RiskObjectives o = RiskObjectivesFromPercent(c.aql, c.lql, c.alpha, c.beta);
        const engine::ProgressiveLines lines = SequentialTestLines(o);
        const Truncation b = BruteForce(lines, o, c.NMAX);
        EXPECT_EQ(b.NMAX, c.NMAX) << c.aql << " " << c.lql;
        EXPECT_EQ(b.RMAX, c.RMAX) << c.aql << " " << c.lql;
        const ExactTruncation e = FindExactTruncation(lines, o);
        ASSERT_EQ(e.Outcome, ExactOutcome::Found) << c.aql << " " << c.lql;
        EXPECT_EQ(e.NMAX, b.NMAX) << c.aql << " " << c.lql;
        EXPECT_EQ(e.RMAX, b.RMAX) << c.aql << " " << c.lql;
        EXPECT_TRUE(e.Risks.MeetsObjectives);
    }
}

TEST(FindExactTruncation, MeetsBothRisksWhereTheOptimalTruncationMisses) {
    // The optimal truncation keeps the pair closest to the risks: for these objectives alpha'
    // or beta' lies beyond its objective; the exact truncation of the same lines meets both.
    struct Objectives {
        double aql, lql, alpha, beta;
    } const objectives[] = {
        {0.5, 2.0, 5.0, 5.0},  {10.0, 20.0, 5.0, 10.0}, {2.0, 8.0, 5.0, 10.0},
        {5.0, 15.0, 3.0, 7.0}, {0.1, 0.2, 1.0, 5.0},
    };
    for (const Objectives& c : objectives) {
        const RiskObjectives o = RiskObjectivesFromPercent(c.aql, c.lql, c.alpha, c.beta);
        const ProgressiveTruncation method =
            OptimalProgressiveTruncation(o.Aql, o.Lql, o.Alpha, o.Beta);
        EXPECT_FALSE(method.AlphaAchieved <= o.Alpha && method.BetaAchieved <= o.Beta) << c.aql;
        const ExactTruncation e = FindExactTruncation(SequentialTestLines(o), o);
        ASSERT_EQ(e.Outcome, ExactOutcome::Found) << c.aql;
        EXPECT_TRUE(e.Risks.MeetsObjectives) << c.aql;
        EXPECT_LE(e.RMAX, e.NMAX);
        EXPECT_GE(e.RMAX, 1);
    }
}

TEST(FindExactTruncation, NoneWhenNoTruncationMeets) {
    // AQL 1 %, LQL 1.01 %: even the best test needs millions of items, beyond NMAX 100000.
    const RiskObjectives close = RiskObjectivesFromPercent(1.0, 1.01, 1.0, 1.0);
    EXPECT_EQ(FindExactTruncation(SequentialTestLines(close), close).Outcome, ExactOutcome::NoPlan);
    // AQL 0.5 %, LQL 1.5 %: the untruncated plan of Wald's lines already rejects more than
    // alpha at AQL, and truncating only rejects more.
    const RiskObjectives o = RiskObjectivesFromPercent(0.5, 1.5, 5.0, 10.0);
    const ExactTruncation e = FindExactTruncation(SequentialTestLines(o), o);
    EXPECT_EQ(e.Outcome, ExactOutcome::NoPlan);
    EXPECT_FALSE(e.Risks.Computed);
}

TEST(FindExactTruncation, RefusesUnusableLines) {
    const RiskObjectives o{0.01, 0.05, 0.05, 0.10};
    engine::ProgressiveLines lines = SequentialTestLines(o);
    lines.Slope = 1.0;
    EXPECT_EQ(FindExactTruncation(lines, o).Outcome, ExactOutcome::UnusableObjectives);
    EXPECT_EQ(
        FindExactTruncation(SequentialTestLines(o), RiskObjectives{0.05, 0.01, 0.05, 0.1}).Outcome,
        ExactOutcome::UnusableObjectives);
}

}  // namespace
