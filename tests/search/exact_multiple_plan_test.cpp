// The exact optimal multiple plan against a brute force over every variant of the lines for
// every sample size, each evaluated by the step-plan curves; and, for every number of steps,
// plans that meet both risks where the optimal multiple plan search's plan misses one.
#include "search/exact_multiple_plan.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <tuple>
#include <vector>

#include "engine/curve_record_layout.h"
#include "engine/step_plan_curves.h"
#include "search/multiple_plan_search.h"

namespace {

using namespace search;

struct BruteForcePlan {
    double asn = 1e300;
    int n = 0;
    std::vector<int> ac, re;
};

// Every n up to the best ASN and every variant: the acceptance and rejection numbers of steps
// 1..k-1 at the integer parts of the lines, each raised by 0 or 1, numbers that never fall,
// at least one undecided count before the last step and a rejection number within the items
// inspected so far.
BruteForcePlan BruteForce(int k, const RiskObjectives& o) {
    const double q1 = 1.0 - o.Aql;
    const double q2 = 1.0 - o.Lql;
    const double D = std::log(o.Lql / o.Aql) + std::log(q1 / q2);
    const double s = std::log(q1 / q2) / D;
    const double h1 = std::log((1.0 - o.Alpha) / o.Beta) / D;
    const double h2 = std::log((1.0 - o.Beta) / o.Alpha) / D;
    BruteForcePlan best;
    for (int n = 1; n <= best.asn; ++n) {
        const int acLast = static_cast<int>(static_cast<double>(k * n) * s);
        std::vector<int> a(k), r(k);
        for (int j = 0; j + 1 < k; ++j) {
            const double line = static_cast<double>((j + 1) * n) * s;
            a[j] = line - h1 < 0.0 ? -1 : static_cast<int>(line - h1);
            r[j] = line + h2 >= acLast + 1 ? acLast + 1 : static_cast<int>(line + h2);
        }
        for (long v = 0; v < (1L << (2 * (k - 1))); ++v) {
            std::vector<int> ac(k), re(k);
            for (int j = 0; j + 1 < k; ++j) {
                ac[j] = a[j] + static_cast<int>((v >> (2 * j)) & 1);
                re[j] = r[j] + static_cast<int>((v >> (2 * j + 1)) & 1);
            }
            ac[k - 1] = acLast;
            re[k - 1] = acLast + 1;
            bool valid = true;
            for (int j = 0; j + 1 < k; ++j) {
                valid = valid && re[j] >= ac[j] + 2 && re[j] <= (j + 1) * n && ac[j] <= ac[j + 1] &&
                        re[j] <= re[j + 1];
            }
            if (!valid) {
                continue;
            }
            std::vector<engine::PlanStep> steps;
            for (int j = 0; j < k; ++j) {
                steps.push_back({n, ac[j], re[j]});
            }
            const std::array<double, 2> x = {o.Aql, o.Lql};
            const engine::CurveTable t =
                engine::ComputeStepPlanCurves(steps, engine::kManyLots, 1000000, 0, 0, 0, x);
            const double alpha = 1.0 - t.At(0, engine::kStepAcceptance);
            const double beta = t.At(1, engine::kStepAcceptance);
            const double asn = t.At(0, engine::StepControlledNumberValue(0));
            if (alpha <= o.Alpha && beta <= o.Beta &&
                std::tie(asn, n, ac, re) < std::tie(best.asn, best.n, best.ac, best.re)) {
                best = {asn, n, ac, re};
            }
        }
    }
    return best;
}

TEST(FindExactMultiplePlan, AgreesWithBruteForce) {
    struct Objectives {
        double aql, lql, alpha, beta;  // percent
    } const objectives[] = {
        {1.0, 5.0, 5.0, 10.0}, {10.0, 20.0, 5.0, 10.0},  {2.0, 8.0, 5.0, 10.0},
        {5.0, 15.0, 3.0, 7.0}, {6.21, 41.5, 2.11, 9.83},
    };
    for (const Objectives& c : objectives) {
        for (int k = 2; k <= 4; ++k) {
            const RiskObjectives o = RiskObjectivesFromPercent(c.aql, c.lql, c.alpha, c.beta);
            const BruteForcePlan b = BruteForce(k, o);
            ASSERT_GT(b.n, 0) << c.aql << " " << c.lql << " k " << k;
            const ExactMultiplePlan e = FindExactMultiplePlan(k, o);
            ASSERT_EQ(e.Outcome, ExactOutcome::Found) << c.aql << " k " << k;
            EXPECT_EQ(e.SampleSize, b.n) << c.aql << " " << c.lql << " k " << k;
            EXPECT_NEAR(e.Asn, b.asn, 1e-9 * b.asn) << c.aql << " k " << k;
            ASSERT_EQ(e.Steps.size(), static_cast<std::size_t>(k));
            for (int j = 0; j < k; ++j) {
                EXPECT_EQ(e.Steps[j].SampleSize, b.n);
                EXPECT_EQ(e.Steps[j].AcceptanceNumber, b.ac[j]) << c.aql << " k " << k << " " << j;
                EXPECT_EQ(e.Steps[j].RejectionNumber, b.re[j]) << c.aql << " k " << k << " " << j;
            }
            EXPECT_TRUE(e.Risks.MeetsObjectives);
        }
    }
}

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
            EXPECT_LE(e.Risks.Alpha, o.Alpha);
            EXPECT_LE(e.Risks.Beta, o.Beta);
            EXPECT_GE(e.Asn, e.SampleSize);
            EXPECT_LE(e.Asn, static_cast<double>(k) * e.SampleSize);
        }
    }
    const MultipleSearchResult method = FindOptimalMultiplePlan(5, 0.0621, 0.415, 0.0211, 0.0983);
    EXPECT_GT(method.ProducerRisk, 0.0211);
}

TEST(FindExactMultiplePlan, RefusesWhatItCannotSearch) {
    const RiskObjectives o{0.01, 0.05, 0.05, 0.10};
    EXPECT_EQ(FindExactMultiplePlan(1, o).Outcome, ExactOutcome::UnusableObjectives);
    EXPECT_EQ(FindExactMultiplePlan(10, o).Outcome, ExactOutcome::UnusableObjectives);
    // alpha + beta of 100 % or more: the lines cross.
    EXPECT_EQ(FindExactMultiplePlan(3, RiskObjectives{0.01, 0.05, 0.6, 0.4}).Outcome,
              ExactOutcome::UnusableObjectives);
    EXPECT_EQ(
        FindExactMultiplePlan(3, RiskObjectivesFromPercent(0.0001, 0.0002, 0.0001, 0.0001)).Outcome,
        ExactOutcome::NoPlan);
}

TEST(FindExactMultiplePlan, StopsWhenAsked) {
    const RiskObjectives o = RiskObjectivesFromPercent(1.0, 3.0, 5.0, 10.0);
    int reports = 0;
    EXPECT_EQ(FindExactMultiplePlan(9, o,
                                    [&](const SearchProgress&) {
                                        ++reports;
                                        return true;
                                    })
                  .Outcome,
              ExactOutcome::Found);
    EXPECT_GT(reports, 0);
    EXPECT_EQ(FindExactMultiplePlan(9, o, [](const SearchProgress&) { return false; }).Outcome,
              ExactOutcome::Cancelled);
}

}  // namespace
