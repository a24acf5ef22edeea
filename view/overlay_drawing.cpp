// The extra curves map through the same frame as the plotted curve (MakeChartFrame with the
// arguments DrawChart had), so they line up with its ticks; the legend is a white box with a
// black outline that covers the curves beneath it.
#include "view/overlay_drawing.h"

#include <algorithm>

#include "document/plot9_doc.h"
#include "engine/curve_record_layout.h"
#include "engine/number_text.h"
#include "view/plot_drawing.h"

namespace view {

namespace {

constexpr std::uint32_t kBlack = 0x00000000;

// Screen pixels and page tenths of a millimetre: the gap between frame and box, the padding
// inside the box, the stroke length and the extra height of a line over its text.
struct LegendMetrics {
    int Gap;
    int Padding;
    int Stroke;
    int Leading;
};
constexpr LegendMetrics kScreenLegend{10, 5, 20, 4};
constexpr LegendMetrics kPageLegend{30, 20, 100, 12};

bool ShowsAllSteps(const doc::CPlot9Doc& d) {
    const doc::PlanKind base = doc::BaseKind(d.PlanKind);
    return d.AllStepsShown && d.CurveType == doc::CurveType::StepAcceptance &&
           (base == doc::PlanKind::Double || base == doc::PlanKind::Multiple);
}

// The steps whose curves were computed.
int ComputedSteps(const doc::CPlot9Doc& d) {
    return std::clamp(d.LastCurveTable().StepCount, 0, doc::kMaxSteps);
}

// The colour of each step's acceptance curve: the plotted step in the chart's colour, the
// others in the first extra colours the chart does not use.
std::vector<std::uint32_t> StepColors(const doc::CPlot9Doc& d) {
    std::vector<std::uint32_t> colors;
    std::vector<std::uint32_t> used{d.CurveColor};
    for (int k = 1; k <= ComputedSteps(d); ++k) {
        if (k == d.CurveStep) {
            colors.push_back(d.CurveColor);
            continue;
        }
        colors.push_back(doc::DistinctColor(doc::kExtraCurveColors[0], used));
        used.push_back(colors.back());
    }
    return colors;
}

// A rectangle by its edges in logical units (top above bottom on the page, below on screen).
struct Box {
    int Left;
    int Top;
    int Right;
    int Bottom;
    bool Holds(const ChartPoint& p) const {
        return p.X >= std::min(Left, Right) && p.X <= std::max(Left, Right) &&
               p.Y >= std::min(Top, Bottom) && p.Y <= std::max(Top, Bottom);
    }
};

std::vector<ChartPoint> MappedPoints(const double* x, const double* y, int count,
                                     const ChartFrame& f, bool printing, int scrollX) {
    std::vector<ChartPoint> points;
    for (int i = 0; i < count; ++i) {
        ChartPoint p = printing ? MapToPage(x[i], y[i], f) : MapToScreen(x[i], y[i], f);
        p.X -= scrollX;
        points.push_back(p);
    }
    return points;
}

// The corner of the frame, `gap` inside it, where a width x height box covers the fewest of
// the points: top right, bottom right, top left, bottom left, the first of the fewest. A box
// wider than the frame starts at its left.
Box LegendBox(const Box& frame, int width, int height, int gap, int down,
              const std::vector<ChartPoint>& points) {
    const int right = std::max(frame.Right - gap - width, frame.Left + gap);
    const int left = frame.Left + gap;
    const int top = frame.Top + down * gap;
    const int bottom = frame.Bottom - down * (gap + height);
    const Box corners[] = {{right, top, right + width, top + down * height},
                           {right, bottom, right + width, bottom + down * height},
                           {left, top, left + width, top + down * height},
                           {left, bottom, left + width, bottom + down * height}};
    const Box* best = &corners[0];
    long long fewest = -1;
    for (const Box& corner : corners) {
        const long long covered = std::count_if(
            points.begin(), points.end(), [&](const ChartPoint& p) { return corner.Holds(p); });
        if (fewest < 0 || covered < fewest) {
            fewest = covered;
            best = &corner;
        }
    }
    return *best;
}

}  // namespace

std::vector<ExtraCurve> ExtraCurves(const doc::CPlot9Doc& d, int count) {
    std::vector<ExtraCurve> curves;
    if (ShowsAllSteps(d)) {
        const std::vector<std::uint32_t> colors = StepColors(d);
        for (int k = 1; k <= ComputedSteps(d); ++k) {
            if (k == d.CurveStep) {
                continue;  // the plotted curve
            }
            const int slot = engine::StepOutcomeValue(k, engine::StepOutcome::Acceptance);
            curves.push_back({d.XValues().data(), d.Curves[static_cast<std::size_t>(slot)].data(),
                              count, colors[static_cast<std::size_t>(k - 1)]});
        }
        return curves;
    }
    for (const doc::PlanOverlay& overlay : d.Overlays) {
        const int slot = doc::OverlaySlot(d, overlay);
        if (slot == doc::kNoCurveSlot) {
            continue;
        }
        // The grid rows only, as for the plotted curve.
        const int rows = std::min(count, static_cast<int>(overlay.Slots[0].size()));
        curves.push_back({overlay.Slots[0].data(),
                          overlay.Slots[static_cast<std::size_t>(slot)].data(), rows,
                          overlay.Color});
    }
    return curves;
}

std::vector<LegendEntry> ChartLegend(const doc::CPlot9Doc& d) {
    std::vector<LegendEntry> entries;
    if (ShowsAllSteps(d)) {
        const std::vector<std::uint32_t> colors = StepColors(d);
        for (int k = 1; k <= ComputedSteps(d); ++k) {
            entries.push_back(
                {colors[static_cast<std::size_t>(k - 1)], "Step " + engine::FormatInteger(k)});
        }
        return entries;
    }
    if (d.Overlays.empty()) {
        return entries;
    }
    entries.push_back({d.CurveColor, doc::PlanLegend(d)});
    for (const doc::PlanOverlay& overlay : d.Overlays) {
        const bool offered = doc::OverlaySlot(d, overlay) != doc::kNoCurveSlot;
        entries.push_back(
            {overlay.Color,
             doc::PlanLegend(overlay.Kind, overlay.Record) + (offered ? "" : kCurveNotOffered),
             offered});
    }
    return entries;
}

std::string PlottedCurveTitle(const doc::CPlot9Doc& d) {
    if (ShowsAllSteps(d)) {
        return "Acceptation curves, steps 1 to " + engine::FormatInteger(ComputedSteps(d));
    }
    return CurveTitle(d.CurveType, d.CurveStep);
}

double OrdinateMaximumWithExtraCurves(const doc::CPlot9Doc& d, int count, const ChartStyle& style) {
    const std::vector<ExtraCurve> curves = ExtraCurves(d, count);
    if (style.FixedMax != 0.0 || style.UserMax != 0.0 || curves.empty()) {
        return style.UserMax;
    }
    const double* plotted = d.YValues().data();
    double maximum = *std::max_element(plotted, plotted + count);
    for (const ExtraCurve& c : curves) {
        if (c.Count > 0) {
            maximum = std::max(maximum, *std::max_element(c.Y, c.Y + c.Count));
        }
    }
    return maximum;
}

void DrawExtraCurves(const doc::CPlot9Doc& d, DrawSurface& dc, ClientArea client, int count,
                     const ChartStyle& style) {
    const std::vector<ExtraCurve> curves = ExtraCurves(d, count);
    const std::vector<LegendEntry> legend = ChartLegend(d);
    if (legend.empty()) {
        return;
    }
    const bool printing = style.Printing;
    const int scrollX = printing ? 0 : style.ScrollX;
    const ChartFrame f = MakeChartFrame(client, dc, d.YValues().data(), d.XValues().data(), count,
                                        style.FixedMax, style.UserMax);
    const Pen previous = dc.SelectPen(Pen{kBlack, 1});
    for (const ExtraCurve& c : curves) {
        dc.SelectPen(Pen{c.Color, 1});
        const std::vector<ChartPoint> line = MappedPoints(c.X, c.Y, c.Count, f, printing, scrollX);
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (i == 0) {
                dc.MoveTo(line[i].X, line[i].Y);
            } else {
                dc.LineTo(line[i].X, line[i].Y);
            }
        }
    }

