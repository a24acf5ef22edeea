// The curves drawn beside the plotted one, checked on the recording surface (characters of
// 8 x 16 units, so the screen frame runs from (82, 26) to (574, 574) in an 800 x 600 area): the
// overlaid plans' polylines through the chart's own mapping, the ordinate that keeps them in the
// frame, the legend box and its lines, the plans that do not offer the curve, the acceptance
// curves of every step, the page layout, and the colours in a rendered image.
#include "view/overlay_drawing.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <string>
#include <vector>

#include "document/curve_driver.h"
#include "document/plot9_doc.h"
#include "document/scheme_curve.h"
#include "document/scheme_install.h"
#include "document/step_plan_overlay.h"
#include "document/step_plan_store.h"
#include "view/chart_render.h"
#include "view/plot_drawing.h"
#include "view/recording_surface.h"

namespace {

using view::DrawOp;
using view::DrawOpKind;
using view::RecordingSurface;

constexpr int kChar = 8;
constexpr int kFrameLeft = 82;
constexpr int kFrameTop = 26;
constexpr int kFrameRight = 574;
constexpr int kFrameBottom = 574;
constexpr std::uint32_t kBlue = 0x00FF0000;
constexpr std::uint32_t kRed = 0x002020D0;
constexpr std::uint32_t kGreen = 0x00209020;
constexpr std::uint32_t kGrey = 0x00808080;

std::vector<DrawOp> LinesIn(const RecordingSurface& dc, std::uint32_t color, int width = 1) {
    std::vector<DrawOp> lines;
    for (const DrawOp& op : dc.OpsOf(DrawOpKind::Line)) {
        if (op.PenUsed == view::Pen{color, width}) {
            lines.push_back(op);
        }
    }
    return lines;
}

// The legend box: the last rectangle drawn (the frame is the first).
DrawOp LegendBox(const RecordingSurface& dc) {
    const std::vector<DrawOp> boxes = dc.OpsOf(DrawOpKind::Rectangle);
    EXPECT_EQ(boxes.size(), 2u);
    return boxes.back();
}

int LegendWidth(const std::vector<std::string>& texts, int padding, int stroke) {
    std::size_t longest = 0;
    for (const std::string& t : texts) {
        longest = std::max(longest, t.size());
    }
    return 3 * padding + stroke + kChar * static_cast<int>(longest);
}

// The default single plan (n = 100, Ac = 4) plotted over 0..max %, with the default double plan
// overlaid in red.
doc::CPlot9Doc SingleWithDouble(double maximum) {
    doc::CPlot9Doc d;
    d.InstallPlan(doc::PlanKind::Single, false, false);
    d.Range.Maximum = maximum;
    doc::CPlot9Doc twoSteps;
    twoSteps.PlanKind = doc::PlanKind::Double;
    d.Overlays = {doc::OverlayOf(twoSteps, kRed)};
    doc::ComputeCurves(d);
    return d;
}

RecordingSurface Draw(const doc::CPlot9Doc& d, bool printing = false,
                      bool legendBesideCaption = false) {
    RecordingSurface dc(printing, kChar, 16);
    view::DrawPlotView(d, dc, {800, 600}, {true, nullptr, legendBesideCaption});
    return dc;
}

const char* const kSingleLegend = "Classical Single plan : n=100 Ac=4";
const char* const kDoubleLegend = "Classical Double plan: n=100,200 Ac=2,4 Re=4,5";

TEST(OverlayDrawing, TheOverlayFollowsTheChartsMappingAndTheLegendNamesBothPlans) {
    const doc::CPlot9Doc d = SingleWithDouble(60.0);
    const RecordingSurface dc = Draw(d);

    // 101 points of the overlay, through the frame the plotted curve uses.
    const std::vector<DrawOp> overlay = LinesIn(dc, kRed);
    ASSERT_EQ(overlay.size(), 100u);
    RecordingSurface measure(false, kChar, 16);
    const view::ChartFrame f = view::MakeChartFrame({800, 600}, measure, d.YValues().data(),
                                                    d.XValues().data(), 101, 1.0, 0.0);
    const std::vector<double>& x = d.Overlays[0].Slots[0];
    const std::vector<double>& y = d.Overlays[0].Slots[1];
    EXPECT_EQ(view::MapToScreen(x[0], y[0], f), (view::ChartPoint{overlay[0].X1, overlay[0].Y1}));
    EXPECT_EQ(view::MapToScreen(x[100], y[100], f),
              (view::ChartPoint{overlay[99].X2, overlay[99].Y2}));
    EXPECT_EQ(overlay[0].X1, kFrameLeft);
    EXPECT_EQ(overlay[0].Y1, kFrameTop);  // Pa = 1 at p = 0

    // Over 0..60 % both OC curves are down by the first tenth of the frame: the legend takes
    // the top right corner, 10 pixels inside the frame.
    const int width = LegendWidth({kSingleLegend, kDoubleLegend}, 5, 20);
    const int left = kFrameRight - 10 - width;
    const DrawOp box = LegendBox(dc);
    EXPECT_EQ(box.X1, left);
    EXPECT_EQ(box.Y1, kFrameTop + 10);
    EXPECT_EQ(box.X2, left + width);
    EXPECT_EQ(box.Y2, kFrameTop + 10 + 2 * 5 + 2 * 20);
    EXPECT_EQ(box.PenUsed, (view::Pen{0, 1}));
    // Each line: a stroke of two pixels in the curve's colour, then the text.
    const struct {
        const char* text;
        std::uint32_t color;
    } entries[] = {{kSingleLegend, kBlue}, {kDoubleLegend, kRed}};
    for (int i = 0; i < 2; ++i) {
        const int textY = kFrameTop + 10 + 5 + i * 20 + 2;
        const DrawOp* text = dc.FindText(entries[i].text);
        ASSERT_NE(text, nullptr) << entries[i].text;
        EXPECT_EQ(text->X1, left + 30);
        EXPECT_EQ(text->Y1, textY);
        const std::vector<DrawOp> stroke = LinesIn(dc, entries[i].color, 2);
        ASSERT_EQ(stroke.size(), 1u);
        EXPECT_EQ(stroke[0].X1, left + 5);
        EXPECT_EQ(stroke[0].X2, left + 25);
        EXPECT_EQ(stroke[0].Y1, textY + 8);
        EXPECT_EQ(stroke[0].Y2, textY + 8);
    }
}

TEST(OverlayDrawing, TheLegendMovesToTheCornerTheCurvesLeaveFree) {
    // The rejection curve of step 1 rises to 1: the top right is full, the bottom right free.
    doc::CPlot9Doc d;
    d.InstallPlan(doc::PlanKind::Double, false, false);
    d.Range.Maximum = 20.0;
    doc::CPlot9Doc other;
    other.PlanKind = doc::PlanKind::Double;
    other.DoublePlan.SampleSize1 = 80;
    d.Overlays = {doc::OverlayOf(other, kRed)};
    doc::ComputeCurves(d);
    d.SelectCurve(doc::CurveType::StepRejection, 1);
    const RecordingSurface dc = Draw(d);
    const std::string first = "Classical Double plan: n=100,200 Ac=2,4 Re=4,5";
    const std::string second = "Classical Double plan: n=80,200 Ac=2,4 Re=4,5";
    const int width = LegendWidth({first, second}, 5, 20);
    const DrawOp box = LegendBox(dc);
    EXPECT_EQ(box.X1, kFrameRight - 10 - width);
    EXPECT_EQ(box.Y1, kFrameBottom - 10 - 50);
    EXPECT_EQ(LinesIn(dc, kRed).size(), 100u);
}

TEST(OverlayDrawing, AnAutomaticOrdinateRisesToTheHighestOverlay) {
    // The single plan inspects 100 items at every quality; the double plan's second sample
    // takes its mean above that, and the frame's top is the overlay's peak.
    doc::CPlot9Doc d = SingleWithDouble(14.0);
    d.SelectCurve(doc::CurveType::ControlledNumber, 1);
    const RecordingSurface dc = Draw(d);
    const std::vector<DrawOp> overlay = LinesIn(dc, kRed);
    ASSERT_EQ(overlay.size(), 100u);
    int highest = kFrameBottom;
    for (const DrawOp& op : overlay) {
        highest = std::min({highest, op.Y1, op.Y2});
    }
    EXPECT_EQ(highest, kFrameTop);
    // A user maximum stays the user's.
    d.MaxOrdinate = 50.0;
    const RecordingSurface capped = Draw(d);
    const std::vector<DrawOp> plotted = LinesIn(capped, kBlue);
    ASSERT_FALSE(plotted.empty());
    EXPECT_EQ(plotted[0].Y1, kFrameBottom - 2 * (kFrameBottom - kFrameTop));  // 100 of 50
}

TEST(OverlayDrawing, APlanWithoutTheCurveIsNamedButNotDrawn) {
    // The mean quality after control of plans whose rejected lots are sorted; the default
    // single plan overlaid removes no defects, so it has none.
    doc::CPlot9Doc d;
    d.SinglePlan.DefectRemoval = doc::kRemoveDefects;
    d.InstallPlan(doc::PlanKind::Single, false, false);
    doc::CPlot9Doc sorted;
    sorted.PlanKind = doc::PlanKind::Double;
    sorted.DoublePlan.DefectRemoval = doc::kRemoveDefects;
    doc::CPlot9Doc kept;
    kept.PlanKind = doc::PlanKind::Single;
    d.Overlays = {doc::OverlayOf(sorted, kRed), doc::OverlayOf(kept, kGreen)};
    doc::ComputeCurves(d);
    d.SelectCurve(doc::CurveType::QualityAfterControl, 1);
    const RecordingSurface dc = Draw(d);
    EXPECT_TRUE(LinesIn(dc, kGreen).empty());
    EXPECT_TRUE(LinesIn(dc, kGreen, 2).empty());
    EXPECT_NE(dc.FindText("Classical Single plan : n=100 Ac=4 (curve not offered)"), nullptr);
    EXPECT_EQ(LinesIn(dc, kRed).size(), 100u);
    // The OC curve every plan has.
    d.SelectCurve(doc::CurveType::Acceptance, 1);
    EXPECT_EQ(LinesIn(Draw(d), kGreen).size(), 100u);
}

TEST(OverlayDrawing, TheAcceptanceCurvesOfEveryStepEachInItsColour) {
    doc::CPlot9Doc d;
    d.InstallPlan(doc::PlanKind::Multiple, false, false);
    d.Overlays = {doc::OverlayOf(SingleWithDouble(14.0), kGrey)};
    doc::ComputeCurves(d);
    d.SelectAllStepAcceptance();
    const RecordingSurface dc = Draw(d);
    EXPECT_NE(dc.FindText("Acceptation curves, steps 1 to 3"), nullptr);
    EXPECT_EQ(dc.FindText("Acceptation curve 1"), nullptr);
    // Step 1 in the chart's colour, then the first extra colours.
    const std::uint32_t second = doc::kExtraCurveColors[0];
    const std::uint32_t third = doc::kExtraCurveColors[1];
    EXPECT_EQ(LinesIn(dc, kBlue).size(), 100u);
    EXPECT_EQ(LinesIn(dc, second).size(), 100u);
    EXPECT_EQ(LinesIn(dc, third).size(), 100u);
    // The curves are those of the steps' slots: step 3's acceptance at p = 0 is 0.
    EXPECT_EQ(LinesIn(dc, third)[0].Y1, kFrameBottom);
    for (const char* step : {"Step 1", "Step 2", "Step 3"}) {
        EXPECT_NE(dc.FindText(step), nullptr) << step;
    }
    // The overlay waits for the single curve it is compared on.
    EXPECT_TRUE(LinesIn(dc, kGrey).empty());
    EXPECT_EQ(dc.FindText(kSingleLegend), nullptr);
    d.SelectCurve(doc::CurveType::StepAcceptance, 1);
    const RecordingSurface single = Draw(d);
    EXPECT_NE(single.FindText("Acceptation curve 1"), nullptr);
    EXPECT_TRUE(LinesIn(single, second).empty());
}

TEST(OverlayDrawing, OnPaperTheLegendSitsInThePageFrame) {
    const doc::CPlot9Doc d = SingleWithDouble(60.0);
    const RecordingSurface dc = Draw(d, true);
    // Page units: 30 from the frame's top right corner (2000, -350), padding 20, strokes of 100,
    // lines of 16 + 12.
    const int width = LegendWidth({kSingleLegend, kDoubleLegend}, 20, 100);
    const DrawOp box = LegendBox(dc);
    EXPECT_EQ(box.X1, 2000 - 30 - width);
    EXPECT_EQ(box.Y1, -380);
    EXPECT_EQ(box.X2, 2000 - 30);
    EXPECT_EQ(box.Y2, -380 - (40 + 2 * 28));
    const DrawOp* text = dc.FindText(kDoubleLegend);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->X1, box.X1 + 140);
    EXPECT_EQ(text->Y1, -380 - 20 - 28 - 6);
    EXPECT_EQ(LinesIn(dc, kRed).size(), 100u);
}

