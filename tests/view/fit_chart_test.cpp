// "Fit chart to window": off, the chart keeps its layout (at most 600 pixels, the caption
// reached by scrolling); on, the whole full-size layout, chart and caption with the
// characteristics panel, is scaled to the window, larger or smaller, every text inside it and
// nothing to scroll.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include "document/plot9_doc.h"
#include "view/characteristics_cache.h"
#include "view/painter_surface.h"
#include "view/plot9_view.h"
#include "view/recording_surface.h"
#include "view/text_bounds_surface.h"

namespace {

// The texts the window draws, in window pixels (the drawing's units times its scale).
std::vector<view::TextBox> DrawnTexts(view::CPlot9View& chart) {
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter painter(&probe);
    view::PainterSurface surface(painter, false);
    view::TextBoundsSurface bounds(surface);
    chart.OnDraw(bounds);
    const double s = chart.ChartScale();
    std::vector<view::TextBox> boxes;
    for (const view::TextBox& b : bounds.Boxes()) {
        boxes.push_back({static_cast<int>(b.Left * s), static_cast<int>(b.Top * s),
                         static_cast<int>(b.Right * s), static_cast<int>(b.Bottom * s)});
    }
    return boxes;
}

TEST(FitChart, TheWholeLayoutScalesToTheWindow) {
    doc::CPlot9Doc d;
    d.SinglePlan.SampleSize = 89;
    d.SinglePlan.RejectionNumber = 3;
    d.Objectives = doc::QualityCriteria{1.0, 5.0, 5.0, 10.0, 0.0};
    ASSERT_TRUE(d.InstallPlan(doc::PlanKind::Single, false, false));
    view::CPlot9View chart(d);
    chart.OnInitialUpdate();
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    QTRY_VERIFY(!chart.Characteristics().IsComputing());
    EXPECT_FALSE(chart.FitToWindow());  // off by default

    struct Case {
        QSize window;
        bool larger;
    } const cases[] = {{{1600, 1000}, true}, {{400, 300}, false}, {{800, 600}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.width());
        chart.SetFitToWindow(false);
        chart.resize(c.window);
        EXPECT_EQ(chart.ChartScale(), 1.0);
        EXPECT_TRUE(chart.HorizontalScrollBar()->isVisibleTo(&chart));

        chart.SetFitToWindow(true);
        EXPECT_FALSE(chart.HorizontalScrollBar()->isVisibleTo(&chart));
        EXPECT_EQ(chart.ClientSize().Height, c.window.height());  // no bar below
        EXPECT_EQ(chart.ChartScale() > 1.0, c.larger) << chart.ChartScale();
        const std::vector<view::TextBox> texts = DrawnTexts(chart);
        ASSERT_FALSE(texts.empty());
        for (const view::TextBox& b : texts) {
            EXPECT_GE(b.Left, 0);
            EXPECT_GE(b.Top, 0);
            EXPECT_LE(b.Right, c.window.width());
            EXPECT_LE(b.Bottom, c.window.height());
        }
    }
    // The hover reading follows the scale: the middle of the window is inside the plot.
    chart.SetFitToWindow(true);
    chart.resize(1600, 1000);
    chart.ChartWidget()->repaint();
    EXPECT_FALSE(chart.ReadingAt(QPoint(400, 500)).isEmpty());
}

// Without fitting, a low window keeps every line of the panel whole: the panel stands beside a
// tall caption (nine steps) when it would pass the window's foot below it, and the scroll bar
// reaches its right end.
TEST(FitChart, ALowWindowScrollsToAPanelBesideATallCaption) {
    doc::CPlot9Doc d;
    d.MultiplePlan.StepCount = 9;
    d.Objectives = doc::QualityCriteria{1.0, 5.0, 5.0, 10.0, 0.0};
    ASSERT_TRUE(d.InstallPlan(doc::PlanKind::Multiple, false, false));
    view::CPlot9View chart(d);
    chart.resize(400, 300);
    chart.OnInitialUpdate();
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    QTRY_VERIFY(!chart.Characteristics().IsComputing());
    chart.ChartWidget()->repaint();
    // Scrolled to the right end, the panel's lines are whole in the window.
    chart.OnHScroll(view::CPlot9View::ScrollCode::ThumbTrack,
                    chart.HorizontalScrollBar()->maximum());
    chart.ChartWidget()->repaint();
    const std::vector<view::TextBox> texts = DrawnTexts(chart);
    bool panelSeen = false;
    view::RecordingSurface recorded(false);
    chart.OnDraw(recorded);
    const view::DrawOp* heading = recorded.FindText("Plan characteristics");
    ASSERT_NE(heading, nullptr);
    panelSeen = heading->X1 >= 0;
    EXPECT_TRUE(panelSeen);
    for (const view::TextBox& b : texts) {
        if (b.Left >= heading->X1) {  // the panel's column
            EXPECT_LE(b.Right, chart.ClientSize().Width);
            EXPECT_LE(b.Bottom, chart.ClientSize().Height);
        }
    }
}

}  // namespace
