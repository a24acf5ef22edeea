// The "Plan characteristics" panel and the marks the view adds for a document: the panel's texts
// for known plans, its place beside the caption on screen and on paper, the objective and AOQL
// marks of each curve type, and images that hold the whole caption. Recording surfaces measure
// characters of 8 x 16 units (paper line step -(20 + 16) = -36).
#include "view/characteristics_panel.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "document/plan_characteristics.h"
#include "document/plot9_doc.h"
#include "document/scheme_install.h"
#include "engine/number_text.h"
#include "view/chart_marks.h"
#include "view/chart_render.h"
#include "view/painter_surface.h"
#include "view/plot_drawing.h"
#include "view/recording_surface.h"
#include "view/text_bounds_surface.h"

namespace {

using view::CharacteristicsState;
using view::DrawOp;
using view::DrawOpKind;
using view::RecordingSurface;

// n = 89, c = 2 on lots of 10000 with the defects of rejected lots removed: the plan whose
// acceptance is 0.9397 at 1 % and 0.1721 at 5 % and whose AOQL is 0.01525 (binomial sums).
doc::CPlot9Doc WorkedSinglePlan() {
    doc::CPlot9Doc d;
    d.SinglePlan.SampleSize = 89;
    d.SinglePlan.RejectionNumber = 3;
    d.SinglePlan.LotSize = 10000;
    d.SinglePlan.DefectRemoval = doc::kRemoveDefects;
    d.InstallPlan(doc::PlanKind::Single, false, false);
    d.Objectives = doc::QualityCriteria{1.0, 5.0, 5.0, 10.0, 0.0};
    return d;
}

CharacteristicsState ReadyState(const doc::CPlot9Doc& d) {
    CharacteristicsState state;
    state.State = CharacteristicsState::Status::Ready;
    state.Points = *doc::InstalledPlanCharacteristics(d, doc::DocumentObjectives(d));
    return state;
}

RecordingSurface Draw(const doc::CPlot9Doc& d, const CharacteristicsState* state,
                      bool printing = false) {
    RecordingSurface dc(printing);
    view::DrawPlotView(d, dc, {800, 600}, {true, state});
    return dc;
}

TEST(CharacteristicsPanel, LinesOfTheWorkedSinglePlan) {
    const doc::CPlot9Doc d = WorkedSinglePlan();
    const CharacteristicsState state = ReadyState(d);
    const std::vector<std::string> lines = view::CharacteristicsPanelLines(d, state);
    const std::vector<std::string> expected = {
        "Plan characteristics",
        "Objectives : alpha 5 %, beta 10 %",
        "p95 0.9249 %, p50 2.993 %, p10 5.869 %",
        "AQL 1 % : Pa 93.97 %, alpha 6.031 %",
        "  Mean controlled number : 89.0 items",
        "  Mean quality control : 686.7 items",
        "LQL 5 % : Pa 17.21 %, beta 17.21 %",
        "  Mean controlled number : 89.0 items",
        "  Mean quality control : 8294.5 items",
        "objectives missed: alpha and beta",
        "AOQL 1.525 % at 2.528 %",
    };
    EXPECT_EQ(lines, expected);
    // Independent checks: with no truncation every lot has its 89 items inspected, and a
    // rejected lot all of its 10000, so the mean quality control is 89 + (1 - Pa) 9911.
    const engine::PlanCharacteristics& c = state.Points;
    EXPECT_NEAR(*c.AtAql->MeanQualityControl, 89.0 + (1.0 - c.AtAql->Acceptance) * 9911.0, 1e-6);
    EXPECT_NEAR(*c.AtLql->MeanQualityControl, 89.0 + (1.0 - c.AtLql->Acceptance) * 9911.0, 1e-6);
}

TEST(CharacteristicsPanel, WhileComputingAndForOtherSettings) {
    doc::CPlot9Doc d = WorkedSinglePlan();
    EXPECT_EQ(view::CharacteristicsPanelLines(d, CharacteristicsState{}),
              (std::vector<std::string>{"Plan characteristics", "computing..."}));

    // Without objectives: the qualities at the three levels and the AOQL only.
    d.Objectives.reset();
    EXPECT_EQ(view::CharacteristicsPanelLines(d, ReadyState(d)).size(), 3u);

    // A single lot has its mean controlled number, but no mean quality control or AOQL.
    d.Objectives = doc::QualityCriteria{1.0, 5.0, 5.0, 10.0, 0.0};
    d.SinglePlan.LotKind = engine::kSingleLot;
    d.InstallPlan(doc::PlanKind::Single, false, false);
    const std::vector<std::string> single = view::CharacteristicsPanelLines(d, ReadyState(d));
    ASSERT_EQ(single.size(), 8u);
    EXPECT_EQ(single[3].substr(0, 12), "AQL 1 % : Pa");
    EXPECT_EQ(single[4].substr(0, 26), "  Mean controlled number :");
    EXPECT_EQ(single[5].substr(0, 12), "LQL 5 % : Pa");
    EXPECT_EQ(single[6].substr(0, 26), "  Mean controlled number :");
    EXPECT_EQ(single[7].substr(0, 18), "objectives missed:");

    // A groups/pools plan counts groups and its AOQL is a share of positive groups.
    d.SinglePlan.LotKind = engine::kManyLots;
    d.InstallPlan(doc::PlanKind::Single, true, false);
    const std::vector<std::string> groups = view::CharacteristicsPanelLines(d, ReadyState(d));
    ASSERT_EQ(groups.size(), 11u);
    EXPECT_NE(groups[4].find(" groups"), std::string::npos) << groups[4];
    EXPECT_NE(groups[10].find(" of groups at "), std::string::npos) << groups[10];

    // A plan whose acceptance never falls to 0.10: that quality is none.
    d.SinglePlan.SampleSize = 1;
    d.SinglePlan.RejectionNumber = 2;
    d.InstallPlan(doc::PlanKind::Single, false, false);
    EXPECT_EQ(view::CharacteristicsPanelLines(d, ReadyState(d))[2].substr(0, 20),
              "p95 none, p50 none, ");
}

TEST(CharacteristicsPanel, OneBlankLineBelowTheScreenCaption) {
    const doc::CPlot9Doc d = WorkedSinglePlan();
    const CharacteristicsState state = ReadyState(d);
    const RecordingSurface dc = Draw(d, &state);
    // The ordinate name is the caption's last line, at 220; the panel starts at 260.
    const DrawOp* heading = dc.FindText("Plan characteristics");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->X1, 610);
    EXPECT_EQ(heading->Y1, 260);
    const DrawOp* aoql = dc.FindText("AOQL 1.525 % at 2.528 %");
    ASSERT_NE(aoql, nullptr);
    EXPECT_EQ(aoql->Y1, 260 + 10 * 20);

