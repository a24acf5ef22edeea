// The panel's texts (four significant figures for lot qualities and risks, four decimals for
// acceptance probabilities, one for counts) and its place beside the caption.
#include "view/characteristics_panel.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "document/plot9_doc.h"
#include "engine/number_text.h"

namespace view {

namespace {

constexpr int kFigures = 4;
// The column of a page caption where its right half starts (the step table of a multiple plan).
constexpr int kPageRightColumn = 6;
// On a page the panel's lines follow 1 mm closer than the caption's, so that nine of them fit
// below the step table of a multiple plan.
constexpr int kPageLineTightening = 10;

int PanelLineStep(const CaptionLayout& layout) {
    return layout.Printing ? layout.E + kPageLineTightening : layout.E;
}

std::string Percent(double fraction) {
    return engine::FormatGeneral(100.0 * fraction, kFigures) + " %";
}

// A lot quality of nonconformities: the number per 100 units, the unit said once on its line.
std::string Per100(double perUnit) {
    return engine::FormatGeneral(100.0 * perUnit, kFigures);
}
constexpr const char* kPer100Units = " per 100 units";

// Lot qualities in percent, or per 100 units for nonconformities.
struct QualityUnit {
    bool Nonconformities = false;
    std::string Of(double value) const {
        return Nonconformities ? Per100(value) + kPer100Units : Percent(value);
    }
    // Several qualities on one line: the unit after the last one only.
    std::string Bare(double value) const {
        return Nonconformities ? Per100(value) : Percent(value);
    }
    std::string LineEnd() const { return Nonconformities ? kPer100Units : ""; }
};

std::string LevelText(const engine::AcceptanceLevelQuality& q, const QualityUnit& u) {
    return q.Found() ? u.Bare(q.Quality) : std::string("none");
}

void ObjectiveLines(std::vector<std::string>& lines, const char* name, const char* riskName,
                    const engine::ObjectiveValues& v, double risk, const std::string& unit,
                    const QualityUnit& u) {
    // Pa in percent, as the chart's axis reads it.
    lines.push_back(std::string(name) + " " + u.Of(v.Quality) + " : Pa " + Percent(v.Acceptance) +
                    ", " + riskName + " " + Percent(risk));
    if (v.MeanControlledNumber) {
        lines.push_back(
            "  Mean controlled number : " + engine::FormatFixed(*v.MeanControlledNumber, 1) + unit);
    }
    if (v.MeanQualityControl) {
        lines.push_back(
            "  Mean quality control : " + engine::FormatFixed(*v.MeanQualityControl, 1) + unit);
    }
}

std::string PercentOfPercent(double percent) {
    return engine::FormatGeneral(percent, kFigures) + " %";
}

// The risks the document's objectives allow (their quality levels head the AQL and LQL lines).
std::string ObjectivesLine(const doc::QualityCriteria& o) {
    return "Objectives : alpha " + PercentOfPercent(o.Alpha) + ", beta " + PercentOfPercent(o.Beta);
}

// "objectives met", or which risk is above its objective, in words.
std::string VerdictLine(const doc::QualityCriteria& o, const engine::PlanCharacteristics& c) {
    const bool alphaMissed = c.Alpha && *c.Alpha > o.Alpha / 100.0;
    const bool betaMissed = c.Beta && *c.Beta > o.Beta / 100.0;
    if (alphaMissed && betaMissed) {
        return "objectives missed: alpha and beta";
    }
    if (alphaMissed) {
        return "objective missed: alpha";
    }
    if (betaMissed) {
        return "objective missed: beta";
    }
    return kObjectivesMet;
}

// The lowest bottom (down coordinates) of the boxes that share columns with [left, right).
std::optional<int> LowestBottom(const std::vector<TextBox>& boxes, int left, int right) {
    std::optional<int> lowest;
    for (const TextBox& box : boxes) {
        if (box.Left < right && left < box.Right) {
            lowest = std::max(lowest.value_or(box.Bottom), box.Bottom);
        }
    }
    return lowest;
}

}  // namespace

std::vector<std::string> CharacteristicsPanelLines(const doc::CPlot9Doc& d,
                                                   const CharacteristicsState& state) {
    std::vector<std::string> lines{kCharacteristicsHeading};
    if (state.State == CharacteristicsState::Status::Computing) {
        lines.emplace_back("computing...");
        return lines;
    }
    const engine::PlanCharacteristics& c = state.Points;
    const bool groups = doc::IsGroupKind(d.PlanKind);
    const QualityUnit u{!groups && d.CountKind == engine::CountKind::Nonconformities};
    const std::string unit = groups ? " groups" : (u.Nonconformities ? " units" : " items");
    const bool judged = d.Objectives && (c.Alpha || c.Beta);
    if (judged) {
        lines.push_back(ObjectivesLine(*d.Objectives));
    }
    lines.push_back("p95 " + LevelText(c.P95, u) + ", p50 " + LevelText(c.P50, u) + ", p10 " +
                    LevelText(c.P10, u) + u.LineEnd());
    if (c.AtAql && c.Alpha) {
        ObjectiveLines(lines, "AQL", "alpha", *c.AtAql, *c.Alpha, unit, u);
    }
    if (c.AtLql && c.Beta) {
        ObjectiveLines(lines, "LQL", "beta", *c.AtLql, *c.Beta, unit, u);
    }
    if (judged) {
        lines.push_back(VerdictLine(*d.Objectives, c));
    }
    if (c.Aoql) {
        // A groups/pools plan's mean quality after control is a share of positive groups.
        lines.push_back("AOQL " + u.Bare(c.Aoql->Value) + (groups ? " of groups" : "") + " at " +
                        u.Of(c.Aoql->Quality));
    }
    if (state.Scheme) {
        // The scheme's OC: the long-run fraction of lots accepted under the switching rules.
        const standards::SchemeCharacteristics& s = *state.Scheme;
        lines.push_back("Scheme p95 " + LevelText(s.P95, u) + ", p50 " + LevelText(s.P50, u) +
                        ", p10 " + LevelText(s.P10, u));
        if (s.AcceptanceAtAql && d.Objectives) {
            lines.push_back("  AQL " + Percent(d.Objectives->Aql / 100.0) + " : Pa " +
                            Percent(*s.AcceptanceAtAql));
        }
        if (s.AcceptanceAtLql && d.Objectives) {
            lines.push_back("  LQL " + Percent(d.Objectives->Lql / 100.0) + " : Pa " +
                            Percent(*s.AcceptanceAtLql));
        }
        lines.push_back("  AOQL " + Percent(s.Aoql.Value) + " at " + Percent(s.Aoql.Quality));
    }
    return lines;
}

std::vector<PanelPlace> PlaceCharacteristicsPanel(DrawSurface& dc,
                                                  const std::vector<std::string>& lines,
                                                  const CaptionLayout& layout,
                                                  const std::vector<TextBox>& captionBoxes) {
    const MappingMode mode = dc.GetMappingMode();
    int width = 0;
    int height = 0;
    for (const std::string& line : lines) {
        const TextExtent extent = dc.GetTextExtent(line);
        width = std::max(width, extent.Cx);
        height = std::max(height, extent.Cy);
    }
    const int step = std::abs(layout.E);
    const int panelStep = std::abs(PanelLineStep(layout));
    const int firstTop = DownY(mode, layout.Y0);
    const int count = static_cast<int>(lines.size());
    // The top of the first caption line at or below `below` (down coordinates), after `blank`
    // empty lines.
    auto lineTop = [&](std::optional<int> below, int blank) {
        if (!below) {
            return firstTop;
        }
        const int line = (*below - firstTop + step - 1) / step + blank;
        return firstTop + std::max(line, 0) * step;
    };
    std::vector<PanelPlace> places;
    auto addLines = [&](int x, int top, int n) {
        for (int i = 0; i < n; ++i) {
            places.push_back({x, DownY(mode, top + i * panelStep)});
        }
    };

    if (!layout.Printing) {
        const std::optional<int> lowest = LowestBottom(
            captionBoxes, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        const int below = lineTop(lowest, 1);
        const auto fitsFrom = [&](int top) {
            return top + (count - 1) * panelStep + height <= layout.ClientBottom;
        };
        if (fitsFrom(below) || !lowest || !fitsFrom(firstTop)) {
            addLines(layout.X0, below, count);
            return places;
        }
        // A window too low for the panel below the caption has it beside the caption, in a
        // column of its own that the window scrolls to, so that no line is cut.
        int right = layout.X0;
        for (const TextBox& box : captionBoxes) {
            right = std::max(right, box.Right);
        }
        addLines(right + layout.Cw / 2, firstTop, count);
        return places;
    }
    // On a page the caption's lines follow one another without a blank line. The panel goes
    // where it fits whole; otherwise it fills the column with the most room and goes on in the
    // other one.
    struct Column {
        int X;
        int Top;
        int Fitting;  // the number of lines above the foot of the page
    };
    const int pageBottom = DownY(mode, kPageLowestY);
    std::vector<Column> columns;
    for (const int x : {layout.X0 + kPageRightColumn * layout.Cw, layout.X0}) {
        const int top = lineTop(LowestBottom(captionBoxes, x, x + width), 0);
        const int fitting =
            top + height > pageBottom ? 0 : (pageBottom - top - height) / panelStep + 1;
        if (fitting >= count) {
            addLines(x, top, count);
            return places;
        }
        columns.push_back({x, top, fitting});
    }
    std::stable_sort(columns.begin(), columns.end(),
                     [](const Column& a, const Column& b) { return a.Fitting > b.Fitting; });
    // An indented line belongs to the one above it: the break comes before a line that is not.
    int first = std::clamp(columns[0].Fitting, 1, count);
    while (first > 1 && first < count && lines[static_cast<std::size_t>(first)].starts_with(' ')) {
        --first;
    }
    addLines(columns[0].X, columns[0].Top, first);
    // What the second column cannot hold runs on below it, past the foot of the page.
    addLines(columns[1].X, columns[1].Top, count - static_cast<int>(places.size()));
    return places;
}

void DrawCharacteristicsPanel(DrawSurface& dc, const std::vector<std::string>& lines,
                              const std::vector<PanelPlace>& places) {
    for (std::size_t i = 0; i < lines.size() && i < places.size(); ++i) {
        dc.TextOut(places[i].X, places[i].Y, lines[i]);
    }
}

}  // namespace view
