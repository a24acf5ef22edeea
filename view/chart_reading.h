// Reading the chart under the pointer: the lot quality of a point of the screen chart and the
// value there of every curve the chart draws, read from the computed curves (linear between
// their computed points), as the hover tooltip shows them.
#pragma once

#include <optional>
#include <string>

#include "view/chart_frame.h"

namespace doc {
class CPlot9Doc;
}

namespace view {

// The lot quality (a fraction) at the pixel (x, y) of the chart area, the chart scrolled by
// scrollX; none outside the plot.
std::optional<double> QualityAtPixel(const ChartFrame& frame, int x, int y, int scrollX);

// The value of a curve of count points at the quality, linear between the two computed points
// around it; none outside the computed abscissas.
std::optional<double> CurveValueAt(const double* x, const double* y, int count, double quality);

// The tooltip text: "Lot quality: 2.35 %", then one line per drawn curve, "<name>: <value>"
// (percent for probabilities and qualities, the count otherwise).
std::string ChartReading(const doc::CPlot9Doc& d, double quality);

}  // namespace view
