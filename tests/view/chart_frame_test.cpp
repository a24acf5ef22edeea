// The chart's frame, tick choice, labels, ordinate end labels, curve and scrolling, checked on
// the recording surface: every character is 6 x 16 units, so "0000000.0" gives a left margin
// of 64 and top and bottom margins of 26.
#include "view/chart_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "view/recording_surface.h"

namespace {

using view::ClientArea;
using view::DrawOp;
using view::DrawOpKind;
using view::RecordingSurface;

constexpr int kCharWidth = 6;
constexpr int kCharHeight = 16;
constexpr int kLeft = 9 * kCharWidth + 10;  // 64
constexpr int kTop = kCharHeight + 10;      // 26
constexpr std::uint32_t kBlue = 0x00FF0000;

struct Series {
    std::vector<double> X;
    std::vector<double> Y;
    int Count() const { return static_cast<int>(X.size()); }
};

// count points evenly from xMin to xMax, with the ordinate given by f.
template <typename F>
Series MakeSeries(double xMin, double xMax, int count, F f) {
    Series s;
    for (int i = 0; i < count; ++i) {
        const double x = xMin + (xMax - xMin) * i / (count - 1);
        s.X.push_back(x);
        s.Y.push_back(f(x));
    }
    return s;
}

Series Falling(double xMin, double xMax) {
    return MakeSeries(xMin, xMax, 101, [](double x) { return std::exp(-30.0 * x); });
}

struct Drawn {
    RecordingSurface dc;
    explicit Drawn(bool printing) : dc(printing, kCharWidth, kCharHeight) {}
};

void Draw(RecordingSurface& dc, const Series& s, ClientArea client, double fixedMax = 1.0,
          double userMax = 0.0, int scrollX = 0, bool percent = true) {
    const view::ChartStyle style{.Color = kBlue,
                                 .PercentLabels = percent,
                                 .FixedMax = fixedMax,
                                 .UserMax = userMax,
                                 .ScrollX = scrollX,
                                 .Printing = dc.IsPrinting()};
    view::DrawChart(client, dc, s.Y.data(), s.X.data(), s.Count(), style);
}

// Texts drawn at the height of the screen abscissa labels of a chart height h.
std::vector<DrawOp> AbscissaLabels(const RecordingSurface& dc, int labelY) {
    std::vector<DrawOp> result;
    for (const DrawOp& op : dc.OpsOf(DrawOpKind::Text)) {
        if (op.Y1 == labelY) {
            result.push_back(op);
        }
    }
    return result;
}

// Ordinate labels are the "%7.1f" texts, seven characters wide.
std::vector<DrawOp> OrdinateLabels(const RecordingSurface& dc) {
    std::vector<DrawOp> result;
    for (const DrawOp& op : dc.OpsOf(DrawOpKind::Text)) {
        if (op.Text.size() == 7) {
            result.push_back(op);
        }
    }
    return result;
}

std::vector<DrawOp> CurveLines(const RecordingSurface& dc) {
    std::vector<DrawOp> result;
    for (const DrawOp& op : dc.OpsOf(DrawOpKind::Line)) {
        if (op.PenUsed.Color == kBlue) {
            result.push_back(op);
        }
    }
    return result;
}

TEST(ChartGeometry, ScreenFrameFollowsMarginsAndCapsTheClientAt600) {
    RecordingSurface dc(false, kCharWidth, kCharHeight);
    Draw(dc, Falling(0.0, 0.2), {800, 700});
    const auto fills = dc.OpsOf(DrawOpKind::Fill);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].X2, 800);  // the whole client area is painted white
    EXPECT_EQ(fills[0].Y2, 700);
    EXPECT_EQ(fills[0].Fill, 0x00FFFFFFu);
    const auto rects = dc.OpsOf(DrawOpKind::Rectangle);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].X1, kLeft);
    EXPECT_EQ(rects[0].Y1, kTop);
    EXPECT_EQ(rects[0].X2, 600 - kTop);
    EXPECT_EQ(rects[0].Y2, 600 - kTop);
    EXPECT_EQ(rects[0].PenUsed, (view::Pen{0, 1}));
}

