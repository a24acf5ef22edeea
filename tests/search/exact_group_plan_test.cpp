// The exact optimal groups/pools plans: the classical exact searches at the probabilities that
// a group tests positive, for each plan type of the criteria.
#include "search/exact_group_plan.h"

#include <gtest/gtest.h>

namespace {

using namespace search;

TEST(FindExactGroupPlan, EveryPlanTypeAtTheGroupLevel) {
    // The default objectives: alpha = beta = 5 %, AQL 5 %, LQL 10 %, groups of 13, so that
    // nqa = 0.486658 and nql = 0.745813.
    engine::GroupSearchCriteria c;
    for (const std::uint8_t type : {1, 2, 3, 4}) {
        c.PlanType = type;
        const ExactGroupPlan g = FindExactGroupPlan(c);
        EXPECT_NEAR(g.Objectives.Aql, 0.486658, 5e-7);
        EXPECT_NEAR(g.Objectives.Lql, 0.745813, 5e-7);
        ASSERT_EQ(g.Outcome, ExactOutcome::Found) << int{type};
        const PlanRisks& risks = type == 1   ? g.Single.Risks
                                 : type == 2 ? g.Double.Risks
                                 : type == 3 ? g.Multiple.Risks
                                             : g.Truncation.Risks;
        EXPECT_TRUE(risks.MeetsObjectives) << int{type};
    }
    c.PlanType = 1;
    const ExactSinglePlan classical = FindExactSinglePlan(GroupLevelObjectives(c));
    EXPECT_EQ(FindExactGroupPlan(c).Single.SampleSize, classical.SampleSize);
    c.PlanType = 3;
    EXPECT_EQ(FindExactGroupPlan(c).Multiple.Steps.size(), static_cast<std::size_t>(c.StepCount));
}

}  // namespace
