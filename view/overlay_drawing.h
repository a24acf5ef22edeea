// The curves drawn on a chart beside the plotted one: the same curve of the overlaid plans
// (Compare plans) or the acceptance curves of every step of a double or multiple plan, each in
// its colour, and the legend that names every curve of the chart.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "view/chart_frame.h"
#include "view/draw_surface.h"
#include "view/text_bounds_surface.h"

namespace doc {
class CPlot9Doc;
}

namespace view {

// A curve drawn beside the plotted one: count points of x and y, in colour.
struct ExtraCurve {
    const double* X = nullptr;
    const double* Y = nullptr;
    int Count = 0;
    std::uint32_t Color = 0;
};

// A line of the legend: a short stroke of the curve's colour, then its text. An entry of a
// plan that does not offer the plotted curve has no stroke.
struct LegendEntry {
    std::uint32_t Color = 0;
    std::string Text;
    bool Stroke = true;
};

// Appended to the legend text of an overlaid plan that does not offer the plotted curve.
inline constexpr const char* kCurveNotOffered = " (curve not offered)";

// The extra curves of d's chart, and its legend: the plotted plan first, then every overlay;
// in the all-steps view one entry per step ("Step 1", "Step 2", ...) instead. Both empty when
// the chart shows one curve only. count is the number of points the chart plots.
std::vector<ExtraCurve> ExtraCurves(const doc::CPlot9Doc& d, int count);
std::vector<LegendEntry> ChartLegend(const doc::CPlot9Doc& d);

// Every curve d's chart draws, the plotted one included, each with the name its legend gives
// it (the plan's legend for a chart of one curve): in the all-steps view each step, otherwise
// the plotted plan then every overlay that offers the plotted curve.
struct NamedCurve {
    std::string Name;
    ExtraCurve Curve;
};
std::vector<NamedCurve> DrawnCurves(const doc::CPlot9Doc& d, int count);

// The title above the chart: the curve title, or "Acceptation curves, steps 1 to n" for the
// acceptance curves of every step.
std::string PlottedCurveTitle(const doc::CPlot9Doc& d);

// With an automatic ordinate, the maximum that keeps every extra curve inside the frame: the
// largest value of the plotted curve and the extra ones. The style's own maximum otherwise.
double OrdinateMaximumWithExtraCurves(const doc::CPlot9Doc& d, int count, const ChartStyle& style);

// Room for the legend outside the plot, as wide as the surface goes, down to Foot (down
// coordinates): below the caption's texts in its column, or else in a column of its own
// beside them.
struct LegendSpare {
    int Left = 0;
    int Top = 0;
    int BesideLeft = 0;
    int BesideTop = 0;
    int Foot = 0;
};

// Draws the extra curves over the chart DrawChart drew with the same arguments, then the legend
// in the corner of the frame where it hides no text of the chart (`chartTexts`, the labels of
// its marks) and the fewest curve points: top right, bottom right, top left, bottom left, on
// screen (scrolled) or on the page. When every place in the frame hides a curve point and the
// spare room holds the legend whole, it stands there instead. Nothing for a chart of one curve.
void DrawExtraCurves(const doc::CPlot9Doc& d, DrawSurface& dc, ClientArea client, int count,
                     const ChartStyle& style, const std::vector<TextBox>& chartTexts = {},
                     const LegendSpare* spare = nullptr);

}  // namespace view
