// Groups/pools plan search: the classical searches run on the probabilities that a group tests
// positive at AQL and LQL; the feasibility test every search command applies; the group size
// that separates the two group-level levels best.
#pragma once

#include <string>

#include "engine/group_search_criteria.h"
#include "search/double_plan_search.h"
#include "search/multiple_plan_search.h"
#include "search/single_plan_search.h"

namespace search {

inline constexpr const char* kGroupLevelsFileName = "nql.txt";

// A search runs only when NormalApproxSampleSize reaches these: single plans, double and
// multiple plans.
inline constexpr double kSingleFeasibleSize = 1.5;
inline constexpr double kStepFeasibleSize = 3.0;

// The sample size of a single plan under the normal approximation; p1, p2, alpha, beta as
// fractions. NaN when a risk lies outside [0, 1] (the quantile has no result there).
double NormalApproxSampleSize(double p1, double p2, double alpha, double beta);

// The message of a failed feasibility test for a plan type (1 single, 2 double, 3 multiple):
// "No simple plan exists for the case proposed" and its double and multiple forms; "No plan
// exists for the case proposed" for any other type.
const char* FeasibilityMessage(int planType);

struct GroupSearchResult {
    // -1 when no search ran or the single search refused (Message says why, to be shown with
    // the caption "Error"); otherwise 0, the result of the search being in Single, Double or
    // Multiple by PlanType.
    int Code = 0;
    const char* Message = "";
    double Nqa = 0.0;             // group-level AQL: probability that a group tests positive at Aql
    double Nql = 0.0;             // the same at Lql
    std::string GroupLevelsText;  // the exact text of "nql.txt", written whatever the outcome
    SinglePlanSearchResult Single;  // PlanType 1
    DoubleSearchResult Double;      // PlanType 2
    MultipleSearchResult Multiple;  // PlanType 3
};

// Runs the search of criteria.PlanType (1 single, 2 double, 3 multiple; any other type only
// computes the levels and applies the test) at the group-level quality levels with the same
// risks. The caller writes GroupLevelsText to "nql.txt" when it keeps files.
GroupSearchResult FindOptimalGroupPlans(engine::GroupSearchCriteria criteria);

// The group size in 1..100 that maximises nql - nqa (the smallest on ties); rates as fractions.
// 0 only when no size gives a gap above -999999.
int FindGroupSize(double aql, double lql, double FP, double FN);

}  // namespace search
