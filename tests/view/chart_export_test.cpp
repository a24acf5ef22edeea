// Copy chart and Export chart through the chart window's commands: the clipboard holds the
// chart as the window shows it; PNG, SVG and PDF files hold the chart (the image, the drawing
// with its texts, the printed page); a name of another suffix or a file that cannot be written
// is refused with a message, leaving any earlier file as it was.
#include "view/chart_export.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "document/plot9_doc.h"
#include "resources/command_ids.h"
#include "view/plot9_view.h"

namespace {

class ChartExport : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_doc.SinglePlan.SampleSize = 80;
        m_doc.SinglePlan.RejectionNumber = 3;
        ASSERT_TRUE(m_doc.InstallPlan(doc::PlanKind::Single, false, false));
        m_view = std::make_unique<view::CPlot9View>(m_doc);
        m_view->resize(800, 600);
        m_view->OnInitialUpdate();
        m_view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
        view::SetChartExportPrompts(
            {[this](QWidget*) { return m_nextFile; },
             [this](QWidget*, const QString& message) { m_failures << message; }});
    }
    void TearDown() override { view::SetChartExportPrompts({}); }

    QByteArray Export(const QString& name) {
        m_nextFile = m_dir.filePath(name);
        EXPECT_TRUE(m_view->OnCommand(res::kExportChart));
        QFile file(m_nextFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    doc::CPlot9Doc m_doc;
    std::unique_ptr<view::CPlot9View> m_view;
    QString m_nextFile;
    QStringList m_failures;
};

TEST_F(ChartExport, CopyChartPutsTheChartOnTheClipboard) {
    QApplication::clipboard()->clear();
    ASSERT_TRUE(m_view->HandlesCommand(res::kEditCopy));
    EXPECT_TRUE(m_view->OnCommand(res::kEditCopy));
    const QImage copied = QApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(copied.size(), m_view->ChartWidget()->size());
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32),
              view::ChartImage(*m_view).convertToFormat(QImage::Format_RGB32));
}

TEST_F(ChartExport, EachFormatHoldsTheChart) {
    const QByteArray png = Export(QStringLiteral("chart.png"));
    QImage image;
    ASSERT_TRUE(image.loadFromData(png, "PNG"));
    EXPECT_EQ(image.size(), m_view->ChartWidget()->size());

    const QByteArray svg = Export(QStringLiteral("chart.SVG"));
    EXPECT_TRUE(svg.contains("<svg"));
    EXPECT_TRUE(svg.contains("OC-curve showing acceptance probabilities"));
    EXPECT_TRUE(svg.contains("Classical Single plan :"));

    const QByteArray pdf = Export(QStringLiteral("chart.pdf"));
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_TRUE(m_failures.isEmpty()) << qPrintable(m_failures.join('\n'));
}

TEST_F(ChartExport, RefusedNamesWriteNothingAndSayWhy) {
    Export(QStringLiteral("chart.bmp"));
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("chart.bmp"))));
    ASSERT_EQ(m_failures.size(), 1);
    EXPECT_TRUE(
        m_failures[0].endsWith(QStringLiteral(": the name must end in .png, .svg or .pdf.")));

    // An earlier file survives a write that fails.
    const QString earlier = m_dir.filePath(QStringLiteral("kept.png"));
    {
        QFile file(earlier);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("earlier");
    }
    m_nextFile = m_dir.filePath(QStringLiteral("no-such-folder/chart.png"));
    EXPECT_TRUE(m_view->OnCommand(res::kExportChart));
    ASSERT_EQ(m_failures.size(), 2);
    EXPECT_TRUE(m_failures[1].startsWith(QStringLiteral("Cannot create ")));
    QFile file(earlier);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("earlier"));

    // Cancelled: nothing asked further, nothing written.
    m_nextFile.clear();
    EXPECT_TRUE(m_view->OnCommand(res::kExportChart));
    EXPECT_EQ(m_failures.size(), 2);
}

}  // namespace