    // No characteristic points asked for, no panel; a scrolled window scrolls it too.
    EXPECT_EQ(Draw(d, nullptr).FindText("Plan characteristics"), nullptr);
    doc::CPlot9Doc scrolled = d;
    scrolled.ScrollX = 100;
    const RecordingSurface scrolledDc = Draw(scrolled, &state);
    const DrawOp* moved = scrolledDc.FindText("Plan characteristics");
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->X1, 510);
}

// The boxes of the panel (drawn last) and of everything before it, on a page.
struct PageBoxes {
    std::vector<view::TextBox> Panel;
    std::vector<view::TextBox> Others;
};

PageBoxes BoxesOnPage(const doc::CPlot9Doc& d, view::DrawSurface& surface) {
    const CharacteristicsState state = ReadyState(d);
    view::TextBoundsSurface bounds(surface);
    view::DrawPlotView(d, bounds, {800, 600}, {true, &state});
    const std::size_t count = view::CharacteristicsPanelLines(d, state).size();
    const std::vector<view::TextBox>& boxes = bounds.Boxes();
    const auto split = boxes.end() - static_cast<std::ptrdiff_t>(count);
    return {{split, boxes.end()}, {boxes.begin(), split}};
}

void ExpectClearAndOnThePage(const PageBoxes& page) {
    for (const view::TextBox& panel : page.Panel) {
        EXPECT_LE(panel.Bottom, -view::kPageLowestY);
        EXPECT_LE(panel.Right, 2000);
        for (const view::TextBox& other : page.Others) {
            EXPECT_FALSE(panel.Overlaps(other))
                << "panel line at " << panel.Top << " meets text at " << other.Left << ", "
                << other.Top;
        }
    }
}

