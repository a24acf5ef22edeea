// The view's drawing of a document: the invitation line, the curve titles and the caption
// block of every plan kind on screen and on paper, checked on the recording surface
// (characters of 8 x 16 units, so the paper line step is -(20 + 16) = -36).
#include "view/plot_drawing.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "document/plot9_doc.h"
#include "view/recording_surface.h"

namespace {

using view::DrawOpKind;
using view::RecordingSurface;

// A point in the surface's own units: pixels downwards on screen, and on paper units with y
// growing upwards, so places down the page are negative.
struct Position {
    int X;
    int Y;
};

// Compares only the one operation FindText returns, so a second drawing of the same text elsewhere
// goes unnoticed. ASSERT_NE leaves just this helper when the text is missing; the calling test
// goes on, and the streamed text tells which of its many calls failed.
void ExpectTextAt(const RecordingSurface& dc, const std::string& text, Position at) {
    const view::DrawOp* op = dc.FindText(text);
    ASSERT_NE(op, nullptr) << "missing: " << text;
    EXPECT_EQ(op->X1, at.X) << text;
    EXPECT_EQ(op->Y1, at.Y) << text;
}

RecordingSurface DrawOnScreen(const doc::CPlot9Doc& d, int width = 800, int height = 600) {
    RecordingSurface dc(false);
    view::DrawPlotView(d, dc, {width, height});
    return dc;
}

RecordingSurface DrawOnPaper(const doc::CPlot9Doc& d) {
    RecordingSurface dc(true);
    view::DrawPlotView(d, dc, {800, 600});
    return dc;
}

TEST(PlotDrawing, NoPlanShowsOnlyTheInvitationAndPrintsABlankPage) {
    doc::CPlot9Doc d;
    const RecordingSurface screen = DrawOnScreen(d);
    // One operation in all means that neither a frame nor a caption is drawn without a plan. The
    // count is asserted first, so an extra drawing stops the test here.
    ASSERT_EQ(screen.Ops().size(), 1u);
    ExpectTextAt(screen, "Go in the menu 'Lotwise'", {5, 5});
    EXPECT_EQ(screen.GetMappingMode(), view::MappingMode::Text);
    const RecordingSurface paper = DrawOnPaper(d);
    EXPECT_TRUE(paper.Ops().empty());
    EXPECT_EQ(paper.GetMappingMode(), view::MappingMode::LoMetric);
}

TEST(PlotDrawing, DefaultSinglePlanCaptionIn800By600) {
    doc::CPlot9Doc d;
    d.InstallPlan(doc::PlanKind::Single, false, false);
    const RecordingSurface dc = DrawOnScreen(d);
    ExpectTextAt(dc, "OC-curve showing acceptance probabilities", {100, 5});
    ExpectTextAt(dc, "Classical Single plan :", {620, 10});
    ExpectTextAt(dc, "Sample size : 100", {610, 140});
    ExpectTextAt(dc, "Reject : 5", {610, 160});
    ExpectTextAt(dc, "X-axis : % of  nonconforming items/groups", {610, 200});
    ExpectTextAt(dc, "Y-axis : Acceptance Probability (%)", {610, 220});
    EXPECT_EQ(dc.FindText("Batch of lots"), nullptr);  // advanced lines off
}

TEST(PlotDrawing, AdvancedLinesFillTheFirstFourLines) {
    doc::CPlot9Doc d;
    d.SinglePlan.LotKind = engine::kSingleLot;
    d.SinglePlan.LotSize = 5000;
    d.SinglePlan.Truncation = 2;
    d.SinglePlan.DefectRemoval = doc::kRemoveDefects;
    // The last argument turns the advanced lines on. The lot and truncation fields are filled in
    // before the plan is installed, an order to keep when adding cases.
    d.InstallPlan(doc::PlanKind::Single, false, true);
    const RecordingSurface dc = DrawOnScreen(d);
    ExpectTextAt(dc, "Single lot", {610, 40});
    ExpectTextAt(dc, "Size : 5000", {610, 60});
    ExpectTextAt(dc, "Incomplete truncating", {610, 80});
    ExpectTextAt(dc, "remove defects", {610, 100});
}

TEST(PlotDrawing, DoublePlanTableRows) {
    doc::CPlot9Doc d;
    d.InstallPlan(doc::PlanKind::Double, false, false);
    const RecordingSurface dc = DrawOnScreen(d);
    ExpectTextAt(dc, "Classical Double plan:", {620, 10});
    ExpectTextAt(dc, "Sample", {610, 140});
    ExpectTextAt(dc, "Size", {690, 140});
    ExpectTextAt(dc, "Accept", {770, 140});
    ExpectTextAt(dc, "Reject", {850, 140});
    ExpectTextAt(dc, "1", {610, 160});
    ExpectTextAt(dc, "200", {690, 180});
    ExpectTextAt(dc, "4", {850, 160});
    // The second row has a rejection number but no acceptance number of its own, which is why the
    // loop below expects a gap at x = 770, y = 180.
    ExpectTextAt(dc, "5", {850, 180});
    // Column 2 of the second row stays empty, and lines 0 to 3 too.
    for (const view::DrawOp& op : dc.OpsOf(DrawOpKind::Text)) {
        EXPECT_FALSE(op.X1 == 770 && op.Y1 == 180) << op.Text;
        EXPECT_FALSE(op.X1 >= 610 && op.Y1 >= 40 && op.Y1 <= 100) << op.Text;
    }
    ExpectTextAt(dc, "X-axis : % of  nonconforming items/groups", {610, 220});
    ExpectTextAt(dc, "Y-axis : Acceptance Probability (%)", {610, 240});
}

TEST(PlotDrawing, NineStepMultiplePlanRows) {
    doc::CPlot9Doc d;
    d.MultiplePlan.StepCount = 9;
    d.InstallPlan(doc::PlanKind::Multiple, false, false);
    const RecordingSurface dc = DrawOnScreen(d);
    // The table starts at 2 x 40 + 4 x 20 = 160; row 9 at 340.
    ExpectTextAt(dc, "Sample", {610, 160});
    // Row r is 20r below the table's heading: 160 + 9 x 20 = 340. The axis names follow after one
    // empty line, at 380 and 400, so they move with the number of steps.
    ExpectTextAt(dc, "9", {610, 340});
    ExpectTextAt(dc, "39", {850, 340});
    ExpectTextAt(dc, "X-axis : % of  nonconforming items/groups", {610, 380});
    ExpectTextAt(dc, "Y-axis : Acceptance Probability (%)", {610, 400});
}

TEST(PlotDrawing, GroupsPoolsLinesAndAxisPlaces) {
    doc::CPlot9Doc d;
    d.SinglePlan.FalsePositive = 2.5;
    d.InstallPlan(doc::PlanKind::Single, true, false);
    const RecordingSurface dc = DrawOnScreen(d);
    ExpectTextAt(dc, "Groups/pools Single plan :", {620, 10});
    ExpectTextAt(dc, "groups/pools size : 50", {610, 200});
    ExpectTextAt(dc, "False positives : 2.50000%", {610, 220});
    ExpectTextAt(dc, "False negatives : 0.00000%", {610, 240});
    ExpectTextAt(dc, "X-axis : % of  nonconforming items/groups", {610, 280});
    const RecordingSurface paper = DrawOnPaper(d);
    // On paper the axis names move to column 5, line 0.
    ExpectTextAt(paper, "X-axis : % of  nonconforming items/groups", {230 + 750, -2000});
    ExpectTextAt(paper, "groups/pools size : 50", {230, -2000 - 8 * 36});
}

TEST(PlotDrawing, RatesJustBelow100AreToldFrom100) {
    // "%2.5f" showed a false positive rate of 99.999999 % as 100.00000 %.
    doc::CPlot9Doc d;
    d.SinglePlan.FalsePositive = 99.999999;
    d.SinglePlan.FalseNegative = 0.0000001;  // rounds to 0.00000 as before: no limit read
    d.InstallPlan(doc::PlanKind::Single, true, false);
    const RecordingSurface dc = DrawOnScreen(d);
    // Five decimals would round this rate up to the limit itself; the sixth is enough to keep it
    // apart from 100.
    ExpectTextAt(dc, "False positives : 99.999999%", {610, 220});
    ExpectTextAt(dc, "False negatives : 0.00000%", {610, 240});
}

TEST(PlotDrawing, ProgressivePlanLines) {
    doc::CPlot9Doc d;
    d.InstallPlan(doc::PlanKind::Progressive, false, false);
    const RecordingSurface dc = DrawOnScreen(d);
    ExpectTextAt(dc, "Classical Progressive plan  :", {620, 10});
    ExpectTextAt(dc, "Origine of Acceptation line", {610, 120});
    // The origins' values stand in column 3 because their label is long: 27 characters of 8 end at
    // 610 + 216 = 826, past column 2 at 770. The short "slope" label lets its value use column 2.
    ExpectTextAt(dc, ": -1.000", {850, 120});
    ExpectTextAt(dc, ": 1.000", {850, 140});
    ExpectTextAt(dc, "slope", {610, 160});
    ExpectTextAt(dc, ": 0.500000", {770, 160});
    ExpectTextAt(dc, "NMAX : 100000", {610, 200});
    ExpectTextAt(dc, "RMAX : 100000", {610, 220});
    ExpectTextAt(dc, "X-axis : % of  nonconforming items/groups", {610, 260});
}

TEST(PlotDrawing, CurveTitles) {
    EXPECT_EQ(view::CurveTitle(doc::CurveType::StepRejection, 2), "Rejection curve 2");
    EXPECT_EQ(view::CurveTitle(doc::CurveType::StepAcceptance, 1), "Acceptation curve 1");
    doc::CPlot9Doc d;
    d.InstallPlan(doc::PlanKind::Double, false, false);
    d.SelectCurve(doc::CurveType::StepRejection, 2);
    d.SelectCurve(doc::CurveType::QualityControl,
                  2);  // the step of the earlier choice stays in CurveStep
    const RecordingSurface dc = DrawOnScreen(d);
    // The title carries no step number although 2 is still stored, since this curve is not one of
    // a step.
    ExpectTextAt(dc, "Mean control curve", {100, 5});
    ExpectTextAt(dc, "Y-axis : Number of items", {610, 240});
}

TEST(PlotDrawing, MaxOrdinateInPercentOrInItems) {
    doc::CPlot9Doc d;
    d.InstallPlan(doc::PlanKind::Single, false, false);
    d.MaxOrdinate = 50.0;
    // The label is padded to seven characters, hence the three leading spaces; "  100.0" has two.
    EXPECT_NE(DrawOnScreen(d).FindText("   50.0"), nullptr);  // 50 % of a probability
    d.SelectCurve(doc::CurveType::ControlledNumber, 1);
    // Set again after the curve is chosen, so the check does not depend on SelectCurve keeping the
    // earlier value. The same 50 now counts items instead of percent.
    d.MaxOrdinate = 50.0;
    const RecordingSurface counts = DrawOnScreen(d);
    const view::DrawOp* top = counts.FindText("   50.0");  // 50 items
    ASSERT_NE(top, nullptr);
    // A label 16 high starting at 18 has its middle at 26, so it is centred on that height.
    EXPECT_EQ(top->Y1, 26 - 8);
}

TEST(PlotDrawing, NarrowWindowCaptionFollowsTheScrollPosition) {
    doc::CPlot9Doc d;
    d.InstallPlan(doc::PlanKind::Single, false, false);
    ExpectTextAt(DrawOnScreen(d, 400, 600), "Sample size : 100", {420, 140});
    d.ScrollX = 300;
    const RecordingSurface scrolled = DrawOnScreen(d, 400, 600);
    // The caption scrolls with the chart: 420 - 300 = 120, while y stays as it was.
    ExpectTextAt(scrolled, "Sample size : 100", {120, 140});
    // The title, 41 characters of 8, ends 10 before the caption's column at 420 rather than
    // run into its heading: 420 - 10 - 328 = 82, scrolled by 300.
    ExpectTextAt(scrolled, "OC-curve showing acceptance probabilities", {82 - 300, 5});
}

TEST(PlotDrawing, PaperLayout) {
    doc::CPlot9Doc d;
    d.ScrollX = 250;  // never used on paper
    d.InstallPlan(doc::PlanKind::Single, false, false);
    const RecordingSurface paper = DrawOnPaper(d);
    const auto rects = paper.OpsOf(DrawOpKind::Rectangle);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].X1, 400);
    EXPECT_EQ(rects[0].Y2, -1700);
    // The title starts at the frame's left edge, 400, unmoved by the scroll position of 250.
    ExpectTextAt(paper, "OC-curve showing acceptance probabilities", {400, -150});
    // "texte" is 16 high: the heading at 2 (16 - 980), lines every -36 from -2000.
    ExpectTextAt(paper, "Classical Single plan :", {430, -1928});
    ExpectTextAt(paper, "Sample size : 100", {230, -2000 - 5 * 36});
    ExpectTextAt(paper, "X-axis : % of  nonconforming items/groups", {230, -2000 - 8 * 36});

    d.MultiplePlan.StepCount = 9;
    d.InstallPlan(doc::PlanKind::Multiple, false, false);
    const RecordingSurface multiple = DrawOnPaper(d);
    ExpectTextAt(multiple, "Sample", {230 + 900, -2000});
    ExpectTextAt(multiple, "9", {1130, -2000 - 9 * 36});
    ExpectTextAt(multiple, "X-axis : % of  nonconforming items/groups", {230, -2000 - 5 * 36});
}

