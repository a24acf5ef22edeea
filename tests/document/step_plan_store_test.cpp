// Plans given as steps stored through the plan dialogs' check lists: the record written for a
// stream of many lots with its truncation and removal kept, the dialogs' messages on a plan
// they refuse, and nothing written then.
#include "document/step_plan_store.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Steps = std::vector<engine::PlanStep>;

// Stores plans with doc::StoreStepPlan in default documents and reads the plan records back. The
// number of steps picks the record: one step goes to SinglePlan, two to DoublePlan, three to nine
// to MultiplePlan, and no steps or ten are refused. A store does not make the plan current; a
// later InstallPlan does. A refusal comes back with its message, compared word for word, and the
// records must then still hold their defaults.
TEST(StoreStepPlan, TheNumberOfStepsGivesTheKind) {
    EXPECT_EQ(doc::StepPlanKind(0), doc::PlanKind::None);
    EXPECT_EQ(doc::StepPlanKind(1), doc::PlanKind::Single);
    EXPECT_EQ(doc::StepPlanKind(2), doc::PlanKind::Double);
    EXPECT_EQ(doc::StepPlanKind(3), doc::PlanKind::Multiple);
    EXPECT_EQ(doc::StepPlanKind(9), doc::PlanKind::Multiple);
    EXPECT_EQ(doc::StepPlanKind(10), doc::PlanKind::None);
}

TEST(StoreStepPlan, SinglePlanForManyLotsOfTheLotSize) {
    doc::CPlot9Doc d;
    // The lot kind starts at the opposite value so that the store has to change it, while the
    // three settings below start with values that must come through unchanged.
    d.SinglePlan.LotKind = engine::kSingleLot;
    d.SinglePlan.Truncation = 2;
    d.SinglePlan.DefectRemoval = doc::kRemoveDefects;
    d.SinglePlan.GroupSize = 7;
    const Steps plan = {{80, 2, 3}};
    const doc::FieldCheckResult result = doc::StoreStepPlan(d, 1000, plan);
    ASSERT_TRUE(result.Ok) << result.Message;
    EXPECT_EQ(d.SinglePlan.LotKind, engine::kManyLots);
    EXPECT_EQ(d.SinglePlan.LotSize, 1000);
    EXPECT_EQ(d.SinglePlan.SampleSize, 80);
    EXPECT_EQ(d.SinglePlan.RejectionNumber, 3);
    EXPECT_EQ(d.SinglePlan.Truncation, 2);
    EXPECT_EQ(d.SinglePlan.DefectRemoval, doc::kRemoveDefects);
    EXPECT_EQ(d.SinglePlan.GroupSize, 7);        // classical inspection leaves the group block
    EXPECT_EQ(d.PlanKind, doc::PlanKind::None);  // stored, not installed
}

TEST(StoreStepPlan, DoubleAndMultiplePlansWithTheirSteps) {
    doc::CPlot9Doc d;
    const Steps twice = {{50, 0, 3}, {50, 3, 4}};
    ASSERT_TRUE(doc::StoreStepPlan(d, 1000, twice).Ok);
    EXPECT_EQ(d.DoublePlan.SampleSize1, 50);
    EXPECT_EQ(d.DoublePlan.AcceptanceNumber1, 0);
    EXPECT_EQ(d.DoublePlan.RejectionNumber1, 3);
    EXPECT_EQ(d.DoublePlan.SampleSize2, 50);
    EXPECT_EQ(d.DoublePlan.RejectionNumber2, 4);
    EXPECT_EQ(d.DoublePlan.LotSize, 1000);

    // An acceptance number of -1 means that no count of defectives can accept at that step: the
    // first 20 items either reject the lot, from 2 defectives on, or lead to the next sample.
    const Steps seven = {{20, -1, 2}, {20, 0, 3}, {20, 0, 3}, {20, 1, 4},
                         {20, 2, 4},  {20, 3, 5}, {20, 4, 5}};
    ASSERT_TRUE(doc::StoreStepPlan(d, 1000, seven).Ok);
    EXPECT_EQ(d.MultiplePlan.StepCount, 7);
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(d.MultiplePlan.Steps[k].SampleSize, 20);
        EXPECT_EQ(d.MultiplePlan.Steps[k].AcceptanceNumber, seven[k].AcceptanceNumber) << k;
        EXPECT_EQ(d.MultiplePlan.Steps[k].RejectionNumber, seven[k].RejectionNumber) << k;
    }
    EXPECT_EQ(d.MultiplePlan.Steps[7].AcceptanceNumber, 35);  // unused steps stay as they were

    // The stored record must be usable as it stands: only this call makes Multiple the current
    // kind, and row 0 of curve slot 1 must then read 1.
    d.InstallPlan(doc::PlanKind::Multiple, false, false);
    EXPECT_EQ(d.PlanKind, doc::PlanKind::Multiple);
    EXPECT_NEAR(d.Curves[1][0], 1.0, 1e-9);
}

TEST(StoreStepPlan, RefusedPlansKeepTheRecordAndCarryTheDialogsMessage) {
    struct Case {
        int lotSize;
        Steps steps;
        const char* message;
    };
    // The first case asks for 80 items from a lot of 50; the second has a lot size one above
    // 9,999,999. The last three share a message: a single step whose rejection number 2 is not its
    // acceptance number plus one, no steps, and ten steps, one more than a multiple plan takes.
    const Case cases[] = {
        {50, {{80, 0, 1}}, "sample size should be between 1 and lot size"},
        {10000000, {{80, 0, 1}}, "sample size should be between  1 and 9,999,999"},
        // Reduced, code D, AQL 10: 2 + 2 items with a first rejection number of 3.
        {1000,
         {{2, 0, 3}, {2, 3, 4}},
         "rejection value should be between acceptation value and sample size"},
        // Reduced, code F, AQL 6.5: a first sample of 2 rejecting at 3.
        {1000,
         {{2, -1, 3}, {2, 0, 3}, {2, 0, 4}, {2, 0, 4}, {2, 1, 5}, {2, 1, 5}, {2, 4, 5}},
         "rejection value 1 should be between (acceptation value 1 )+1 the sum of sample sizes "
         "from sample 1 to 1. and should be greater than rejection value at previous step"},
        {1000, {{80, 0, 2}}, "the plan's steps do not fit a plan record"},
        {1000, {}, "the plan's steps do not fit a plan record"},
        {1000, Steps(10, engine::PlanStep{10, 0, 1}), "the plan's steps do not fit a plan record"},
    };
    for (const Case& c : cases) {
        doc::CPlot9Doc d;
        // An untouched document supplies the expected values, so the defaults are not repeated
        // here.
        const doc::CPlot9Doc before;
        const doc::FieldCheckResult result = doc::StoreStepPlan(d, c.lotSize, c.steps);
        EXPECT_FALSE(result.Ok) << c.message;
        EXPECT_EQ(result.Message, c.message);
        // Fields of all three records are compared in every case, since a refused plan could also
        // have been written to the wrong one.
        EXPECT_EQ(d.SinglePlan.LotSize, before.SinglePlan.LotSize);
        EXPECT_EQ(d.SinglePlan.SampleSize, before.SinglePlan.SampleSize);
        EXPECT_EQ(d.DoublePlan.RejectionNumber1, before.DoublePlan.RejectionNumber1);
        EXPECT_EQ(d.MultiplePlan.StepCount, before.MultiplePlan.StepCount);
        EXPECT_EQ(d.MultiplePlan.Steps[0].SampleSize, before.MultiplePlan.Steps[0].SampleSize);
    }
}

}  // namespace
