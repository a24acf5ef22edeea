// Whether a risk a search summed itself meets its objective: by that sum where it lies clearly
// within or beyond the objective, and within the band NearObjective leaves by the plan's own
// curves, so that a plan kept always meets the objectives by them.
#pragma once

#include "search/exact_search.h"

namespace search {

// planRisk() gives the risk of the plan's curves, computed only when asked.
template <class PlanRisk>
bool RiskMeetsObjective(double summed, double objective, const PlanRisk& planRisk) {
    if (ClearlyWithin(summed, objective)) {
        return true;
    }
    if (ClearlyBeyond(summed, objective)) {
        return false;
    }
    return planRisk() <= objective;
}

}  // namespace search
