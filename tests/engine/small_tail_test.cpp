// Small acceptance and rejection probabilities keep their digits: each is summed over its own
// tail, never formed as 1 minus a cumulative sum close to 1 (which would carry that sum's
// rounding, about 1e-14 here, and could even turn negative). Exact values from the rational
// arithmetic of tests/data/exact/exact_references.py.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/curve_record_layout.h"
#include "engine/curve_table.h"
#include "engine/group_testing.h"
#include "engine/plan_step.h"
#include "engine/step_plan_curves.h"

namespace {

using engine::CurveTable;
using engine::kManyLots;
using engine::kSingleLot;
using engine::PlanStep;
using engine::StepOutcome;
using engine::StepOutcomeValue;

struct Expected {
    int step;
    StepOutcome outcome;
    double value;
};

void ExpectTails(const CurveTable& t, const std::vector<Expected>& expected) {
    for (const Expected& e : expected) {
        const double p = t.At(0, StepOutcomeValue(e.step, e.outcome));
        EXPECT_NEAR(p, e.value, 1e-10 * e.value)
            << "step " << e.step << " outcome " << static_cast<int>(e.outcome);
    }
    for (int k = 0; k < t.ValuesPerRecord; ++k) {
        if (k == engine::kStepAcceptance || k >= engine::kStepFirstPerStepValue) {
            EXPECT_GE(t.At(0, k), 0.0) << k;
            EXPECT_LE(t.At(0, k), 1.0) << k;
        }
    }
}

TEST(SmallTails, StepPlansOfBothLotKinds) {
    const std::vector<PlanStep> single{{1649, 20, 21}};
    const std::vector<PlanStep> twoSteps{{200, 1, 6}, {200, 15, 16}};
    constexpr auto kA = StepOutcome::Acceptance;
    constexpr auto kR = StepOutcome::Rejection;
    struct Case {
        const char* what;
        std::vector<PlanStep> steps;
        int lotKind;
        int N;
        double x;
        std::vector<Expected> expected;
    } cases[] = {
        {"n = 1649, re = 21, many lots at 0.1 %",
         single,
         kManyLots,
         1000000,
         0.001,
         {{1, kR, 1.32944282634e-16}}},
        {"the same at 0.2 %", single, kManyLots, 1000000, 0.002, {{1, kR, 5.92996701182e-11}}},
        {"the same at 4.723 %: a small acceptance",
         single,
         kManyLots,
         1000000,
         0.04723,
         {{1, kA, 1.9284787208e-15}}},
        {"two steps, many lots at 0.5 %",
         twoSteps,
         kManyLots,
         1000000,
         0.005,
         {{1, kR, 0.000563943643995}, {2, kR, 3.6563935547e-11}}},
        {"n = 1000, re = 31 from one lot of 5000 holding 50",
         {{1000, 30, 31}},
         kSingleLot,
         5000,
         0.01,
         {{1, kR, 8.40462196168e-11}}},
        {"two steps from one lot of 2000 holding 20",
         twoSteps,
         kSingleLot,
         2000,
         0.01,
         {{1, kR, 0.0108424243622}, {2, kR, 1.09501450072e-09}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectTails(engine::ComputeStepPlanCurves(c.steps, c.lotKind, c.N, c.x, c.x, 2, {}),
                    c.expected);
    }
    // A lot of 2000 holding 10 cannot reach a count of 16: its rejection at step 2 is 0.
    const CurveTable none =
        engine::ComputeStepPlanCurves(twoSteps, kSingleLot, 2000, 0.005, 0.005, 2, {});
    EXPECT_EQ(none.At(0, StepOutcomeValue(2, kR)), 0.0);
}

TEST(SmallTails, GroupsPlanAtAnItemQualityOfFourPercent) {
    // Groups of 1 tested with 97.233 % false negatives and no false positives: at x = 4.723 %
    // a group tests positive with y = 0.13068541 %, and n = 1649, re = 21 rejects with
    // 2.28006e-14.
    const std::vector<PlanStep> steps{{1649, 20, 21}};
    std::vector<double> specific;
    const CurveTable t = engine::ComputeGroupPlanCurves(1, 0.97233, 0.0, steps, kManyLots, 1000000,
                                                        0.04723, 0.04723, 2, specific);
    ExpectTails(t, {{1, StepOutcome::Rejection, 2.28006004342e-14}});
    // The acceptance is the cumulative sum itself, exact to its rounding near 1.
    EXPECT_NEAR(t.At(0, engine::kStepAcceptance), 1.0 - 2.28006004342e-14, 1e-13);
}

}  // namespace
