// The caption block beside the chart on screen (below it on paper): the plan's heading, its
// parameters line by line, the group/pool lines and the names of both axes.
#include "view/plan_caption.h"

#include <algorithm>
#include <string>

#include "document/plan_texts.h"
#include "document/plot9_doc.h"
#include "document/scheme_curve.h"
#include "engine/number_text.h"
#include "view/plot_drawing.h"

namespace view {

namespace {

// Lays out the text that goes with the chart from fixed column and line numbers rather than from
// measured text widths. DrawPlanCaption builds a CaptionLayout, writes the heading itself, then
// gives a CaptionWriter to the caption function of the plan's base kind. That function adds its
// own lines and calls the shared helpers for the group and axis lines. The sign of E carries the
// direction of the page, so the same line numbers work on screen and on paper. The writer keeps a
// reference to the surface and a copy of the layout, and nothing survives the call.
class CaptionWriter {
  public:
    CaptionWriter(DrawSurface& dc, const CaptionLayout& layout) : m_dc(dc), m_l(layout) {}
    const CaptionLayout& Layout() const { return m_l; }

    void At(int column, int line, const std::string& text) {
        AtY(column, m_l.Y0 + line * m_l.E, text);
    }
    void AtY(int column, int y, const std::string& text) {
        m_dc.TextOut(m_l.X0 + column * m_l.Cw, y, text);
    }

