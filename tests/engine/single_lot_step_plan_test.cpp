// Single-lot step plans, every later sample drawn from what the earlier ones left: exact values
// of double and multiple plans (rational arithmetic of tests/data/exact/exact_references.py,
// which R's AcceptanceSampling OC2c(type = "hypergeom") matches on every acceptance
// probability), a single plan that keeps the hypergeometric table of its one sample, and the
// largest lots and bands the plan dialogs accept.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "engine/curve_record_layout.h"
#include "engine/curve_table.h"
#include "engine/number_text.h"
#include "engine/plan_step.h"
#include "engine/probability_table.h"
#include "engine/step_plan_curves.h"

namespace {

using engine::ComputeStepPlanCurves;
using engine::CurveTable;
using engine::FormatGeneral;
using engine::kSingleLot;
using engine::kStepAcceptance;
using engine::kStepQualityAfterControl;
using engine::kStepQualityControl;
using engine::kStepQualityControlFirst;
using engine::kStepQualityControlFurther;
using engine::PlanStep;
using engine::StepControlledNumberValue;
using engine::StepOutcome;
using engine::StepOutcomeValue;

CurveTable AtQuality(const std::vector<PlanStep>& steps, int N, double x) {
    return ComputeStepPlanCurves(steps, kSingleLot, N, x, x, 2, {});
}

TEST(SingleLotStepPlan, ExactValuesOfDoubleAndMultiplePlans) {
    struct Case {
        const char* what;
        std::vector<PlanStep> steps;
        int N;
        double x;
        // Pa; mean controlled numbers without truncation, complete, if reject, complete from
        // the 2nd sample, if reject from the 2nd sample; mean quality control without
        // truncation, at the first step, at further steps; mean quality after control.
        double head[10];
        std::vector<double> acceptance;  // per step
    } cases[] = {
        {"(10, 0, 3), (10, 2, 3) on 50 items holding 5",
         {{10, 0, 3}, {10, 2, 3}},
         50,
         0.10,
         {0.717758500255, 16.411769148, 15.2277374502, 15.3762441239, 15.3190616209, 15.4675682947,
          25.3616171723, 25.2131104986, 25.2131104986, 0.0492767656554},
         {0.310562782005, 0.40719571825}},
        {"(20, 1, 4), (20, 4, 5) on 100 items holding 8",
         {{20, 1, 4}, {20, 4, 5}},
         100,
         0.08,
         {0.847640142973, 29.081800464, 27.8373658898, 28.2815252555, 28.1886409345, 28.4599558834,
          39.1977027557, 38.75354339, 38.9263878067, 0.0486418377955},
         {0.497194433297, 0.350445709676}},
        {"four steps of 13 on 200 items holding 12, no acceptance at step 1",
         {{13, -1, 2}, {13, 0, 3}, {13, 1, 3}, {13, 2, 3}},
         200,
         0.06,
         {0.417826305873, 33.984052682, 30.9196796827, 30.9196796827, 31.6561872429, 31.6561872429,
          131.676082247, 131.676082247, 131.676082247, 0.020497175326},
         {0.0, 0.178603745011, 0.141686701056, 0.0975358598059}},
        {"(125, 1, 4), (125, 4, 5) on 1000 items holding 20",
         {{125, 1, 4}, {125, 4, 5}},
         1000,
         0.02,
         {0.466897418103, 187.848162307, 164.39743888, 164.568139208, 172.111183223, 172.212980794,
          616.830696018, 616.659995689, 616.728898446, 0.00766338607965},
         {0.263969923241, 0.202927494862}},
    };
    const int positions[10] = {kStepAcceptance,
                               StepControlledNumberValue(0),
                               StepControlledNumberValue(1),
                               StepControlledNumberValue(2),
                               StepControlledNumberValue(3),
                               StepControlledNumberValue(4),
                               kStepQualityControl,
                               kStepQualityControlFirst,
                               kStepQualityControlFurther,
                               kStepQualityAfterControl};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CurveTable t = AtQuality(c.steps, c.N, c.x);
        for (int i = 0; i < 10; ++i) {
            // Six significant digits as the result file writes them, and the exact value to
            // the twelve digits the reference gives.
            EXPECT_EQ(FormatGeneral(t.At(0, positions[i]), 6), FormatGeneral(c.head[i], 6))
                << "value " << positions[i];
            EXPECT_NEAR(t.At(0, positions[i]), c.head[i], 1e-11 * c.head[i])
                << "value " << positions[i];
        }
        for (std::size_t s = 0; s < c.acceptance.size(); ++s) {
            const int step = static_cast<int>(s) + 1;
            EXPECT_NEAR(t.At(0, StepOutcomeValue(step, StepOutcome::Acceptance)), c.acceptance[s],
                        1e-12)
                << "step " << step;
        }
    }
}