    // The legend box: its width from the longest text, in the corner of the frame where it
    // hides the fewest curve points (the top right first, where OC curves seldom are).
    const LegendMetrics m = printing ? kPageLegend : kScreenLegend;
    int textWidth = 0;
    int textHeight = 0;
    for (const LegendEntry& e : legend) {
        const TextExtent extent = dc.GetTextExtent(e.Text);
        textWidth = std::max(textWidth, extent.Cx);
        textHeight = std::max(textHeight, extent.Cy);
    }
    const int line = textHeight + m.Leading;
    const int width = 3 * m.Padding + m.Stroke + textWidth;
    const int height = 2 * m.Padding + static_cast<int>(legend.size()) * line;
    // Screen y grows downwards, page y upwards: `down` turns a distance into a step down.
    const int down = printing ? -1 : 1;
    const Box frame = printing
                          ? Box{kPageFrameLeft, kPageFrameTop, kPageFrameRight, kPageFrameBottom}
                          : Box{f.LeftMargin - scrollX, f.TopMargin,
                                f.Width - f.TopMargin - scrollX, f.Height - f.BottomMargin};
    std::vector<ChartPoint> points =
        MappedPoints(d.XValues().data(), d.YValues().data(), count, f, printing, scrollX);
    for (const ExtraCurve& c : curves) {
        const std::vector<ChartPoint> more = MappedPoints(c.X, c.Y, c.Count, f, printing, scrollX);
        points.insert(points.end(), more.begin(), more.end());
    }
    const Box box = LegendBox(frame, width, height, m.Gap, down, points);
    const int left = box.Left;
    const int top = box.Top;
    dc.SelectPen(Pen{kBlack, 1});
    dc.Rectangle(left, top, left + width, top + down * height);
    for (std::size_t i = 0; i < legend.size(); ++i) {
        const int y = top + down * (m.Padding + static_cast<int>(i) * line + m.Leading / 2);
        if (legend[i].Stroke) {
            dc.SelectPen(Pen{legend[i].Color, 2});
            const int middle = y + down * (textHeight / 2);
            dc.MoveTo(left + m.Padding, middle);
            dc.LineTo(left + m.Padding + m.Stroke, middle);
        }
        dc.TextOut(left + 2 * m.Padding + m.Stroke, y, legend[i].Text);
    }
    dc.SelectPen(previous);
}

}  // namespace view
