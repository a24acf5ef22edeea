// The realised risks of multiple plans against a brute-force walk over every path of counts,
// and the branch-and-bound test that abandons an evaluation.
#include "search/multiple_plan_risks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Binomial point probabilities of one step's sample, by the product form.
std::vector<long double> StepPmf(int n, double p) {
    std::vector<long double> pmf(static_cast<std::size_t>(n) + 1);
    for (int x = 0; x <= n; ++x) {
        // The running product is a whole binomial coefficient after each factor: for n = 5, x = 2
        // it goes 1, 4, 10. For x = 0 the loop is skipped and the coefficient stays 1.
        long double coefficient = 1.0L;
        for (int i = 1; i <= x; ++i) {
            coefficient = coefficient * (n - x + i) / i;
        }
        pmf[static_cast<std::size_t>(x)] = coefficient * std::pow(static_cast<long double>(p), x) *
                                           std::pow(1.0L - static_cast<long double>(p), n - x);
    }
    return pmf;
}

// Sums over the paths of one plan at one quality level; long double keeps their rounding well
// below the 1e-13 tolerances.
struct PathMasses {
    long double accepted = 0.0L;
    std::vector<long double> rejectedBy;  // rejection mass through step j + 1
};

// Every path of cumulative counts, step by step.
void Walk(const std::vector<long double>& pmf, const std::vector<int>& ac,
          const std::vector<int>& re, std::size_t step, int count, long double mass,
          PathMasses& out) {
    // Recursion ends only because the last rejection number is the last acceptance number plus
    // one, so no count falls between them. A plan with a gap there would index past the end of ac
    // and re.
    for (std::size_t x = 0; x < pmf.size(); ++x) {
        const int d = count + static_cast<int>(x);
        const long double m = mass * pmf[x];
        // Counts start at 0, so an acceptance number of -1 means the step cannot accept.
        if (d <= ac[step]) {
            out.accepted += m;
        } else if (d >= re[step]) {
            // A rejection at this step also counts for every later one, which makes rejectedBy
            // cumulative and never decreasing.
            for (std::size_t j = step; j < re.size(); ++j) {
                out.rejectedBy[j] += m;
            }
        } else {
            Walk(pmf, ac, re, step + 1, d, m, out);
        }
    }
}

PathMasses BruteForce(int n, const std::vector<int>& ac, const std::vector<int>& re, double p) {
    PathMasses out;
    // Walk adds into rejectedBy by index, so it must have one zero per step beforehand.
    out.rejectedBy.assign(re.size(), 0.0L);
    Walk(StepPmf(n, p), ac, re, 0, 0, 1.0L, out);
    return out;
}

// Acceptance and rejection numbers apply to the cumulative count, and both vectors need the same
// length.
struct PlanCase {
    int n;
    std::vector<int> ac;
    std::vector<int> re;
    double p1, p2, alpha, beta;
};

const PlanCase kPlans[] = {
    {10, {0, 1}, {2, 2}, 0.1, 0.3, 0.05, 0.10},
    {5, {-1, 0, 2}, {2, 3, 3}, 0.05, 0.25, 0.05, 0.10},
    {30, {-1, 0, 1, 1, 2, 4}, {3, 3, 4, 4, 5, 5}, 0.01, 0.05, 0.05, 0.10},
    {23, {-1, -1, 0, 1, 2, 2, 2, 3, 5}, {3, 3, 3, 4, 4, 5, 5, 6, 6}, 0.01, 0.05, 0.05, 0.10},
    {40, {0, 3, 6, 10}, {5, 7, 9, 11}, 0.05, 0.2, 0.02, 0.05},
};

TEST(MultiplePlanRisks, MatchesEveryPathOfCounts) {
    search::MultiplePlanWorkspace work;
    for (const PlanCase& plan : kPlans) {
        // A bound of 1e300 is beyond any criterion here, so the evaluation runs through all steps.
        const search::MultiplePlanRisksResult r = search::MultiplePlanRisks(
            plan.n, plan.ac, plan.re, plan.p1, plan.p2, plan.alpha, plan.beta, 1e300, work);
        ASSERT_EQ(r.PrunedAt, 0);
        const PathMasses at1 = BruteForce(plan.n, plan.ac, plan.re, plan.p1);
        const PathMasses at2 = BruteForce(plan.n, plan.ac, plan.re, plan.p2);
        const double alphaR = static_cast<double>(1.0L - at1.accepted);
        const double betaR = static_cast<double>(at2.accepted);
        EXPECT_NEAR(r.ProducerRisk, alphaR, 1e-13) << plan.n;
        EXPECT_NEAR(r.ConsumerRisk, betaR, 1e-13) << plan.n;
        // The last step decides: nothing is left undecided.
        EXPECT_NEAR(static_cast<double>(at1.accepted + at1.rejectedBy.back()), 1.0, 1e-14);
        // Sum of the relative distances of both risks from their objectives. For the first plan
        // the risks are about 0.516 and 0.0317, giving 9.32 + 0.68, about 10.0.
        const double criterion =
            std::fabs(plan.beta - betaR) / plan.beta + std::fabs(plan.alpha - alphaR) / plan.alpha;
        EXPECT_NEAR(r.Criterion, criterion, 1e-11) << plan.n;
    }
}

