// The optimal single plan search: its numerical pieces against hand calculations and exact
// binomial sums, the four candidates of worked objectives, the objectives it refuses, and a
// sweep over the ranges the quality criteria dialog accepts.
#include "search/single_plan_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "search/single_plan_primitives.h"

namespace {

using search::BinomialBelow;
using search::BinomialTails;
using search::FindOptimalSinglePlans;
using search::FindOptimalSinglePlansWith;
using search::RationalNormalQuantile;
using search::SinglePlanSearchResult;
using search::SymmetricCampPaulsonCdf;
using search::WalkMode;

// P(X < r) for X binomial (n, p), summed in long double from log-probabilities: an
// independent check of the search's exact risks.
double ReferenceBelow(std::int64_t r, std::int64_t n, double p) {
    long double sum = 0.0L;
    for (std::int64_t k = 0; k < r && k <= n; ++k) {
        long double logTerm = std::lgamma(static_cast<long double>(n) + 1) -
                              std::lgamma(static_cast<long double>(k) + 1) -
                              std::lgamma(static_cast<long double>(n - k) + 1) +
                              k * std::log(static_cast<long double>(p)) +
                              (n - k) * std::log1p(-static_cast<long double>(p));
        sum += std::exp(logTerm);
    }
    return static_cast<double>(sum);
}

TEST(RationalNormalQuantile, HandCalculatedValues) {
    // z = t - (2.30753 + 0.27061 t) / (1 + 0.99229 t + 0.04481 t^2), t = sqrt(-2 ln P),
    // worked by hand; within 3e-3 of the true quantiles 1.281552, 1.644854, 2.326348.
    struct Case {
        double P, z;
    } cases[] = {{0.10, 1.280126152},  {0.05, 1.644492343}, {0.01, 2.327650131},
                 {0.001, 3.092623063}, {1e-6, 4.756129057}, {0.5, 0.000003435}};
    for (const Case& c : cases) {
        EXPECT_NEAR(RationalNormalQuantile(c.P), c.z, 1e-8) << c.P;
    }
}

TEST(SymmetricCampPaulsonCdf, ApproximatesTheBinomialDistribution) {
    struct Case {
        double c, n, p, expected;
        const char* source;
    } cases[] = {
        {5, 100, 0.03, 0.919220, "exact P(X <= 5) is 0.919163"},
        {2, 50, 0.05, 0.541932, "exact P(X <= 2) is 0.540533"},
        {100, 100, 0.3, 1.0, "a sample no larger than the count is always accepted"},
        {7, 6.5, 0.9, 1.0, "likewise for real n below c"},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(SymmetricCampPaulsonCdf(c.c, c.n, c.p), c.expected, 5e-7) << c.source;
    }
}

TEST(SymmetricCampPaulsonCdf, ProportionsAboveOneHalfUseTheMirroredCount) {
    // P(X <= c) for X ~ (n, p) is 1 - P(Y <= n - c - 1) for Y ~ (n, 1 - p).
    for (double p : {0.6, 0.75, 0.99}) {
        for (double c : {0.0, 3.0, 12.5}) {
            EXPECT_DOUBLE_EQ(SymmetricCampPaulsonCdf(c, 40, p),
                             1.0 - SymmetricCampPaulsonCdf(40 - c - 1, 40, 1 - p));
        }
    }
}

TEST(SymmetricCampPaulsonCdf, ACountBelowMinusOneGivesNoNumber) {
    // The cube root of a negative base has no real value as a power 1/3; a true cube root
    // would give a number and let the Newton refinement wander on.
    EXPECT_TRUE(std::isnan(SymmetricCampPaulsonCdf(-1.5, 10, 0.1)));
    EXPECT_TRUE(std::isnan(SymmetricCampPaulsonCdf(-3.0, 10, 0.8)));
    EXPECT_FALSE(std::isnan(SymmetricCampPaulsonCdf(-0.5, 10, 0.1)));
}

TEST(BinomialBelow, SmallSamples) {
    EXPECT_NEAR(BinomialBelow(3, 100, 0.01), 0.920627, 5e-7);  // sum of b(k; 100, 0.01), k < 3
    EXPECT_DOUBLE_EQ(BinomialBelow(2, 4, 0.5), 5.0 / 16.0);    // (1 + 4) / 16
    EXPECT_DOUBLE_EQ(BinomialBelow(1, 10, 0.2), std::pow(0.8, 10));
    for (std::int64_t n : {0, 1, 25, 1000}) {
        EXPECT_EQ(BinomialBelow(0, n, 0.3), 0.0) << n;
        EXPECT_EQ(BinomialBelow(-2, n, 0.3), 0.0) << n;
        EXPECT_EQ(BinomialBelow(n + 1, n, 0.3), 1.0) << n;
        EXPECT_EQ(BinomialBelow(n + 7, n, 0.9), 1.0) << n;
    }
    EXPECT_EQ(BinomialBelow(1, 50, 0.0), 1.0);
}

TEST(BinomialBelow, KeepsItsAccuracyForLargeSamples) {
    // (1 - p)^n underflows far below these sizes; the sums must still be right.
    struct Case {
        std::int64_t r, n;
        double p;
    } cases[] = {{1105, 2366, 0.48}, {1105, 2366, 0.45}, {1650, 3000, 0.6}, {40, 20000, 0.001}};
    for (const Case& c : cases) {
        EXPECT_NEAR(BinomialBelow(c.r, c.n, c.p), ReferenceBelow(c.r, c.n, c.p), 1e-12)
            << c.r << " " << c.n;
    }
    // For n = 2e9, p = 1/2: P(X < n/2) = (1 - b(n/2)) / 2 with b(n/2) = sqrt(2 / (pi n)) to
    // within 1 / (4n).
    const double n = 2e9;
    EXPECT_NEAR(BinomialBelow(1000000000, 2000000000, 0.5),
                0.5 * (1.0 - std::sqrt(2.0 / (std::numbers::pi * n))), 1e-12);
}

TEST(BinomialTails, TheTwoTailsAreSummedSeparately) {
    // The upper tail of a large rejection number keeps its own digits instead of 1 - (1 - t).
    // P(X >= 30) for X binomial (100, 0.05) is 8.556384800197276e-16 as an exact fraction.
    auto split = BinomialTails(30, 100, 0.05);
    EXPECT_NEAR(split.Below + split.AtLeast, 1.0, 1e-15);
    EXPECT_NEAR(split.AtLeast / 8.556384800197276e-16, 1.0, 1e-12);
}

// The candidates' exact risks against the reference sums.
void ExpectExactRisks(const SinglePlanSearchResult& result, double aql, double lql) {
    for (const auto& c : result.Candidates) {
        double below1 = ReferenceBelow(c.RejectionNumber, c.SampleSize, aql / 100);
        double below2 = ReferenceBelow(c.RejectionNumber, c.SampleSize, lql / 100);
        EXPECT_NEAR(c.Alpha, 100 * (1 - below1), 1e-8) << c.SampleSize << " " << c.RejectionNumber;
        EXPECT_NEAR(c.Beta, 100 * below2, 1e-8) << c.SampleSize << " " << c.RejectionNumber;
    }
}

struct Plan {
    int n, r;
    double alpha, beta;
};

struct SearchCase {
    double aql, lql, alpha, beta;
    Plan plans[4];
    const char* source;
};

// Risks are the exact binomial sums (exact fractions evaluated to ten digits); plans are the
// Camp-Paulson boundaries the walks find, around the descent's acceptance number.
const SearchCase kSearchCases[] = {
    {1,
     5,
     5,
     10,
     {{81, 3, 4.799607254, 22.33921693},
      {82, 3, 4.946069397, 21.63514044},
      {135, 4, 4.736594589, 9.00933001},
      {136, 4, 4.843005128, 8.721898172}},
     "the usual objectives: c = 3 with n up to 136 meets both risks"},
    {45,
     48,
     5,
     10,
     {{2365, 1105, 4.820201579, 10.31573552},
      {2366, 1105, 5.012596435, 9.969957085},
      {2367, 1106, 4.786023198, 10.35495087},
      {2368, 1106, 4.97725496, 10.00834664}},
     "close levels near one half: about 2400 items, risks near 5 and 10 %"},
    {40,
     99.9999,
     0.1,
     10,
     {{6, 7, 0.0, 100.0},
      {7, 7, 0.16384, 0.0006999979},
      {7, 8, 0.0, 100.0},
      {8, 8, 0.065536, 0.0007999972}},
     "a singular Newton system: rejecting only a sample all non-conforming, 0.4^7 and 0.4^8"},
    {99,
     99.9999,
     5,
     10,
     {{274, 275, 0.0, 100.0},
      {275, 275, 6.304904523, 0.02749623284},
      {274, 276, 0.0, 100.0},
      {275, 276, 0.0, 100.0}},
     "a singular Newton system near 100 %: 0.99^275 = 6.3049 %"},
};

TEST(FindOptimalSinglePlans, WorkedObjectives) {
    for (const SearchCase& s : kSearchCases) {
        SCOPED_TRACE(s.source);
        SinglePlanSearchResult result = FindOptimalSinglePlans(s.aql, s.lql, s.alpha, s.beta);
        ASSERT_TRUE(result.Found);
        for (int i = 0; i < 4; ++i) {
            const auto& c = result.Candidates[i];
            EXPECT_EQ(c.SampleSize, s.plans[i].n) << i;
            EXPECT_EQ(c.RejectionNumber, s.plans[i].r) << i;
            EXPECT_NEAR(c.Alpha, s.plans[i].alpha, 5e-7 * std::fmax(1.0, s.plans[i].alpha)) << i;
            EXPECT_NEAR(c.Beta, s.plans[i].beta, 5e-7 * std::fmax(1.0, s.plans[i].beta)) << i;
        }
        ExpectExactRisks(result, s.aql, s.lql);
    }
}

// The shape every answer has: two plans at the descent's acceptance number M (nA, nA + 1), two
// at M + 1 (nD - 1, nD), nD the producer's boundary at M + 1.
void ExpectCandidateShape(const SinglePlanSearchResult& result, double aql, double alpha) {
    const auto& c = result.Candidates;
    EXPECT_EQ(c[1].SampleSize, c[0].SampleSize + 1);
    EXPECT_EQ(c[1].RejectionNumber, c[0].RejectionNumber);
    EXPECT_EQ(c[3].SampleSize, c[2].SampleSize + 1);
    EXPECT_EQ(c[2].RejectionNumber, c[0].RejectionNumber + 1);
    EXPECT_EQ(c[3].RejectionNumber, c[2].RejectionNumber);
    EXPECT_GE(c[0].SampleSize, 1);
    EXPECT_GE(c[0].RejectionNumber, 1);
    const double cw = c[3].RejectionNumber - 1;
    const double nD = c[3].SampleSize;
    if (nD > 2) {  // nD = 2 may be the raised value of a boundary at 1
        EXPECT_LE(1 - SymmetricCampPaulsonCdf(cw, nD, aql / 100), alpha / 100);
        EXPECT_GT(1 - SymmetricCampPaulsonCdf(cw, nD + 1, aql / 100), alpha / 100);
    }
}

TEST(FindOptimalSinglePlans, CandidatesFollowTheirOrder) {
    const double objectives[][4] = {{1, 5, 5, 10},  {0.5, 2, 5, 10},  {2.5, 10, 5, 10},
                                    {0.1, 1, 1, 5}, {10, 20, 5, 10},  {45, 80, 0.0001, 5},
                                    {5, 7, 20, 20}, {0.65, 4, 5, 10}, {30, 60, 1, 1}};
    for (const auto& o : objectives) {
        SCOPED_TRACE(testing::Message() << o[0] << " " << o[1] << " " << o[2] << " " << o[3]);
        SinglePlanSearchResult result = FindOptimalSinglePlans(o[0], o[1], o[2], o[3]);
        ASSERT_TRUE(result.Found);
        ExpectCandidateShape(result, o[0], o[2]);
        ExpectExactRisks(result, o[0], o[1]);
    }
}

TEST(FindOptimalSinglePlans, GallopingWalksFindThePlansOfTheItemByItemWalks) {
    // Long walks (about 230 000 items for the first objective) and a descent over 86 rounds.
    const double objectives[][4] = {{0.001, 5, 49, 10}, {45, 80, 0.0001, 5}, {1, 5, 5, 10},
                                    {0.01, 1, 30, 30},  {5, 7, 20, 20},      {30, 60, 1, 1}};
    for (const auto& o : objectives) {
        SCOPED_TRACE(testing::Message() << o[0] << " " << o[1] << " " << o[2] << " " << o[3]);
        auto fast = FindOptimalSinglePlansWith(o[0], o[1], o[2], o[3], WalkMode::Galloping);
        auto slow = FindOptimalSinglePlansWith(o[0], o[1], o[2], o[3], WalkMode::ItemByItem);
        ASSERT_TRUE(fast.Found);
        ASSERT_TRUE(slow.Found);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(fast.Candidates[i].SampleSize, slow.Candidates[i].SampleSize) << i;
            EXPECT_EQ(fast.Candidates[i].RejectionNumber, slow.Candidates[i].RejectionNumber) << i;
        }
    }
}

