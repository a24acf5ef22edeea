// The fixed-point solvers of the Camp-Paulson equation and the continuous single plan: their
// roots, error codes and what they do where the plain iteration never settles.
#include "search/multiple_fixed_point.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/probability_table.h"
#include "search/camp_paulson.h"

namespace {

using search::ContinuousSinglePlan;
using search::FixedPointAcceptanceNumber;
using search::FixedPointSampleSize;

// At the fixed point the Camp-Paulson deviate equals -Q(T), so the approximated probability is
// NormalCdf(-Q(T)): T up to the error of the quantile's rational approximation.
double FixedPointProbability(double T) {
    double z = 0.0;
    engine::UpperNormalQuantile(T, z);
    return search::NormalCdf(-z);
}

struct AcceptanceCase {
    double T, n, p;
    const char* source;
};

TEST(FixedPointAcceptanceNumber, SolvesTheCampPaulsonEquation) {
    const AcceptanceCase cases[] = {
        {0.95, 100, 0.01, "producer's side of a 100-item plan at 1 %"},
        {0.10, 100, 0.05, "consumer's side of a 100-item plan at 5 %"},
        {0.10, 100, 0.6, "above one half, solved on the conforming items"},
        {0.95, 127.064716, 0.01, "the continuous single plan for 1 %, 5 %, 5 %, 10 %"},
        {0.50, 1000, 0.3, "the median of a large sample"},
    };
    for (const AcceptanceCase& row : cases) {
        double c = 0.0;
        ASSERT_EQ(FixedPointAcceptanceNumber(row.T, row.n, row.p, true, c), 0) << row.source;
        // The iteration stops on a change of c below 1e-6.
        EXPECT_NEAR(search::CampPaulsonCdf(row.n, c, row.p), FixedPointProbability(row.T), 1e-6)
            << row.source;
    }
}

TEST(FixedPointAcceptanceNumber, AgreesWithTheSecantRootsToTheQuantileError) {
    // The secant solver's worked roots of CP = T: 2.34598 and 1.83640; the fixed point solves
    // CP = NormalCdf(-Q(T)), which differs from T by at most about 1e-4 in probability.
    double c = 0.0;
    FixedPointAcceptanceNumber(0.95, 100, 0.01, true, c);
    EXPECT_NEAR(c, 2.34598, 2e-3);
    FixedPointAcceptanceNumber(0.10, 100, 0.05, true, c);
    EXPECT_NEAR(c, 1.83640, 2e-3);
    FixedPointAcceptanceNumber(0.10, 100, 0.6, true, c);
    EXPECT_NEAR(c, 53.2048, 2e-3);
}

TEST(FixedPointAcceptanceNumber, StartsFromTheValueGivenWhenAsked) {
    double fromNormal = 0.0;
    double fromGiven = 2.8;
    FixedPointAcceptanceNumber(0.95, 100, 0.01, true, fromNormal);
    FixedPointAcceptanceNumber(0.95, 100, 0.01, false, fromGiven);
    EXPECT_NEAR(fromGiven, fromNormal, 1e-5);
}

TEST(FixedPointAcceptanceNumber, ErrorsLeaveTheValueAndTheLastCheckWins) {
    struct Row {
        double T, n, p;
        int code;
    };
    const Row rows[] = {
        {1.5, 100, 0.01, 1}, {-0.1, 100, 0.01, 1}, {0.5, 100, 1.5, 2},  {0.5, -1, 0.01, 3},
        {1.5, 100, -0.2, 2}, {1.5, -3, 2.0, 3},    {NAN, 100, 0.01, 1},
    };
    for (const Row& row : rows) {
        double c = 7.25;
        EXPECT_EQ(FixedPointAcceptanceNumber(row.T, row.n, row.p, true, c), row.code);
        EXPECT_EQ(c, 7.25);
    }
}

TEST(FixedPointAcceptanceNumber, ACycleAroundTheRootEndsAtTheCapWithTheRoot) {
    // n AQL = 0.04: the averaged iteration alternates between about -0.115 and 0.243 for
    // ever (the two-step multiple search for 0.2 %, 10 %, 5 %, 10 % meets it).
    double c = 0.0;
    EXPECT_EQ(FixedPointAcceptanceNumber(0.95, 19.68, 0.002, true, c),
              search::kFixedPointNotSettled);
    EXPECT_GT(c, -0.115);
    EXPECT_LT(c, 0.243);
    EXPECT_NEAR(search::CampPaulsonCdf(19.68, c, 0.002), FixedPointProbability(0.95), 1e-9);

    // A three-cycle: n AQL = 0.0165.
    c = 0.0;
    EXPECT_EQ(FixedPointAcceptanceNumber(1.0 - 0.0158114, 16500, 1e-6, true, c),
              search::kFixedPointNotSettled);
    EXPECT_NEAR(search::CampPaulsonCdf(16500, c, 1e-6), FixedPointProbability(1.0 - 0.0158114),
                1e-9);
}

TEST(FixedPointAcceptanceNumber, NoQualityDrivesTheCountToMinusOne) {
    // p = 0: every iterate halves its distance to -1; a = 1 / (c + 1) never becomes infinite.
    double c = 3.0;
    EXPECT_EQ(FixedPointAcceptanceNumber(0.95, 100, 0.0, false, c), 0);
    EXPECT_NEAR(c, -1.0, 1e-5);
    EXPECT_GT(c, -1.0);
}

TEST(FixedPointSampleSize, SolvesTheCampPaulsonEquation) {
    struct Row {
        double T, c, p, start;
    };
    const Row rows[] = {
        {0.10, 1.83640, 0.05, 100}, {0.10, 2.8305497, 0.05, 50}, {0.95, 2.0, 0.01, 10},
        {0.10, 0.0, 0.05, 10},      {0.5, 30.0, 0.3, 200},
    };
    for (const Row& row : rows) {
        double n = row.start;
        ASSERT_EQ(FixedPointSampleSize(row.T, row.c, row.p, n), 0) << row.c;
        EXPECT_NEAR(search::CampPaulsonCdf(n, row.c, row.p), FixedPointProbability(row.T), 1e-6)
            << row.c;
    }
}

TEST(FixedPointSampleSize, ErrorsLeaveTheValueAndTheLastCheckWins) {
    struct Row {
        double T, c, p;
        int code;
    };
    const Row rows[] = {
        {1.5, 2, 0.05, 1},
        {0.1, 2, 1.01, 2},
        {0.1, -1.5, 0.05, 3},
        {2.0, -2, -1, 3},
    };
    for (const Row& row : rows) {
        double n = 42.5;
        EXPECT_EQ(FixedPointSampleSize(row.T, row.c, row.p, n), row.code);
        EXPECT_EQ(n, 42.5);
    }
}

TEST(FixedPointSampleSize, AnAcceptanceNumberOfMinusOneHasNoSampleSize) {
    // a = 1 / (c + 1) is infinite: the iteration would produce NaN and never stop.
    double n = 40.0;
    EXPECT_EQ(FixedPointSampleSize(0.10, -1.0, 0.05, n), search::kFixedPointNotSettled);
    EXPECT_EQ(n, 40.0);
}

TEST(FixedPointSampleSize, ACountAboveTheSampleEndsNotSettledWithAFiniteValue) {
    // m = n - c < 0 gives the cube root of a negative number: NaN, which never meets the stop
    // test, so the plain iteration would loop for ever.
    const double targets[] = {0.5, 0.9999};
    for (double T : targets) {
        double n = 1.0;
        EXPECT_EQ(FixedPointSampleSize(T, 50.0, 0.3, n), search::kFixedPointNotSettled);
        EXPECT_EQ(n, 1.0);
    }
}

TEST(ContinuousSinglePlan, MeetsBothObjectivesUnderTheApproximation) {
    struct Row {
        double p1, p2, alpha, beta;
    };
    const Row rows[] = {
        {0.01, 0.05, 0.05, 0.10},
        {0.005, 0.02, 0.05, 0.05},
        {0.1, 0.3, 0.05, 0.10},
        {0.002, 0.10, 0.05, 0.10},  // settles although its acceptance number cycles
    };
    for (const Row& row : rows) {
        const search::ContinuousSingleResult single =
            ContinuousSinglePlan(row.p1, row.p2, row.alpha, row.beta);
        ASSERT_TRUE(single.Settled) << row.p1;
        double c = 0.0;
        FixedPointAcceptanceNumber(1.0 - row.alpha, single.SampleSize, row.p1, true, c);
        EXPECT_NEAR(search::CampPaulsonCdf(single.SampleSize, c, row.p1),
                    FixedPointProbability(1.0 - row.alpha), 1e-6);
        EXPECT_NEAR(search::CampPaulsonCdf(single.SampleSize, c, row.p2),
                    FixedPointProbability(row.beta), 1e-5);
    }
    // The worked case: about 127.065 items with c = 2.83 for 1 %, 5 %, 5 %, 10 %.
    EXPECT_NEAR(ContinuousSinglePlan(0.01, 0.05, 0.05, 0.10).SampleSize, 127.065, 1e-3);
}

TEST(ContinuousSinglePlan, AnAlternationThatNeverSettlesEndsAtItsCap) {
    // An extreme corner of the dialogs' ranges: AQL 70.8 %, LQL 99.9999 %, alpha 0.00005 %,
    // beta 50 %; the sample size keeps jumping between values near one item.
    const search::ContinuousSingleResult single =
        ContinuousSinglePlan(0.707946, 0.999999, 5e-7, 0.5);
    EXPECT_FALSE(single.Settled);
}

}  // namespace
