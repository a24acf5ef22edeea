// The view's drawing: the mapping mode, the ordinate settings of the curve kind, the chart,
// the curve title and the plan caption.
#include "view/plot_drawing.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "document/plan_texts.h"
#include "document/plot9_doc.h"
#include "engine/number_text.h"
#include "view/characteristics_panel.h"
#include "view/chart_frame.h"
#include "view/chart_marks.h"
#include "view/overlay_drawing.h"
#include "view/plan_caption.h"
#include "view/text_bounds_surface.h"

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

namespace {

// The chart title's place on screen: 100 pixels in, 5 down; at most this far left, this far
// from the caption.
constexpr int kTitleLeft = 100;
constexpr int kTitleTop = 5;
constexpr int kTitleLeftmost = 5;
constexpr int kTitleGap = 10;

bool HasPlan(const doc::CPlot9Doc& d) {
    const int kind = doc::StoredValue(d.PlanKind);
    return kind > doc::StoredValue(doc::PlanKind::None) &&
           kind <= doc::StoredValue(doc::kLastPlanKind);
}

int PlottedCount(const doc::CPlot9Doc& d) {
    return std::clamp(d.SeriesLength, 1, doc::kCurveRows);
}

std::string PercentText(double percent) {
    return engine::FormatGeneral(percent, 4) + " %";
}

// A lot quality as the abscissa reads it: percent, or nonconformities per 100 units.
std::string QualityText(const doc::CPlot9Doc& d, double percent) {
    return d.CountKind == engine::CountKind::Nonconformities
               ? engine::FormatGeneral(percent, 4) + " per 100 units"
               : PercentText(percent);
}

// Objectives come from a dialog or a file: a level the chart cannot place is left out (the
// nonconformities per 100 units reach 1000).
bool IsQualityLevel(const doc::CPlot9Doc& d, double percent) {
    const double highest = d.CountKind == engine::CountKind::Nonconformities ? 1000.0 : 100.0;
    return percent > 0.0 && (percent < 100.0 || percent <= highest);
}
bool IsRisk(double percent) {
    return percent >= 0.0 && percent <= 100.0;
}

// The plotted curve at abscissa x, by straight lines between its points as drawn.
std::optional<double> CurveAt(const doc::CPlot9Doc& d, double x) {
    const int count = std::clamp(d.SeriesLength, 1, doc::kCurveRows);
    const doc::CurveSlot& xs = d.XValues();
    const doc::CurveSlot& ys = d.YValues();
    for (int i = 1; i < count; ++i) {
        const double x0 = xs[i - 1];
        const double x1 = xs[i];
        if (x >= std::min(x0, x1) && x <= std::max(x0, x1)) {
            return x1 == x0 ? ys[i] : ys[i - 1] + (ys[i] - ys[i - 1]) * (x - x0) / (x1 - x0);
        }
    }
    return std::nullopt;
}

// A risk point is labelled on the side away from the curve: below it when it lies under it.
void SetRiskPoint(const doc::CPlot9Doc& d, AbscissaMark& mark, double y, std::string label) {
    mark.PointY = y;
    mark.PointLabel = std::move(label);
    const std::optional<double> curve = CurveAt(d, mark.X);
    mark.PointLabelBelow = curve && y < *curve;
}

}  // namespace

ChartMarks MarksFor(const doc::CPlot9Doc& d, const CharacteristicsState* characteristics) {
    ChartMarks marks;
    const bool ocCurve = d.CurveType == doc::CurveType::Acceptance;
    if (d.Objectives) {
        // Objectives are item-level qualities, as the abscissa of every plan kind.
        const doc::QualityCriteria& o = *d.Objectives;
        if (IsQualityLevel(d, o.Aql)) {
            AbscissaMark aql{o.Aql / 100.0, "AQL " + QualityText(d, o.Aql), std::nullopt, {}};
            if (ocCurve && IsRisk(o.Alpha)) {
                SetRiskPoint(d, aql, 1.0 - o.Alpha / 100.0,
                             "1 - alpha = " + PercentText(100.0 - o.Alpha));
            }
            marks.Abscissas.push_back(aql);
        }
        if (IsQualityLevel(d, o.Lql)) {
            AbscissaMark lql{o.Lql / 100.0, "LQL " + QualityText(d, o.Lql), std::nullopt, {}};
            if (ocCurve && IsRisk(o.Beta)) {
                SetRiskPoint(d, lql, o.Beta / 100.0, "beta = " + PercentText(o.Beta));
            }
            marks.Abscissas.push_back(lql);
        }
    }
    if (d.CurveType == doc::CurveType::QualityAfterControl && characteristics != nullptr &&
        characteristics->State == CharacteristicsState::Status::Ready &&
        characteristics->Points.Aoql) {
        // The curve's own units: for a groups/pools plan both are shares of positive groups.
        const double aoql = characteristics->Points.Aoql->Value;
        marks.Ordinates.push_back({aoql, "AOQL " + (doc::IsGroupKind(d.PlanKind)
                                                        ? PercentText(100.0 * aoql)
                                                        : QualityText(d, 100.0 * aoql))});
    }
    return marks;
}