// The texts drawn before the legend box (the chart's own: labels of ticks and marks) whose cells
// meet the box.
std::vector<std::string> TextsUnder(const RecordingSurface& dc, const DrawOp& box) {
    std::vector<std::string> hidden;
    for (const DrawOp& op : dc.Ops()) {
        if (op.Kind == DrawOpKind::Rectangle && op.X1 == box.X1 && op.Y1 == box.Y1) {
            break;
        }
        if (op.Kind != DrawOpKind::Text) {
            continue;
        }
        const int right = op.X1 + kChar * static_cast<int>(op.Text.size());
        const int bottom = op.Y1 + 16;
        if (op.X1 < box.X2 && box.X1 < right && op.Y1 < box.Y2 && box.Y1 < bottom) {
            hidden.push_back(op.Text);
        }
    }
    return hidden;
}

// The objectives' marks and their labels, and a plan whose legend is wider than the plot.
doc::CPlot9Doc ThreePlansWithObjectives() {
    doc::CPlot9Doc d = SingleWithDouble(14.0);
    d.Objectives = doc::QualityCriteria{1.0, 5.0, 5.0, 10.0, 0.0};
    doc::CPlot9Doc pools;
    pools.PlanKind = doc::PlanKind::GroupProgressive;
    pools.ProgressivePlan.GroupSize = 10;
    d.Overlays.push_back(doc::OverlayOf(pools, kGreen));
    doc::ComputeCurves(d);
    return d;
}