TEST(FindOptimalSinglePlans, AVeryLongWalk) {
    // AQL 0.0001 %, alpha 49 %: the boundaries at c = 0 and c = 1 lie about 0.7 and 1.7 million
    // items from the line. Accepting on zero defects, alpha = 1 - (1 - 1e-6)^n.
    SinglePlanSearchResult result = FindOptimalSinglePlans(0.0001, 5, 49, 10);
    ASSERT_TRUE(result.Found);
    const int expected[4][2] = {{682709, 1}, {682710, 1}, {1653415, 2}, {1653416, 2}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(result.Candidates[i].SampleSize, expected[i][0]) << i;
        EXPECT_EQ(result.Candidates[i].RejectionNumber, expected[i][1]) << i;
    }
    EXPECT_NEAR(result.Candidates[0].Alpha, -100 * std::expm1(682709 * std::log1p(-1e-6)), 1e-9);
    EXPECT_EQ(result.Candidates[0].Beta, 0.0);  // 0.95^682709 is far below any double
    ExpectCandidateShape(result, 0.0001, 49);
    // The walk itself, item by item against galloping, for c = 0 from the line's start.
    EXPECT_EQ(search::WalkProducerBoundary(0, 45, 1e-6, 0.49, 2147483646, WalkMode::ItemByItem),
              682709);
    EXPECT_EQ(search::WalkProducerBoundary(0, 45, 1e-6, 0.49, 2147483646, WalkMode::Galloping),
              682709);
}

