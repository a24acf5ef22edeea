// The chart's additions on the recording surface: grid lines at the ticks, ordinate labels that
// never repeat, the curve drawn last, and the marks of objectives and of the AOQL. Characters
// are 6 x 16 units, so the screen frame of an 800 x 600 client runs from (64, 26) to
// (574, 574), its inside from (65, 27) to (572, 572).
#include "view/chart_marks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "view/chart_frame.h"
#include "view/recording_surface.h"

namespace {

using view::DrawOp;
using view::DrawOpKind;
using view::RecordingSurface;

constexpr int kCharWidth = 6;
constexpr int kCharHeight = 16;
constexpr std::uint32_t kBlue = 0x00FF0000;

struct Series {
    std::vector<double> X;
    std::vector<double> Y;
    int Count() const { return static_cast<int>(X.size()); }
};

template <typename F>
Series MakeSeries(double xMax, F f) {
    Series s;
    for (int i = 0; i <= 100; ++i) {
        const double x = xMax * i / 100;
        s.X.push_back(x);
        s.Y.push_back(f(x));
    }
    return s;
}

Series Falling() {
    return MakeSeries(0.2, [](double x) { return std::exp(-30.0 * x); });
}

struct Options {
    bool Printing = false;
    bool Grid = false;
    double FixedMax = 1.0;
    const view::ChartMarks* Marks = nullptr;
};

RecordingSurface Draw(const Series& s, const Options& o) {
    RecordingSurface dc(o.Printing, kCharWidth, kCharHeight);
    const view::ChartStyle style{.Color = kBlue,
                                 .PercentLabels = true,
                                 .FixedMax = o.FixedMax,
                                 .UserMax = 0.0,
                                 .ScrollX = 0,
                                 .Printing = o.Printing,
                                 .GridLines = o.Grid,
                                 .Marks = o.Marks};
    view::DrawChart({800, 600}, dc, s.Y.data(), s.X.data(), s.Count(), style);
    return dc;
}

std::vector<DrawOp> LinesIn(const RecordingSurface& dc, std::uint32_t color) {
    std::vector<DrawOp> result;
    for (const DrawOp& op : dc.OpsOf(DrawOpKind::Line)) {
        if (op.PenUsed.Color == color) {
            result.push_back(op);
        }
    }
    return result;
}

const DrawOp* TextAt(const RecordingSurface& dc, const std::string& text) {
    return dc.FindText(text);
}

// A text's cell, downward (page y negated), from its top-left corner and the recording
// surface's fixed character size.
struct Cell {
    int Left, Top, Right, Bottom;
};
Cell CellOf(const DrawOp& op, bool printing) {
    const int top = printing ? -op.Y1 : op.Y1;
    return {op.X1, top, op.X1 + kCharWidth * static_cast<int>(op.Text.size()) - 1,
            top + kCharHeight - 1};
}
bool Overlap(const Cell& a, const Cell& b) {
    return a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom;
}

// The labels drawn among `labels` overlap neither one another nor a segment of the curve (the
// blue lines), checked by sampling each segment finely.
void ExpectLabelsClear(const RecordingSurface& dc, const std::vector<std::string>& labels) {
    std::vector<Cell> cells;
    std::vector<std::string> names;
    for (const std::string& label : labels) {
        if (const DrawOp* op = dc.FindText(label)) {
            cells.push_back(CellOf(*op, dc.IsPrinting()));
            names.push_back(label);
        }
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        for (std::size_t j = i + 1; j < cells.size(); ++j) {
            EXPECT_FALSE(Overlap(cells[i], cells[j])) << names[i] << " over " << names[j];
        }
    }
    constexpr int kSamples = 64;
    for (const DrawOp& line : LinesIn(dc, kBlue)) {
        for (int k = 0; k <= kSamples; ++k) {
            const double x = line.X1 + (line.X2 - line.X1) * k / double(kSamples);
            double y = line.Y1 + (line.Y2 - line.Y1) * k / double(kSamples);
            y = dc.IsPrinting() ? -y : y;
            for (std::size_t i = 0; i < cells.size(); ++i) {
                const Cell& c = cells[i];
                EXPECT_FALSE(x >= c.Left && x <= c.Right && y >= c.Top && y <= c.Bottom)
                    << names[i] << " across the curve at " << x << ", " << y;
            }
        }
    }
}

TEST(ChartGrid, LinesAtEveryInnerTickInsideTheFrame) {
    const RecordingSurface dc = Draw(Falling(), {.Grid = true});
    const auto grid = LinesIn(dc, view::kGridLineColor);
    std::vector<DrawOp> vertical;
    std::vector<DrawOp> horizontal;
    for (const DrawOp& op : grid) {
        (op.X1 == op.X2 ? vertical : horizontal).push_back(op);
    }
    // 0..20 % in steps of 1 %: 21 ticks at 64 + 25.5 v; those on the frame's edges (0 and 20 %)
    // get no grid line.
    ASSERT_EQ(vertical.size(), 19u);
    EXPECT_EQ(vertical.front().X1, 89);  // trunc(64 + 25.5)
    EXPECT_EQ(vertical.back().X1, 548);  // trunc(64 + 25.5 x 19)
    for (const DrawOp& op : vertical) {
        EXPECT_EQ(op.Y1, 27);
        EXPECT_EQ(op.Y2, 572);
    }
    // 20 ordinate intervals: 19 inner ticks, the first at 574 - 548 / 20 = 547.
    ASSERT_EQ(horizontal.size(), 19u);
    EXPECT_EQ(horizontal.front().Y1, 547);
    EXPECT_EQ(horizontal.front().X1, 65);
    EXPECT_EQ(horizontal.front().X2, 572);

    // Under everything else: every grid line comes before the first tick mark.
    const auto& ops = dc.Ops();
    const auto lastGrid = std::find_if(ops.rbegin(), ops.rend(), [](const DrawOp& op) {
        return op.Kind == DrawOpKind::Line && op.PenUsed.Color == view::kGridLineColor;
    });
    const auto firstText = std::find_if(
        ops.begin(), ops.end(), [](const DrawOp& op) { return op.Kind == DrawOpKind::Text; });
    EXPECT_LT(ops.rend() - lastGrid - 1, firstText - ops.begin());

    EXPECT_TRUE(LinesIn(Draw(Falling(), {.Grid = false}), view::kGridLineColor).empty());
}

TEST(ChartGrid, PageLinesRunInsideThePageFrame) {
    const RecordingSurface dc = Draw(Falling(), {.Printing = true, .Grid = true});
    const auto grid = LinesIn(dc, view::kGridLineColor);
    ASSERT_FALSE(grid.empty());
    // 0.5 % steps on 1600 units: the first inner tick at 400 + 40.
    EXPECT_EQ(grid.front().X1, 440);
    EXPECT_EQ(grid.front().Y1, -351);
    EXPECT_EQ(grid.front().Y2, -1699);
    const auto horizontal =
        std::find_if(grid.begin(), grid.end(), [](const DrawOp& op) { return op.Y1 == op.Y2; });
    ASSERT_NE(horizontal, grid.end());
    EXPECT_EQ(horizontal->Y1, -1633);  // -(1700 - 1350 / 20)
    EXPECT_EQ(horizontal->X1, 401);
    EXPECT_EQ(horizontal->X2, 1999);
}

// The decimals that tell consecutive labels 0, top / n, ..., top apart.
TEST(ChartOrdinateLabels, DecimalsThatTellConsecutiveLabelsApart) {
    struct Case {
        const char* What;
        double Top;
        int Intervals;
        bool Percent;
        int Decimals;
    } const cases[] = {
        {"a probability: 5.0, 10.0, ... already differ", 1.0, 20, true, 1},
        {"an AOQ chart of top 1.3 %: 0.065 % steps need two", 0.013, 20, true, 2},
        {"a flat count of 89 items: 4.5, 8.9, ... differ", 89.0, 20, false, 1},
        {"only the end labels, 0.0 and 0.04 %", 0.0004, 1, true, 2},
        {"0.002 %: steps of 0.0001 % need four", 0.00002, 20, true, 4},
        {"a top too small for any: capped", 1e-12, 20, true, view::kMostOrdinateDecimals},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(view::OrdinateLabelDecimals(c.Top, c.Intervals, c.Percent), c.Decimals);
    }
}

TEST(ChartOrdinateLabels, AnAoqChartOfTopOnePointThreePercentNeverRepeats) {
    // The mean quality after control of a rectifying plan, highest at 1.3 %.
    const Series aoq =
        MakeSeries(0.2, [](double x) { return 0.013 * std::sin(std::acos(-1.0) * x / 0.2); });
    const RecordingSurface dc = Draw(aoq, {.FixedMax = 0.0});
    std::vector<std::string> labels;
    for (const DrawOp& op : dc.OpsOf(DrawOpKind::Text)) {
        if (op.Text.size() == 7) {
            labels.push_back(op.Text);
        }
    }
    // 19 intermediate labels, then 0 and the top.
    ASSERT_EQ(labels.size(), 21u);
    EXPECT_EQ(labels[1], "   0.13");
    EXPECT_EQ(labels[3], "   0.26");
    EXPECT_EQ(labels[19], "   0.00");
    EXPECT_EQ(labels[20], "   1.30");
    for (std::size_t k = 1; k < 19; ++k) {
        EXPECT_NE(labels[k - 1], labels[k]) << k;
    }
}

TEST(ChartCurve, DrawnLastSoThatAFlatCurveOnTheFrameStaysVisible) {
    // The mean controlled number of a single plan: n everywhere, the top of its own range.
    const Series flat = MakeSeries(0.2, [](double) { return 89.0; });
    const view::ChartMarks marks{{{0.05, "AQL 5 %", std::nullopt, {}, false}}, {{89.0, "top"}}};
    const RecordingSurface dc = Draw(flat, {.Grid = true, .FixedMax = 0.0, .Marks = &marks});
    const auto& ops = dc.Ops();
    const auto firstCurve = std::find_if(ops.begin(), ops.end(), [](const DrawOp& op) {
        return op.Kind == DrawOpKind::Line && op.PenUsed.Color == kBlue;
    });
    ASSERT_NE(firstCurve, ops.end());
    // The frame, the grid, the ticks and the marks come first; after the curve nothing is drawn.
    for (auto it = firstCurve; it != ops.end(); ++it) {
        EXPECT_EQ(it->Kind, DrawOpKind::Line);
        EXPECT_EQ(it->PenUsed.Color, kBlue);
        EXPECT_EQ(it->Y1, 26);  // on the top edge of the frame
        EXPECT_EQ(it->Y2, 26);
    }
    EXPECT_EQ(ops.end() - firstCurve, 100);
}

TEST(ChartMarks, ObjectiveLinesPointsAndLabelsOnScreen) {
    view::ChartMarks marks;
    marks.Abscissas.push_back({0.05, "AQL 5 %", 0.95, "1 - alpha = 95 %", false});
    marks.Abscissas.push_back({0.10, "LQL 10 %", 0.10, "beta = 10 %", true});
    const RecordingSurface dc = Draw(Falling(), {.Marks = &marks});
    const auto lines = LinesIn(dc, view::kObjectiveMarkColor);
    // Each mark: its vertical line, then the two strokes of its cross.
    ASSERT_EQ(lines.size(), 6u);
    // x = 0.05 of 0..0.2 on 510 pixels: trunc(64 + 127.5) = 191.
    EXPECT_EQ(lines[0].X1, 191);
    EXPECT_EQ(lines[0].Y1, 27);
    EXPECT_EQ(lines[0].X2, 191);
    EXPECT_EQ(lines[0].Y2, 572);
    // (0.05, 0.95): y = trunc(574 - 548 x 0.95) = 53, a cross of half size 4.
    EXPECT_EQ(lines[1].X1, 187);
    EXPECT_EQ(lines[1].Y1, 49);
    EXPECT_EQ(lines[1].X2, 195);
    EXPECT_EQ(lines[1].Y2, 57);
    EXPECT_EQ(lines[2].Y1, 57);
    EXPECT_EQ(lines[2].Y2, 49);
    // The level labels stand at the foot, 3 right of their line, the second one line higher.
    const DrawOp* aql = TextAt(dc, "AQL 5 %");
    ASSERT_NE(aql, nullptr);
    EXPECT_EQ(aql->X1, 194);
    EXPECT_EQ(aql->Y1, 572 - 3 - 16);
    // Right of its line one level up (322, 537) the LQL label would lie across the curve, which
    // passes there at y 548 to 554: it takes the foot left of its line, where the curve is
    // higher (x = trunc(64 + 255) = 319).
    const DrawOp* lql = TextAt(dc, "LQL 10 %");
    ASSERT_NE(lql, nullptr);
    EXPECT_EQ(lql->X1, 319 - 3 - 8 * kCharWidth);
    EXPECT_EQ(lql->Y1, 572 - 3 - 16);
    // Above right of a point over the curve: x + 4 + 3, y - 4 - 16.
    const DrawOp* alpha = TextAt(dc, "1 - alpha = 95 %");
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->X1, 198);
    EXPECT_EQ(alpha->Y1, 33);
    // (0.1, 0.1) at y = trunc(574 - 54.8) = 519 lies above this curve: below left of it the
    // label would cross the curve, so it stands above right, x + 4 + 3, y - 4 - 16.
    const DrawOp* beta = TextAt(dc, "beta = 10 %");
    ASSERT_NE(beta, nullptr);
    EXPECT_EQ(beta->X1, 319 + 7);
    EXPECT_EQ(beta->Y1, 519 - 4 - 16);
    ExpectLabelsClear(dc, {"AQL 5 %", "LQL 10 %", "1 - alpha = 95 %", "beta = 10 %"});
}

