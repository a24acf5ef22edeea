// The inverse of the chart's abscissa mapping (MapToScreen) and a linear reading of the
// computed series; the curves and their names are those the chart and its legend draw.
#include "view/chart_reading.h"

#include <algorithm>

#include "document/plot9_doc.h"
#include "engine/number_text.h"
#include "view/overlay_drawing.h"

namespace view {

namespace {

// Digits of the tooltip's values: enough to tell the pointer's moves apart.
constexpr int kQualityDecimals = 3;
constexpr int kPercentDecimals = 2;
constexpr int kCountDecimals = 2;

std::string PercentOf(double fraction, int decimals) {
    return engine::FormatFixed(100.0 * fraction, decimals) + " %";
}

}  // namespace

std::optional<double> QualityAtPixel(const ChartFrame& f, int x, int y, int scrollX) {
    const int plotWidth = f.Width - f.TopMargin - f.LeftMargin;
    const int left = f.LeftMargin - scrollX;
    const int top = f.TopMargin;
    const int bottom = f.Height - f.BottomMargin;
    if (plotWidth <= 0 || x < left || x > left + plotWidth || y < top || y > bottom) {
        return std::nullopt;
    }
    return f.XMin + (f.XMax - f.XMin) * (x - left) / plotWidth;
}

std::optional<double> CurveValueAt(const double* x, const double* y, int count, double quality) {
    if (count <= 0) {
        return std::nullopt;
    }
    for (int i = 0; i + 1 < count; ++i) {
        if (quality >= x[i] && quality <= x[i + 1]) {
            const double span = x[i + 1] - x[i];
            const double share = span > 0.0 ? (quality - x[i]) / span : 0.0;
            return y[i] + share * (y[i + 1] - y[i]);
        }
    }
    if (quality == x[count - 1]) {
        return y[count - 1];
    }
    return std::nullopt;
}

std::string ChartReading(const doc::CPlot9Doc& d, double quality) {
    std::string text = "Lot quality: " + PercentOf(quality, kQualityDecimals);
    const int count = std::clamp(d.SeriesLength, 1, doc::kCurveRows);
    const bool counts = d.OrdinateKind == doc::OrdinateKind::Count;
    for (const NamedCurve& c : DrawnCurves(d, count)) {
        const std::optional<double> value =
            CurveValueAt(c.Curve.X, c.Curve.Y, c.Curve.Count, quality);
        if (!value) {
            continue;
        }
        text += "\n" + c.Name + ": " +
                (counts ? engine::FormatFixed(*value, kCountDecimals)
                        : PercentOf(*value, kPercentDecimals));
    }
    return text;
}

}  // namespace view