TEST(FindOptimalSinglePlans, ALongDescentEnds) {
    // alpha 60 %: the Newton step from a start of almost no items throws c to 4.3e7, and the
    // descent would go down one acceptance number at a time from there.
    SinglePlanSearchResult result = FindOptimalSinglePlans(60, 99, 60, 10);
    ASSERT_TRUE(result.Found);
    const int expected[4][2] = {{1, 1}, {2, 1}, {1, 2}, {2, 2}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(result.Candidates[i].SampleSize, expected[i][0]) << i;
        EXPECT_EQ(result.Candidates[i].RejectionNumber, expected[i][1]) << i;
    }
    ExpectExactRisks(result, 60, 99);
}

TEST(SolveContinuousSinglePlan, EndsOnTheLastFinitePoint) {
    // AQL 40 %, LQL 99.9999 %: one step drives c past n, where every value is 1 and the next
    // system is singular (0/0 would make n and c NaN).
    auto solution = search::SolveContinuousSinglePlan(40, 99.9999, 0.1, 10);
    EXPECT_TRUE(solution.Singular);
    EXPECT_EQ(solution.Corrections, 1);
    EXPECT_NEAR(solution.SampleSize, 6.38701235, 1e-7);
    EXPECT_NEAR(solution.AcceptanceNumber, 6.51144616, 1e-7);
    auto high = search::SolveContinuousSinglePlan(99, 99.9999, 5, 10);
    EXPECT_TRUE(high.Singular);
    EXPECT_TRUE(std::isfinite(high.SampleSize));
    EXPECT_TRUE(std::isfinite(high.AcceptanceNumber));
}