// Objectives close together, on small charts, on screen and on the page: no two labels overlap,
// none lies across the curve, and a label with no free place is left out while its line and
// cross are drawn.
TEST(ChartMarks, LabelsNeverOverlapEachOtherNorTheCurve) {
    struct Case {
        const char* What;
        view::ClientArea Client;
        bool Printing;
        double Aql;
        double Lql;
    } const cases[] = {
        {"close levels, 800 x 600", {800, 600}, false, 0.05, 0.06},
        {"close levels, 400 x 300", {400, 300}, false, 0.05, 0.06},
        {"apart, 400 x 300", {400, 300}, false, 0.01, 0.05},
        {"close levels, on the page", {800, 600}, true, 0.05, 0.06},
        {"the same level twice, 320 x 240", {320, 240}, false, 0.05, 0.05},
    };
    const Series s = Falling();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        view::ChartMarks marks;
        const double paAql = std::exp(-30.0 * c.Aql);
        const double paLql = std::exp(-30.0 * c.Lql);
        marks.Abscissas.push_back({c.Aql, "AQL", paAql, "1 - alpha", false});
        marks.Abscissas.push_back({c.Lql, "LQL", paLql, "beta", true});
        marks.Ordinates.push_back({0.3, "AOQL 30 %"});
        RecordingSurface dc(c.Printing, kCharWidth, kCharHeight);
        const view::ChartStyle style{
            .Color = kBlue, .FixedMax = 1.0, .Printing = c.Printing, .Marks = &marks};
        view::DrawChart(c.Client, dc, s.Y.data(), s.X.data(), s.Count(), style);
        ExpectLabelsClear(dc, {"AQL", "LQL", "1 - alpha", "beta", "AOQL 30 %"});
        // Every mark drawn whatever became of its label: two lines and two crosses in green.
        EXPECT_EQ(LinesIn(dc, view::kObjectiveMarkColor).size(), 6u);
        EXPECT_EQ(LinesIn(dc, view::kOrdinateMarkColor).size(), 1u);
    }
}

