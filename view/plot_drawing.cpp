// The view's drawing: the mapping mode, the ordinate settings of the curve kind, the chart,
// the curve title and the plan caption.
#include "view/plot_drawing.h"

#include <algorithm>

#include "document/plot9_doc.h"
#include "engine/number_text.h"
#include "view/chart_frame.h"

namespace view {

std::string CurveTitle(doc::CurveType curveType, int curveStep) {
    using doc::CurveType;
    switch (curveType) {
        case CurveType::Acceptance:
            return "OC-curve showing acceptance probabilities";
        case CurveType::ControlledNumber:
            return "Mean number of controls curve";
        case CurveType::QualityAfterControl:
            return "Mean quality after control curve";
        case CurveType::QualityControl:
            return "Mean control curve";
        case CurveType::StepAcceptance:
            return "Acceptation curve " + engine::FormatInteger(curveStep);
        case CurveType::StepIndecision:
            return "Indecision curve " + engine::FormatInteger(curveStep);
        case CurveType::StepRejection:
            return "Rejection curve " + engine::FormatInteger(curveStep);
        default:
            return {};
    }
}

std::string PlanHeading(int planKind) {
    switch (planKind) {
        case 1:
            return "Classical Single plan :";
        case 2:
            return "Classical Double plan:";
        case 3:
            return "Classical Multiple plan:";
        case 4:
            return "Classical Progressive plan  :";
        case 5:
            return "Groups/pools Single plan :";
        case 6:
            return "Groups/pools Double plan:";
        case 7:
            return "Groups/pools Multiple plan:";
        case 8:
            return "Groups/pools Progressive plan  :";
        default:
            return kInvitationLine;
    }
}

std::string OrdinateName(doc::CurveType curveType, doc::PlanKind planKind) {
    using doc::CurveType;
    switch (curveType) {
        case CurveType::Acceptance:
        case CurveType::StepAcceptance:
            return "Acceptance Probability (%)";
        case CurveType::ControlledNumber:
        case CurveType::QualityControl:
            return !doc::IsGroupKind(planKind) ? "Number of items" : "Number of  groups";
        case CurveType::QualityAfterControl:
            return "Lot Quality (%), 0%= zero defects";
        case CurveType::StepIndecision:
            return "Probability of taking a new sample(%)";
        case CurveType::StepRejection:
            return "Reject probability(%)";
        default:
            return {};
    }
}

void DrawPlotView(const doc::CPlot9Doc& d, DrawSurface& dc, ClientArea client) {
    const bool printing = dc.IsPrinting();
    dc.SetMappingMode(printing ? MappingMode::LoMetric : MappingMode::Text);
    const int kind = doc::StoredValue(d.PlanKind);
    if (kind <= doc::StoredValue(doc::PlanKind::None) ||
        kind > doc::StoredValue(doc::kLastPlanKind)) {
        if (!printing) {
            dc.TextOut(5, 5, kInvitationLine);
        }
        return;
    }

    // Probabilities and quality percentages are labelled in percent, counts as they are.
    double fixedMax = 0.0;
    bool percentLabels = true;
    double userMax = d.MaxOrdinate * 0.01;
    if (d.OrdinateKind == doc::OrdinateKind::Probability) {
        fixedMax = 1.0;
    } else if (d.OrdinateKind == doc::OrdinateKind::Count) {
        percentLabels = false;
        userMax = d.MaxOrdinate;
    }
    const int count = std::clamp(d.SeriesLength, 1, doc::kCurveRows);
    DrawChart(client, dc, d.YValues().data(), d.XValues().data(), count, d.CurveColor,
              percentLabels, fixedMax, d.ScrollX, printing, userMax);

    const std::string title = CurveTitle(d.CurveType, d.CurveStep);
    if (printing) {
        dc.TextOut(400, -150, title);
    } else {
        dc.TextOut(100 - d.ScrollX, 5, title);
    }
    DrawPlanCaption(d, dc, client, printing);
}

}  // namespace view
