// The normal distribution function and the Camp-Paulson approximation of the binomial
// distribution function: published values, exact binomial comparisons and the domain's edges.
#include "search/camp_paulson.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using search::CampPaulsonCdf;
using search::NormalCdf;

TEST(NormalCdf, TabulatedValues) {
    // Standard normal table: Phi(0) = 1/2, Phi(1.645) = 0.950015 to six decimals with the
    // polynomial of Abramowitz and Stegun 26.2.19, and its mirror image below 0.
    EXPECT_DOUBLE_EQ(NormalCdf(0.0), 0.5);
    EXPECT_NEAR(NormalCdf(1.645), 0.950015, 5e-7);
    EXPECT_NEAR(NormalCdf(-1.645), 0.049985, 5e-7);
    EXPECT_NEAR(NormalCdf(1.645) + NormalCdf(-1.645), 1.0, 1e-15);
    // Far tails: exact 0 and 1, never a NaN.
    EXPECT_EQ(NormalCdf(-1e300), 0.0);
    EXPECT_EQ(NormalCdf(1e300), 1.0);
}

TEST(CampPaulsonCdf, ApproximatesTheBinomialDistribution) {
    struct Case {
        double n, k, p, expected;
        const char* source;
    } const cases[] = {
        {100, 5, 0.05, 0.616807, "exact binomial 0.615999"},
        {100, 2, 0.05, 0.117354, "exact binomial 0.118263"},
        {50, 0, 0.02, 0.365638, "exact binomial 0.98^50 = 0.364170"},
        {10, 11, 0.5, 1.0, "more items allowed than inspected"},
        {100, -0.6, 0.05, 0.0, "a count below -1/2 is never reached"},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(CampPaulsonCdf(c.n, c.k, c.p), c.expected, 5e-7) << c.source;
    }
}

TEST(CampPaulsonCdf, EdgesOfTheDomainGiveProbabilities) {
    // k = n exactly: every count is at most n (the formula itself would divide by n - k = 0).
    EXPECT_EQ(CampPaulsonCdf(10, 10, 0.3), 1.0);
    EXPECT_EQ(CampPaulsonCdf(0, 0, 0.3), 1.0);
    // Just below n the value is finite and close to 1.
    const double nearTop = CampPaulsonCdf(10, 9.999, 0.3);
    EXPECT_TRUE(std::isfinite(nearTop));
    EXPECT_GT(nearTop, 0.99);
    // p = 1 puts every item among the non-conforming ones; p = 0 none.
    EXPECT_EQ(CampPaulsonCdf(10, 5, 1.0), 0.0);
    EXPECT_GT(CampPaulsonCdf(10, 0, 0.0), 0.99);
}

}  // namespace
