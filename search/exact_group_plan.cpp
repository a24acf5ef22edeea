// The exact optimal groups/pools plans: the classical exact searches at the group level.
#include "search/exact_group_plan.h"

namespace search {

namespace {

// The plan types of the groups/pools criteria.
constexpr int kSinglePlanType = 1;
constexpr int kDoublePlanType = 2;
constexpr int kMultiplePlanType = 3;
constexpr int kProgressivePlanType = 4;

}  // namespace

// Only the member of the requested plan type is filled; its outcome is copied to the common
// Outcome, so callers can test that without knowing the type.
ExactGroupPlan FindExactGroupPlan(const engine::GroupSearchCriteria& criteria,
                                  const SearchProgressCallback& progress) {
    ExactGroupPlan plan;
    // Converted before the switch, so the result carries the group-level objectives even when no
    // plan is found.
    plan.Objectives = GroupLevelObjectives(criteria);
    const RiskObjectives& o = plan.Objectives;
    switch (criteria.PlanType) {
        case kSinglePlanType:
            // This search takes no callback, so progress is not passed on for single plans.
            plan.Single = FindExactSinglePlan(o);
            plan.Outcome = plan.Single.Outcome;
            break;
        case kDoublePlanType:
            plan.Double = FindExactDoublePlan(o, progress);
            plan.Outcome = plan.Double.Outcome;
            break;
        case kMultiplePlanType:
            // A StepCount below 2 or above kMaxMultipleSteps yields UnusableObjectives without a
            // search.
            plan.Multiple = FindExactMultiplePlan(criteria.StepCount, o, progress);
            plan.Outcome = plan.Multiple.Outcome;
            break;
        case kProgressivePlanType:
            plan.Truncation = FindExactTruncation(SequentialTestLines(o), o, progress);
            plan.Outcome = plan.Truncation.Outcome;
            break;
        default:
            // Outcome keeps its initial UnusableObjectives.
            break;
    }
    return plan;
}

}  // namespace search