TEST(SolveContinuousSinglePlan, AnEvaluationWithNoNumberEndsTheRefinement) {
    // alpha 60 %, LQL 99.9 %: the first step takes c below -1; the refinement stops there, its
    // stop test counted as met, instead of going on from a real cube root.
    auto solution = search::SolveContinuousSinglePlan(0.1, 99.9, 60, 10);
    EXPECT_TRUE(solution.NoNumber);
    EXPECT_EQ(solution.Corrections, 1);
    EXPECT_LT(solution.AcceptanceNumber, -1.0);
    EXPECT_TRUE(FindOptimalSinglePlans(0.1, 99.9, 60, 10).Found);
}

TEST(SolveContinuousSinglePlan, TheStopTestDividesByThePercentages) {
    // A deviation of 1 % of each risk is the tolerance: the usual objectives settle with
    // producer's and consumer's risks within 1 % of 5 % and 10 % on the approximation.
    auto solution = search::SolveContinuousSinglePlan(1, 5, 5, 10);
    EXPECT_FALSE(solution.NoNumber);
    EXPECT_FALSE(solution.Singular);
    double P1 = SymmetricCampPaulsonCdf(solution.AcceptanceNumber, solution.SampleSize, 0.01);
    double P2 = SymmetricCampPaulsonCdf(solution.AcceptanceNumber, solution.SampleSize, 0.05);
    double criterion = std::fabs(1 - P1 - 0.05) / 5 + std::fabs(P2 - 0.10) / 10;
    EXPECT_LT(criterion, 1e-4);
    // Divided by the fractions the same point would not have passed: it is not that tight.
    EXPECT_GT(std::fabs(1 - P1 - 0.05) / 0.05 + std::fabs(P2 - 0.10) / 0.10, 1e-4);
}

