// Curves of any plan on a single lot of no items: no sample can draw an item, so nothing is
// inspected and no non-conforming item is ever counted. Every plan kind then gives the same
// answer: the decision the plan takes on a count of 0 at once (accepted, for every plan the
// dialogs accept), with no item inspected.
#pragma once

#include <span>

#include "engine/curve_table.h"
#include "engine/plan_step.h"

namespace engine {

// A single lot that holds no item (a lot size of 0, which a document can carry).
constexpr bool IsEmptyLot(int lotKind, int N) {
    return lotKind == kSingleLot && N <= 0;
}

// The step-plan records of ComputeStepPlanCurves for an empty lot, at the same lot qualities:
// the count stays 0, so the lot is decided at the first step whose numbers decide a count of 0
// (accepted where the acceptance number is 0 or more, rejected where the rejection number is 0
// or less), the steps before it going on with certainty. Every mean controlled number and
// every mean quality control is 0; an accepted lot keeps its quality x after control.
CurveTable EmptyLotStepPlanCurves(std::span<const PlanStep> steps, double xmin, double xmax, int G,
                                  std::span<const double> specificValues);

// The progressive-plan records of ComputeProgressivePlanCurves for an empty lot (the range in
// percent, as there): no item reaches either line, so the lot is accepted as it is, Pa 1, none
// of it by truncation at NMAX or rejection at RMAX; no item is inspected and the lot keeps its
// quality x after control.
CurveTable EmptyLotProgressivePlanCurves(double maxPercent, double minPercent, int G,
                                         std::span<const double> specificValues);

}  // namespace engine
