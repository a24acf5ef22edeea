// A single lot of no items: every plan kind gives the same answer, the lot accepted with no item
// inspected, at every lot quality. Before, a single plan accepted such a lot and a progressive
// plan rejected even a perfect one (Pa 0 at p = 0).
#include "engine/empty_lot_curves.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/curve_record_layout.h"
#include "engine/progressive_plan_curves.h"
#include "engine/step_plan_curves.h"

namespace engine {
namespace {

// Grid 0 .. 0.5 in 3 values, then one specific value.
constexpr double kXmin = 0.0;
constexpr double kXmax = 0.5;
constexpr int kGrid = 3;
const double kSpecific[] = {0.07};
const double kQualities[] = {0.0, 0.25, 0.5, 0.07};

TEST(EmptyLotCurves, EveryStepPlanAcceptsWithNothingInspected) {
    struct Case {
        const char* plan;
        std::vector<PlanStep> steps;
        int acceptingStep;  // the first step whose acceptance number admits a count of 0
    };
    const Case cases[] = {
        {"single n = 100, Ac 2, Re 3", {{100, 2, 3}}, 1},
        {"double (50, 1, 4), (100, 4, 5)", {{50, 1, 4}, {100, 4, 5}}, 1},
        {"multiple with no acceptance at step 1", {{20, -1, 3}, {20, 1, 4}, {20, 4, 5}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plan);
        const int S = static_cast<int>(c.steps.size());
        const CurveTable t =
            ComputeStepPlanCurves(c.steps, kSingleLot, 0, kXmin, kXmax, kGrid, kSpecific);
        ASSERT_EQ(t.RecordCount(), 4);
        ASSERT_EQ(t.ValuesPerRecord, StepPlanValuesPerRecord(S));
        EXPECT_EQ(t.StepCount, S);
        for (int r = 0; r < 4; ++r) {
            EXPECT_EQ(t.At(r, kStepQuality), kQualities[r]);
            EXPECT_EQ(t.At(r, kStepAcceptance), 1.0);
            for (int k = kStepControlledNumber; k < kStepQualityAfterControl; ++k) {
                EXPECT_EQ(t.At(r, k), 0.0) << "value " << k;  // counts and controls: nothing
            }
            // Nothing inspected, nothing removed: the lot keeps its quality.
            EXPECT_EQ(t.At(r, kStepQualityAfterControl), kQualities[r]);
            for (int s = 1; s <= S; ++s) {
                EXPECT_EQ(t.At(r, StepOutcomeValue(s, StepOutcome::Acceptance)),
                          s == c.acceptingStep ? 1.0 : 0.0);
                EXPECT_EQ(t.At(r, StepOutcomeValue(s, StepOutcome::Indecision)),
                          s < c.acceptingStep ? 1.0 : 0.0);
                EXPECT_EQ(t.At(r, StepOutcomeValue(s, StepOutcome::Rejection)), 0.0);
            }
        }
    }
    // A plan that rejects a count of 0 (rejection number 0, which a double plan dialog lets
    // through) rejects the empty lot too.
    const PlanStep rejecting[] = {{10, -1, 0}, {10, 0, 1}};
    const CurveTable r = ComputeStepPlanCurves(rejecting, kSingleLot, 0, kXmin, kXmax, kGrid, {});
    EXPECT_EQ(r.At(1, kStepAcceptance), 0.0);
    EXPECT_EQ(r.At(1, StepOutcomeValue(1, StepOutcome::Rejection)), 1.0);
    EXPECT_EQ(r.At(1, kStepQualityAfterControl), 0.0);
}

TEST(EmptyLotCurves, AProgressivePlanAcceptsWithNothingInspected) {
    const CurveTable t = ComputeProgressivePlanCurves(
        -1, 1, 0.5, 0, kSingleLot, 100000, 100000, 100.0 * kXmax, 100.0 * kXmin, kGrid, kSpecific);
    ASSERT_EQ(t.RecordCount(), 4);
    EXPECT_EQ(t.Form, CurveTextForm::Fixed6);
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(t.At(r, kProgressiveQuality), kQualities[r]);
        EXPECT_EQ(t.At(r, kProgressiveAcceptance), 1.0);  // was 0, even at p = 0
        EXPECT_EQ(t.At(r, kProgressiveTruncatedAtNMax), 0.0);
        EXPECT_EQ(t.At(r, kProgressiveRejectedAtRMax), 0.0);
        EXPECT_EQ(t.At(r, kProgressiveControlledNumber), 0.0);
        EXPECT_EQ(t.At(r, kProgressiveQualityAfterControl), kQualities[r]);
        EXPECT_EQ(t.At(r, kProgressiveQualityControl), 0.0);
    }
}

TEST(EmptyLotCurves, OnlyASingleLotOfNoItemsIsEmpty) {
    EXPECT_TRUE(IsEmptyLot(kSingleLot, 0));
    EXPECT_FALSE(IsEmptyLot(kSingleLot, 1));
    // Many lots of a size of 0 still draw their samples from the process.
    EXPECT_FALSE(IsEmptyLot(kManyLots, 0));
}

}  // namespace
}  // namespace engine
