// The extra curves map through the same frame as the plotted curve (MakeChartFrame with the
// arguments DrawChart had), so they line up with its ticks; the legend is a white box with a
// black outline that covers the curves beneath it.
#include "view/overlay_drawing.h"

#include <algorithm>

#include "document/plot9_doc.h"
#include "document/scheme_curve.h"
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

// A line of the legend box: part of an entry's text, the first part beside its stroke.
struct LegendLine {
    std::size_t Entry = 0;
    std::string Text;
    bool First = true;
};

// The pieces of a word, each no wider than room: the word itself when it is narrow enough,
// otherwise cut after its commas (the numbers of a plan's steps) and, where a part between
// commas is still too wide, between its characters (never inside one in UTF-8); a piece holds at
// least one character.
std::vector<std::string> WordPieces(DrawSurface& dc, const std::string& word, int room) {
    if (dc.GetTextExtent(word).Cx <= room) {
        return {word};
    }
    // The characters of a text, a character being its lead byte and its continuation bytes.
    const auto characters = [](const std::string& text) {
        std::vector<std::string> out;
        for (std::size_t at = 0; at < text.size();) {
            std::size_t end = at + 1;
            while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
                ++end;
            }
            out.push_back(text.substr(at, end - at));
            at = end;
        }
        return out;
    };
    std::vector<std::string> parts;  // the word cut after every comma
    for (std::size_t at = 0; at < word.size();) {
        const std::size_t comma = word.find(',', at);
        const std::size_t end = comma == std::string::npos ? word.size() : comma + 1;
        parts.push_back(word.substr(at, end - at));
        at = end;
    }
    // Parts joined into pieces as long as room allows; a part too wide on its own goes in
    // character by character.
    std::vector<std::string> pieces;
    std::string current;
    const auto add = [&](const std::string& text) {
        if (!current.empty() && dc.GetTextExtent(current + text).Cx > room) {
            pieces.push_back(current);
            current.clear();
        }
        current += text;
    };
    for (const std::string& part : parts) {
        if (dc.GetTextExtent(part).Cx <= room) {
            add(part);
        } else {
            for (const std::string& c : characters(part)) {
                add(c);
            }
        }
    }
    if (!current.empty()) {
        pieces.push_back(current);
    }
    return pieces;
}

// The entries' texts broken at blanks into lines no wider than room, and a word wider than room
// into pieces that are not (WordPieces), so that the legend stays inside the chart's frame.
std::vector<LegendLine> WrapLegend(DrawSurface& dc, const std::vector<LegendEntry>& legend,
                                   int room) {
    std::vector<LegendLine> lines;
    for (std::size_t e = 0; e < legend.size(); ++e) {
        const std::string& text = legend[e].Text;
        std::string current;
        bool first = true;
        std::size_t start = 0;
        bool firstWord = true;
        while (start <= text.size()) {
            std::size_t blank = text.find(' ', start);
            if (blank == std::string::npos) {
                blank = text.size();
            }
            const std::vector<std::string> pieces =
                WordPieces(dc, text.substr(start, blank - start), room);
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                // The pieces of one word join without a blank.
                const bool blankBefore = i == 0 && !firstWord;
                const std::string longer =
                    current.empty() ? pieces[i] : current + (blankBefore ? " " : "") + pieces[i];
                if (!current.empty() && dc.GetTextExtent(longer).Cx > room) {
                    lines.push_back({e, current, first});
                    first = false;
                    current = pieces[i];
                } else {
                    current = longer;
                }
            }
            firstWord = false;
            start = blank + 1;
        }
        lines.push_back({e, current, first});
    }
    return lines;
}

// The cell of a box in the down coordinates of the chart's texts.
TextBox DownBox(const Box& b, int down) {
    const int top = down > 0 ? b.Top : -b.Top;
    const int bottom = down > 0 ? b.Bottom : -b.Bottom;
    return {std::min(b.Left, b.Right), std::min(top, bottom), std::max(b.Left, b.Right),
            std::max(top, bottom)};
}

