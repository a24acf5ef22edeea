// The exact operating characteristic of double plans with real sample sizes, checked against a
// direct binomial sum, and the adjustment of the two sample sizes to alpha and beta.
#include "search/double_plan_oc.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/number_text.h"

namespace {

using namespace search;

// b(k; n, p) for whole n from log-gamma: an independent evaluation.
double Pmf(int n, int k, double p) {
    if (k < 0 || k > n) {
        return 0.0;
    }
    return std::exp(std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0) +
                    k * std::log(p) + (n - k) * std::log1p(-p));
}

double Cdf(int n, int k, double p) {
    double sum = 0.0;
    for (int j = 0; j <= k; ++j) {
        sum += Pmf(n, j, p);
    }
    return sum;
}

// Pa of the plan by its definition: accept on d1 <= c1, or on c1 < d1 <= R1 and d1 + d2 <= K.
double DirectPa(double p, int n1, int n2, int c1, int R1, int K) {
    double pa = Cdf(n1, c1, p);
    for (int i = c1 + 1; i <= R1; ++i) {
        pa += Pmf(n1, i, p) * Cdf(n2, K - i, p);
    }
    return pa;
}

TEST(DoublePlanOc, MatchesTheDirectBinomialSum) {
    struct Case {
        double p;
        int n1, n2, c1, R1, K;
        const char* what;
    } const cases[] = {
        {0.02, 59, 83, 0, 3, 3, "textbook plan 59/83, c1 0, r1 4, r2 4"},
        {0.05, 47, 160, 0, 2, 4, "textbook plan 47/160, c1 0, r1 3, r2 5"},
        {0.01, 1, 1, -1, 0, 1, "smallest plan, no acceptance on the first sample"},
        // Beyond the 500 counts of fixed tables: low tail cut in use, counts in the hundreds.
        {0.30, 3000, 3000, 880, 920, 1800, "large plan, counts near 900"},
    };
    DoublePlanOcWork work;
    for (const Case& c : cases) {
        DoublePlanOcResult r;
        ASSERT_TRUE(DoublePlanOc(c.p, c.n1, c.n2, c.c1, c.R1, c.K, work, r)) << c.what;
        const double pa = DirectPa(c.p, c.n1, c.n2, c.c1, c.R1, c.K);
        EXPECT_NEAR(r.Pa, pa, 1e-9) << c.what;
        EXPECT_NEAR(r.Pa + r.Pr, 1.0, 1e-9) << c.what;
        const double inconclusive = Cdf(c.n1, c.R1, c.p) - Cdf(c.n1, c.c1, c.p);
        EXPECT_NEAR(r.Asn, c.n1 + c.n2 * inconclusive, 1e-6) << c.what;
        // G1 and G2 are the drops of Pa when a sample grows by one item.
        EXPECT_NEAR(r.G1, pa - DirectPa(c.p, c.n1 + 1, c.n2, c.c1, c.R1, c.K), 1e-9) << c.what;
        EXPECT_NEAR(r.G2, pa - DirectPa(c.p, c.n1, c.n2 + 1, c.c1, c.R1, c.K), 1e-9) << c.what;
    }
}

TEST(DoublePlanOc, RealSampleSizesInterpolate) {
    DoublePlanOcWork work;
    DoublePlanOcResult low;
    DoublePlanOcResult mid;
    DoublePlanOcResult high;
    ASSERT_TRUE(DoublePlanOc(0.05, 59, 83, 0, 3, 3, work, low));
    ASSERT_TRUE(DoublePlanOc(0.05, 59.5, 83, 0, 3, 3, work, mid));
    ASSERT_TRUE(DoublePlanOc(0.05, 60, 83, 0, 3, 3, work, high));
    EXPECT_LT(mid.Pa, low.Pa);
    EXPECT_GT(mid.Pa, high.Pa);
}

