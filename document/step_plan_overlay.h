// A plan given as its steps (another plan of a standard table cell, say) drawn over a document's
// chart: checked as the plan dialog of its kind checks it, then overlaid in a colour of its own.
#pragma once

#include <span>
#include <string>

#include "document/field_checks.h"
#include "document/plot9_doc.h"
#include "engine/plan_step.h"

namespace doc {

// Stores the steps as StoreStepPlan does, on a copy of the document's records (their truncation
// and removal kept), and appends that plan to the document's overlays in the first colour no
// curve of its chart has. On failure the overlays are unchanged and the result carries the
// dialog's message. The overlay's curves are computed by the next ComputeCurves; origin names
// it in the legend.
FieldCheckResult AddStepPlanOverlay(CPlot9Doc& document, int lotSize,
                                    std::span<const engine::PlanStep> steps,
                                    const std::string& origin = {});

}  // namespace doc
