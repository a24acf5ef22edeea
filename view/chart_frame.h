// The plotting area of the chart: frame, abscissa and ordinate ticks with their labels, and the
// curve as a polyline, on screen (pixels, scrolled) or on a printed page (0.1 mm, fixed place).
#pragma once

#include <cstdint>
#include <vector>

#include "view/draw_surface.h"

namespace view {

struct ChartFrame {
    int TopMargin = 0;  // also the right margin
    int LeftMargin = 0;
    int BottomMargin = 0;
    int Width = 0;
    int Height = 0;
    double XMin = 0.0;  // fractions
    double XMax = 0.0;
    double YMin = 0.0;
    double YMax = 0.0;
};

struct ChartPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const ChartPoint&) const = default;
};

// The plot inside the frame's outline, in the surface's units: the first and last columns and
// rows that no frame line covers (on a page Top is the higher, less negative, y).
struct PlotInterior {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// The smallest client area whose chart still reads: a plot of about 220 x 190 pixels, room for
// a few abscissa labels and five ordinate intervals.
inline constexpr ClientArea kSmallestReadableChart{320, 240};

// The page frame, in 0.1 mm: 160 mm by 135 mm, 40 mm from the left, 35 mm from the top.
inline constexpr int kPageFrameLeft = 400;
inline constexpr int kPageFrameTop = -350;
inline constexpr int kPageFrameRight = 2000;
inline constexpr int kPageFrameBottom = -1700;

// A series point in screen pixels, before the scroll position is subtracted.
ChartPoint MapToScreen(double x, double y, const ChartFrame& frame);
// A series point on the page.
ChartPoint MapToPage(double x, double y, const ChartFrame& frame);

// Truncation towards zero, kept inside a range where pixel arithmetic cannot overflow (a
// value drawn that far off the frame is off the page anyway); NaN gives 0.
int TruncToInt(double value);

// The geometry and data range DrawChart uses: margins from the surface's text extents, the
// client size capped at 600, the abscissa from the series ends, the ordinate maximum from the
// data, fixedMax or userMax. A range that would divide by zero is widened to a sound one.
ChartFrame MakeChartFrame(ClientArea client, DrawSurface& dc, const double* ySeries,
                          const double* xSeries, int count, double fixedMax, double userMax);

struct ChartMarks;

// The plot inside the frame DrawChart draws for this frame, surface and scroll position.
PlotInterior InteriorOf(const ChartFrame& frame, bool printing, int scrollX);

// A series drawn over the chart beside the plotted one (an overlaid plan, another step).
struct SeriesRef {
    const double* X = nullptr;
    const double* Y = nullptr;
    int Count = 0;
};

// How DrawChart draws a series.
struct ChartStyle {
    std::uint32_t Color = 0;    // the curve's colour, 0x00BBGGRR
    bool PercentLabels = true;  // ordinate labels multiplied by 100
    double FixedMax = 0.0;      // the ordinate maximum of a probability; 0.0: none
    double UserMax = 0.0;       // the user's ordinate maximum; 0.0: none
    int ScrollX = 0;            // the screen's scroll position; ignored when printing
    bool Printing = false;      // a printed page rather than the screen
    bool GridLines = false;     // light lines across the plot at the tick positions
    // Lines and points drawn over the plot before the curve (objectives, AOQL); none if null.
    const ChartMarks* Marks = nullptr;
    // The curves drawn later over the same frame, which the marks' labels keep clear of too.
    std::vector<SeriesRef> OtherCurves = {};
};

// Light grey: grid lines that do not compete with the curve.
inline constexpr std::uint32_t kGridLineColor = 0x00DCDCDC;
// Ordinate labels get one decimal, or as many as make consecutive labels differ, up to this.
inline constexpr int kMostOrdinateDecimals = 6;

// The decimals of the ordinate labels 0, top / intervals, ..., top: one where one is enough to
// tell consecutive labels apart, the fewest that do otherwise.
int OrdinateLabelDecimals(double top, int intervals, bool percentLabels);

// Draws the frame, the grid lines, ticks, labels, the marks and, last, the curve, so that no
// line of the chart covers it. count is at least 1.
void DrawChart(ClientArea client, DrawSurface& dc, const double* ySeries, const double* xSeries,
               int count, const ChartStyle& style);

}  // namespace view