struct PaperCase {
    doc::PlanKind Kind;
    bool Groups;
    int Steps;
};

// Every plan kind with advanced lines, objectives and defects removed: the panel of nine lines.
doc::CPlot9Doc PaperDocument(const PaperCase& c) {
    doc::CPlot9Doc d;
    d.SinglePlan.DefectRemoval = doc::kRemoveDefects;
    d.DoublePlan.DefectRemoval = doc::kRemoveDefects;
    d.MultiplePlan.DefectRemoval = doc::kRemoveDefects;
    d.ProgressivePlan.DefectRemoval = doc::kRemoveDefects;
    if (c.Steps > 0) {
        d.MultiplePlan.StepCount = static_cast<std::uint8_t>(c.Steps);
    }
    d.InstallPlan(c.Kind, c.Groups, true);
    d.Objectives = doc::QualityCriteria{0.5, 2.0, 5.0, 10.0, 0.0};
    return d;
}

std::string Describe(const PaperCase& c) {
    return "kind " + engine::FormatInteger(doc::StoredValue(c.Kind)) + (c.Groups ? " groups" : "") +
           " steps " + engine::FormatInteger(c.Steps);
}

// On the recording surface: the right half of the caption area, below the texts that reach it.
TEST(CharacteristicsPanel, OnPaperInTheRightHalfBelowWhatStandsThere) {
    struct Case {
        PaperCase Plan;
        int Top;  // the panel's first line
    } const cases[] = {
        {{doc::PlanKind::Single, false, 0}, -2000},
        {{doc::PlanKind::Single, true, 0}, -2000 - 2 * 36},      // below the axis names
        {{doc::PlanKind::Double, true, 0}, -2000 - 3 * 36},      // below the group lines
        {{doc::PlanKind::Multiple, false, 9}, -2000 - 10 * 36},  // below the step table
        {{doc::PlanKind::Progressive, true, 0}, -2000 - 6 * 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.Plan));
        const doc::CPlot9Doc d = PaperDocument(c.Plan);
        RecordingSurface dc(true);
        const PageBoxes page = BoxesOnPage(d, dc);
        ASSERT_EQ(page.Panel.size(), 11u);
        EXPECT_EQ(page.Panel.front().Left, 1130);
        EXPECT_EQ(page.Panel.front().Top, -c.Top);
        ExpectClearAndOnThePage(page);
    }
}

// With the program's own font on an A4 page image: clear of the caption and on the page for
// every plan kind. Below the tallest caption, nine steps by groups, the panel fills the right
// half under the step table and goes on in the left column.
TEST(CharacteristicsPanel, OnAnA4PageClearOfTheCaptionOfEveryPlanKind) {
    const PaperCase cases[] = {
        {doc::PlanKind::Single, false, 0},     {doc::PlanKind::Single, true, 0},
        {doc::PlanKind::Double, false, 0},     {doc::PlanKind::Double, true, 0},
        {doc::PlanKind::Multiple, false, 3},   {doc::PlanKind::Multiple, false, 9},
        {doc::PlanKind::Multiple, true, 3},    {doc::PlanKind::Multiple, true, 6},
        {doc::PlanKind::Multiple, true, 9},    {doc::PlanKind::Progressive, false, 0},
        {doc::PlanKind::Progressive, true, 0},
    };
    for (const PaperCase& c : cases) {
        SCOPED_TRACE(Describe(c));
        const doc::CPlot9Doc d = PaperDocument(c);
        QImage image(827, 1169, QImage::Format_RGB32);
        image.setDotsPerMeterX(3937);  // 100 dots per inch
        image.setDotsPerMeterY(3937);
        QPainter painter(&image);
        view::PainterSurface surface(painter, true);
        ExpectClearAndOnThePage(BoxesOnPage(d, surface));
    }
}

