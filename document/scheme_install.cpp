// The scheme's record from the dialog's or the command line's cell, and its curves computed
// when it joins the document.
#include "document/scheme_install.h"

#include <climits>

#include "document/scheme_curve.h"
#include "document/step_plan_overlay.h"
#include "standards/standard_comparison.h"

namespace doc {

// Builds a scheme record from a table cell and ties a record to a document. SchemeRecordOf puts
// the default in place of a level or AQL it cannot resolve and leaves Curve at Acceptance, so
// AttachScheme plots the scheme's acceptance for such a record.
SchemeRecord SchemeRecordOf(const standards::StandardQuery& cell,
                            const standards::SchemeSettings& settings) {
    SchemeRecord scheme;
    // The dialogs' lot-size check refuses what an int cannot hold.
    scheme.LotSize = cell.LotSize > INT_MAX ? INT_MAX : static_cast<std::int32_t>(cell.LotSize);
    scheme.Level = standards::ParseLevel(cell.Level).value_or(standards::kDefaultLevel);
    scheme.Aql = standards::FindAql(cell.AqlPercent).value_or(standards::DefaultAql());
    scheme.Type = cell.Type;
    scheme.Settings = settings;
    return scheme;
}

void OverlaySchemePlans(CPlot9Doc& d, const standards::InspectionScheme& scheme, int lotSize) {
    // Emptied first, so that earlier overlays neither count towards AddStepPlanOverlay's limit nor
    // take up colours.
    d.Overlays.clear();
    d.AllStepsShown = false;
    for (const standards::StandardLookup& plan : scheme.Plans) {
        AddStepPlanOverlay(d, lotSize, standards::PlanToInstall(plan).Steps,
                           standards::StandardPlanOrigin(plan.Plan));
    }
}

ComputeOutcome AttachScheme(CPlot9Doc& d, const SchemeRecord& scheme, const CurveMonitor& monitor) {
    std::optional<standards::SchemeCurves> curves =
        ComputeSchemeOverRange(scheme, d.Range, monitor);
    // The result is empty after a stop and also for a cell that forms no scheme; both members go
    // together.
    if (!curves) {
        d.Scheme.reset();
        d.SchemeValues.reset();
        return ComputeOutcome::Stopped;
    }
    d.Scheme = scheme;
    d.SchemeValues = std::move(curves);
    // Scheme and its values must be in place by now: without the values FillSchemeSlot would leave
    // only zeros.
    if (scheme.Curve != SchemeCurve::None) {
        SelectSchemeCurve(d, scheme.Curve);
    }
    return ComputeOutcome::Computed;
}

}  // namespace doc
