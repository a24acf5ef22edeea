// The exact optimal multiple plan against a brute force over every variant of the lines for
// every sample size, each evaluated by the step-plan curves; and, for every number of steps,
// plans that meet both risks where the optimal multiple plan search's plan misses one.
#include "search/exact_multiple_plan.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <tuple>
#include <vector>

#include "brute_force_plans.h"
#include "engine/curve_record_layout.h"
#include "engine/step_plan_curves.h"
#include "search/multiple_plan_search.h"

namespace {

using namespace search;

using BruteForcePlan = brute_force::MultiplePlan;

// The returned n is the sample size of one step, and ac and re are indexed by step from 0 to k -
// 1, which is how the tests below compare them with the search's Steps.
BruteForcePlan BruteForce(int k, const RiskObjectives& o) {
    return brute_force::BestMultiplePlan(k, o);
}

// Five objectives at 2, 3 and 4 steps give 15 comparisons. The integers of the plan must match
// exactly, so a different plan with an equally good ASN also fails.
TEST(FindExactMultiplePlan, AgreesWithBruteForce) {
    struct Objectives {
        double aql, lql, alpha, beta;  // percent
    } const objectives[] = {
        {1.0, 5.0, 5.0, 10.0}, {10.0, 20.0, 5.0, 10.0},  {2.0, 8.0, 5.0, 10.0},
        {5.0, 15.0, 3.0, 7.0}, {6.21, 41.5, 2.11, 9.83},
    };
    for (const Objectives& c : objectives) {
        for (int k = 2; k <= 4; ++k) {
            // The table is in percent while RiskObjectives holds fractions, so 6.21 becomes
            // 0.0621.
            const RiskObjectives o = RiskObjectivesFromPercent(c.aql, c.lql, c.alpha, c.beta);
            const BruteForcePlan b = BruteForce(k, o);
            // A brute force that found nothing must end the test here, since its numbers serve as
            // the expected values and its ASN scales the tolerance below.
            ASSERT_GT(b.n, 0) << c.aql << " " << c.lql << " k " << k;
            const ExactMultiplePlan e = FindExactMultiplePlan(k, o);
            ASSERT_EQ(e.Outcome, ExactOutcome::Found) << c.aql << " k " << k;
            EXPECT_EQ(e.SampleSize, b.n) << c.aql << " " << c.lql << " k " << k;
            EXPECT_NEAR(e.Asn, b.asn, 1e-9 * b.asn) << c.aql << " k " << k;
            // The loop indexes Steps up to k - 1, so a wrong length has to stop the test before
            // it.
            ASSERT_EQ(e.Steps.size(), static_cast<std::size_t>(k));
            for (int j = 0; j < k; ++j) {
                // Each step draws the same number of items, so SampleSize is the size of one step
                // and not the total over the plan.
                EXPECT_EQ(e.Steps[j].SampleSize, b.n);
                EXPECT_EQ(e.Steps[j].AcceptanceNumber, b.ac[j]) << c.aql << " k " << k << " " << j;
                EXPECT_EQ(e.Steps[j].RejectionNumber, b.re[j]) << c.aql << " k " << k << " " << j;
            }
            EXPECT_TRUE(e.Risks.MeetsObjectives);
        }
    }
}

// Five steps: the steps a prefix's lots are forced to take run two steps deep.
TEST(FindExactMultiplePlan, AgreesWithBruteForceOverFiveSteps) {
    struct Objectives {
        double aql, lql, alpha, beta;  // percent
    } const objectives[] = {{10.0, 20.0, 5.0, 10.0}, {5.0, 15.0, 3.0, 7.0}};
    constexpr int kSteps = 5;
    for (const Objectives& c : objectives) {
        const RiskObjectives o = RiskObjectivesFromPercent(c.aql, c.lql, c.alpha, c.beta);
        const BruteForcePlan b = BruteForce(kSteps, o);
        ASSERT_GT(b.n, 0) << c.aql << " " << c.lql;
        const ExactMultiplePlan e = FindExactMultiplePlan(kSteps, o);
        ASSERT_EQ(e.Outcome, ExactOutcome::Found) << c.aql;
        EXPECT_EQ(e.SampleSize, b.n) << c.aql << " " << c.lql;
        EXPECT_NEAR(e.Asn, b.asn, 1e-9 * b.asn) << c.aql;
        ASSERT_EQ(e.Steps.size(), static_cast<std::size_t>(kSteps));
        for (int j = 0; j < kSteps; ++j) {
            EXPECT_EQ(e.Steps[j].AcceptanceNumber, b.ac[j]) << c.aql << " " << j;
            EXPECT_EQ(e.Steps[j].RejectionNumber, b.re[j]) << c.aql << " " << j;
        }
    }
}

// No brute force runs here. For 2 to 9 steps the test checks only what a valid plan must satisfy,
// not that its ASN is the smallest.
TEST(FindExactMultiplePlan, MeetsBothRisksForEveryStepCount) {
    // Usual objectives; the first is the one whose 5-step plan from the optimal multiple plan
    // search rejects 8.67 % at AQL for an alpha of 2.11 %.
    struct Objectives {
        double aql, lql, alpha, beta;
    } const objectives[] = {
        {6.21, 41.5, 2.11, 9.83},
        {1.0, 5.0, 5.0, 10.0},
        {0.65, 4.0, 2.5, 10.0},
        {2.5, 10.0, 1.0, 5.0},
    };
    for (const Objectives& c : objectives) {
        const RiskObjectives o = RiskObjectivesFromPercent(c.aql, c.lql, c.alpha, c.beta);
        for (int k = 2; k <= 9; ++k) {
            const ExactMultiplePlan e = FindExactMultiplePlan(k, o);
            ASSERT_EQ(e.Outcome, ExactOutcome::Found) << c.aql << " k " << k;
            EXPECT_TRUE(e.Risks.MeetsObjectives) << c.aql << " k " << k;
            // Both sides are fractions and there is no tolerance: a risk even slightly above its
            // objective fails.
            EXPECT_LE(e.Risks.Alpha, o.Alpha);
            EXPECT_LE(e.Risks.Beta, o.Beta);
            // The first step is always inspected and at most k steps are, so the ASN lies between
            // n and k times n; with n = 20 and k = 5, between 20 and 100.
            EXPECT_GE(e.Asn, e.SampleSize);
            EXPECT_LE(e.Asn, static_cast<double>(k) * e.SampleSize);
        }
    }
    // This search takes fractions directly, after the step count: the first row above at 5 steps.
    // Its producer risk must exceed alpha, otherwise the row would no longer show a case where the
    // two searches differ.
    const MultipleSearchResult method = FindOptimalMultiplePlan(5, 0.0621, 0.415, 0.0211, 0.0983);
    EXPECT_GT(method.ProducerRisk, 0.0211);
}

TEST(FindExactMultiplePlan, RefusesWhatItCannotSearch) {
    const RiskObjectives o{0.01, 0.05, 0.05, 0.10};
    // One step and ten steps lie just outside the 2 to 9 that the test above searches
    // successfully.
    EXPECT_EQ(FindExactMultiplePlan(1, o).Outcome, ExactOutcome::UnusableObjectives);
    EXPECT_EQ(FindExactMultiplePlan(10, o).Outcome, ExactOutcome::UnusableObjectives);
    // alpha + beta of 100 % or more: the lines cross.
    EXPECT_EQ(FindExactMultiplePlan(3, RiskObjectives{0.01, 0.05, 0.6, 0.4}).Outcome,
              ExactOutcome::UnusableObjectives);
    // These objectives are well formed, with AQL below LQL and tiny risks, so the outcome is
    // NoPlan and not UnusableObjectives.
    EXPECT_EQ(
        FindExactMultiplePlan(3, RiskObjectivesFromPercent(0.0001, 0.0002, 0.0001, 0.0001)).Outcome,
        ExactOutcome::NoPlan);
}

TEST(FindExactMultiplePlan, StopsWhenAsked) {
    const RiskObjectives o = RiskObjectivesFromPercent(1.0, 3.0, 5.0, 10.0);
    int reports = 0;
    // The callback's return value decides whether the search goes on: true lets it run to its
    // normal end.
    EXPECT_EQ(FindExactMultiplePlan(9, o,
                                    [&](const SearchProgress&) {
                                        ++reports;
                                        return true;
                                    })
                  .Outcome,
              ExactOutcome::Found);
    // Without at least one report the search could never be stopped, as the callback is where the
    // cancel request is returned.
    EXPECT_GT(reports, 0);
    EXPECT_EQ(FindExactMultiplePlan(9, o, [](const SearchProgress&) { return false; }).Outcome,
              ExactOutcome::Cancelled);
}

}  // namespace