TEST(PlotDrawing, NumbersUseThePointWhateverTheLocale) {
    // Copied into a string because a later setlocale call may overwrite the text the returned
    // pointer refers to.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // A failed call changes nothing, so the skip has no locale to restore. German writes a decimal
    // comma, which would show up in the slope and the axis labels.
    if (std::setlocale(LC_ALL, "de_DE.utf8") == nullptr) {
        GTEST_SKIP() << "no German locale installed";
    }
    doc::CPlot9Doc d;
    d.InstallPlan(doc::PlanKind::Progressive, false, false);
    const RecordingSurface dc = DrawOnScreen(d);
    // The locale is shared by the whole process, so it is put back as soon as the drawing is
    // recorded and before the checks, keeping other tests unaffected.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_NE(dc.FindText(": 0.500000"), nullptr);
    EXPECT_NE(dc.FindText("  100.0"), nullptr);
}

}  // namespace

namespace {

// In a narrow window the chart's title moves left rather than run into the caption's heading
// (a 400-pixel chart has the caption from 420 on; the OC title is 41 characters of 8 units).
TEST(PlotDrawing, TheTitleKeepsClearOfTheCaptionInANarrowWindow) {
    doc::CPlot9Doc d;
    d.InstallPlan(doc::PlanKind::Single, false, false);
    for (const int width : {320, 400, 800}) {
        SCOPED_TRACE(width);
        // A new surface for each width, so that FindText cannot return a title recorded for an
        // earlier one.
        view::RecordingSurface dc;
        view::DrawPlotView(d, dc, {width, 300});
        const view::DrawOp* title = dc.FindText("OC-curve showing acceptance probabilities");
        const view::DrawOp* heading = dc.FindText("Classical Single plan :");
        ASSERT_NE(title, nullptr);
        ASSERT_NE(heading, nullptr);
        const int titleRight = title->X1 + 8 * static_cast<int>(title->Text.size());
        EXPECT_LT(titleRight, heading->X1);
        // The title must not be pushed off the left edge either. Being 328 wide, it ends at 333 or
        // beyond, so the heading has to start further right even at width 320.
        EXPECT_GE(title->X1, 5);
        if (width == 800) {
            EXPECT_EQ(title->X1, 100);  // its usual place where it fits
        }
    }
}

}  // namespace