TEST(ChartMarks, OrdinateLineAtItsLevelOrOnTheTopEdgeWhenJustAbove) {
    struct Case {
        const char* What;
        double Level;
        int LineY;  // -1: not drawn
        int LabelY;
    } const cases[] = {
        {"half way: 574 - 274, labelled above", 0.5, 300, 300 - 3 - 16},
        {"at the top: 26 is the frame line, drawn inside, labelled below", 1.0, 27, 30},
        {"0.1 % above the top: within one pixel, on the edge", 1.001, 27, 30},
        {"1 % above: outside the plot", 1.01, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const view::ChartMarks marks{{}, {{c.Level, "AOQL"}}};
        const RecordingSurface dc = Draw(Falling(), {.Marks = &marks});
        const auto lines = LinesIn(dc, view::kOrdinateMarkColor);
        const DrawOp* label = TextAt(dc, "AOQL");
        if (c.LineY < 0) {
            EXPECT_TRUE(lines.empty());
            EXPECT_EQ(label, nullptr);
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].Y1, c.LineY);
        EXPECT_EQ(lines[0].Y2, c.LineY);
        EXPECT_EQ(lines[0].X1, 65);
        EXPECT_EQ(lines[0].X2, 572);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->X1, 572 - 3 - 4 * kCharWidth);  // right-aligned at the far end
        EXPECT_EQ(label->Y1, c.LabelY);
    }
}

