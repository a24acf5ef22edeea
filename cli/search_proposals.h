// The plans the search commands propose, checked as the plan dialogs would check them before
// they are printed: a plan the dialog refuses is reported as no plan, with the dialog's reason.
#pragma once

#include <vector>

#include "document/field_checks.h"
#include "engine/count_law.h"
#include "engine/group_search_criteria.h"
#include "search/double_plan_search.h"
#include "search/multiple_plan_search.h"
#include "search/single_plan_search.h"

namespace cli {

// The group test a groups/pools search installs with its plans (rates in percent).
// A search for nonconformities checks its plans as plans of nonconformities (Count).
struct GroupTest {
    bool GroupPool = false;
    int GroupSize = 0;
    double FalsePositive = 0.0;
    double FalseNegative = 0.0;
    engine::CountKind Count = engine::CountKind::Items;
};
GroupTest GroupTestOf(const engine::GroupSearchCriteria& criteria);

// Each proposal in the largest lot the plan dialogs accept (a search knows no lot), with the
// group test when it is a groups/pools one.
doc::FieldCheckResult CheckCandidate(const search::SinglePlanCandidate& c, const GroupTest& g);
doc::FieldCheckResult CheckCandidate(const search::DoublePlanCandidate& c, const GroupTest& g);
doc::FieldCheckResult CheckMultiplePlanFound(const search::MultipleSearchResult& r,
                                             const GroupTest& g);
doc::FieldCheckResult CheckTruncation(double hA, double hR, double s, int nmax, int rmax,
                                      const GroupTest& g);

// The checks of a list of candidates, in order. A list of which none can be installed ends the
// command with status 1 and the first one's no-plan message.
std::vector<doc::FieldCheckResult> CheckCandidates(
    const std::vector<search::SinglePlanCandidate>& candidates, const GroupTest& g);
std::vector<doc::FieldCheckResult> CheckCandidates(
    const std::vector<search::DoublePlanCandidate>& candidates, const GroupTest& g);

}  // namespace cli
