// The proposals of each search: the method behind its feasibility test, the exact search run for
// every objectives, so that a plan that exists is offered where the test refuses the method.
#include "search/plan_proposals.h"

#include <gtest/gtest.h>

#include "engine/group_search_criteria.h"

namespace {

using search::ExactOutcome;

// The gate and the method must both refuse while the exact search still finds a plan, so a change
// that made the exact search depend on the gate would fail here. Each outcome is asserted before
// its sizes, which mean nothing unless a plan was found.
TEST(PlanProposals, RefusedMethodsLeaveTheExactOptimum) {
    // AQL 1 %, LQL 90 %, risks of 40 %: the normal approximation asks 0.01 items.
    const search::SingleProposals single = search::ProposeSinglePlans(1, 90, 40, 40);
    EXPECT_FALSE(single.Gate.Passed);
    EXPECT_FALSE(single.Method.Found);
    EXPECT_STREQ(single.Method.Message, search::kNoSinglePlanMessage);
    ASSERT_EQ(single.Exact.Outcome, ExactOutcome::Found);
    // One item accepted only if good is enough: it rejects 1 % of lots at AQL and accepts 10 % at
    // LQL, both within 40 %.
    EXPECT_EQ(single.Exact.SampleSize, 1);
    EXPECT_EQ(single.Exact.AcceptanceNumber, 0);

    // Objectives are fractions here, where ProposeSinglePlans takes percent; the last argument,
    // optQL, is set at AQL.
    const search::DoubleProposals twoStage =
        search::ProposeDoublePlans(0.051, 0.692, 0.023, 0.11, 0.051);
    EXPECT_FALSE(twoStage.Gate.Passed);
    EXPECT_TRUE(twoStage.Method.Plans.empty());
    EXPECT_EQ(twoStage.Method.Status, 1);
    EXPECT_EQ(twoStage.Method.Message, search::kNoDoublePlanMessage);
    ASSERT_EQ(twoStage.Exact.Outcome, ExactOutcome::Found);
    // Sizes 2 and 4 suffice, for example accepting on 0, rejecting on 2, and on 1 accepting if the
    // next four hold none: alpha is 1 - (0.9006 + 0.0968 * 0.8111) = 0.0209 and beta 0.0949 +
    // 0.4263 * 0.0090 = 0.0987, within 0.023 and 0.11.
    EXPECT_EQ(twoStage.Exact.Plan.SampleSize1, 2);
    EXPECT_EQ(twoStage.Exact.Plan.SampleSize2, 4);

    const search::MultipleProposals multiple =
        search::ProposeMultiplePlan(3, 0.051, 0.692, 0.023, 0.11);
    EXPECT_FALSE(multiple.Gate.Passed);
    EXPECT_STREQ(multiple.Gate.Message, search::kNoMultiplePlanMessage);
    EXPECT_FALSE(multiple.Method.Found);
    ASSERT_EQ(multiple.Exact.Outcome, ExactOutcome::Found);
    EXPECT_EQ(multiple.Exact.SampleSize, 2);
}

TEST(PlanProposals, RefusedGroupSearchesLeaveTheExactOptimum) {
    engine::GroupSearchCriteria criteria;
    criteria.Aql = 0.01;
    criteria.Lql = 0.90;
    criteria.Alpha = 0.40;
    criteria.Beta = 0.40;
    // A group of one with no test errors is positive exactly when its item is, so the group level
    // keeps the qualities 0.01 and 0.90 of the single plan case above.
    criteria.GroupSize = 1;
    criteria.FalsePositive = 0.0;
    criteria.FalseNegative = 0.0;
    criteria.StepCount = 3;
    for (const int type : {1, 2, 3}) {
        SCOPED_TRACE(type);
        criteria.PlanType = static_cast<std::uint8_t>(type);
        const search::GroupProposals p = search::ProposeGroupPlans(criteria);
        EXPECT_EQ(p.Method.Code, -1);
        // PlanType selects which of the three proposals is read, here and for the gate below.
        const ExactOutcome outcome = type == 1   ? p.Single.Exact.Outcome
                                     : type == 2 ? p.Double.Exact.Outcome
                                                 : p.Multiple.Exact.Outcome;
        EXPECT_EQ(outcome, ExactOutcome::Found);
        const bool passed = type == 1   ? p.Single.Gate.Passed
                            : type == 2 ? p.Double.Gate.Passed
                                        : p.Multiple.Gate.Passed;
        EXPECT_FALSE(passed);
    }
}

TEST(PlanProposals, NoProposalMessageGivesTheExactSearchsReason) {
    EXPECT_EQ(search::NoProposalMessage(search::kNoSinglePlanMessage, ExactOutcome::NoPlan),
              "No simple plan exists for the case proposed (exact optimum: no plan of this kind "
              "meets both objectives)");
    // WorkLimit leaves open whether a plan exists, so its wording must stay distinct from that of
    // NoPlan.
    EXPECT_EQ(search::NoProposalMessage("", ExactOutcome::WorkLimit),
              "There is no optimals plans for these objectives (exact optimum: the search gave "
              "up: the objectives are too extreme).");
}

}  // namespace