OrdinateScale OrdinateScaleOf(const doc::CPlot9Doc& d, int count) {
    // Probabilities and quality percentages are labelled in percent, counts as they are.
    OrdinateScale scale;
    scale.UserMax = d.MaxOrdinate * 0.01;
    if (d.OrdinateKind == doc::OrdinateKind::Probability) {
        scale.FixedMax = 1.0;
    } else if (d.OrdinateKind == doc::OrdinateKind::Count) {
        scale.PercentLabels = false;
        scale.UserMax = d.MaxOrdinate;
    }
    // Overlaid plans and the other steps' curves share the frame and draw over it.
    ChartStyle style;
    style.FixedMax = scale.FixedMax;
    style.UserMax = scale.UserMax;
    scale.UserMax = OrdinateMaximumWithExtraCurves(d, count, style);
    return scale;
}

std::optional<ChartFrame> ScreenChartFrame(const doc::CPlot9Doc& d, DrawSurface& dc,
                                           ClientArea client) {
    if (!HasPlan(d)) {
        return std::nullopt;
    }
    const int count = PlottedCount(d);
    const OrdinateScale scale = OrdinateScaleOf(d, count);
    const MappingMode previous = dc.GetMappingMode();
    dc.SetMappingMode(MappingMode::Text);
    const ChartFrame frame = MakeChartFrame(client, dc, d.YValues().data(), d.XValues().data(),
                                            count, scale.FixedMax, scale.UserMax);
    dc.SetMappingMode(previous);
    return frame;
}

void DrawPlotView(const doc::CPlot9Doc& d, DrawSurface& dc, ClientArea client,
                  const ChartAnnotations& annotations) {
    const bool printing = dc.IsPrinting();
    dc.SetMappingMode(printing ? MappingMode::LoMetric : MappingMode::Text);
    if (!HasPlan(d)) {
        if (!printing) {
            dc.TextOut(5, 5, doc::kInvitationLine);
        }
        return;
    }

    const int count = PlottedCount(d);
    const ChartMarks marks = MarksFor(d, annotations.Characteristics);
    const OrdinateScale scale = OrdinateScaleOf(d, count);
    ChartStyle style{.Color = d.CurveColor,
                     .PercentLabels = scale.PercentLabels,
                     .FixedMax = scale.FixedMax,
                     .UserMax = scale.UserMax,
                     .ScrollX = d.ScrollX,
                     .Printing = printing,
                     .GridLines = annotations.GridLines,
                     .Marks = &marks};
    for (const ExtraCurve& c : ExtraCurves(d, count)) {
        style.OtherCurves.push_back({c.X, c.Y, c.Count});
    }
    // The chart's texts (the labels of its marks) are kept clear of the legend.
    TextBoundsSurface chart(dc);
    DrawChart(client, chart, d.YValues().data(), d.XValues().data(), count, style);

    const std::string title = PlottedCurveTitle(d);
    if (printing) {
        dc.TextOut(400, -150, title);
    } else {
        // Left of its usual place when a narrow chart would have it run into the caption's
        // heading, never past the window's left edge.
        const int captionLeft = MakeCaptionLayout(dc, client, 0, false).X0;
        const int fits = captionLeft - kTitleGap - dc.GetTextExtent(title).Cx;
        dc.TextOut(std::clamp(fits, kTitleLeftmost, kTitleLeft) - d.ScrollX, kTitleTop, title);
    }
    TextBoundsSurface caption(dc);
    DrawPlanCaption(d, caption, client, printing);
    const CaptionLayout layout = MakeCaptionLayout(dc, client, d.ScrollX, printing);
    if (annotations.Characteristics != nullptr) {
        const std::vector<std::string> lines =
            CharacteristicsPanelLines(d, *annotations.Characteristics);
        DrawCharacteristicsPanel(caption, lines,
                                 PlaceCharacteristicsPanel(dc, lines, layout, caption.Boxes()));
    }
    // The legend goes in the caption's column, below its texts, when every place in the plot
    // would hide a curve; it needs that room whole, inside the window or the page.
    const int firstTop = DownY(dc.GetMappingMode(), layout.Y0);
    int lowest = firstTop;
    int right = layout.X0;
    for (const TextBox& box : caption.Boxes()) {
        lowest = std::max(lowest, box.Bottom);
        right = std::max(right, box.Right);
    }
    const int foot = printing ? -kPageLowestY : client.Height;
    const LegendSpare spare{layout.X0, lowest + std::abs(layout.E), right + layout.Cw / 2, firstTop,
                            foot};
    DrawExtraCurves(d, dc, client, count, style, chart.Boxes(),
                    annotations.LegendBesideCaption ? &spare : nullptr);
}

}  // namespace view
