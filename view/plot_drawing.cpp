// The view's drawing: the mapping mode, the ordinate settings of the curve kind, the chart,
// the curve title and the plan caption.
#include "view/plot_drawing.h"

#include <algorithm>

#include "document/plan_texts.h"
#include "document/plot9_doc.h"
#include "engine/number_text.h"
#include "view/chart_frame.h"
#include "view/plan_caption.h"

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
            dc.TextOut(5, 5, doc::kInvitationLine);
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
    const ChartStyle style{.Color = d.CurveColor,
                           .PercentLabels = percentLabels,
                           .FixedMax = fixedMax,
                           .UserMax = userMax,
                           .ScrollX = d.ScrollX,
                           .Printing = printing};
    DrawChart(client, dc, d.YValues().data(), d.XValues().data(), count, style);

    const std::string title = CurveTitle(d.CurveType, d.CurveStep);
    if (printing) {
        dc.TextOut(400, -150, title);
    } else {
        dc.TextOut(100 - d.ScrollX, 5, title);
    }
    DrawPlanCaption(d, dc, client, printing);
}

}  // namespace view