// The first step of 0.1, 0.2, 0.5, 1, 2, 5, 10 % whose tick count times (label width + 5) is
// below the plot width. "00.0" is 24 wide, "00" 12.
struct TickCase {
    const char* Name;
    double XMax;
    int ClientWidth;
    std::vector<std::string> FirstLabels;
    std::string LastLabel;
    int LabelCount;
};

TEST(ChartTicks, ChoosesTheFirstStepThatFits) {
    const std::vector<TickCase> cases = {
        // 0..20 % on 500 pixels: 0.1 needs 200 x 29, 0.2 100 x 29, 0.5 40 x 29 = 1160, 1 %
        // needs 20 x 17 = 340 and fits; the label 20 stands on the right edge.
        {"twenty percent", 0.20, 590, {" 0", " 1", " 2"}, "20", 21},
        // 0..5 %: 0.1 needs 50 x 29, 0.2 needs 25 x 29 = 725, 0.5 needs 10 x 29 = 290.
        {"five percent", 0.05, 590, {"0.0", "0.5", "1.0"}, "5.0", 11},
        // 0..1 %: ten ticks of 0.1 need 290.
        {"one percent", 0.01, 590, {"0.0", "0.1", "0.2"}, "", -1},
        // 0..100 % on 160 pixels: even ten ticks of 10 % need 170, so no step fits.
        {"nothing fits", 1.0, 250, {}, "", 0},
    };
    for (const TickCase& c : cases) {
        SCOPED_TRACE(c.Name);
        RecordingSurface dc(false, kCharWidth, kCharHeight);
        Draw(dc, Falling(0.0, c.XMax), {c.ClientWidth, 600});
        const auto labels = AbscissaLabels(dc, 600 - kTop + 5);
        if (c.LabelCount >= 0) {
            EXPECT_EQ(static_cast<int>(labels.size()), c.LabelCount);
        }
        for (std::size_t i = 0; i < c.FirstLabels.size() && i < labels.size(); ++i) {
            EXPECT_EQ(labels[i].Text, c.FirstLabels[i]);
        }
        if (!c.LastLabel.empty() && !labels.empty()) {
            EXPECT_EQ(labels.back().Text, c.LastLabel);
        }
    }
}

TEST(ChartTicks, LabelsAndTicksStandUnderTheirAbscissa) {
    RecordingSurface dc(false, kCharWidth, kCharHeight);
    Draw(dc, Falling(0.0, 0.2), {590, 600});
    const auto labels = AbscissaLabels(dc, 579);
    ASSERT_EQ(labels.size(), 21u);
    // Label v at 64 + 500 v / 20 - 12 / 2.
    for (int v = 0; v <= 20; ++v) {
        EXPECT_EQ(labels[static_cast<std::size_t>(v)].X1, kLeft + 25 * v - 6) << v;
    }
    // The ticks: 3 pixels up from the bottom edge of the frame, the last on the right edge.
    std::vector<DrawOp> ticks;
    for (const DrawOp& op : dc.OpsOf(DrawOpKind::Line)) {
        if (op.Y1 == 574 - 3 && op.Y2 == 574) {
            ticks.push_back(op);
        }
    }
    ASSERT_EQ(ticks.size(), 21u);
    EXPECT_EQ(ticks.front().X1, kLeft);
    EXPECT_EQ(ticks.back().X1, 590 - kTop);
}

TEST(ChartTicks, StartAtTheFirstAbscissaNotAtAMultipleOfTheStep) {
    RecordingSurface dc(false, kCharWidth, kCharHeight);
    Draw(dc, Falling(0.0137, 0.0237), {590, 600});
    const auto labels = AbscissaLabels(dc, 579);
    ASSERT_GE(labels.size(), 3u);
    // 1.37 %, 1.47 %, 1.57 % printed with "%2.1f".
    EXPECT_EQ(labels[0].Text, "1.4");
    EXPECT_EQ(labels[1].Text, "1.5");
    EXPECT_EQ(labels[2].Text, "1.6");
    EXPECT_EQ(labels[0].X1, kLeft - 9);  // the first label centred on the left edge
    EXPECT_EQ(labels[1].X1, kLeft + 50 - 9);
}

