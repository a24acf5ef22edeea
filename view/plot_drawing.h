// What the chart window shows for a document: the invitation line when no plan is installed,
// otherwise the chart of the selected curve, its title and the caption block of the plan.
#pragma once

#include <optional>
#include <string>

#include "document/curve_choice.h"
#include "document/plan_kind.h"
#include "view/chart_frame.h"
#include "view/draw_surface.h"

namespace doc {
class CPlot9Doc;
}

namespace view {

struct CharacteristicsState;
struct ChartMarks;

// What the chart shows beyond the document's own fields: display choices of the window and
// what it has computed for the installed plan.
struct ChartAnnotations {
    bool GridLines = true;
    // The installed plan's characteristic points: the caption's panel and the AOQL line of the
    // mean quality after control. Null: neither is drawn.
    const CharacteristicsState* Characteristics = nullptr;
    // A legend that would hide a curve wherever it stood in the plot goes in the caption's
    // column below its texts, when the client area holds it (the chart window, which scrolls to
    // it); images laid out to hold the whole caption keep it in the plot.
    bool LegendBesideCaption = false;
};

// How the ordinate of d's chart is scaled for count plotted points: a probability up to 1, a
// quality percentage or a count up to the user's maximum or the largest value of every drawn
// curve; probabilities and percentages labelled in percent.
struct OrdinateScale {
    double FixedMax = 0.0;
    double UserMax = 0.0;
    bool PercentLabels = true;
};
OrdinateScale OrdinateScaleOf(const doc::CPlot9Doc& d, int count);

// The frame of the chart the screen drawing of d shows for a client area (the same geometry
// DrawPlotView draws with); none when no plan is installed.
std::optional<ChartFrame> ScreenChartFrame(const doc::CPlot9Doc& d, DrawSurface& dc,
                                           ClientArea client);

// The whole drawing of the view on a surface: screen pixels for a client area, or a page when
// the surface prints. Reads the document and changes nothing in it.
// With the document's objectives the chart marks the AQL and the LQL, and the OC chart the
// points (AQL, 1 - alpha) and (LQL, beta).
void DrawPlotView(const doc::CPlot9Doc& d, DrawSurface& dc, ClientArea client,
                  const ChartAnnotations& annotations = {});

// The marks over the plotted curve: the objectives' quality levels (with the risk points on the
// OC curve) and, on the mean quality after control, the AOQL of the characteristic points.
ChartMarks MarksFor(const doc::CPlot9Doc& d, const CharacteristicsState* characteristics);

// The title above the chart ("Rejection curve 2" for the rejection curve of step 2).
std::string CurveTitle(doc::CurveType curveType, int curveStep);
// The ordinate name of the caption block.
std::string OrdinateName(doc::CurveType curveType, doc::PlanKind planKind);

}  // namespace view