TEST(ChartMarksOfADocument, ObjectivesOnEveryCurveRiskPointsOnTheOcCurve) {
    doc::CPlot9Doc d = WorkedSinglePlan();
    view::ChartMarks marks = view::MarksFor(d, nullptr);
    ASSERT_EQ(marks.Abscissas.size(), 2u);
    EXPECT_TRUE(marks.Ordinates.empty());
    const view::AbscissaMark& aql = marks.Abscissas[0];
    EXPECT_DOUBLE_EQ(aql.X, 0.01);
    EXPECT_EQ(aql.Label, "AQL 1 %");
    ASSERT_TRUE(aql.PointY.has_value());
    EXPECT_DOUBLE_EQ(*aql.PointY, 0.95);
    EXPECT_EQ(aql.PointLabel, "1 - alpha = 95 %");
    // Pa(1 %) = 0.9397 is below 0.95: the point stands over the curve, labelled above it.
    EXPECT_FALSE(aql.PointLabelBelow);
    const view::AbscissaMark& lql = marks.Abscissas[1];
    EXPECT_EQ(lql.Label, "LQL 5 %");
    EXPECT_EQ(lql.PointLabel, "beta = 10 %");
    // Pa(5 %) = 0.1721 is above 0.10: the point lies under the curve, labelled below it.
    EXPECT_TRUE(lql.PointLabelBelow);

    // The mean controlled number: the levels without the risk points.
    d.SelectCurve(doc::CurveType::ControlledNumber, 1);
    marks = view::MarksFor(d, nullptr);
    ASSERT_EQ(marks.Abscissas.size(), 2u);
    EXPECT_FALSE(marks.Abscissas[0].PointY.has_value());

    // Unknown objectives, or levels no dialog accepts: no marks.
    d.Objectives = doc::QualityCriteria{0.0, 120.0, 5.0, 10.0, 0.0};
    EXPECT_TRUE(view::MarksFor(d, nullptr).Empty());
    d.Objectives.reset();
    EXPECT_TRUE(view::MarksFor(d, nullptr).Empty());
}

TEST(ChartMarksOfADocument, TheAoqlOnTheMeanQualityAfterControlOnceComputed) {
    doc::CPlot9Doc d = WorkedSinglePlan();
    d.Objectives.reset();  // the AOQL needs no objectives
    d.SelectCurve(doc::CurveType::QualityAfterControl, 1);
    const CharacteristicsState ready = ReadyState(d);
    view::ChartMarks marks = view::MarksFor(d, &ready);
    ASSERT_EQ(marks.Ordinates.size(), 1u);
    EXPECT_NEAR(marks.Ordinates[0].Y, 0.01525, 5e-6);
    EXPECT_EQ(marks.Ordinates[0].Label, "AOQL 1.525 %");
    // The exact maximum is at least every plotted point of the curve, and close to the highest.
    const double highest =
        *std::max_element(d.YValues().begin(), d.YValues().begin() + d.SeriesLength);
    EXPECT_GE(marks.Ordinates[0].Y, highest - 1e-12);
    EXPECT_LT(marks.Ordinates[0].Y - highest, 1e-4);

    const CharacteristicsState computing;
    EXPECT_TRUE(view::MarksFor(d, &computing).Ordinates.empty());
    d.SelectCurve(doc::CurveType::Acceptance, 1);
    EXPECT_TRUE(view::MarksFor(d, &ready).Ordinates.empty());

    // On the chart: the red line and its label.
    d.SelectCurve(doc::CurveType::QualityAfterControl, 1);
    const RecordingSurface dc = Draw(d, &ready);
    EXPECT_NE(dc.FindText("AOQL 1.525 %"), nullptr);
    const auto lines = dc.OpsOf(DrawOpKind::Line);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const DrawOp& op) {
        return op.PenUsed.Color == view::kOrdinateMarkColor && op.Y1 == op.Y2;
    }));
}