TEST(ChartOrdinate, TwentyIntervalsOnAFullHeightChart) {
    RecordingSurface dc(false, kCharWidth, kCharHeight);
    Draw(dc, Falling(0.0, 0.2), {800, 600});
    const auto labels = OrdinateLabels(dc);
    // 19 intermediate labels of 5 % steps, then the end labels 0.0 and 100.0.
    ASSERT_EQ(labels.size(), 21u);
    EXPECT_EQ(labels[0].Text, "    5.0");
    // Plot height 548: y = 574 - 548 / 20 = 547, label centred on it.
    EXPECT_EQ(labels[0].Y1, 547 - 8);
    EXPECT_EQ(labels[0].X1, kLeft - 42 - 7);
    EXPECT_EQ(labels[18].Text, "   95.0");
    EXPECT_EQ(labels[19].Text, "    0.0");
    EXPECT_EQ(labels[19].Y1, 600 - 8 - kTop);
    EXPECT_EQ(labels[20].Text, "  100.0");
    EXPECT_EQ(labels[20].Y1, kTop - 8);
    const auto ticks = dc.OpsOf(DrawOpKind::Line);
    const bool hasTick = std::any_of(ticks.begin(), ticks.end(), [](const DrawOp& op) {
        return op.X1 == kLeft + 3 && op.X2 == kLeft && op.Y1 == 547 && op.Y2 == 547;
    });
    EXPECT_TRUE(hasTick);
}

TEST(ChartOrdinate, SixtyPixelsHighGetsOnlyTheEndLabels) {
    RecordingSurface dc(false, kCharWidth, kCharHeight);
    Draw(dc, Falling(0.0, 0.2), {800, 60});
    const auto labels = OrdinateLabels(dc);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].Text, "    0.0");
    EXPECT_EQ(labels[1].Text, "  100.0");
}

TEST(ChartOrdinate, FixedAndUserMaximaSetTheTop) {
    const Series low = MakeSeries(0.0, 0.2, 11, [](double) { return 0.3; });
    struct Case {
        double FixedMax;
        double UserMax;
        bool Percent;
        const char* Top;
    };
    const Case cases[] = {
        {1.0, 0.0, true, "  100.0"},    // a probability curve reaching only 0.3
        {1.0, 0.5, true, "   50.0"},    // user maximum 50 %
        {0.0, 0.0, true, "   30.0"},    // automatic: the largest value
        {0.0, 50.0, false, "   50.0"},  // a count curve up to 50 items
    };
    for (const Case& c : cases) {
        RecordingSurface dc(false, kCharWidth, kCharHeight);
        Draw(dc, low, {800, 600}, c.FixedMax, c.UserMax, 0, c.Percent);
        const auto labels = OrdinateLabels(dc);
        ASSERT_FALSE(labels.empty());
        EXPECT_EQ(labels.back().Text, c.Top);
    }
}

TEST(ChartCurve, PolylineThroughTheMappedPointsInTheCurveColour) {
    const Series s = Falling(0.0, 0.2);
    RecordingSurface dc(false, kCharWidth, kCharHeight);
    Draw(dc, s, {800, 600}, 1.0, 0.5);
    const auto lines = CurveLines(dc);
    ASSERT_EQ(lines.size(), 100u);
    const view::ChartFrame f{kTop, kLeft, kTop, 600, 600, 0.0, 0.2, 0.0, 0.5};
    for (int i = 1; i < s.Count(); ++i) {
        const view::ChartPoint p = view::MapToScreen(s.X[i], s.Y[i], f);
        EXPECT_EQ(lines[static_cast<std::size_t>(i - 1)].X2, p.X);
        EXPECT_EQ(lines[static_cast<std::size_t>(i - 1)].Y2, p.Y);
    }
    // A value of 1 above a maximum of 0.5 is drawn above the frame, not clipped.
    EXPECT_EQ(lines[0].Y1, 574 - 548 * 2);
}

