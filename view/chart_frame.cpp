// The chart's frame, tick marks, labels and curve. Tick steps come from fixed tables: the first
// abscissa step (0.1 to 10 %) whose labels fit the axis, the most ordinate intervals whose
// labels fit; the same mapping places ticks and curve points.
#include "view/chart_frame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/number_text.h"
#include "view/chart_marks.h"

namespace view {

namespace {

constexpr std::uint32_t kWhite = 0x00FFFFFF;
constexpr std::uint32_t kBlack = 0x00000000;
constexpr int kPageAxisLength = 1600;
constexpr int kPageAxisHeight = 1350;
constexpr std::array kAbscissaSteps = {0.1, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0};
constexpr std::array kOrdinateIntervals = {1, 2, 4, 5, 8, 10, 20};

// A chart with a flat or empty range keeps a unit range (1 for the ordinate, 1 % for the
// abscissa) so that the mapping has something to divide by.
constexpr double kUnitOrdinateRange = 1.0;
constexpr double kUnitAbscissaRange = 0.01;

// The number of abscissa ticks of a step strictly below the axis end, counting no further than
// limit: past it the step cannot fit, and a step too small to move v would never end.
int CountTicksBelow(double first, double last, double step, int limit) {
    int count = 0;
    for (double v = first; v < last && count <= limit; v += step) {
        ++count;
    }
    return count;
}

std::string OrdinateLabel(double value, bool percentLabels, int decimals) {
    return engine::FormatFixed(percentLabels ? value * 100.0 : value, decimals, 7);
}

}  // namespace

int OrdinateLabelDecimals(double top, int intervals, bool percentLabels) {
    const int n = std::max(intervals, 1);
    for (int decimals = 1; decimals < kMostOrdinateDecimals; ++decimals) {
        std::string previous = OrdinateLabel(0.0, percentLabels, decimals);
        bool distinct = true;
        for (int k = 1; k <= n && distinct; ++k) {
            // The top label is printed from the maximum itself, the others from k top / n.
            const std::string label =
                OrdinateLabel(k == n ? top : k * top / n, percentLabels, decimals);
            distinct = label != previous;
            previous = label;
        }
        if (distinct) {
            return decimals;
        }
    }
    return kMostOrdinateDecimals;
}

int TruncToInt(double value) {
    constexpr double kLimit = 100000000.0;
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<int>(std::clamp(value, -kLimit, kLimit));
}

ChartPoint MapToScreen(double x, double y, const ChartFrame& f) {
    return {TruncToInt(f.LeftMargin +
                       (f.Width - f.TopMargin - f.LeftMargin) * (x - f.XMin) / (f.XMax - f.XMin)),
            TruncToInt((f.Height - f.BottomMargin) - (f.Height - f.BottomMargin - f.TopMargin) *
                                                         (y - f.YMin) / (f.YMax - f.YMin))};
}

ChartPoint MapToPage(double x, double y, const ChartFrame& f) {
    return {TruncToInt(400.0 + 1600.0 * (x - f.XMin) / (f.XMax - f.XMin)),
            -350 - TruncToInt(1350.0 - 1350.0 * (y - f.YMin) / (f.YMax - f.YMin))};
}

ChartFrame MakeChartFrame(ClientArea client, DrawSurface& dc, const double* ySeries,
                          const double* xSeries, int count, double fixedMax, double userMax) {
    ChartFrame f;
    const TextExtent reference = dc.GetTextExtent("0000000.0");
    f.TopMargin = reference.Cy + 10;
    f.LeftMargin = reference.Cx + 10;
    f.BottomMargin = reference.Cy + 10;
    f.Width = std::min(client.Width, 600);
    f.Height = std::min(client.Height, 600);
    f.XMin = xSeries[0];
    f.XMax = xSeries[count - 1];
    f.YMin = 0.0;
    if (fixedMax != 0.0) {
        f.YMax = fixedMax;
    } else {
        f.YMax = ySeries[0];
        for (int i = 1; i < count; ++i) {
            if (ySeries[i] > f.YMax) {
                f.YMax = ySeries[i];
            }
        }
    }
    if (userMax != 0.0) {
        f.YMax = userMax;
    }
    // Mend: a curve that is 0 everywhere (or a negative maximum) gives no ordinate range.
    if (!(f.YMax > f.YMin)) {
        f.YMax = f.YMin + kUnitOrdinateRange;
    }
    // Mend: a range stored with its minimum above its maximum runs the axis the right way;
    // an empty one gets a unit width.
    if (!std::isfinite(f.XMin)) {
        f.XMin = 0.0;
    }
    if (f.XMax < f.XMin) {
        std::swap(f.XMin, f.XMax);
    }
    if (!(f.XMax > f.XMin)) {
        f.XMax = f.XMin + kUnitAbscissaRange;
    }
    return f;
}

void DrawChart(ClientArea client, DrawSurface& dc, const double* ySeries, const double* xSeries,
               int count, const ChartStyle& style) {
    const bool printing = style.Printing;
    const bool percentLabels = style.PercentLabels;
    const int scrollX = printing ? 0 : style.ScrollX;
    const ChartFrame f =
        MakeChartFrame(client, dc, ySeries, xSeries, count, style.FixedMax, style.UserMax);
    const int plotWidth = f.Width - f.LeftMargin - f.TopMargin;
    const int plotHeight = f.Height - f.BottomMargin - f.TopMargin;
    const int bottom = f.Height - f.BottomMargin;
    int labelHeight = dc.GetTextExtent("0000000.0").Cy;

    // Frame.
    const Pen previousPen = dc.SelectPen(Pen{kBlack, 1});
    if (printing) {
        dc.Rectangle(kPageFrameLeft, kPageFrameTop, kPageFrameRight, kPageFrameBottom);
    } else {
        dc.FillSolidRect(0, 0, client.Width, client.Height, kWhite);
        dc.Rectangle(f.LeftMargin - scrollX, f.TopMargin, f.Width - f.TopMargin - scrollX, bottom);
    }
    const PlotInterior interior = InteriorOf(f, printing, scrollX);

    // Abscissa tick spacing: the first step whose labels, 5 units apart, fit the axis.
    const double first = 100.0 * f.XMin;
    const double last = 100.0 * f.XMax;
    const int available = printing ? kPageAxisLength : plotWidth;
    double chosenStep = 0.0;
    int chosenCount = 0;
    for (const double step : kAbscissaSteps) {
        const int cx = dc.GetTextExtent(step < 1.0 ? "00.0" : "00").Cx;
        const int limit = available / std::max(cx + 5, 1) + 1;
        const int ticks = CountTicksBelow(first, last, step, limit);
        if (static_cast<long long>(ticks) * (cx + 5) < available) {
            chosenStep = step;
            chosenCount = ticks;
            break;
        }
    }
    // The tick values, from the first abscissa up to and including the last.
    std::vector<double> abscissaTicks;
    if (chosenStep > 0.0) {
        int drawn = 0;
        for (double v = first; v <= last && drawn <= chosenCount; v += chosenStep, ++drawn) {
            abscissaTicks.push_back(v);
        }
    }
    auto tickX = [&](double v) {
        return printing ? 400.0 + 1600.0 * (v - first) / (last - first)
                        : f.LeftMargin + plotWidth * (v - first) / (last - first) - scrollX;
    };

    // Ordinate intervals: the most of 1, 2, 4, 5, 8, 10, 20 whose labels fit the height.
    const int availableHeight = printing ? kPageAxisHeight : plotHeight;
    const int gap = printing ? 10 : 8;
    int intervals = 0;
    for (const int n : kOrdinateIntervals) {
        if (n * (labelHeight + gap) > availableHeight) {
            break;
        }
        intervals = n;
    }
    auto tickY = [&](int k) {
        return printing ? -(1700 - 1350 * k / intervals) : bottom - availableHeight * k / intervals;
    };

    // Grid lines inside the frame, under the ticks, marks and curve.
    if (style.GridLines) {
        dc.SelectPen(Pen{kGridLineColor, 1});
        for (const double v : abscissaTicks) {
            const int x = TruncToInt(tickX(v));
            if (x >= interior.Left && x <= interior.Right) {
                dc.MoveTo(x, interior.Top);
                dc.LineTo(x, interior.Bottom);
            }
        }
        for (int k = 1; k < intervals; ++k) {
            dc.MoveTo(interior.Left, tickY(k));
            dc.LineTo(interior.Right, tickY(k));
        }
        dc.SelectPen(Pen{kBlack, 1});
    }

    // Abscissa ticks and labels.
    for (const double v : abscissaTicks) {
        const std::string label = engine::FormatFixed(v, chosenStep >= 1.0 ? 0 : 1, 2);
        const TextExtent extent = dc.GetTextExtent(label);
        labelHeight = extent.Cy;
        const double x = tickX(v);
        if (printing) {
            dc.TextOut(TruncToInt(x - extent.Cx / 2), -1730, label);
            dc.MoveTo(TruncToInt(x), -1700);
            dc.LineTo(TruncToInt(x), -1690);
        } else {
            dc.TextOut(TruncToInt(x - extent.Cx / 2), bottom + 5, label);
            dc.MoveTo(TruncToInt(x), bottom - 3);
            dc.LineTo(TruncToInt(x), bottom);
        }
    }

    // Ordinate ticks and labels, all with the decimals that tell them apart.
    const int decimals = OrdinateLabelDecimals(f.YMax, intervals, percentLabels);
    for (int k = 1; k < intervals; ++k) {
        const std::string label = OrdinateLabel(k * f.YMax / intervals, percentLabels, decimals);
        const int cx = dc.GetTextExtent(label).Cx;
        const int y = tickY(k);
        if (printing) {
            dc.TextOut(350 - cx, y + labelHeight / 2, label);
            dc.MoveTo(400, y);
            dc.LineTo(410, y);
        } else {
            dc.TextOut(f.LeftMargin - cx - scrollX - 7, y - labelHeight / 2, label);
            dc.MoveTo(f.LeftMargin - scrollX + 3, y);
            dc.LineTo(f.LeftMargin - scrollX, y);
        }
    }

    // Ordinate end labels, without ticks.
    const std::string zeroLabel = OrdinateLabel(0.0, percentLabels, decimals);
    const std::string topLabel = OrdinateLabel(f.YMax, percentLabels, decimals);
    const int zeroCx = dc.GetTextExtent(zeroLabel).Cx;
    const int topCx = dc.GetTextExtent(topLabel).Cx;
    if (printing) {
        dc.TextOut(350 - zeroCx, labelHeight / 2 - 1700, zeroLabel);
        dc.TextOut(350 - topCx, labelHeight / 2 - 350, topLabel);
    } else {
        dc.TextOut(f.LeftMargin - zeroCx - scrollX - 7, f.Height - labelHeight / 2 - f.BottomMargin,
                   zeroLabel);
        dc.TextOut(f.LeftMargin - topCx - scrollX - 7, f.TopMargin - labelHeight / 2, topLabel);
    }

    std::vector<ChartPoint> curve;
    curve.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        ChartPoint p = printing ? MapToPage(xSeries[i], ySeries[i], f)
                                : MapToScreen(xSeries[i], ySeries[i], f);
        if (!printing) {
            p.X -= scrollX;
        }
        curve.push_back(p);
    }
    if (style.Marks != nullptr) {
        std::vector<std::vector<ChartPoint>> curves{curve};
        for (const SeriesRef& other : style.OtherCurves) {
            std::vector<ChartPoint>& line = curves.emplace_back();
            for (int i = 0; i < other.Count; ++i) {
                ChartPoint p = printing ? MapToPage(other.X[i], other.Y[i], f)
                                        : MapToScreen(other.X[i], other.Y[i], f);
                p.X -= scrollX;
                line.push_back(p);
            }
        }
        DrawChartMarks(dc, f, interior, *style.Marks, printing, scrollX, curves);
    }

    // Curve, last: a flat curve lying on the frame or a grid line stays visible. Straight lines
    // through the mapped points; nothing is clipped to the frame.
    dc.SelectPen(previousPen);
    dc.SelectPen(Pen{style.Color, 1});
    for (std::size_t i = 0; i < curve.size(); ++i) {
        if (i == 0) {
            dc.MoveTo(curve[i].X, curve[i].Y);
        } else {
            dc.LineTo(curve[i].X, curve[i].Y);
        }
    }
    dc.SelectPen(previousPen);
}

PlotInterior InteriorOf(const ChartFrame& f, bool printing, int scrollX) {
    if (printing) {
        return {kPageFrameLeft + 1, kPageFrameTop - 1, kPageFrameRight - 1, kPageFrameBottom + 1};
    }
    // The frame's outline covers left .. right - 1 and top .. bottom - 1.
    const int right = f.Width - f.TopMargin - scrollX;
    const int bottom = f.Height - f.BottomMargin;
    return {f.LeftMargin - scrollX + 1, f.TopMargin + 1, right - 2, bottom - 2};
}

}  // namespace view
