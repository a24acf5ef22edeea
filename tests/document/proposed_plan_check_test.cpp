// The check of a plan a search proposes: the plan dialog's own check list on the fields the plan
// fills, so that what a search offers is what the plan entry installs. Rows include plans the
// searches propose for some objectives (as the search tests and the command-line tool find them).
#include "document/proposed_plan_check.h"

#include <gtest/gtest.h>

namespace {

const char* kNoPlanStart = "no plan: the plan found cannot be installed: ";

TEST(ProposedPlanCheck, PlansTheDialogsAcceptPass) {
    EXPECT_TRUE(doc::CheckProposedPlan(doc::SinglePlanParams{}, false).Ok);
    EXPECT_TRUE(doc::CheckProposedPlan(doc::SinglePlanParams{}, true).Ok);
    EXPECT_TRUE(doc::CheckProposedPlan(doc::DoublePlanParams{}, true).Ok);
    EXPECT_TRUE(doc::CheckProposedPlan(doc::MultiplePlanParams{}, true).Ok);
    EXPECT_TRUE(doc::CheckProposedPlan(doc::ProgressivePlanParams{}, true).Ok);
    // A rate just below 100 % reads back as itself, not as 100 (which the sum check refuses).
    doc::SinglePlanParams rates;
    rates.FalsePositive = 99.999999;
    EXPECT_TRUE(doc::CheckProposedPlan(rates, true).Ok);
}

TEST(ProposedPlanCheck, StepPlansTheirDialogsRefuse) {
    doc::SinglePlanParams single;
    single.SampleSize = 4;
    single.RejectionNumber = 5;  // a candidate of AQL 44.7 %, LQL 99.99 %, alpha 0.05 %
    EXPECT_EQ(doc::CheckProposedPlan(single, false).Message,
              "rejection value should be between 1 and sample size");
    single = {};
    single.LotSize = 1000;
    single.SampleSize = 2000;  // the desktop checks in the lot of its record
    EXPECT_EQ(doc::CheckProposedPlan(single, false).Message,
              "sample size should be between 1 and lot size");
    single = {};
    single.GroupSize = 0;
    EXPECT_TRUE(doc::CheckProposedPlan(single, false).Ok);  // classical: no group block
    EXPECT_EQ(doc::CheckProposedPlan(single, true).Message, "The size of group can't be null");

    doc::DoublePlanParams twoStage;
    twoStage.SampleSize1 = 10;
    twoStage.AcceptanceNumber1 = 2;
    twoStage.RejectionNumber1 = 12;
    EXPECT_EQ(doc::CheckProposedPlan(twoStage, false).Message,
              "rejection value should be between acceptation value and sample size");
    twoStage = {};
    twoStage.SampleSize2 = 0;
    EXPECT_EQ(doc::CheckProposedPlan(twoStage, false).Message,
              "size of sample 2 should be between 1 and lot size");
}

TEST(ProposedPlanCheck, TheMultiplePlanFoundWithARejectionAboveItsSample) {
    // AQL 69.2518 %, LQL 82.9214 %, alpha 0.0165 %, beta 36.4879 %, 7 steps: step 1 comes out
    // as 31 items, acceptance 23, rejection 34, which no sample of 31 can reach.
    doc::MultiplePlanParams plan;
    plan.LotSize = doc::kMaxLotSize;
    plan.StepCount = 7;
    plan.Steps = {{{31, 23, 34},
                   {31, 47, 59},
                   {31, 70, 82},
                   {31, 94, 106},
                   {31, 118, 130},
                   {31, 142, 154},
                   {31, 166, 167},
                   {0, 0, 0},
                   {0, 0, 0}}};
    const doc::FieldCheckResult check = doc::CheckProposedPlan(plan, false);
    EXPECT_EQ(check.Message,
              "rejection value 1 should be between (acceptation value 1 )+1 the sum of sample "
              "sizes from sample 1 to 1. and should be greater than rejection value at previous "
              "step");
    EXPECT_EQ(doc::NoPlanMessage(check), kNoPlanStart + check.Message);
}

TEST(ProposedPlanCheck, TheProgressiveTruncationFoundWithRmax0) {
    // AQL 0.0003 %, LQL 41.6076 %, alpha 66.7078 %, beta 0.0661 %: the best truncation found
    // is NMAX 1, RMAX 0, below the dialog's RMAX of at least 1.
    doc::ProgressivePlanParams plan;
    plan.AcceptanceOrigin = -0.5026590324635065;
    plan.RejectionOrigin = 0.03265368630126193;
    plan.Slope = 0.04346273819038043;
    plan.NMax = 1;
    plan.RMax = 0;
    EXPECT_EQ(doc::CheckProposedPlan(plan, false).Message, "RMAX shoul be between  1 and 100000");
    plan.RMax = 1;
    EXPECT_TRUE(doc::CheckProposedPlan(plan, false).Ok);
    plan.Slope = 0.0000004;  // read as its field shows it, 0.0000004
    EXPECT_EQ(doc::CheckProposedPlan(plan, false).Message,
              "slope should be between 0.000001 and 0.999999");
}

}  // namespace
