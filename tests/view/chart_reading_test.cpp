// The hover reading of the chart: the pixel's lot quality inverts the chart's abscissa mapping,
// curve values are read linearly between computed points, and the chart area's tooltip names
// every drawn curve with its value there, as the computed curves give it.
#include "view/chart_reading.h"

#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <cmath>

#include "document/plan_overlay.h"
#include "document/plot9_doc.h"
#include "engine/number_text.h"
#include "view/plot9_view.h"

namespace {

TEST(ChartReading, ThePixelsQualityInvertsTheMapping) {
    view::ChartFrame f;
    f.TopMargin = 20;
    f.LeftMargin = 60;
    f.BottomMargin = 40;
    f.Width = 600;
    f.Height = 400;
    f.XMin = 0.0;
    f.XMax = 0.2;
    f.YMin = 0.0;
    f.YMax = 1.0;
    const double pixelWidth = (f.XMax - f.XMin) / (f.Width - f.TopMargin - f.LeftMargin);
    for (const double q : {0.0, 0.013, 0.1, 0.2}) {
        const view::ChartPoint p = view::MapToScreen(q, 0.5, f);
        const std::optional<double> read = view::QualityAtPixel(f, p.X, p.Y, 0);
        ASSERT_TRUE(read.has_value()) << q;
        EXPECT_NEAR(*read, q, pixelWidth) << q;
        // Scrolled, the same point sits further left.
        const std::optional<double> scrolled = view::QualityAtPixel(f, p.X - 30, p.Y, 30);
        ASSERT_TRUE(scrolled.has_value());
        EXPECT_EQ(*scrolled, *read);
    }
    EXPECT_FALSE(view::QualityAtPixel(f, f.LeftMargin - 1, 200, 0));  // left of the plot
    EXPECT_FALSE(view::QualityAtPixel(f, 300, f.TopMargin - 1, 0));   // above it
    EXPECT_FALSE(view::QualityAtPixel(f, 300, f.Height - f.BottomMargin + 1, 0));  // below
}

TEST(ChartReading, CurveValuesAreLinearBetweenComputedPoints) {
    const double x[] = {0.0, 0.1, 0.2};
    const double y[] = {1.0, 0.5, 0.1};
    struct Case {
        double quality;
        std::optional<double> value;
    };
    const Case cases[] = {{0.0, 1.0}, {0.05, 0.75},         {0.1, 0.5},           {0.15, 0.3},
                          {0.2, 0.1}, {0.25, std::nullopt}, {-0.01, std::nullopt}};
    for (const Case& c : cases) {
        const std::optional<double> v = view::CurveValueAt(x, y, 3, c.quality);
        ASSERT_EQ(v.has_value(), c.value.has_value()) << c.quality;
        if (v) {
            EXPECT_NEAR(*v, *c.value, 1e-15) << c.quality;
        }
    }
}

// Pa of n = 80, c = 2 at p, the binomial sum.
double Oc80c2(double p) {
    const double q = 1.0 - p;
    return std::pow(q, 80) + 80 * p * std::pow(q, 79) + 3160 * p * p * std::pow(q, 78);
}

TEST(ChartReading, TheTooltipNamesEveryDrawnCurveWithItsValue) {
    doc::CPlot9Doc d;
    d.SinglePlan.SampleSize = 80;
    d.SinglePlan.RejectionNumber = 3;
    doc::CPlot9Doc other;
    other.SinglePlan.SampleSize = 50;
    other.SinglePlan.RejectionNumber = 2;
    ASSERT_TRUE(other.InstallPlan(doc::PlanKind::Single, false, false));
    d.Overlays.push_back(doc::OverlayOf(other, 0x000080E0));
    ASSERT_TRUE(d.InstallPlan(doc::PlanKind::Single, false, false));

    view::CPlot9View chart(d);
    chart.resize(800, 600);
    chart.OnInitialUpdate();
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    chart.ChartWidget()->repaint();

    // The pointer over the plot, about a fifth of the way along the abscissa.
    const QPoint inside(chart.ClientSize().Width / 4, chart.ClientSize().Height / 3);
    QHelpEvent hover(QEvent::ToolTip, inside, chart.ChartWidget()->mapToGlobal(inside));
    QCoreApplication::sendEvent(chart.ChartWidget(), &hover);
    const QStringList lines = QToolTip::text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3) << qPrintable(QToolTip::text());
    ASSERT_TRUE(lines[0].startsWith(QStringLiteral("Lot quality: ")));
    const double quality = lines[0].mid(13).chopped(2).toDouble() / 100.0;
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Classical Single plan : n=80 Ac=2: ")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Classical Single plan : n=50 Ac=1: ")));
    // Read from the computed curve: the exact OC to within what a straight line between grid
    // points misses.
    const double shown = lines[1].section(QStringLiteral(": "), -1).chopped(2).toDouble() / 100.0;
    EXPECT_NEAR(shown, Oc80c2(quality), 5e-3);
    // At a computed point the reading is that point's value.
    const std::string atGrid = view::ChartReading(d, d.XValues()[10]);
    EXPECT_NE(atGrid.find("n=80 Ac=2: " + engine::FormatFixed(100.0 * d.YValues()[10], 2) + " %"),
              std::string::npos)
        << atGrid;

    // Outside the plot: nothing to read.
    EXPECT_TRUE(chart.ReadingAt(QPoint(2, 2)).isEmpty());
}

}  // namespace