// A groups/pools plan's chart has item-level abscissas and group-level ordinates: the marks and
// the characteristic points agree with the curve as plotted.
TEST(ChartMarksOfADocument, GroupsPoolsMarksAgreeWithTheItemLevelCurve) {
    doc::CPlot9Doc d;
    d.SinglePlan.GroupSize = 10;
    d.SinglePlan.DefectRemoval = doc::kRemoveDefects;
    d.InstallPlan(doc::PlanKind::Single, true, false);
    d.Objectives = doc::QualityCriteria{0.2, 1.0, 5.0, 10.0, 0.0};
    const CharacteristicsState ready = ReadyState(d);
    // The plotted OC curve between its points at the LQL against the exact acceptance there.
    const doc::CurveSlot& x = d.XValues();
    const doc::CurveSlot& y = d.YValues();
    int i = 1;
    while (i < d.SeriesLength - 1 && x[i] < 0.01) {
        ++i;
    }
    ASSERT_LE(x[i - 1], 0.01);
    ASSERT_GE(x[i], 0.01);
    const double plotted = y[i - 1] + (y[i] - y[i - 1]) * (0.01 - x[i - 1]) / (x[i] - x[i - 1]);
    EXPECT_NEAR(plotted, ready.Points.AtLql->Acceptance, 0.01);

    d.SelectCurve(doc::CurveType::QualityAfterControl, 1);
    const view::ChartMarks marks = view::MarksFor(d, &ready);
    ASSERT_EQ(marks.Ordinates.size(), 1u);
    const double highest =
        *std::max_element(d.YValues().begin(), d.YValues().begin() + d.SeriesLength);
    EXPECT_GE(marks.Ordinates[0].Y, highest - 1e-12);
    EXPECT_LT(marks.Ordinates[0].Y - highest, 0.01 * highest);
}

// Every text box of the screen layout drawn for client into an image of width x height.
std::vector<view::TextBox> BoxesInImage(const doc::CPlot9Doc& d, view::ClientArea client,
                                        const view::ChartAnnotations& a) {
    QImage image(8, 8, QImage::Format_RGB32);
    QPainter painter(&image);
    view::PainterSurface surface(painter, false);
    view::TextBoundsSurface bounds(surface);
    view::DrawPlotView(d, bounds, client, a);
    return bounds.Boxes();
}

