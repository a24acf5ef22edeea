// Groups/pools plan search: the classical searches run on the probabilities that a group tests
// positive at AQL and LQL, behind the feasibility gate; the group size that separates the two
// group-level levels best.
#pragma once

#include <string>

#include "engine/group_search_criteria.h"
#include "search/double_plan_search.h"
#include "search/multiple_plan_search.h"
#include "search/search_feasibility.h"
#include "search/single_plan_search.h"

namespace search {

inline constexpr const char* kGroupLevelsFileName = "nql.txt";

struct GroupSearchResult {
    // -1 when no search ran or the single search refused (Message says why, to be shown with
    // the caption "Error"); otherwise 0, the result of the search being in Single, Double or
    // Multiple by PlanType.
    int Code = 0;
    const char* Message = "";
    FeasibilityGate Gate;  // the gate at the group-level levels; no search ran when it refused
    double Nqa = 0.0;      // group-level AQL: probability that a group tests positive at Aql
    double Nql = 0.0;      // the same at Lql
    std::string GroupLevelsText;    // the exact text of "nql.txt", written whatever the outcome
    SinglePlanSearchResult Single;  // PlanType 1
    DoubleSearchResult Double;      // PlanType 2
    MultipleSearchResult Multiple;  // PlanType 3
};

// Runs the search of criteria.PlanType (1 single, 2 double, 3 multiple; any other type only
// computes the levels and applies the gate) at the group-level quality levels with the same
// risks, after the gate at those levels: CheckFeasibility, then levels the methods take
// (engine::GroupLevelsSuitMethods, refused with engine::kGroupSizeTooHighMessage). The caller
// writes GroupLevelsText to "nql.txt" when it keeps files.
GroupSearchResult FindOptimalGroupPlans(engine::GroupSearchCriteria criteria);

// The group size in 1..100 that maximises nql - nqa (the smallest on ties). 0 only when no size
// gives a gap above -999999.
int FindGroupSize(double aqlFraction, double lqlFraction, double falsePositiveFraction,
                  double falseNegativeFraction);

}  // namespace search
