// The chart window on the offscreen platform: initial update, the scroll range on sizing,
// line and page steps through the real scroll bar, the view link, and the chart rendered to
// images and PDF.
#include "view/plot9_view.h"

#include <QtTest/qtestcase.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include "../support/full_disk.h"
#include "document/plot9_doc.h"
#include "view/characteristics_cache.h"
#include "view/chart_file_output.h"
#include "view/chart_frame.h"
#include "view/chart_render.h"
#include "view/recording_surface.h"

namespace {

using ScrollCode = view::CPlot9View::ScrollCode;

class ChartWindow : public ::testing::Test {
  protected:
    // A shown view whose client area is width pixels wide.
    void Open(int width) {
        m_view = std::make_unique<view::CPlot9View>(m_doc);
        m_view->resize(width, 400);
        m_view->OnInitialUpdate();
        m_view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
    }
    void Trigger(QAbstractSlider::SliderAction action, int times = 1) {
        for (int i = 0; i < times; ++i) {
            m_view->HorizontalScrollBar()->triggerAction(action);
        }
    }

    doc::CPlot9Doc m_doc;
    std::unique_ptr<view::CPlot9View> m_view;
};

TEST_F(ChartWindow, InitialUpdateSetsTheRangeAndTheViewLink) {
    Open(400);
    EXPECT_EQ(m_doc.ViewLink, m_view.get());
    EXPECT_EQ(m_view->ClientSize().Width, 400);
    EXPECT_EQ(m_view->ScrollRangeMaximum(), 700);
    EXPECT_EQ(m_view->ScrollPage(), 400);
    EXPECT_EQ(m_view->HorizontalScrollBar()->maximum(), 300);
    EXPECT_EQ(m_view->HorizontalScrollBar()->value(), 0);
    m_view.reset();
    EXPECT_EQ(m_doc.ViewLink, nullptr);  // no dangling link once the window is gone
}

TEST_F(ChartWindow, PagesStopAtTheEndsAndWideningClampsThePosition) {
    m_doc.InstallPlan(doc::PlanKind::Single, false, false);
    Open(400);
    Trigger(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(m_doc.ScrollX, 300);
    Trigger(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(m_doc.ScrollX, 300);  // stops at range maximum 700 - page 400
    EXPECT_EQ(m_view->HorizontalScrollBar()->value(), 300);
    Trigger(QAbstractSlider::SliderPageStepSub, 2);
    EXPECT_EQ(m_doc.ScrollX, 0);
    Trigger(QAbstractSlider::SliderPageStepAdd);
    m_view->resize(700, 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_view->ScrollRangeMaximum(), 900);
    EXPECT_EQ(m_view->ScrollPage(), 700);
    EXPECT_EQ(m_doc.ScrollX, 200);
    EXPECT_EQ(m_view->HorizontalScrollBar()->value(), 200);
}

TEST_F(ChartWindow, LineStepsAndThumbTrack) {
    Open(500);
    Trigger(QAbstractSlider::SliderSingleStepAdd, 3);
    EXPECT_EQ(m_doc.ScrollX, 60);
    Trigger(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(m_doc.ScrollX, 40);
    m_view->OnHScroll(ScrollCode::ThumbTrack, 123);
    EXPECT_EQ(m_doc.ScrollX, 123);
    m_view->OnHScroll(ScrollCode::EndScroll);
    EXPECT_EQ(m_doc.ScrollX, 123);
    m_view->OnHScroll(ScrollCode::ThumbTrack, 5000);
    EXPECT_EQ(m_doc.ScrollX, 300);
    Trigger(QAbstractSlider::SliderSingleStepSub, 20);
    EXPECT_EQ(m_doc.ScrollX, 0);
}

TEST_F(ChartWindow, WideWindowHasRange900AndNarrowingKeepsAValidPosition) {
    Open(800);
    EXPECT_EQ(m_view->ScrollRangeMaximum(), 900);
    EXPECT_EQ(m_view->HorizontalScrollBar()->maximum(), 100);
    Trigger(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(m_doc.ScrollX, 100);
    m_view->resize(300, 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_view->ScrollRangeMaximum(), 600);
    EXPECT_EQ(m_doc.ScrollX, 100);  // still inside 0 .. 300
}

TEST_F(ChartWindow, ShowsTheChartOfTheInstalledPlan) {
    Open(800);
    const QImage before = m_view->ChartWidget()->grab().toImage();
    m_doc.InstallPlan(doc::PlanKind::Single, false, false);  // redraws through the view link
    const QImage after = m_view->ChartWidget()->grab().toImage();
    EXPECT_NE(before, after);
    // The OC curve is blue: look for it inside the frame.
    bool blue = false;
    for (int y = 0; y < after.height() && !blue; ++y) {
        for (int x = 0; x < 600 && !blue; ++x) {
            blue = after.pixel(x, y) == qRgb(0, 0, 255);
        }
    }
    EXPECT_TRUE(blue);
}

// The panel's points come from a worker thread: the first drawing shows them being computed,
// the window is drawn again once they are handed back, and later drawings reuse them until the
// plan or the objectives change.
TEST_F(ChartWindow, CharacteristicsComputedOncePerPlanAndObjectives) {
    m_doc.InstallPlan(doc::PlanKind::Single, false, false);
    Open(800);
    view::CharacteristicsCache& cache = m_view->Characteristics();
    auto draw = [this] {
        view::RecordingSurface dc(false);
        m_view->OnDraw(dc);
        return dc;
    };
    QTRY_VERIFY(!cache.IsComputing());
    EXPECT_EQ(cache.ComputationCount(), 1);
    EXPECT_NE(draw().FindText("p95 1.991 %, p50 4.655 %, p10 7.835 %"), nullptr);
    draw();
    m_view->RedrawChart();
    EXPECT_EQ(cache.ComputationCount(), 1);  // drawing again computes nothing

    m_doc.Objectives = doc::QualityCriteria{1.0, 5.0, 5.0, 10.0, 0.0};
    const view::RecordingSurface asked = draw();
    EXPECT_EQ(cache.ComputationCount(), 2);
    EXPECT_NE(asked.FindText("computing..."), nullptr);
    // The grab paints as the handed-back result asks: wait for it.
    QTRY_VERIFY(!cache.IsComputing());
    EXPECT_EQ(draw().FindText("computing..."), nullptr);
    EXPECT_NE(draw().FindText("AQL 1 % : Pa 99.66 %, alpha 0.3432 %"), nullptr);

    // Back to the first plan's objectives: computed again, as they were dropped.
    m_doc.Objectives.reset();
    draw();
    EXPECT_EQ(cache.ComputationCount(), 3);
    QTRY_VERIFY(!cache.IsComputing());

    // No plan, no panel and nothing to compute.
    doc::CPlot9Doc empty;
    view::CPlot9View other(empty);
    view::RecordingSurface dc(false);
    other.OnDraw(dc);
    EXPECT_EQ(other.Characteristics().ComputationCount(), 0);
    EXPECT_EQ(dc.FindText("Plan characteristics"), nullptr);
}

// While a command of the window runs, the chart keeps what it showed: points handed back
// meanwhile are applied, and drawn, when it ends.
TEST_F(ChartWindow, CharacteristicsHandedBackDuringACommandWaitForItsEnd) {
    m_doc.InstallPlan(doc::PlanKind::Single, false, false);
    Open(800);
    view::CharacteristicsCache& cache = m_view->Characteristics();
    QTRY_VERIFY(!cache.IsComputing());
    auto drawn = [this](const char* text) {
        view::RecordingSurface dc(false);
        m_view->OnDraw(dc);
        return dc.FindText(text) != nullptr;
    };
    {
        const view::CPlot9View::CommandScope command(*m_view);
        m_doc.Objectives = doc::QualityCriteria{1.0, 5.0, 5.0, 10.0, 0.0};
        EXPECT_TRUE(drawn("computing..."));
        ASSERT_TRUE(view::CharacteristicsPool().waitForDone(30000));
        QCoreApplication::processEvents();  // the watcher's hand-back
        EXPECT_TRUE(cache.IsComputing());
        EXPECT_TRUE(drawn("computing..."));
    }
    EXPECT_FALSE(cache.IsComputing());
    EXPECT_TRUE(drawn("AQL 1 % : Pa 99.66 %, alpha 0.3432 %"));
    EXPECT_EQ(cache.ComputationCount(), 2);
}

TEST_F(ChartWindow, GridLinesFollowTheWindowsSetting) {
    m_doc.InstallPlan(doc::PlanKind::Single, false, false);
    Open(800);
    auto gridLines = [this] {
        view::RecordingSurface dc(false);
        m_view->OnDraw(dc);
        int count = 0;
        for (const view::DrawOp& op : dc.OpsOf(view::DrawOpKind::Line)) {
            count += op.PenUsed.Color == view::kGridLineColor ? 1 : 0;
        }
        return count;
    };
    EXPECT_TRUE(m_view->GridLines());
    EXPECT_GT(gridLines(), 0);
    m_view->SetGridLines(false);
    EXPECT_EQ(gridLines(), 0);
}

TEST(ChartRendering, ImagePdfAndPage) {
    doc::CPlot9Doc d;
    d.InstallPlan(doc::PlanKind::Double, false, false);
    const QImage image = view::RenderChartImage(d, 800, 600);
    ASSERT_EQ(image.size(), QSize(800, 600));
    int bluePixels = 0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 600; ++x) {
            bluePixels += image.pixel(x, y) == qRgb(0, 0, 255) ? 1 : 0;
        }
    }
    EXPECT_GT(bluePixels, 300);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
    ASSERT_TRUE(view::RenderChartPdf(d, pdf));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
    EXPECT_FALSE(view::RenderChartPdf(d, dir.filePath(QStringLiteral("missing/chart.pdf"))));

    // At 100 dots per inch the frame's left edge is 5 + 40 mm from the page edge: pixel 177.
    const QImage page = view::RenderPageImage(d, 100);
    int dark = 0;
    for (int y = 200; y < 600; ++y) {
        bool found = false;
        for (int x = 175; x <= 179; ++x) {
            found = found || qGray(page.pixel(x, y)) < 128;
        }
        dark += found ? 1 : 0;
    }
    EXPECT_GT(dark, 300);
}

TEST(ChartRendering, PrintsOnePageToAPdfPrinter) {
    doc::CPlot9Doc d;
    d.InstallPlan(doc::PlanKind::Single, false, false);
    view::CPlot9View plotView(d);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("print.pdf")));
    plotView.PrintPage(printer);
    QFile file(printer.outputFileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r"), 1);
}

TEST(ChartRendering, AFailedPdfPrintIsShownAndKeepsTheEarlierFile) {
    // A file size limit fails the write as a full disk does; painting into a PDF file reported
    // success and left an empty file.
    doc::CPlot9Doc d;
    d.InstallPlan(doc::PlanKind::Single, false, false);
    view::CPlot9View plotView(d);
    QStringList shown;
    plotView.SetPrintFailureHandler([&shown](const QString& message) { shown << message; });
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("print.pdf"));
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("old");
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    bool printed = true;
    {
        const lotwise_test::FileSizeLimit limit(1000);
        printed = plotView.PrintPage(printer);
    }
    EXPECT_FALSE(printed);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Cannot write %1: File too large.").arg(path)});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("print.pdf")});

    // The chart's own PDF and PNG outputs fail the same way.
    for (const QString& name : {QStringLiteral("chart.pdf"), QStringLiteral("chart.png")}) {
        const QString target = dir.filePath(name);
        doc::FileResult written;
        {
            const lotwise_test::FileSizeLimit limit(1000);
            written =
                name.endsWith(QStringLiteral(".pdf"))
                    ? view::RenderChartPdf(d, target)
                    : view::WriteImageFile(target, view::RenderChartImage(d, 800, 600), "PNG");
        }
        EXPECT_FALSE(written.Ok) << name.toStdString();
        EXPECT_EQ(written.Message, "Cannot write " + target.toStdString() + ": File too large.");
        EXPECT_FALSE(QFile::exists(target)) << name.toStdString();
    }
    ASSERT_TRUE(view::WriteImageFile(dir.filePath(QStringLiteral("chart.png")),
                                     view::RenderChartImage(d, 800, 600), "PNG"));
    EXPECT_TRUE(QImage(dir.filePath(QStringLiteral("chart.png"))).size() == QSize(800, 600));
}

}  // namespace