// The legend's lines: the overlay's entry wider than the room goes on to a second line, under
// its first, with no stroke of its own.
void ExpectWrappedEntry(const RecordingSurface& dc) {
    const DrawOp* first = dc.FindText("Groups/pools Progressive plan  : hA=-1 hR=1 s=0.5");
    const DrawOp* second = dc.FindText("NMAX=100000 RMAX=100000 g=10");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->X1, first->X1);
    EXPECT_EQ(second->Y1, first->Y1 + 20);
    EXPECT_EQ(LinesIn(dc, kGreen, 2).size(), 1u);
}

TEST(OverlayDrawing, ALegendWordWiderThanTheFrameBreaksAfterItsCommas) {
    // Nine steps of 1,000,001 to 1,000,009 items: "n=1000001,...,1000009" is 73 characters of 8
    // pixels, wider than the 437 the box has for text; it breaks after its commas into lines of
    // at most 54 characters, the first ending with 1000006.
    doc::CPlot9Doc d = SingleWithDouble(14.0);
    doc::CPlot9Doc nine;
    nine.PlanKind = doc::PlanKind::Multiple;
    nine.MultiplePlan.StepCount = 9;
    for (int k = 0; k < 9; ++k) {
        nine.MultiplePlan.Steps[static_cast<std::size_t>(k)] = {1000001 + k, k, 20 + k};
    }
    nine.MultiplePlan.Steps[8].AcceptanceNumber = 27;
    nine.MultiplePlan.Steps[8].RejectionNumber = 28;
    d.Overlays.push_back(doc::OverlayOf(nine, kGreen));
    doc::ComputeCurves(d);
    const RecordingSurface dc = Draw(d);
    const DrawOp box = LegendBox(dc);
    EXPECT_GE(box.X1, kFrameLeft);
    EXPECT_LE(box.X2, kFrameRight);
    ASSERT_NE(dc.FindText("n=1000001,1000002,1000003,1000004,1000005,1000006,"), nullptr);
    for (const DrawOp& op : dc.OpsOf(DrawOpKind::Text)) {
        if (op.X1 > box.X1 && op.X1 < box.X2 && op.Y1 > box.Y1 && op.Y1 < box.Y2) {
            EXPECT_LE(op.X1 + kChar * static_cast<int>(op.Text.size()), box.X2) << op.Text;
        }
    }
}

