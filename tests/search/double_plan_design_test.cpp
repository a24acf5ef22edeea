// The continuous double plan of one point: secant acceptance numbers, the Stirling binomial
// point probability, the design and the steps of the optimisation around it.
#include "search/double_plan_design.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/number_text.h"
#include "search/double_plan_steps.h"

namespace {

using namespace search;

// The reference textbook case: AQL 1 %, LQL 5 %, alpha 5 %, beta 10 %, ASN taken at the AQL.
const DoubleObjectives kTextbook{0.01, 0.05, 0.05, 0.10, 0.01};

std::string Six(double x) {
    return engine::FormatGeneral(x, 6);
}

TEST(SecantAcceptanceNumber, SolvesTheCampPaulsonEquation) {
    struct Case {
        double target, n, p;
        const char* expected;
        const char* source;
    } const cases[] = {
        {0.95, 100, 0.01, "2.34598", "worked example, low level"},
        {0.10, 100, 0.05, "1.8364", "worked example, 1.83640"},
        {0.10, 100, 0.6, "53.2048", "through the symmetry for p above one half"},
        {0.0, 100, 0.05, "-1", "no count has probability 0 of being reached"},
    };
    for (const Case& c : cases) {
        double x = 1234.0;
        EXPECT_EQ(SecantAcceptanceNumber(c.target, c.n, c.p, x), 0) << c.source;
        EXPECT_EQ(Six(x), c.expected) << c.source;
    }
}

TEST(SecantAcceptanceNumber, ErrorsLeaveTheResultAlone) {
    const double nan = std::nan("");
    struct Case {
        double target, n, p;
        int error;
    } const cases[] = {
        {-0.1, 100, 0.05, kSecantTargetOutOfRange},
        {1.5, 100, 0.05, kSecantTargetOutOfRange},
        {nan, 100, 0.05, kSecantTargetOutOfRange},
        {0.5, 100, 1.2, kSecantLevelOutOfRange},
        {0.5, 100, -0.2, kSecantLevelOutOfRange},
        {0.5, -1, 0.05, kSecantNegativeSize},
        {-0.1, -1, 2.0, kSecantNegativeSize},  // several errors: the last check found wins
        {-0.1, 100, 2.0, kSecantLevelOutOfRange},
        // A sample so large that the 1 % slope spans many standard deviations: the iteration
        // oscillates for ever; the cap ends it as not settled.
        {0.975, 200000, 0.039, kSecantNotSettled},
    };
    for (const Case& c : cases) {
        double x = 7.0;
        EXPECT_EQ(SecantAcceptanceNumber(c.target, c.n, c.p, x), c.error)
            << c.target << " " << c.n << " " << c.p;
        EXPECT_EQ(x, 7.0);
    }
}

TEST(StirlingBinomialPmf, MatchesTheExactPointProbability) {
    EXPECT_EQ(Six(StirlingBinomialPmf(100, 5, 0.05)), "0.180018");  // exact binomial 0.180018
    // C(20, 3) 0.1^3 0.9^17 = 1140 * 0.001 * 0.9^17.
    EXPECT_NEAR(StirlingBinomialPmf(20, 3, 0.1), 1.14 * std::pow(0.9, 17), 1e-9);
    // Real arguments interpolate between the whole counts.
    const double between = StirlingBinomialPmf(100, 5.5, 0.05);
    EXPECT_LT(between, StirlingBinomialPmf(100, 5, 0.05));
    EXPECT_GT(between, StirlingBinomialPmf(100, 6, 0.05));
    // Below count -1 the series has no argument: not a number, which callers must test.
    EXPECT_TRUE(std::isnan(StirlingBinomialPmf(10, -2.5, 0.1)));
}

TEST(DoubleStartPoint, TextbookCase) {
    double n1Max = 0.0;
    const DoublePoint start = DoubleStartPoint(kTextbook, n1Max);
    EXPECT_NEAR(start.N1, 59.293, 5e-4);
    EXPECT_EQ(Six(n1Max), "110.411");
    EXPECT_DOUBLE_EQ(start.alpha1, 0.05 / 3.0);
    EXPECT_DOUBLE_EQ(start.beta1, 0.07);
    EXPECT_EQ(start.f1, 0.45);
    EXPECT_EQ(start.f2, 0.55);
}

TEST(DesignDoublePlan, TextbookStartPoint) {
    double n1Max = 0.0;
    const DoubleDesign d = DesignDoublePlan(DoubleStartPoint(kTextbook, n1Max), kTextbook, 0.0);
    ASSERT_TRUE(d.Settled);
    EXPECT_NEAR(d.c1, 0.2220, 5e-5);
    EXPECT_NEAR(d.r1, 3.1892, 5e-5);
    EXPECT_NEAR(d.N2, 108.23, 5e-3);
    EXPECT_NEAR(d.r2, 4.5984, 5e-5);
    EXPECT_NEAR(d.Asn, 94.56, 5e-3);
}

TEST(DesignDoublePlan, NothingInconclusiveStillGivesADesign) {
    // AQL 0.27 %, LQL 12.47 %: a first sample of 5 items with r1 below 1/2 and c1 below -1/2 is
    // never inconclusive, so the second-stage risks (alpha - alpha1) / I1 cannot be formed.
    const DoubleObjectives objectives{0.0027, 0.1247, 0.089, 0.072, 0.1043};
    const DoubleDesign d =
        DesignDoublePlan({4.99511, 0.0479674, 0.0114833, 0.01, 1.0}, objectives, 0.0);
    EXPECT_EQ(d.I1, 0.0);
    EXPECT_EQ(d.I2, 0.0);
    EXPECT_TRUE(d.Settled);
    for (double v : {d.c1, d.r1, d.N2, d.r2, d.Asn}) {
        EXPECT_TRUE(std::isfinite(v));
    }
}

TEST(DesignDoublePlan, NewtonRefinementThatNeverSettlesEnds) {
    // AQL 53.3 %, LQL 59.3 %, alpha 5.1 %, beta 45.7 %, at a point the optimisation reaches: the
    // Newton refinement of (N2, r2) cycles without meeting its tolerance, for ever (ten million
    // passes do not settle it). The cap ends it and the design says it has not settled.
    const DoubleObjectives objectives{0.53341629659984879, 0.59306897677620807,
                                      0.051364285374643055, 0.45746855262460207,
                                      0.53623046978205535};
    const DoubleDesign d =
        DesignDoublePlan({72.039613590795497, 0.00047356640653003004, 0.4411415296871618,
                          0.22071198194049094, 0.27904989046621448},
                         objectives, 41.456835709580204);
    EXPECT_FALSE(d.Settled);
    EXPECT_TRUE(std::isfinite(d.N2));
    EXPECT_TRUE(std::isfinite(d.r2));
}

TEST(DoubleNewtonStep, ConvexSingularAndSaddle) {
    const double g[3] = {2.0, 4.0, 8.0};
    double step[3];
    // Convex: the full Newton step of a separable quadratic.
    ASSERT_TRUE(DoubleNewtonStep(g, {2.0, 0.0, 0.0, 4.0, 0.0, 8.0}, step));
    EXPECT_DOUBLE_EQ(step[0], -1.0);
    EXPECT_DOUBLE_EQ(step[1], -1.0);
    EXPECT_DOUBLE_EQ(step[2], -1.0);
    // Indefinite (det < 0): each coordinate alone where its curvature is positive.
    ASSERT_TRUE(DoubleNewtonStep(g, {2.0, 0.0, 0.0, -4.0, 0.0, 8.0}, step));
    EXPECT_DOUBLE_EQ(step[0], -1.0);
    EXPECT_DOUBLE_EQ(step[1], 0.0);
    EXPECT_DOUBLE_EQ(step[2], -1.0);
    // Singular (det = 0, two identical rows): the full step would divide by 0; the coordinate
    // steps are taken instead.
    ASSERT_TRUE(DoubleNewtonStep(g, {1.0, 1.0, 0.0, 1.0, 0.0, 2.0}, step));
    EXPECT_DOUBLE_EQ(step[0], -2.0);
    EXPECT_DOUBLE_EQ(step[1], -4.0);
    EXPECT_DOUBLE_EQ(step[2], -4.0);
    // A derivative that is no number gives no step.
    EXPECT_FALSE(DoubleNewtonStep({std::nan(""), 0.0, 0.0}, {1.0, 0.0, 0.0, 1.0, 0.0, 1.0}, step));
}

TEST(DoubleBoundedMove, HalvesUntilThePointFits) {
    // alpha1 may not reach alpha / 1.04 = 0.048077: 0.01 + 0.05 is halved to 0.01 + 0.025.
    DoublePoint point{100.0, 0.01, 0.05, 0.45, 0.55};
    ASSERT_TRUE(DoubleBoundedMove(point, {10.0, 0.05, 0.01}, 200.0, 0.05, 0.10));
    EXPECT_DOUBLE_EQ(point.N1, 105.0);
    EXPECT_DOUBLE_EQ(point.alpha1, 0.035);
    EXPECT_DOUBLE_EQ(point.beta1, 0.055);
    // N1 may not fall below 0: -300 is halved twice, to -75.
    point = {100.0, 0.01, 0.05, 0.45, 0.55};
    ASSERT_TRUE(DoubleBoundedMove(point, {-300.0, 0.0, 0.0}, 200.0, 0.05, 0.10));
    EXPECT_DOUBLE_EQ(point.N1, 25.0);
    // beta1 may not reach beta / 1.04 and N1 not pass N1max.
    point = {100.0, 0.01, 0.05, 0.45, 0.55};
    ASSERT_TRUE(DoubleBoundedMove(point, {400.0, 0.0, 0.2}, 200.0, 0.05, 0.10));
    EXPECT_DOUBLE_EQ(point.N1, 100.0 + 400.0 / 8);
    EXPECT_DOUBLE_EQ(point.beta1, 0.05 + 0.2 / 8);
    // A point already past N1max never fits, however small the step: no move, no endless loop.
    point = {300.0, 0.01, 0.05, 0.45, 0.55};
    EXPECT_FALSE(DoubleBoundedMove(point, {1.0, 0.0, 0.0}, 200.0, 0.05, 0.10));
    EXPECT_EQ(point.N1, 300.0);
}

TEST(DoubleFractionUpdate, TextbookStartPointMovesTheFractions) {
    double n1Max = 0.0;
    DoublePoint point = DoubleStartPoint(kTextbook, n1Max);
    const DoubleDesign d = DesignDoublePlan(point, kTextbook, 0.0);
    double kA = 0.0;
    double kB = 0.0;
    ASSERT_EQ(DoubleFractionUpdate(d, point, kTextbook, false, kA, kB), FractionOutcome::Moved);
    EXPECT_GE(point.f1, 0.01);
    EXPECT_LE(point.f1, 1.0);
    EXPECT_GE(point.f2, 0.01);
    EXPECT_LE(point.f2, 1.0);
}

TEST(DoubleFractionUpdate, VanishingDivisorsAndNonNumbers) {
    double n1Max = 0.0;
    const DoublePoint start = DoubleStartPoint(kTextbook, n1Max);
    const DoubleDesign base = DesignDoublePlan(start, kTextbook, 0.0);

    // r1 - c1 - 2 = 0: the fractions would divide by the empty band; they go to the ends of
    // their range their numerators point to, and the pass has not settled.
    DoubleDesign empty = base;
    empty.c1 = 0.5;
    empty.r1 = 2.5;
    DoublePoint point = start;
    double kA = 0.0;
    double kB = 0.0;
    ASSERT_EQ(DoubleFractionUpdate(empty, point, kTextbook, true, kA, kB), FractionOutcome::Moved);
    EXPECT_TRUE(point.f1 == 1.0 || point.f1 == 0.01);
    EXPECT_TRUE(point.f2 == 1.0 || point.f2 == 0.01);

    // A first-sample acceptance number below -2 puts band counts below -1, where the Stirling
    // probability is no number: the fractions stay, and the pass reports it.
    DoubleDesign below = base;
    below.c1 = -2.41;
    point = start;
    EXPECT_EQ(DoubleFractionUpdate(below, point, kTextbook, true, kA, kB), FractionOutcome::Stuck);
    EXPECT_EQ(point.f1, start.f1);
    EXPECT_EQ(point.f2, start.f2);

    // Nothing inconclusive at p1 or p2: the conditional probabilities cannot be formed and the
    // second-stage acceptance numbers keep their previous values.
    DoubleDesign decided = base;
    decided.I1 = 0.0;
    decided.I2 = 0.0;
    point = start;
    kA = 1.25;
    kB = 2.5;
    EXPECT_NE(DoubleFractionUpdate(decided, point, kTextbook, false, kA, kB),
              FractionOutcome::Stuck);
    EXPECT_EQ(kA, 1.25);
    EXPECT_EQ(kB, 2.5);
    EXPECT_TRUE(std::isfinite(point.f1));
    EXPECT_TRUE(std::isfinite(point.f2));
}

}  // namespace
