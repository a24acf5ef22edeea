// The exact risks of every plan the searches propose, attached to their results without
// changing them: the four single candidates, the double plans as their result text reads back,
// the multiple plan found, a truncation of a progressive plan, and the groups/pools searches at
// the group-level qualities they worked with. The lot is the one the search designs for (many
// lots by default).
#pragma once

#include <array>
#include <vector>

#include "engine/characteristic_points.h"
#include "search/double_plan_search.h"
#include "search/group_plan_search.h"
#include "search/multiple_plan_search.h"
#include "search/normalised_truncation.h"
#include "search/plan_risks.h"
#include "search/progressive_truncation.h"
#include "search/single_plan_search.h"

namespace search {

// In the order of result.Candidates; none Computed when the search found nothing.
std::array<PlanRisks, 4> AssessSingleCandidates(const SinglePlanSearchResult& result,
                                                const RiskObjectives& objectives,
                                                const SearchLot& lot = {});

// One per plan, in order: pass the plans as the optimal plans list shows them (the result's
// Plans, or those ReadDoubleSearchResults returns), whose sample sizes are whole.
std::vector<PlanRisks> AssessDoublePlans(const std::vector<DoublePlanCandidate>& plans,
                                         const RiskObjectives& objectives,
                                         const SearchLot& lot = {});

// The plan of the result's Steps; not Computed when the search found nothing.
PlanRisks AssessMultiplePlan(const MultipleSearchResult& result, const RiskObjectives& objectives,
                             const SearchLot& lot = {});

// The truncations proposed for a progressive plan, the optimal and the normalised one: their
// NMAX and RMAX with the lines the plan will be installed with (the values the dialog's fields
// hold after the button filled them; the NMax and RMax of installedLines are not read). Not
// Computed when the truncation was not found or not computed.
PlanRisks AssessOptimalTruncation(const ProgressiveTruncation& truncation,
                                  const engine::ProgressiveLines& installedLines,
                                  const RiskObjectives& objectives, const SearchLot& lot = {});
PlanRisks AssessNormalisedTruncation(const NormalisedTruncation& truncation,
                                     const engine::ProgressiveLines& installedLines,
                                     const RiskObjectives& objectives, const SearchLot& lot = {});

// A groups/pools search: the plans count groups and positive groups, so the risks are those at
// the group-level qualities nqa and nql of the result with the criteria's risks.
struct GroupSearchRisks {
    RiskObjectives Objectives;          // Aql = result.Nqa, Lql = result.Nql
    std::array<PlanRisks, 4> Single{};  // PlanType 1
    std::vector<PlanRisks> Double;      // PlanType 2, one per result.Double.Plans
    PlanRisks Multiple;                 // PlanType 3
};
GroupSearchRisks AssessGroupSearch(const GroupSearchResult& result,
                                   const engine::GroupSearchCriteria& criteria);

}  // namespace search