TEST(FindOptimalSinglePlans, RefusesObjectivesNoPlanCanServe) {
    struct Case {
        double aql, lql, alpha, beta;
        const char* message;
    } cases[] = {
        {1, 5, 0, 10, search::kSingleRisksMessage},
        {1, 5, 5, 0, search::kSingleRisksMessage},
        {1, 5, 100, 10, search::kSingleRisksMessage},
        {1, 5, 5, 100, search::kSingleRisksMessage},
        {1, 5, -3, 10, search::kSingleRisksMessage},
        {1, 5, 60, 40, search::kSingleRiskSumMessage},
        {1, 5, 99.9999, 50, search::kSingleRiskSumMessage},
        {0.0001, 0.000101, 5, 10, search::kSingleSizeMessage},  // about 9e10 items
        {5, 1, 5, 10, search::kSingleLevelsMessage},
        {5, 5, 5, 10, search::kSingleLevelsMessage},
        {0, 5, 5, 10, search::kSingleLevelsMessage},
        {1, 100, 5, 10, search::kSingleLevelsMessage},
        {NAN, 5, 5, 10, search::kSingleLevelsMessage},
        {1, 5, NAN, 10, search::kSingleRisksMessage},
    };
    for (const Case& c : cases) {
        SinglePlanSearchResult result = FindOptimalSinglePlans(c.aql, c.lql, c.alpha, c.beta);
        EXPECT_FALSE(result.Found) << c.aql << " " << c.lql << " " << c.alpha << " " << c.beta;
        EXPECT_EQ(std::string(result.Message), c.message);
    }
    // Just inside the limits a plan is found.
    EXPECT_TRUE(FindOptimalSinglePlans(1, 5, 59.9999, 40).Found);
    EXPECT_TRUE(FindOptimalSinglePlans(1, 5, 0.0001, 0.0001).Found);
}

TEST(FindOptimalSinglePlans, SweepOverTheDialogRanges) {
    // Every call returns; a found answer has four finite plans of the usual shape with risks
    // within 0..100 %; a refusal says why.
    const double levels[] = {0.0001, 0.001, 0.01, 0.5, 1, 5, 20, 45, 50, 80, 99, 99.9999};
    const double risks[] = {0, 0.0001, 0.1, 5, 10, 49, 60, 99.9999};
    int found = 0;
    for (double aql : levels) {
        for (double lql : levels) {
            if (lql <= aql) {
                continue;
            }
            for (double alpha : risks) {
                for (double beta : risks) {
                    SCOPED_TRACE(testing::Message()
                                 << aql << " " << lql << " " << alpha << " " << beta);
                    auto result = FindOptimalSinglePlans(aql, lql, alpha, beta);
                    if (!result.Found) {
                        EXPECT_NE(std::string(result.Message), "");
                        continue;
                    }
                    ++found;
                    for (const auto& c : result.Candidates) {
                        EXPECT_GE(c.SampleSize, 1);
                        EXPECT_GE(c.RejectionNumber, 1);
                        EXPECT_TRUE(c.Alpha >= 0 && c.Alpha <= 100) << c.Alpha;
                        EXPECT_TRUE(c.Beta >= 0 && c.Beta <= 100) << c.Beta;
                    }
                    ExpectCandidateShape(result, aql, alpha);
                }
            }
        }
    }
    EXPECT_GT(found, 1500);
}

}  // namespace