TEST(ChartMapping, ScreenAndPageFormulas) {
    const view::ChartFrame f{26, 64, 26, 600, 600, 0.01, 0.21, 0.0, 1.0};
    EXPECT_EQ(view::MapToScreen(0.01, 0.0, f), (view::ChartPoint{64, 574}));
    EXPECT_EQ(view::MapToScreen(0.21, 1.0, f), (view::ChartPoint{574, 26}));
    // 64 + 510 * 0.05 / 0.2 = 191.5 and 574 - 548 * 0.25 = 437.
    EXPECT_EQ(view::MapToScreen(0.06, 0.25, f), (view::ChartPoint{191, 437}));
    EXPECT_EQ(view::MapToPage(0.01, 0.0, f), (view::ChartPoint{400, -1700}));
    EXPECT_EQ(view::MapToPage(0.21, 1.0, f), (view::ChartPoint{2000, -350}));
    // 400 + 1600 / 4 = 800; -350 - trunc(1350 - 1350 / 3) = -1250.
    EXPECT_EQ(view::MapToPage(0.06, 1.0 / 3.0, f), (view::ChartPoint{800, -1250}));
}

TEST(ChartScrolling, ScrollXMovesEveryScreenElementAndNothingOnThePage) {
    const Series s = Falling(0.0, 0.2);
    RecordingSurface still(false, kCharWidth, kCharHeight);
    RecordingSurface moved(false, kCharWidth, kCharHeight);
    Draw(still, s, {800, 600}, 1.0, 0.0, 0);
    Draw(moved, s, {800, 600}, 1.0, 0.0, 300);
    ASSERT_EQ(still.Ops().size(), moved.Ops().size());
    for (std::size_t i = 0; i < still.Ops().size(); ++i) {
        const DrawOp& a = still.Ops()[i];
        const DrawOp& b = moved.Ops()[i];
        if (a.Kind == DrawOpKind::Fill) {
            EXPECT_EQ(a.X1, b.X1);  // the white background covers the client area
            continue;
        }
        EXPECT_EQ(a.Text, b.Text);
        EXPECT_EQ(a.Y1, b.Y1) << i;
        if (a.Kind == DrawOpKind::Line && a.PenUsed.Color == kBlue) {
            EXPECT_EQ(a.X1 - 300, b.X1) << i;  // curve points: mapped, then shifted
            EXPECT_EQ(a.X2 - 300, b.X2) << i;
            continue;
        }
        // Ticks and labels truncate towards zero after the shift: left of the window a
        // position can land one pixel to the right.
        EXPECT_NEAR(a.X1 - 300, b.X1, a.X1 - 300 < 0 ? 1 : 0) << i;
        if (a.Kind != DrawOpKind::Text) {
            EXPECT_NEAR(a.X2 - 300, b.X2, a.X2 - 300 < 0 ? 1 : 0) << i;
        }
    }
    RecordingSurface page0(true, kCharWidth, kCharHeight);
    RecordingSurface page300(true, kCharWidth, kCharHeight);
    Draw(page0, s, {800, 600}, 1.0, 0.0, 0);
    Draw(page300, s, {800, 600}, 1.0, 0.0, 300);
    ASSERT_EQ(page0.Ops().size(), page300.Ops().size());
    for (std::size_t i = 0; i < page0.Ops().size(); ++i) {
        EXPECT_EQ(page0.Ops()[i].X1, page300.Ops()[i].X1);
        EXPECT_EQ(page0.Ops()[i].X2, page300.Ops()[i].X2);
    }
}

