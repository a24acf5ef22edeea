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

std::string CurveTitle(int curveType, int curveStep) {
    switch (curveType) {
        case 1:
            return "OC-curve showing acceptance probabilities";
        case 2:
            return "Mean number of controls curve";
        case 3:
            return "Mean quality after control curve";
        case 4:
            return "Mean control curve";
        case 5:
            return "Acceptation curve " + engine::FormatInteger(curveStep);
        case 6:
            return "Indecision curve " + engine::FormatInteger(curveStep);
        case 7:
            return "Rejection curve " + engine::FormatInteger(curveStep);
        default:
            return {};
    }
}

std::string OrdinateName(int curveType, int planKind) {
    switch (curveType) {
        case 1:
        case 5:
            return "Acceptance Probability (%)";
        case 2:
        case 4:
            return planKind < 5 ? "Number of items" : "Number of  groups";
        case 3:
            return "Lot Quality (%), 0%= zero defects";
        case 6:
            return "Probability of taking a new sample(%)";
        case 7:
            return "Reject probability(%)";
        default:
            return {};
    }
}

void DrawPlotView(const doc::CPlot9Doc& d, DrawSurface& dc, ClientArea client) {
    const bool printing = dc.IsPrinting();
    dc.SetMappingMode(printing ? MappingMode::LoMetric : MappingMode::Text);
    if (d.PlanKind <= doc::kNoPlan || d.PlanKind > doc::kLastPlanKind) {
        if (!printing) {
            dc.TextOut(5, 5, doc::kInvitationLine);
        }
        return;
    }

    // Probabilities and quality percentages are labelled in percent, counts as they are.
    double fixedMax = 0.0;
    bool percentLabels = true;
    double userMax = d.MaxOrdinate * 0.01;
    if (d.OrdinateKind == 1) {
        fixedMax = 1.0;
    } else if (d.OrdinateKind == 2) {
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