TEST(SingleLotStepPlan, ASinglePlanReadsTheTableOfItsOneSample) {
    // One sample from the whole lot: acceptance and rejection are the hypergeometric table's.
    struct Case {
        int N, n, re;
        double x;
    } cases[] = {{1000, 100, 3, 0.01}, {50, 20, 2, 0.1}, {9999, 1200, 40, 0.025}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "N " << c.N << " n " << c.n << " re " << c.re);
        const CurveTable t = AtQuality({{c.n, c.re - 1, c.re}}, c.N, c.x);
        engine::ProbabilityTable table;
        engine::HypergeometricTable(c.N, static_cast<int>(c.N * c.x + 1e-9), c.n, c.re, table);
        EXPECT_NEAR(t.At(0, kStepAcceptance), table.C(c.re - 1), 1e-13);
        EXPECT_NEAR(t.At(0, StepOutcomeValue(1, StepOutcome::Rejection)), 1 - table.C(c.re - 1),
                    1e-13);
        EXPECT_EQ(t.At(0, StepOutcomeValue(1, StepOutcome::Indecision)), 0.0);
        EXPECT_EQ(t.At(0, StepControlledNumberValue(0)), c.n);
    }
    EXPECT_EQ(FormatGeneral(AtQuality({{100, 2, 3}}, 1000, 0.01).At(0, kStepAcceptance), 6),
              "0.930763");
}

// Every record of the curve range decides every lot: the step values add up to 1 and each lies
// in [0, 1]; the mean numbers lie between 0 and the items that can be inspected.
void ExpectDecidedRecords(const CurveTable& t, double mostItems, double tolerance) {
    for (int r = 0; r < t.RecordCount(); ++r) {
        SCOPED_TRACE(testing::Message() << "record " << r);
        double decided = 0.0;
        for (int s = 1; s <= t.StepCount; ++s) {
            for (StepOutcome o :
                 {StepOutcome::Acceptance, StepOutcome::Indecision, StepOutcome::Rejection}) {
                const double p = t.At(r, StepOutcomeValue(s, o));
                ASSERT_TRUE(p >= 0.0 && p <= 1.0) << p;
            }
            decided += t.At(r, StepOutcomeValue(s, StepOutcome::Acceptance)) +
                       t.At(r, StepOutcomeValue(s, StepOutcome::Rejection));
        }
        EXPECT_NEAR(decided, 1.0, tolerance);
        for (int truncation = 0; truncation < engine::kStepControlledNumberCount; ++truncation) {
            const double m = t.At(r, StepControlledNumberValue(truncation));
            EXPECT_TRUE(m >= 0.0 && m <= mostItems * (1 + 1e-12)) << m;
        }
    }
}

TEST(SingleLotStepPlan, LargestLotsAndBandsTheDialogsAccept) {
    struct Case {
        const char* what;
        std::vector<PlanStep> steps;
        double mostItems;
    } cases[] = {
        {"two samples of 2,500,000 with a band of a million counts",
         {{2500000, 500000, 1500001}, {2500000, 2499999, 2500000}},
         5000000},
        {"three samples of 4,000,000: the last takes the 1,999,999 left",
         {{4000000, 300000, 500001}, {4000000, 700000, 900001}, {4000000, 1199999, 1200000}},
         9999999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CurveTable t = ComputeStepPlanCurves(c.steps, kSingleLot, 9999999, 0.0, 0.99, 34, {});
        ExpectDecidedRecords(t, c.mostItems, 1e-9);
    }
    // At x = 0.5 the first count lies near its mean 1,250,000, deep inside the band: the first
    // step decides nothing, and step 2 accepts when the 5,000,000 items inspected hold at most
    // 2,499,999 of the 4,999,999 non-conforming ones, a quarter of a count below their mean of
    // 2,499,999.75 (standard deviation 790.6): half the lots.
    const CurveTable t = AtQuality(cases[0].steps, 9999999, 0.5);
    EXPECT_LT(t.At(0, StepOutcomeValue(1, StepOutcome::Acceptance)), 1e-40);
    EXPECT_NEAR(t.At(0, StepOutcomeValue(1, StepOutcome::Indecision)), 1.0, 1e-12);
    EXPECT_NEAR(t.At(0, kStepAcceptance), 0.5, 0.002);
}

// A document may hold a lot of up to the int range, beyond what the dialogs accept: every count
// formed from the lot size (the items left, plus the one more item of a curtailed sample's law)
// still fits, so the records are sound, and a sample of n from the largest lot at a quality
// holding D non-conforming items accepts as the binomial law of n with p = D / N nearly does.
TEST(SingleLotStepPlan, LotsOfTheWholeIntRange) {
    const std::vector<std::vector<PlanStep>> plans = {
        {{80, 2, 3}},
        {{50, 1, 4}, {100, 4, 5}},
        {{20, -1, 3}, {20, 1, 4}, {20, 4, 5}},
    };
    const double specific[] = {0.0, 0.01, 0.5, 0.99999, 1.0};
    for (const int N : {INT_MAX, INT_MAX - 1}) {
        for (const auto& steps : plans) {
            SCOPED_TRACE(testing::Message() << "N " << N << ", " << steps.size() << " steps");
            const CurveTable t =
                ComputeStepPlanCurves(steps, kSingleLot, N, 0.0, 0.99, 4, specific);
            ExpectDecidedRecords(t, 150, 1e-9);
        }
    }
    const CurveTable t = AtQuality({{80, 2, 3}}, INT_MAX, 0.01);
    EXPECT_NEAR(t.At(0, kStepAcceptance), 0.953447, 1e-6);  // P(Bin(80, 0.01) <= 2)
}

}  // namespace