// A text of the chart hidden weighs more than any number of curve points.
constexpr long long kHiddenTextWeight = 1000000;

// The places tried between the corners: this many steps across and down the frame.
constexpr int kLegendPlaceSteps = 8;

// Where in the frame, `gap` inside it, a width x height box hides the fewest texts, then the
// fewest points: the corners first (top right, bottom right, top left, bottom left), then
// places on a grid across the frame; the first of the fewest. A box wider than the frame
// starts at its left.
Box LegendBox(const Box& frame, int width, int height, int gap, int down,
              const std::vector<ChartPoint>& points, const std::vector<TextBox>& texts,
              long long& hidden) {
    const int left = frame.Left + gap;
    const int right = std::max(frame.Right - gap - width, left);
    const int top = frame.Top + down * gap;
    const int bottom = frame.Bottom - down * (gap + height);
    const auto at = [&](int x, int y) { return Box{x, y, x + width, y + down * height}; };
    std::vector<Box> places = {at(right, top), at(right, bottom), at(left, top), at(left, bottom)};
    for (int i = 1; i < kLegendPlaceSteps; ++i) {
        for (int j = 0; j <= kLegendPlaceSteps; ++j) {
            places.push_back(at(left + (right - left) * j / kLegendPlaceSteps,
                                top + (bottom - top) * i / kLegendPlaceSteps));
        }
    }
    const Box* best = &places.front();
    long long fewest = -1;
    for (const Box& place : places) {
        long long covered = std::count_if(points.begin(), points.end(),
                                          [&](const ChartPoint& p) { return place.Holds(p); });
        const TextBox cell = DownBox(place, down);
        for (const TextBox& text : texts) {
            covered += text.Overlaps(cell) ? kHiddenTextWeight : 0;
        }
        if (fewest < 0 || covered < fewest) {
            fewest = covered;
            best = &place;
        }
    }
    hidden = fewest;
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
    // The plans' OC curves go with the scheme's acceptance only, not its other curves.
    const doc::SchemeCurve scheme = doc::ShownSchemeCurve(d);
    if (scheme != doc::SchemeCurve::None && scheme != doc::SchemeCurve::Acceptance) {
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
    const doc::SchemeCurve scheme = doc::ShownSchemeCurve(d);
    if (d.Overlays.empty() ||
        (scheme != doc::SchemeCurve::None && scheme != doc::SchemeCurve::Acceptance)) {
        return entries;
    }
    entries.push_back(
        {d.CurveColor, scheme != doc::SchemeCurve::None
                           ? doc::SchemeCurveText(scheme, d.Scheme->Settings.HorizonLots)
                           : doc::PlanLegend(d)});
    for (const doc::PlanOverlay& overlay : d.Overlays) {
        const bool offered = doc::OverlaySlot(d, overlay) != doc::kNoCurveSlot;
        entries.push_back({overlay.Color,
                           doc::OverlayLegend(overlay) + (offered ? "" : kCurveNotOffered),
                           offered});
    }
    return entries;
}

std::vector<NamedCurve> DrawnCurves(const doc::CPlot9Doc& d, int count) {
    std::vector<NamedCurve> drawn;
    if (ShowsAllSteps(d)) {
        const std::vector<std::uint32_t> colors = StepColors(d);
        for (int k = 1; k <= ComputedSteps(d); ++k) {
            const int slot = engine::StepOutcomeValue(k, engine::StepOutcome::Acceptance);
            drawn.push_back({"Step " + engine::FormatInteger(k),
                             {d.XValues().data(), d.Curves[static_cast<std::size_t>(slot)].data(),
                              count, colors[static_cast<std::size_t>(k - 1)]}});
        }
        return drawn;
    }
    drawn.push_back(
        {doc::PlanLegend(d), {d.XValues().data(), d.YValues().data(), count, d.CurveColor}});
    const std::vector<ExtraCurve> extra = ExtraCurves(d, count);
    std::size_t next = 0;
    for (const doc::PlanOverlay& overlay : d.Overlays) {
        if (doc::OverlaySlot(d, overlay) != doc::kNoCurveSlot && next < extra.size()) {
            drawn.push_back({doc::OverlayLegend(overlay), extra[next++]});
        }
    }
    return drawn;
}

std::string PlottedCurveTitle(const doc::CPlot9Doc& d) {
    if (const doc::SchemeCurve scheme = doc::ShownSchemeCurve(d);
        scheme != doc::SchemeCurve::None) {
        return doc::SchemeCurveText(scheme, d.Scheme->Settings.HorizonLots);
    }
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
                     const ChartStyle& style, const std::vector<TextBox>& chartTexts,
                     const LegendSpare* spare) {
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

    // Screen y grows downwards, page y upwards: `down` turns a distance into a step down.
    const int down = printing ? -1 : 1;
    const Box frame = printing
                          ? Box{kPageFrameLeft, kPageFrameTop, kPageFrameRight, kPageFrameBottom}
                          : Box{f.LeftMargin - scrollX, f.TopMargin,
                                f.Width - f.TopMargin - scrollX, f.Height - f.BottomMargin};
    // The legend box: its lines wrapped to stay inside the frame, its width from the longest,
    // in the corner where it hides no text and the fewest curve points.
    const LegendMetrics m = printing ? kPageLegend : kScreenLegend;
    const int fixedWidth = 3 * m.Padding + m.Stroke;
    const int room = frame.Right - frame.Left - 2 * m.Gap - fixedWidth;
    const std::vector<LegendLine> lines = WrapLegend(dc, legend, room);
    int textWidth = 0;
    int textHeight = 0;
    for (const LegendLine& l : lines) {
        const TextExtent extent = dc.GetTextExtent(l.Text);
        textWidth = std::max(textWidth, extent.Cx);
        textHeight = std::max(textHeight, extent.Cy);
    }
    const int line = textHeight + m.Leading;
    const int width = fixedWidth + textWidth;
    const int height = 2 * m.Padding + static_cast<int>(lines.size()) * line;
    std::vector<ChartPoint> points =
        MappedPoints(d.XValues().data(), d.YValues().data(), count, f, printing, scrollX);
    for (const ExtraCurve& c : curves) {
        const std::vector<ChartPoint> more = MappedPoints(c.X, c.Y, c.Count, f, printing, scrollX);
        points.insert(points.end(), more.begin(), more.end());
    }
    long long hidden = 0;
    Box box = LegendBox(frame, width, height, m.Gap, down, points, chartTexts, hidden);
    if (hidden > 0 && spare != nullptr) {
        // Outside the plot, where it hides nothing.
        const auto outside = [&](int left, int downTop) {
            const int top = down * downTop;
            box = Box{left, top, left + width, top + down * height};
        };
        if (spare->Top + height <= spare->Foot) {
            outside(spare->Left, spare->Top);
        } else if (spare->BesideTop + height <= spare->Foot) {
            outside(spare->BesideLeft, spare->BesideTop);
        }
    }
    const int left = box.Left;
    const int top = box.Top;
    dc.SelectPen(Pen{kBlack, 1});
    dc.Rectangle(left, top, left + width, top + down * height);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const LegendEntry& entry = legend[lines[i].Entry];
        const int y = top + down * (m.Padding + static_cast<int>(i) * line + m.Leading / 2);
        if (lines[i].First && entry.Stroke) {
            dc.SelectPen(Pen{entry.Color, 2});
            const int middle = y + down * (textHeight / 2);
            dc.MoveTo(left + m.Padding, middle);
            dc.LineTo(left + m.Padding + m.Stroke, middle);
        }
        dc.TextOut(left + 2 * m.Padding + m.Stroke, y, lines[i].Text);
    }
    dc.SelectPen(previous);
}

}  // namespace view
