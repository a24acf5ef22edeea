// The steps go into a scratch copy's record of their kind, through the dialog's check list, and
// the overlay is taken from that copy's plan.
#include "document/step_plan_overlay.h"

#include "document/plan_overlay.h"
#include "document/step_plan_store.h"

namespace doc {

FieldCheckResult AddStepPlanOverlay(CPlot9Doc& document, int lotSize,
                                    std::span<const engine::PlanStep> steps,
                                    const std::string& origin) {
    if (document.Overlays.size() >= static_cast<std::size_t>(kMaxOverlays)) {
        return FieldCheckResult::Failed(
            "a chart overlays at most " + std::to_string(kMaxOverlays) + " plans", 0);
    }
    CPlot9Doc scratch = document;
    scratch.Overlays.clear();
    const FieldCheckResult stored = StoreStepPlan(scratch, lotSize, steps);
    if (!stored.Ok) {
        return stored;
    }
    scratch.PlanKind = StepPlanKind(steps.size());  // classical inspection
    document.Overlays.push_back(
        OverlayOf(scratch, DistinctColor(document.CurveColor, ChartColors(document))));
    document.Overlays.back().Origin = origin;
    return stored;
}

}  // namespace doc
