// The optimal truncation of progressive plans: worked truncations, agreement with the curves
// of the truncated plan, the lines as the curves compute them, the defined results when
// nothing is found, and a sweep over the objectives the dialogs accept.
#include "search/progressive_truncation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/plan_step.h"
#include "engine/progressive_plan_curves.h"

namespace {

using search::OptimalProgressiveTruncation;
using search::ProgressiveTruncation;
using search::TruncationOutcome;

// The dialog shows six decimals.
constexpr double kSixDecimals = 5e-7;

struct WorkedCase {
    double p1, p2, alpha, beta;
    double hA, hR, s;
    int NMAX, RMAX;
    double alphaPrime, betaPrime;  // NAN when the example does not give them
    bool reachedLimit;
    const char* source;
};

TEST(OptimalProgressiveTruncation, WorkedTruncations) {
    const WorkedCase cases[] = {
        {0.01, 0.05, 0.05, 0.10, -1.363856, 1.751018, 0.024985, 214, 5, 0.048157, 0.098655, false,
         "AQL 1 %, LQL 5 %, alpha 5 %, beta 10 %"},
        {0.005, 0.02, 0.05, 0.05, -2.100943, 2.100943, 0.010839, 819, 8, NAN, NAN, false,
         "AQL 0.5 %, LQL 2 %, alpha = beta = 5 %: symmetric lines"},
        {1e-6, 2e-6, 0.05, 0.10, -3.247923, 4.169919, 0.000001, 5000, 1, NAN, 0.99005, true,
         "AQL 0.0001 %, LQL 0.0002 %: the lines never accept within 5000 items"},
    };
    for (const WorkedCase& c : cases) {
        SCOPED_TRACE(c.source);
        const ProgressiveTruncation t = OptimalProgressiveTruncation(c.p1, c.p2, c.alpha, c.beta);
        ASSERT_TRUE(t.Found);
        EXPECT_EQ(t.Outcome, TruncationOutcome::Found);
        EXPECT_NEAR(t.hA, c.hA, kSixDecimals);
        EXPECT_NEAR(t.hR, c.hR, kSixDecimals);
        EXPECT_NEAR(t.s, c.s, kSixDecimals);
        EXPECT_EQ(t.NMAX, c.NMAX);
        EXPECT_EQ(t.RMAX, c.RMAX);
        if (!std::isnan(c.alphaPrime)) {
            EXPECT_NEAR(t.AlphaAchieved, c.alphaPrime, kSixDecimals);
        }
        if (!std::isnan(c.betaPrime)) {
            EXPECT_NEAR(t.BetaAchieved, c.betaPrime, kSixDecimals);
        }
        EXPECT_EQ(t.ReachedLimit, c.reachedLimit);
    }
}

// Acceptance probabilities of the truncated plan, many lots, at the two quality levels.
std::vector<double> TruncatedPlanAcceptance(const ProgressiveTruncation& t, double p1, double p2) {
    const double qualities[] = {p1, p2};
    const engine::CurveTable curves = engine::ComputeProgressivePlanCurves(
        t.hA, t.hR, t.s, 1000000, engine::kManyLots, t.NMAX, t.RMAX, 0.0, 0.0, 0, qualities);
    return {curves.At(0, 1), curves.At(1, 1)};
}

TEST(OptimalProgressiveTruncation, TheTruncatedPlanHasTheAchievedRisks) {
    // The plan with the lines of 1 %, 5 %, 5 %, 10 %, NMAX 214 and RMAX 5 accepts with
    // probability 0.951843 at 1 % and 0.098655 at 5 %.
    const ProgressiveTruncation t = OptimalProgressiveTruncation(0.01, 0.05, 0.05, 0.10);
    const std::vector<double> pa = TruncatedPlanAcceptance(t, 0.01, 0.05);
    EXPECT_NEAR(pa[0], 0.951843, kSixDecimals);
    EXPECT_NEAR(pa[1], 0.098655, kSixDecimals);
    EXPECT_NEAR(pa[0], 1.0 - t.AlphaAchieved, 1e-9);
    EXPECT_NEAR(pa[1], t.BetaAchieved, 1e-9);
}

TEST(OptimalProgressiveTruncation, LinesThroughWholeNumbersAreThoseOfTheCurves) {
    // AQL 11.4 %, LQL 34.2 %, alpha = beta = 10 %: the lines pass through whole numbers, where
    // adding the slope item after item rounds below them and gives NMAX 27, RMAX 6; computed
    // directly, as the curves compute them, the truncation is NMAX 22, RMAX 5, and the curves of
    // that plan show its achieved risks.
    const ProgressiveTruncation t = OptimalProgressiveTruncation(0.114, 0.342, 0.10, 0.10);
    ASSERT_TRUE(t.Found);
    EXPECT_EQ(t.NMAX, 22);
    EXPECT_EQ(t.RMAX, 5);
    const std::vector<double> pa = TruncatedPlanAcceptance(t, 0.114, 0.342);
    EXPECT_NEAR(pa[0], 1.0 - t.AlphaAchieved, 1e-9);
    EXPECT_NEAR(pa[1], t.BetaAchieved, 1e-9);
}

TEST(OptimalProgressiveTruncation, NoCandidateBelowTheStartingCriterionIsNotFound) {
    struct Row {
        double p1, p2, alpha, beta;
        bool reachedLimit;
        const char* source;
    };
    const Row rows[] = {
        {0.01, 0.05, 0.50, 0.49, false,
         "alpha 50 %, beta 49 %: the first item already accepts more than beta at LQL"},
        {1e-6, 1e-4, 1e-6, 1e-6, true,
         "risks of 0.0001 %: every truncation misses alpha a thousandfold"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.source);
        const ProgressiveTruncation t =
            OptimalProgressiveTruncation(row.p1, row.p2, row.alpha, row.beta);
        EXPECT_FALSE(t.Found);
        EXPECT_EQ(t.Outcome, TruncationOutcome::NoCandidate);
        EXPECT_EQ(t.ReachedLimit, row.reachedLimit);
        EXPECT_EQ(t.NMAX, 0);
        EXPECT_EQ(t.RMAX, 0);
        EXPECT_EQ(t.AlphaAchieved, 0.0);
        EXPECT_EQ(t.BetaAchieved, 0.0);
        // The lines are still those of the objectives.
        EXPECT_LT(t.hA, 0.0);
        EXPECT_GT(t.hR, 0.0);
        EXPECT_GT(t.s, 0.0);
    }
}

TEST(OptimalProgressiveTruncation, ObjectivesItCannotServeGiveAClearNoPlan) {
    struct Row {
        double p1, p2, alpha, beta;
    };
    const Row rows[] = {
        {0.01, 0.05, 0.0, 0.10},  {0.01, 0.05, 0.05, 0.0},  {0.01, 0.05, 1.0, 0.10},
        {0.01, 0.05, 0.05, 1.0},  {0.01, 0.05, 0.5, 0.5},   {0.01, 0.05, 0.7, 0.6},
        {0.05, 0.01, 0.05, 0.10}, {0.05, 0.05, 0.05, 0.10}, {0.0, 0.05, 0.05, 0.10},
        {0.01, 1.0, 0.05, 0.10},  {NAN, 0.05, 0.05, 0.10},  {0.01, 0.05, -0.1, 0.10},
    };
    for (const Row& row : rows) {
        const ProgressiveTruncation t =
            OptimalProgressiveTruncation(row.p1, row.p2, row.alpha, row.beta);
        EXPECT_FALSE(t.Found);
        EXPECT_EQ(t.Outcome, TruncationOutcome::UnusableObjectives);
        EXPECT_EQ(t.NMAX, 0);
        EXPECT_EQ(t.hA, 0.0);
        EXPECT_EQ(t.hR, 0.0);
        EXPECT_EQ(t.s, 0.0);
    }
}

// Every cell of the band, item after item, with no shortcut for cells beyond the counts the
// items can hold.
ProgressiveTruncation FullBandTruncation(double p1, double p2, double alpha, double beta) {
    ProgressiveTruncation r;
    const double G = std::log(p2 / p1) + std::log((1 - p1) / (1 - p2));
    r.hA = -std::log((1 - alpha) / beta) / G;
    r.hR = std::log((1 - beta) / alpha) / G;
    r.s = std::log((1 - p1) / (1 - p2)) / G;
    const std::size_t size = static_cast<std::size_t>(r.hR - r.hA) + 6;
    std::vector<double> u(size), z(size), nu(size), nz(size);
    u[1] = z[1] = 1.0;
    int Lp = -1;
    double pacc1 = 0, pacc2 = 0, best = 1000;
    for (int n = 1; n <= search::kTruncationItemLimit; ++n) {
        const int L = engine::ProgressiveAcceptanceBound(r.hA, r.s, n);
        const int w = engine::ProgressiveRejectionBound(r.hR, r.s, n) - L + 1;
        for (int k = 0; k < w; ++k) {
            if (L == Lp) {
                nu[k] = k == 0 ? 0.0 : p1 * u[k - 1] + (1 - p1) * u[k];
                nz[k] = k == 0 ? 0.0 : p2 * z[k - 1] + (1 - p2) * z[k];
            } else {
                nu[k] = p1 * u[k] + (1 - p1) * u[k + 1];
                nz[k] = p2 * z[k] + (1 - p2) * z[k + 1];
            }
        }
        pacc1 += nu[0];
        pacc2 += nz[0];
        for (int k = 0; k <= w - 2; ++k) {
            u[k] = nu[k];
            z[k] = nz[k];
        }
        u[0] = z[0] = 0.0;
        u[w - 1] = z[w - 1] = u[w] = z[w] = 0.0;
        Lp = L;
        if (pacc2 > beta || pacc1 > 1 - alpha) {
            return r;
        }
        double a = 1 - pacc1, b = pacc2;
        int bestI = 0;
        for (int i = 1; i <= w; ++i) {
            a -= u[i - 1];
            b += z[i - 1];
            const double c = std::fabs(alpha - a) / alpha + std::fabs(beta - b) / beta;
            if (c < best) {
                best = c;
                bestI = i;
                r.AlphaAchieved = a;
                r.BetaAchieved = b;
            }
        }
        if (bestI > 0) {
            r.Found = true;
            r.NMAX = n;
            r.RMAX = L + bestI;
        }
    }
    return r;
}

TEST(OptimalProgressiveTruncation, BandsWiderThanTheCountsGiveTheFullBandResult) {
    struct Row {
        double p1, p2, alpha, beta;
    };
    const Row rows[] = {
        {0.01, 0.015, 1e-4, 1e-4},  // band of about 45 counts
        {0.01, 0.05, 0.05, 0.10},   // the worked case, band of 5 counts
        {0.3, 0.36, 0.001, 0.002},  // band of about 45 counts, high counts
        {0.2, 0.203, 0.01, 0.01},   // band of about 490 counts
        {0.2, 0.2002, 0.01, 0.01},  // band of about 7400 counts, wider than 5000 items reach
    };
    for (const Row& row : rows) {
        const ProgressiveTruncation fast =
            OptimalProgressiveTruncation(row.p1, row.p2, row.alpha, row.beta);
        const ProgressiveTruncation full = FullBandTruncation(row.p1, row.p2, row.alpha, row.beta);
        EXPECT_EQ(fast.Found, full.Found) << row.p1 << " " << row.p2;
        EXPECT_EQ(fast.NMAX, full.NMAX) << row.p1 << " " << row.p2;
        EXPECT_EQ(fast.RMAX, full.RMAX) << row.p1 << " " << row.p2;
        EXPECT_EQ(fast.AlphaAchieved, full.AlphaAchieved) << row.p1 << " " << row.p2;
        EXPECT_EQ(fast.BetaAchieved, full.BetaAchieved) << row.p1 << " " << row.p2;
    }
}

TEST(OptimalProgressiveTruncation, SweepOverTheDialogsRangesReturnsNoNaN) {
    // AQL and LQL from 0.0001 % to 99.9999 %, alpha and beta from 0 to 99.9999 %.
    const double levels[] = {0.0001, 0.001, 0.05, 0.5, 1, 2, 5, 10, 25, 50, 75, 99, 99.9999};
    const double risks[] = {0, 0.0001, 0.1, 1, 5, 10, 30, 49, 60, 99.9999};
    int found = 0;
    int calls = 0;
    for (double aql : levels) {
        for (double lql : levels) {
            if (lql <= aql) {
                continue;
            }
            for (double alpha : risks) {
                for (double beta : risks) {
                    // A coarser grid of risks for the pairs of levels: every fourth pair.
                    if ((calls++ % 4) != 0 && alpha != 0 && beta != 0) {
                        continue;
                    }
                    const ProgressiveTruncation t =
                        OptimalProgressiveTruncation(aql / 100, lql / 100, alpha / 100, beta / 100);
                    ASSERT_TRUE(std::isfinite(t.hA) && std::isfinite(t.hR) && std::isfinite(t.s) &&
                                std::isfinite(t.AlphaAchieved) && std::isfinite(t.BetaAchieved))
                        << aql << " " << lql << " " << alpha << " " << beta;
                    if (t.Found) {
                        ++found;
                        EXPECT_GE(t.NMAX, 1);
                        EXPECT_LE(t.NMAX, search::kTruncationItemLimit);
                        EXPECT_GE(t.RMAX, 0);
                    } else {
                        EXPECT_EQ(t.NMAX, 0);
                    }
                    if (alpha == 0 || beta == 0 || alpha + beta >= 100) {
                        EXPECT_EQ(t.Outcome, TruncationOutcome::UnusableObjectives);
                    }
                }
            }
        }
    }
    EXPECT_GT(found, 100);
}

}  // namespace