TEST(OverlayDrawing, TheLegendWrapsInsideTheFrameAndHidesNoMarkLabel) {
    const RecordingSurface dc = Draw(ThreePlansWithObjectives());
    ASSERT_NE(dc.FindText("AQL 1 %"), nullptr);  // the marks are drawn
    const DrawOp box = LegendBox(dc);
    EXPECT_GE(box.X1, kFrameLeft);
    EXPECT_LE(box.X2, kFrameRight);
    EXPECT_GE(box.Y1, kFrameTop);
    EXPECT_LE(box.Y2, kFrameBottom);
    EXPECT_EQ(TextsUnder(dc, box), std::vector<std::string>{});
    // 78 characters of 8 pixels do not fit the 437 the box has for text inside the plot's 492.
    ExpectWrappedEntry(dc);
}

// In the chart window three curves leave no place in the plot where the legend would hide none
// of them: it stands outside, in the caption's column below its texts, hiding nothing.
TEST(OverlayDrawing, InTheWindowALegendThatWouldHideACurveStandsBesideTheCaption) {
    const RecordingSurface dc = Draw(ThreePlansWithObjectives(), false, true);
    const DrawOp box = LegendBox(dc);
    EXPECT_GT(box.X1, kFrameRight);
    const DrawOp* axis = dc.FindText("Y-axis : Acceptance Probability (%)");
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(box.X1, axis->X1);
    EXPECT_GT(box.Y1, axis->Y1);  // below the caption
    EXPECT_LE(box.Y2, 600);
    EXPECT_EQ(TextsUnder(dc, box), std::vector<std::string>{});
    ExpectWrappedEntry(dc);
}