TEST(WholeChartImage, TheChartYieldsWidthSoThatTheCaptionIsWhole) {
    const doc::CPlot9Doc d = WorkedSinglePlan();
    const CharacteristicsState state = ReadyState(d);
    const view::ChartAnnotations a{true, &state};
    struct Case {
        const char* What;
        int Width;
        int Height;
        bool Fits;
    } const cases[] = {
        {"the default 800 x 600: a narrower chart", 800, 600, true},
        {"wide enough for a full chart beside the caption", 1200, 700, true},
        {"a chart too narrow to read", 400, 600, false},
        {"lower than the caption", 1200, 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const view::WholeChartLayout layout = view::FitWholeChart(d, c.Width, c.Height, a);
        EXPECT_EQ(layout.Fits, c.Fits);
        EXPECT_EQ(layout.Fits,
                  layout.Smallest.width() <= c.Width && layout.Smallest.height() <= c.Height);
        if (!layout.Fits) {
            continue;
        }
        if (c.Width >= 1200) {
            EXPECT_EQ(layout.Client.Width, c.Width);
        } else {
            EXPECT_LT(layout.Client.Width, 600);
        }
        for (const view::TextBox& box : BoxesInImage(d, layout.Client, a)) {
            EXPECT_GE(box.Left, 0);
            EXPECT_GE(box.Top, 0);
            EXPECT_LE(box.Right, c.Width);
            EXPECT_LE(box.Bottom, c.Height);
        }
        const QImage image = view::RenderWholeChartImage(d, c.Width, c.Height, layout, a);
        EXPECT_EQ(image.size(), QSize(c.Width, c.Height));
    }
    // The smallest image fits exactly, one pixel narrower does not.
    const QSize smallest = view::FitWholeChart(d, 800, 600, a).Smallest;
    EXPECT_TRUE(view::FitWholeChart(d, smallest.width(), smallest.height(), a).Fits);
    EXPECT_FALSE(view::FitWholeChart(d, smallest.width() - 1, smallest.height(), a).Fits);
    EXPECT_FALSE(view::FitWholeChart(d, smallest.width(), smallest.height() - 1, a).Fits);
}

// The labels of a very high ordinate top start left of the client area's corner: the layout
// moves the chart right by as much, so that the image that fits holds every text whole, at the
// default size and at any larger one.
TEST(WholeChartImage, LabelsLeftOfTheChartMoveItRight) {
    doc::CPlot9Doc d = WorkedSinglePlan();
    d.MaxOrdinate = 99999999.0;  // percent
    const CharacteristicsState state = ReadyState(d);
    const view::ChartAnnotations a{true, &state};
    for (const QSize size : {QSize(800, 600), QSize(3000, 3000)}) {
        SCOPED_TRACE(size.width());
        const view::WholeChartLayout layout =
            view::FitWholeChart(d, size.width(), size.height(), a);
        ASSERT_TRUE(layout.Fits);
        EXPECT_GT(layout.Shift.x(), 0);
        for (const view::TextBox& box : BoxesInImage(d, layout.Client, a)) {
            EXPECT_GE(box.Left + layout.Shift.x(), 0);
            EXPECT_GE(box.Top + layout.Shift.y(), 0);
            EXPECT_LE(box.Right + layout.Shift.x(), size.width());
            EXPECT_LE(box.Bottom + layout.Shift.y(), size.height());
        }
        EXPECT_EQ(view::RenderWholeChartImage(d, size.width(), size.height(), layout, a).size(),
                  size);
    }
}

}  // namespace

namespace {

TEST(CharacteristicsPanel, TheSchemesPointsFollowThePlans) {
    // Cell J's normal plan (80, Ac 2) on lots of 1000, its scheme under the default rules.
    doc::CPlot9Doc d;
    d.SinglePlan.SampleSize = 80;
    d.SinglePlan.RejectionNumber = 3;
    d.SinglePlan.LotSize = 1000;
    d.InstallPlan(doc::PlanKind::Single, false, false);
    d.Objectives = doc::QualityCriteria{2.0, 5.0, 5.0, 10.0, 0.0};
    d.Scheme = doc::SchemeRecordOf({1000, "II", 1.0}, {});
    CharacteristicsState state = ReadyState(d);
    state.Scheme = doc::ComputeSchemeCharacteristicsOf(*d.Scheme, doc::DocumentObjectives(d));
    ASSERT_TRUE(state.Scheme);
    const std::vector<std::string> lines = view::CharacteristicsPanelLines(d, state);
    ASSERT_GE(lines.size(), 4u);
    const std::vector<std::string> scheme(lines.end() - 4, lines.end());
    const standards::SchemeCharacteristics& s = *state.Scheme;
    auto percent = [](double fraction) { return engine::FormatGeneral(100.0 * fraction, 4); };
    const std::vector<std::string> expected = {
        "Scheme p95 " + percent(s.P95.Quality) + " %, p50 " + percent(s.P50.Quality) + " %, p10 " +
            percent(s.P10.Quality) + " %",
        // The scheme's OC at 2 %: 0.584284250835 (50-digit reference).
        "  AQL 2 % : Pa 58.43 %", "  LQL 5 % : Pa " + percent(*s.AcceptanceAtLql) + " %",
        "  AOQL " + percent(s.Aoql.Value) + " % at " + percent(s.Aoql.Quality) + " %"};
    EXPECT_EQ(scheme, expected);
}

}  // namespace