TEST(ChartMarks, LevelsOutsideTheAbscissaRangeAreLeftOut) {
    const view::ChartMarks marks{{{0.25, "LQL 25 %", 0.1, "beta = 10 %", false}}, {}};
    const RecordingSurface dc = Draw(Falling(), {.Marks = &marks});
    EXPECT_TRUE(LinesIn(dc, view::kObjectiveMarkColor).empty());
    EXPECT_EQ(TextAt(dc, "LQL 25 %"), nullptr);
}

TEST(ChartMarks, OnThePage) {
    const view::ChartMarks marks{{{0.05, "AQL 5 %", 0.95, "1 - alpha = 95 %", false}},
                                 {{0.5, "AOQL"}}};
    const RecordingSurface dc = Draw(Falling(), {.Printing = true, .Marks = &marks});
    const auto objective = LinesIn(dc, view::kObjectiveMarkColor);
    ASSERT_EQ(objective.size(), 3u);
    // x = 400 + 1600 / 4; the line inside the page frame.
    EXPECT_EQ(objective[0].X1, 800);
    EXPECT_EQ(objective[0].Y1, -351);
    EXPECT_EQ(objective[0].Y2, -1699);
    // (0.05, 0.95) at y = -350 - trunc(1350 x 0.05) = -417, a cross of half size 15.
    EXPECT_EQ(objective[1].X1, 785);
    EXPECT_EQ(objective[1].Y1, -432);
    // The level label's cell above the page frame's foot: its top 10 + 16 above it.
    const DrawOp* aql = TextAt(dc, "AQL 5 %");
    ASSERT_NE(aql, nullptr);
    EXPECT_EQ(aql->X1, 810);
    EXPECT_EQ(aql->Y1, -1699 + 10 + 16);
    const DrawOp* alpha = TextAt(dc, "1 - alpha = 95 %");
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->X1, 800 + 15 + 10);
    EXPECT_EQ(alpha->Y1, -417 + 15 + 16);
    const auto aoql = LinesIn(dc, view::kOrdinateMarkColor);
    ASSERT_EQ(aoql.size(), 1u);
    EXPECT_EQ(aoql[0].Y1, -1025);  // -350 - trunc(1350 - 675)
    EXPECT_EQ(aoql[0].X1, 401);
    EXPECT_EQ(aoql[0].X2, 1999);
    const DrawOp* label = TextAt(dc, "AOQL");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->X1, 1999 - 10 - 24);
    EXPECT_EQ(label->Y1, -1025 + 10 + 16);
}

}  // namespace