TEST(DoublePlanOc, TablesAreSizedFromThePlan) {
    // A sample of a billion items at one half spreads over far more counts than a table holds:
    // the plan is not evaluated rather than read out of bounds.
    DoublePlanOcWork work;
    DoublePlanOcResult r;
    EXPECT_FALSE(DoublePlanOc(0.5, 1e9, 1e9, 100, 500000000, 900000000, work, r));
    // Counts far beyond those carrying probability cost nothing: for 1000 items at 1 % every
    // first count up to R1 = 400000 leaves a second sample that accepts, so Pa = 1.
    ASSERT_TRUE(DoublePlanOc(0.01, 1000, 1000, 5, 400000, 400010, work, r));
    EXPECT_NEAR(r.Pa, 1.0, 1e-12);
    EXPECT_NEAR(r.Asn, 1000 + 1000 * (1.0 - Cdf(1000, 5, 0.01)), 1e-6);
}

TEST(RefineDoublePlan, MeetsBothRisks) {
    // Textbook objectives, plan c1 0, r1 4, r2 4 from the continuous optimum's neighbourhood.
    const DoubleObjectives objectives{0.01, 0.05, 0.05, 0.10, 0.01};
    DoublePlanOcWork work;
    double n1 = 60.0;
    double n2 = 80.0;
    double asn = 0.0;
    ASSERT_TRUE(RefineDoublePlan(0, 3, 3, n1, n2, objectives, work, asn));
    // The risks are met to a relative 1e-4, so the sizes depend on the start in their last
    // digits; from the search's own start they read 59.052, 83.3013 and 96.0926.
    EXPECT_NEAR(n1, 59.052, 1e-2);
    EXPECT_NEAR(n2, 83.3013, 1e-2);
    EXPECT_NEAR(asn, 96.0926, 1e-2);
    DoublePlanOcResult at1;
    DoublePlanOcResult at2;
    ASSERT_TRUE(DoublePlanOc(0.01, n1, n2, 0, 3, 3, work, at1));
    ASSERT_TRUE(DoublePlanOc(0.05, n1, n2, 0, 3, 3, work, at2));
    EXPECT_LT(std::fabs(at1.Pr - 0.05) / 0.05 + std::fabs(at2.Pa - 0.10) / 0.10, 1e-4);
}

TEST(RefineDoublePlan, RejectsWhatCannotBeRefined) {
    const DoubleObjectives objectives{0.01, 0.05, 0.05, 0.10, 0.01};
    DoublePlanOcWork work;
    double asn = 0.0;
    struct Case {
        int c1, R1, K;
        double n1, n2;
        const char* what;
    } const cases[] = {
        {2, 2, 4, 60, 80, "c1 + 1 > R1: no indecision band"},
        {0, 5, 4, 60, 80, "R1 > K: the second sample could never accept"},
        // Samples so large that every probability is 0 at both levels: G1 = G2 = 0, a singular
        // system; the plan is dropped instead of dividing by 0.
        {0, 1, 2, 1e5, 1e5, "singular system"},
    };
    for (const Case& c : cases) {
        double n1 = c.n1;
        double n2 = c.n2;
        EXPECT_FALSE(RefineDoublePlan(c.c1, c.R1, c.K, n1, n2, objectives, work, asn)) << c.what;
        EXPECT_TRUE(std::isfinite(n1) && std::isfinite(n2)) << c.what;
    }
}

TEST(RefineDoublePlan, CanConvergeOnANegativeSecondSample) {
    // AQL 0.87 %, LQL 8.48 %, alpha 2.2 %, beta 6.2 %: the candidate c1 1, r1 3, r2 3 starts from
    // a second sample of -4 items and meets both risks with n2 = -9.05, a plan no one can
    // inspect. The search drops it (see the search tests); the refinement alone accepts it.
    const DoubleObjectives objectives{0.0087, 0.0848, 0.022, 0.062, 0.0553};
    DoublePlanOcWork work;
    double n1 = 69.893290482923277;
    double n2 = -4.0389556996157125;
    double asn = 0.0;
    ASSERT_TRUE(RefineDoublePlan(1, 2, 2, n1, n2, objectives, work, asn));
    EXPECT_EQ(engine::FormatGeneral(n1, 6), "78.8402");
    EXPECT_EQ(engine::FormatGeneral(n2, 6), "-9.05265");
}

}  // namespace