TEST(MultiplePlanRisks, HandCalculationOfATwoStepPlan) {
    // n = 10, accept on 0 then on at most 1 in all, reject from 2: Pa = q^10 + 10 p q^9 q^10.
    search::MultiplePlanWorkspace work;
    const std::vector<int> ac = {0, 1};
    const std::vector<int> re = {2, 2};
    const search::MultiplePlanRisksResult r =
        search::MultiplePlanRisks(10, ac, re, 0.1, 0.3, 0.05, 0.10, 100.0, work);
    // Either the first sample has no defective, or it has exactly one and the second has none:
    // 0.3487 + 0.3874 * 0.3487 = 0.4838.
    const double pa1 = std::pow(0.9, 10) + 10 * 0.1 * std::pow(0.9, 9) * std::pow(0.9, 10);
    const double pa2 = std::pow(0.7, 10) + 10 * 0.3 * std::pow(0.7, 9) * std::pow(0.7, 10);
    EXPECT_NEAR(r.ProducerRisk, 1.0 - pa1, 1e-15);
    EXPECT_NEAR(r.ConsumerRisk, pa2, 1e-15);
}

TEST(MultiplePlanRisks, AbandonsAtTheFirstStepThatPassesTheBound) {
    search::MultiplePlanWorkspace work;
    for (const PlanCase& plan : kPlans) {
        const PathMasses at1 = BruteForce(plan.n, plan.ac, plan.re, plan.p1);
        const int k = static_cast<int>(plan.ac.size());
        for (int j = 1; j < k; ++j) {
            // The producer's bound after step j: (Pr_j - alpha) / alpha.
            const double before = static_cast<double>(
                (at1.rejectedBy[static_cast<std::size_t>(j - 1)] - plan.alpha) / plan.alpha);
            const double after = static_cast<double>(
                (at1.rejectedBy[static_cast<std::size_t>(j)] - plan.alpha) / plan.alpha);
            // Skipped when step j + 1 adds no rejection mass, as no bound fits between the two, or
            // when rejection is still within alpha after step j, as the midpoint could then be
            // negative.
            if (!(after - before > 1e-9) || before < 0.0) {
                continue;
            }
            // The midpoint is passed at step j + 1 but not at step j. For the first plan the
            // bounds are 4.28 and 9.32, so 6.80 must stop the evaluation at step 2.
            const double best = 0.5 * (before + after);
            const search::MultiplePlanRisksResult r = search::MultiplePlanRisks(
                plan.n, plan.ac, plan.re, plan.p1, plan.p2, plan.alpha, plan.beta, best, work);
            EXPECT_EQ(r.PrunedAt, j + 1) << plan.n << " step " << j + 1;
        }
    }
}

TEST(MultiplePlanRisks, AbandonsAtTheConsumersQualityToo) {
    // At 1 % nothing is rejected early; at 10 % the first step already accepts 98.7 %.
    search::MultiplePlanWorkspace work;
    const std::vector<int> ac = {3, 4};
    const std::vector<int> re = {5, 5};
    const search::MultiplePlanRisksResult r =
        search::MultiplePlanRisks(10, ac, re, 0.01, 0.10, 0.05, 0.10, 1.0, work);
    // The consumer's bound after step 1 is (0.987 - 0.10) / 0.10, about 8.9, well above the 1.0
    // passed in.
    EXPECT_EQ(r.PrunedAt, 1);
    EXPECT_EQ(r.Criterion, 0.0);
}

TEST(MultiplePlanRisks, ABoundAtTheCriterionDoesNotAbandon) {
    search::MultiplePlanWorkspace work;
    const PlanCase& plan = kPlans[2];
    const search::MultiplePlanRisksResult full = search::MultiplePlanRisks(
        plan.n, plan.ac, plan.re, plan.p1, plan.p2, plan.alpha, plan.beta, 100.0, work);
    // Same inputs and the same workspace, with the bound now equal to the plan's own criterion: a
    // tie must still be evaluated in full. Exact equality also shows that nothing left in the
    // workspace changes the result.
    const search::MultiplePlanRisksResult again = search::MultiplePlanRisks(
        plan.n, plan.ac, plan.re, plan.p1, plan.p2, plan.alpha, plan.beta, full.Criterion, work);
    EXPECT_EQ(again.PrunedAt, 0);
    EXPECT_EQ(again.Criterion, full.Criterion);
}

}  // namespace