  private:
    DrawSurface& m_dc;
    CaptionLayout m_l;
};

std::string Int(long long value) {
    return engine::FormatInteger(value);
}

std::string SizeLine(int lotSize) {
    return "Size : " + Int(lotSize);
}

// Lot kind, lot size, truncation and defect removal, when the advanced lines are shown.
void AdvancedLines(CaptionWriter& w, bool shown, int lotKind, int lotSize,
                   const std::string& truncation, int removal) {
    // Hidden lines leave their place empty: the callers' line numbers are fixed, so nothing moves
    // up.
    if (!shown) {
        return;
    }
    w.At(0, 0, doc::LotKindText(lotKind));
    w.At(0, 1, SizeLine(lotSize));
    w.At(0, 2, truncation);
    w.At(0, 3, doc::DefectRemovalText(removal));
}

// Group size and the two rates of the group test, from the line at y downwards.
void GroupLines(CaptionWriter& w, int column, int y, int groupSize, double falsePositive,
                double falseNegative) {
    // E is negative on a page, so adding it moves down the block there too.
    const int e = w.Layout().E;
    // The block takes three lines. Callers put text that follows in the same column four lines
    // down, for example group lines at 8 and axis names at 12, which leaves one line blank.
    w.AtY(column, y, "groups/pools size : " + Int(groupSize));
    // "%2.5f", with more decimals only where it would show 100 for a rate below it.
    w.AtY(column, y + e, "False positives : " + engine::FormatRateFixed(falsePositive, 5, 2) + "%");
    w.AtY(column, y + 2 * e,
          "False negatives : " + engine::FormatRateFixed(falseNegative, 5, 2) + "%");
}

void AxisLines(CaptionWriter& w, int column, int y, const doc::CPlot9Doc& d) {
    w.AtY(column, y,
          d.CountKind == engine::CountKind::Nonconformities
              ? "X-axis : Nonconformities per 100 units"
              : "X-axis : % of  nonconforming items/groups");
    // A shown scheme curve takes precedence over the plan's curve type in naming the ordinate.
    const doc::SchemeCurve scheme = doc::ShownSchemeCurve(d);
    w.AtY(column, y + w.Layout().E,
          "Y-axis : " + (scheme != doc::SchemeCurve::None ? doc::SchemeOrdinateName(scheme)
                                                          : OrdinateName(d.CurveType, d.PlanKind)));
}

// Gives the y of a numbered line to the helpers that take a y, since the step table of a multiple
// plan does not start on the common grid.
int LineY(const CaptionWriter& w, int line) {
    return w.Layout().Y0 + line * w.Layout().E;
}

// Fills four adjacent columns; the rows below must use the same offsets 0 to 3 to line up with it.
void TableHeader(CaptionWriter& w, int column, int y) {
    w.AtY(column, y, "Sample");
    w.AtY(column + 1, y, "Size");
    w.AtY(column + 2, y, "Accept");
    w.AtY(column + 3, y, "Reject");
}

void SingleCaption(CaptionWriter& w, const doc::CPlot9Doc& d) {
    const doc::SinglePlanParams& p = d.SinglePlan;
    // Both the plain and the group plan arrive here, because the dispatch uses the base kind; the
    // exact kind decides on the group lines.
    const bool groups = d.PlanKind == doc::PlanKind::GroupSingle;
    AdvancedLines(w, d.AdvancedShown != 0, p.LotKind, p.LotSize,
                  doc::SingleTruncationText(p.Truncation), p.DefectRemoval);
    w.At(0, 5, "Sample size : " + Int(p.SampleSize));
    w.At(0, 6, "Reject : " + Int(p.RejectionNumber));
    if (groups) {
        GroupLines(w, 0, LineY(w, 8), p.GroupSize, p.FalsePositive, p.FalseNegative);
        // On paper the axis names go to the top of column 5, at x = 230 + 5 * 150 = 980, beside
        // the advanced lines. On screen everything stays in one column.
        if (w.Layout().Printing) {
            AxisLines(w, 5, LineY(w, 0), d);
        } else {
            AxisLines(w, 0, LineY(w, 12), d);
        }
    } else {
        AxisLines(w, 0, LineY(w, 8), d);
    }
}

void DoubleCaption(CaptionWriter& w, const doc::CPlot9Doc& d) {
    const doc::DoublePlanParams& p = d.DoublePlan;
    const bool printing = w.Layout().Printing;
    AdvancedLines(w, d.AdvancedShown != 0, p.LotKind, p.LotSize,
                  doc::StepTruncationText(p.Truncation), p.DefectRemoval);
    TableHeader(w, 0, LineY(w, 5));
    w.At(0, 6, "1");
    w.At(1, 6, Int(p.SampleSize1));
    w.At(2, 6, Int(p.AcceptanceNumber1));
    w.At(3, 6, Int(p.RejectionNumber1));
    // The second row fills the number, size and rejection cells; its Accept cell stays blank.
    w.At(0, 7, "2");
    w.At(1, 7, Int(p.SampleSize2));
    w.At(3, 7, Int(p.RejectionNumber2));
    if (d.PlanKind == doc::PlanKind::GroupDouble) {
        // On paper the group lines move to the right and the axis names stay under the table, the
        // reverse of the single plan's arrangement.
        if (printing) {
            GroupLines(w, 5, LineY(w, 0), p.GroupSize, p.FalsePositive, p.FalseNegative);
            AxisLines(w, 0, LineY(w, 8), d);
        } else {
            GroupLines(w, 0, LineY(w, 9), p.GroupSize, p.FalsePositive, p.FalseNegative);
            AxisLines(w, 0, LineY(w, 13), d);
        }
    } else {
        AxisLines(w, 0, LineY(w, 9), d);
    }
}

void MultipleCaption(CaptionWriter& w, const doc::CPlot9Doc& d) {
    const doc::MultiplePlanParams& p = d.MultiplePlan;
    const CaptionLayout& l = w.Layout();
    // Bounds the table loop whatever count the document holds; a count of 0 or less leaves the
    // header alone.
    const int steps = std::clamp(static_cast<int>(p.StepCount), 0, doc::kMaxSteps);
    AdvancedLines(w, d.AdvancedShown != 0, p.LotKind, p.LotSize,
                  doc::StepTruncationText(p.Truncation), p.DefectRemoval);
    // On screen the step table comes below the advanced lines, on paper to their right.
    const int column = l.Printing ? 6 : 0;
    // On screen this is 2 * 40 + 4 * 20 = 160, two lines below the last advanced line at 100 plus
    // one more blank.
    const int tableY = l.Printing ? l.Y0 : 2 * l.Y0 + 4 * l.E;
    TableHeader(w, column, tableY);
    for (int k = 1; k <= steps; ++k) {
        // Steps are numbered from 1 but stored from 0; row 0 of the table is the header.
        const engine::PlanStep& s = p.Steps[static_cast<std::size_t>(k - 1)];
        const int y = tableY + k * l.E;
        w.AtY(column, y, Int(k));
        w.AtY(column + 1, y, Int(s.SampleSize));
        w.AtY(column + 2, y, Int(s.AcceptanceNumber));
        w.AtY(column + 3, y, Int(s.RejectionNumber));
    }
    const bool groups = d.PlanKind == doc::PlanKind::GroupMultiple;
    if (groups) {
        // On screen the position follows the table's length: with 5 steps the last row is at 260
        // and the group lines start at 320. On paper the table stands to the right, so a fixed
        // line will do.
        const int y = l.Printing ? LineY(w, 5) : 2 * l.Y0 + (steps + 7) * l.E;
        GroupLines(w, 0, y, p.GroupSize, p.FalsePositive, p.FalseNegative);
    }
    if (l.Printing) {
        AxisLines(w, 0, LineY(w, groups ? 9 : 5), d);
    } else {
        // With 5 steps this gives 400 below the group lines, or 300 without them, one blank line
        // after the last row.
        AxisLines(w, 0, 2 * l.Y0 + (steps + (groups ? 11 : 6)) * l.E, d);
    }
}

void ProgressiveCaption(CaptionWriter& w, const doc::CPlot9Doc& d) {
    const doc::ProgressivePlanParams& p = d.ProgressivePlan;
    const bool printing = w.Layout().Printing;
    if (d.AdvancedShown != 0) {
        w.At(0, 0, doc::LotKindText(p.LotKind));
        w.At(0, 1, SizeLine(p.LotSize));
        w.At(0, 2, doc::DefectRemovalText(p.DefectRemoval));
    }
    w.At(0, 4, "Origine of Acceptation line");
    // Values stand in a column of their own, far enough right to clear the long labels: 240 pixels
    // on screen.
    w.At(3, 4, ": " + engine::FormatFixed(p.AcceptanceOrigin, 3));
    w.At(0, 5, "Origine of rejection line");
    w.At(3, 5, ": " + engine::FormatFixed(p.RejectionOrigin, 3));
    w.At(0, 6, "slope");
    w.At(2, 6, ": " + engine::FormatFixed(p.Slope, 6));
    w.At(0, 8, "NMAX : " + Int(p.NMax));
    w.At(0, 9, "RMAX : " + Int(p.RMax));
    if (d.PlanKind == doc::PlanKind::GroupProgressive) {
        if (printing) {
            GroupLines(w, 5, LineY(w, 0), p.GroupSize, p.FalsePositive, p.FalseNegative);
            AxisLines(w, 5, LineY(w, 4), d);
        } else {
            GroupLines(w, 0, LineY(w, 11), p.GroupSize, p.FalsePositive, p.FalseNegative);
            AxisLines(w, 0, LineY(w, 15), d);
        }
    } else {
        AxisLines(w, 0, LineY(w, 11), d);
    }
}

}  // namespace

CaptionLayout MakeCaptionLayout(DrawSurface& dc, ClientArea client, int scrollX, bool printing) {
    CaptionLayout layout;
    layout.Printing = printing;
    if (printing) {
        const int t = dc.GetTextExtent("texte").Cy;
        // Line step from the measured text height plus a gap of 20: a height of 40 gives -60.
        layout.E = -(20 + t);
        layout.X0 = 230;
        layout.Y0 = -2000;
        layout.Cw = 150;
    } else {
        // A window up to 600 pixels wide shows the caption only once scrolled to the right.
        const int wc = client.Width > 600 ? 600 : client.Width + 10;
        // An 800 pixel window puts column 0 at 610, or at 410 once scrolled by 200. A 500 pixel
        // window puts it at 520, past the right edge.
        layout.X0 = wc - scrollX + 10;
        layout.Y0 = 40;
        layout.E = 20;
        layout.Cw = 80;
        layout.ClientBottom = client.Height;
    }
    return layout;
}

void DrawPlanCaption(const doc::CPlot9Doc& d, DrawSurface& dc, ClientArea client, bool printing) {
    const CaptionLayout layout = MakeCaptionLayout(dc, client, d.ScrollX, printing);
    if (printing) {
        const int t = dc.GetTextExtent("texte").Cy;
        // The heading's y is 2t - 1960, which is 40 + 2t above the first caption line whatever the
        // text height t.
        dc.TextOut(430, 2 * (t - 980), doc::PlanHeading(d.PlanKind));
    } else {
        dc.TextOut(layout.X0 + 10, 10, doc::PlanHeading(d.PlanKind));
    }
    CaptionWriter writer(dc, layout);
    // The heading is already drawn by now, so a kind outside these four gets a heading and no
    // parameter lines.
    switch (doc::BaseKind(d.PlanKind)) {
        case doc::PlanKind::Single:
            SingleCaption(writer, d);
            break;
        case doc::PlanKind::Double:
            DoubleCaption(writer, d);
            break;
        case doc::PlanKind::Multiple:
            MultipleCaption(writer, d);
            break;
        case doc::PlanKind::Progressive:
            ProgressiveCaption(writer, d);
            break;
        default:
            break;
    }
}

}  // namespace view
