// The exact optimal groups/pools plans: the exact searches at the group-level qualities, the
// probabilities nqa and nql that a group tests positive at AQL and LQL, with the same risks.
// The plans count groups and positive groups.
#pragma once

#include "engine/group_search_criteria.h"
#include "search/exact_double_plan.h"
#include "search/exact_multiple_plan.h"
#include "search/exact_single_plan.h"
#include "search/exact_truncation.h"

namespace search {

struct ExactGroupPlan {
    RiskObjectives Objectives;   // GroupLevelObjectives of the criteria
    ExactSinglePlan Single;      // PlanType 1
    ExactDoublePlan Double;      // PlanType 2
    ExactMultiplePlan Multiple;  // PlanType 3, with the criteria's StepCount
    // PlanType 4: the truncation of the lines of Wald's test at the group-level qualities (a
    // dialog whose fields hold other lines calls FindExactTruncation with those).
    ExactTruncation Truncation;
    ExactOutcome Outcome = ExactOutcome::UnusableObjectives;  // that of the plan type's search
};

// Runs the exact search of criteria.PlanType (1 single, 2 double, 3 multiple, 4 progressive);
// any other type searches nothing.
ExactGroupPlan FindExactGroupPlan(const engine::GroupSearchCriteria& criteria,
                                  const SearchProgressCallback& progress = {});

}  // namespace search
