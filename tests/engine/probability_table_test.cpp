// Binomial and hypergeometric tables and the upper normal quantile against exact fractions,
// published binomial values and the worked values of the rational approximation.
#include "engine/probability_table.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::BinomialTable;
using engine::HypergeometricTable;
using engine::ProbabilityTable;

TEST(BinomialTable, DegenerateSamplesPutAllMassAtZero) {
    struct Case {
        int n;
        double p;
    } cases[] = {{50, 0.0}, {0, 0.3}, {0, 0.0}};
    for (const Case& c : cases) {
        ProbabilityTable t;
        BinomialTable(c.n, c.p, 5, t);
        EXPECT_EQ(t.P(0), 1.0);
        EXPECT_EQ(t.C(0), 1.0);
        for (int k = 1; k <= 5; ++k) {
            EXPECT_EQ(t.P(k), 0.0) << k;
            EXPECT_EQ(t.C(k), 1.0) << k;
        }
    }
}

TEST(BinomialTable, CumulativeValuesOfASmallSample) {
    // b(k; 100, 0.05) summed by hand from the closed form.
    ProbabilityTable t;
    BinomialTable(100, 0.05, 10, t);
    EXPECT_NEAR(t.C(0), 0.005921, 5e-7);
    EXPECT_NEAR(t.C(2), 0.118263, 5e-7);
    EXPECT_NEAR(t.C(5), 0.615999, 5e-7);
    EXPECT_NEAR(t.C(10), 0.988528, 5e-7);
    EXPECT_DOUBLE_EQ(t.P(0), std::pow(0.95, 100));
}

TEST(BinomialTable, LowTailBelowTheCutIsExactZero) {
    ProbabilityTable t;
    BinomialTable(10000, 0.2, 3000, t);
    for (int k = 0; k < 1468; ++k) {
        ASSERT_EQ(t.P(k), 0.0) << k;
        ASSERT_EQ(t.C(k), 0.0) << k;
    }
    EXPECT_GT(t.P(1468), 0.0);
    EXPECT_LT(t.P(1468), 1e-43);
    EXPECT_NEAR(t.C(2000), 0.50598, 5e-6);
    EXPECT_NEAR(t.C(3000), 1.0, 5e-6);

    ProbabilityTable cut;
    BinomialTable(10000, 0.2, 100, cut);
    for (int k = 0; k <= 100; ++k) {
        ASSERT_EQ(cut.P(k), 0.0);
        ASSERT_EQ(cut.C(k), 0.0);
    }
}

TEST(BinomialTable, CountsBeyondTheSampleAreCertain) {
    ProbabilityTable t;
    BinomialTable(3, 0.4, 8, t);
    EXPECT_NEAR(t.C(3), 1.0, 1e-15);
    for (int k = 4; k <= 8; ++k) {
        EXPECT_EQ(t.P(k), 0.0);
        EXPECT_EQ(t.C(k), 1.0);
    }
    EXPECT_EQ(t.C(-1), 0.0);
}

TEST(BinomialTable, LargeSamplesMatchTheNormalLimitAroundTheMean) {
    // A sample of five million: the long low-tail scan is replaced by a direct jump; the
    // distribution still sums to one and is centred at n p.
    ProbabilityTable t;
    BinomialTable(5000000, 0.3, 5000000, t);
    EXPECT_NEAR(t.C(5000000), 1.0, 1e-9);
    EXPECT_NEAR(t.C(1500000), 0.5, 1e-3);
    EXPECT_EQ(t.P(1400000), 0.0);
    // The point probability at the mean is close to 1 / sqrt(2 pi n p q).
    EXPECT_NEAR(t.P(1500000), 1.0 / std::sqrt(2 * M_PI * 5000000 * 0.3 * 0.7), 1e-8);
}

TEST(HypergeometricTable, ExactFractions) {
    ProbabilityTable t;
    HypergeometricTable(20, 5, 4, 4, t);
    EXPECT_NEAR(t.P(0), 1365.0 / 4845.0, 1e-15);
    EXPECT_NEAR(t.P(1), 2275.0 / 4845.0, 1e-15);
    EXPECT_NEAR(t.C(4), 1.0, 1e-15);

    ProbabilityTable small;
    HypergeometricTable(5, 3, 4, 4, small);
    EXPECT_EQ(small.P(0), 0.0);
    EXPECT_EQ(small.P(1), 0.0);
    EXPECT_NEAR(small.P(2), 0.6, 1e-15);
    EXPECT_NEAR(small.P(3), 0.4, 1e-15);
    EXPECT_EQ(small.P(4), 0.0);
    EXPECT_EQ(small.C(3), 1.0);
    EXPECT_EQ(small.C(4), 1.0);
}

TEST(HypergeometricTable, WholeLotInspectedFindsEveryDefect) {
    ProbabilityTable t;
    HypergeometricTable(40, 7, 40, 10, t);
    for (int k = 0; k <= 10; ++k) {
        EXPECT_EQ(t.P(k), k == 7 ? 1.0 : 0.0) << k;
        EXPECT_EQ(t.C(k), k >= 7 ? 1.0 : 0.0) << k;
    }
}

TEST(HypergeometricTable, LargeSamplesKeepTheirTrueDistribution) {
    // A first term formed as a product of thousands of factors underflows; in logarithms the
    // distribution keeps its mass. Expected values summed exactly in integer arithmetic from
    // the binomial coefficients.
    struct Case {
        int N, D, n, c;
        double expected, tolerance;
    } cases[] = {
        {10000, 2000, 4000, 900, 0.9999998360704623, 1e-11},
        {1000000, 600000, 1000, 620, 0.9075228126361516, 1e-11},
        {9999999, 999999, 5000, 600, 0.9999980333759153, 1e-11},
    };
    for (const Case& c : cases) {
        ProbabilityTable t;
        HypergeometricTable(c.N, c.D, c.n, c.c, t);
        EXPECT_NEAR(t.C(c.c), c.expected, c.tolerance) << c.N;
    }
}

TEST(HypergeometricTable, AgreesWithTheBinomialLimitOfAHugeLot) {
    ProbabilityTable h, b;
    HypergeometricTable(9999999, 999999, 5000, 600, h);
    BinomialTable(5000, 999999.0 / 9999999.0, 600, b);
    EXPECT_NEAR(h.C(500), b.C(500), 2e-3);
}

TEST(UpperNormalQuantile, RationalApproximationValues) {
    struct Case {
        double p, z;
    } cases[] = {{0.05, 1.645211}, {0.01, 2.326785}, {0.95, -1.645211},
                 {0.5, 0.0},       {0.0, 6.0},       {1.0, -6.0}};
    for (const Case& c : cases) {
        double z = 99.0;
        EXPECT_EQ(engine::UpperNormalQuantile(c.p, z), 0);
        EXPECT_NEAR(z, c.z, 1e-6) << c.p;
    }
    for (double p : {-0.1, 1.5}) {
        double z = 42.0;
        EXPECT_EQ(engine::UpperNormalQuantile(p, z), 1);
        EXPECT_EQ(z, 42.0);
    }
}

TEST(AbsoluteValue, Signs) {
    EXPECT_EQ(engine::AbsoluteValue(-2.5), 2.5);
    EXPECT_EQ(engine::AbsoluteValue(2.5), 2.5);
    EXPECT_EQ(engine::AbsoluteValue(0.0), 0.0);
}

}  // namespace