// In a low window, where the caption leaves no room below its texts, the legend takes a column
// of its own beside them, within the window's height.
TEST(OverlayDrawing, InALowWindowTheLegendStandsBesideTheCaption) {
    RecordingSurface dc(false, kChar, 16);
    view::DrawPlotView(ThreePlansWithObjectives(), dc, {400, 300}, {true, nullptr, true});
    const DrawOp box = LegendBox(dc);
    int captionRight = 0;
    for (const char* text : {"Y-axis : Acceptance Probability (%)", "Sample size : 100"}) {
        const DrawOp* line = dc.FindText(text);
        ASSERT_NE(line, nullptr) << text;
        captionRight =
            std::max(captionRight, line->X1 + kChar * static_cast<int>(line->Text.size()));
    }
    EXPECT_GT(box.X1, captionRight);
    EXPECT_LE(box.Y2, 300);
    EXPECT_EQ(TextsUnder(dc, box), std::vector<std::string>{});
}

// The objectives' labels keep clear of the overlaid plans' curves as of the plotted one.
TEST(OverlayDrawing, MarkLabelsCrossNoCurveOfTheChart) {
    const RecordingSurface dc = Draw(ThreePlansWithObjectives());
    for (const char* label : {"AQL 1 %", "LQL 5 %", "1 - alpha = 95 %", "beta = 10 %"}) {
        const DrawOp* text = dc.FindText(label);
        if (text == nullptr) {
            continue;  // left out, its mark kept
        }
        const int right = text->X1 + kChar * static_cast<int>(text->Text.size()) - 1;
        const int bottom = text->Y1 + 15;
        for (const std::uint32_t color : {kBlue, kRed, kGreen}) {
            for (const DrawOp& line : LinesIn(dc, color)) {
                constexpr int kSamples = 32;
                for (int k = 0; k <= kSamples; ++k) {
                    const double x = line.X1 + (line.X2 - line.X1) * k / double(kSamples);
                    const double y = line.Y1 + (line.Y2 - line.Y1) * k / double(kSamples);
                    EXPECT_FALSE(x >= text->X1 && x <= right && y >= text->Y1 && y <= bottom)
                        << label << " across the curve of colour " << color;
                }
            }
        }
    }
}