TEST(ChartPage, FrameTicksAndLabelsAtTheirPagePlaces) {
    RecordingSurface dc(true, kCharWidth, kCharHeight);
    Draw(dc, Falling(0.0, 0.2), {800, 600});
    EXPECT_TRUE(dc.OpsOf(DrawOpKind::Fill).empty());  // no background on paper
    const auto rects = dc.OpsOf(DrawOpKind::Rectangle);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].X1, 400);
    EXPECT_EQ(rects[0].Y1, -350);
    EXPECT_EQ(rects[0].X2, 2000);
    EXPECT_EQ(rects[0].Y2, -1700);
    // On 1600 units 0.1 % needs 200 x 29, 0.2 % 100 x 29 = 2900, and 0.5 % 40 x 29 = 1160 fits.
    const auto labels = AbscissaLabels(dc, -1730);
    ASSERT_EQ(labels.size(), 41u);
    EXPECT_EQ(labels[0].Text, "0.0");
    EXPECT_EQ(labels[0].X1, 400 - 9);
    EXPECT_EQ(labels[1].X1, 440 - 9);
    EXPECT_EQ(labels.back().Text, "20.0");
    EXPECT_EQ(labels.back().X1, 2000 - 12);
    const auto lines = dc.OpsOf(DrawOpKind::Line);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const DrawOp& op) {
        return op.X1 == 440 && op.Y1 == -1700 && op.X2 == 440 && op.Y2 == -1690;
    }));
    // 1350 units hold 20 intervals of 16 + 10: the first at -(1700 - 67), ticks 10 long.
    const auto ordinate = OrdinateLabels(dc);
    ASSERT_EQ(ordinate.size(), 21u);
    EXPECT_EQ(ordinate[0].X1, 350 - 42);
    EXPECT_EQ(ordinate[0].Y1, -1633 + 8);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const DrawOp& op) {
        return op.X1 == 400 && op.Y1 == -1633 && op.X2 == 410 && op.Y2 == -1633;
    }));
    EXPECT_EQ(ordinate[19].Y1, 8 - 1700);
    EXPECT_EQ(ordinate[20].Y1, 8 - 350);
    // The curve on the page: p = 0 at the top left corner.
    const auto curve = CurveLines(dc);
    ASSERT_FALSE(curve.empty());
    EXPECT_EQ(curve[0].X1, 400);
    EXPECT_EQ(curve[0].Y1, -350);
}

// Without a sound scale these would divide by zero and turn NaN into pixel coordinates.
TEST(ChartMends, FlatCurveGetsAUnitOrdinateRange) {
    // The mean quality after control of a plan with n = N and defects removed: 0 everywhere.
    const Series zero = MakeSeries(0.0, 0.2, 101, [](double) { return 0.0; });
    RecordingSurface dc(false, kCharWidth, kCharHeight);
    Draw(dc, zero, {800, 600}, 0.0, 0.0, 0, true);
    for (const DrawOp& op : CurveLines(dc)) {
        EXPECT_EQ(op.Y1, 574);  // on the bottom edge of the frame
        EXPECT_EQ(op.Y2, 574);
    }
    const auto labels = OrdinateLabels(dc);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.back().Text, "  100.0");
}

TEST(ChartMends, EmptyOrReversedAbscissaRangeKeepsASoundScale) {
    // All abscissas equal: a unit range of 1 % from the value.
    const Series flat = MakeSeries(0.05, 0.05, 11, [](double) { return 0.5; });
    RecordingSurface dc(false, kCharWidth, kCharHeight);
    Draw(dc, flat, {800, 600});
    for (const DrawOp& op : CurveLines(dc)) {
        EXPECT_EQ(op.X2, kLeft);
        EXPECT_EQ(op.Y2, 574 - 274);
    }
    const auto labels = AbscissaLabels(dc, 579);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front().Text, "5.0");
    EXPECT_GE(labels.size(), 10u);  // steps of 0.1 % up to 6 %

    // A minimum stored above the maximum: the axis still runs from 0 to 20 % left to right,
    // and the first point (20 %) is on the right edge.
    const Series reversed = Falling(0.2, 0.0);
    RecordingSurface rd(false, kCharWidth, kCharHeight);
    Draw(rd, reversed, {800, 600});
    const auto reversedLabels = AbscissaLabels(rd, 579);
    ASSERT_FALSE(reversedLabels.empty());
    EXPECT_EQ(reversedLabels.front().Text, " 0");
    EXPECT_EQ(reversedLabels.back().Text, "20");
    const auto curve = CurveLines(rd);
    ASSERT_FALSE(curve.empty());
    EXPECT_EQ(curve[0].X1, 600 - kTop);
    EXPECT_EQ(curve.back().X2, kLeft);
}

TEST(ChartMends, OneValueSeriesDrawsWithoutLines) {
    const Series one = MakeSeries(0.0, 0.0, 1, [](double) { return 0.0; });
    ASSERT_EQ(one.Count(), 1);
    RecordingSurface dc(false, kCharWidth, kCharHeight);
    Draw(dc, one, {800, 600}, 0.0);
    EXPECT_TRUE(CurveLines(dc).empty());
    EXPECT_EQ(OrdinateLabels(dc).back().Text, "  100.0");
}

}  // namespace