TEST(OverlayDrawing, AChartOfOneCurveHasNoLegend) {
    doc::CPlot9Doc d;
    d.InstallPlan(doc::PlanKind::Single, false, false);
    const RecordingSurface dc = Draw(d);
    EXPECT_EQ(dc.OpsOf(DrawOpKind::Rectangle).size(), 1u);
    EXPECT_TRUE(view::ChartLegend(d).empty());
    EXPECT_TRUE(view::ExtraCurves(d, 101).empty());
}

TEST(OverlayDrawing, TheRenderedImageShowsTheOverlayInItsColour) {
    const doc::CPlot9Doc d = SingleWithDouble(14.0);
    const QImage image = view::RenderChartImage(d, 800, 600);
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            red += image.pixel(x, y) == qRgb(0xD0, 0x20, 0x20) ? 1 : 0;
        }
    }
    EXPECT_GT(red, 300);  // the curve across the frame and its stroke in the legend
}

}  // namespace

namespace {

// Cell J's scheme as Scheme performance leaves it: the normal plan installed, the three plans
// overlaid, the scheme's acceptance plotted.
doc::CPlot9Doc CellJScheme() {
    doc::CPlot9Doc d;
    const standards::StandardQuery cell{1000, "II", 1.0};
    const standards::InspectionScheme scheme = standards::LookUpScheme(cell);
    const std::vector<engine::PlanStep> normal = standards::PlanToInstall(scheme.Plans[0]).Steps;
    EXPECT_TRUE(doc::StoreStepPlan(d, 1000, normal).Ok);
    for (const standards::StandardLookup& plan : scheme.Plans) {
        doc::AddStepPlanOverlay(d, 1000, standards::PlanToInstall(plan).Steps);
    }
    d.InstallPlan(doc::PlanKind::Single, false, true);
    doc::AttachScheme(d, doc::SchemeRecordOf(cell, {}));
    return d;
}

TEST(OverlayDrawing, TheSchemesAcceptanceIsDrawnWithTheThreePlansInTheLegend) {
    const doc::CPlot9Doc d = CellJScheme();
    const RecordingSurface dc = Draw(d);
    EXPECT_NE(dc.FindText("Scheme acceptance"), nullptr);  // the title and the legend
    for (const char* legend :
         {"Classical Single plan : n=80 Ac=2", "Classical Single plan : n=80 Ac=1",
          "Classical Single plan : n=32 Ac=2"}) {
        EXPECT_NE(dc.FindText(legend), nullptr) << legend;
    }
    EXPECT_NE(dc.FindText("Y-axis : Acceptance Probability (%)"), nullptr);
    // The plotted polyline is the scheme's OC, in the chart's own mapping.
    RecordingSurface measure(false, kChar, 16);
    const int points = d.SeriesLength;
    const view::ChartFrame f = view::MakeChartFrame({800, 600}, measure, d.YValues().data(),
                                                    d.XValues().data(), points, 1.0, 0.0);
    const std::vector<DrawOp> plotted = LinesIn(dc, d.CurveColor);
    ASSERT_GE(plotted.size(), static_cast<std::size_t>(points - 1));
    const int mid = points / 2;
    EXPECT_EQ(view::MapToScreen(d.XValues()[mid], d.SchemeValues->Points[mid].Acceptance, f),
              (view::ChartPoint{plotted[mid - 1].X2, plotted[mid - 1].Y2}));
}

TEST(OverlayDrawing, TheSchemesOtherCurvesAreDrawnAloneOnTheirOwnScale) {
    doc::CPlot9Doc d = CellJScheme();
    doc::SelectSchemeCurve(d, doc::SchemeCurve::LotsBeforeDiscontinuation);
    const RecordingSurface dc = Draw(d);
    EXPECT_NE(dc.FindText("Lots before discontinuation"), nullptr);
    EXPECT_NE(dc.FindText("Y-axis : Number of lots"), nullptr);
    EXPECT_EQ(dc.FindText("Classical Single plan : n=80 Ac=1"), nullptr);  // no legend
    EXPECT_EQ(dc.OpsOf(DrawOpKind::Rectangle).size(), 1u);                 // the frame alone
}

}  // namespace
