// Long computations and searches through the real widgets: a heavy plan confirmed in its
// dialog computes on the worker while the chart keeps painting the previous plan, no second
// command starts meanwhile, and Cancel in the progress dialog leaves the document exactly as it
// was; the same for the curve parameters; a cancelled search shows nothing and fills nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <bit>
#include <cstdint>
#include <vector>

#include "dialogs/background_work.h"
#include "dialogs/curve_params_dlg.h"
#include "dialogs/side_files.h"
#include "dialogs/work_progress_dlg.h"
#include "document/curve_driver.h"
#include "document/document_file.h"
#include "document/plot9_doc.h"
#include "resources/command_ids.h"
#include "resources/curve_dialog_ids.h"
#include "resources/plan_dialog_ids.h"
#include "resources/search_dialog_ids.h"
#include "search/double_plan_search.h"
#include "search_modal_script.h"
#include "view/characteristics_cache.h"
#include "view/plot9_view.h"

namespace {

using dialogs_test::Click;
using dialogs_test::IsDialog;
using dialogs_test::ModalScript;
using dialogs_test::TextOf;
using dialogs_test::Type;

// Eight samples of 9,999,999 items that decide nothing (each band is the whole cumulative
// sample) and a last one of 100,000: the laws of up to 80 million items at every lot quality, a
// plan whose computation a user would wait for. The fixture's hold keeps it running, on a
// machine of any speed, until the test cancels it.
void HeavyMultiplePlan(doc::MultiplePlanParams& plan) {
    constexpr int kLargestSample = 9999999;
    plan.LotSize = kLargestSample;
    plan.StepCount = 9;
    for (int k = 1; k <= 8; ++k) {
        plan.Steps[k - 1] = {kLargestSample, -1, kLargestSample * k};
    }
    plan.Steps[8] = {100000, kLargestSample * 8 - 1, kLargestSample * 8};
}

ModalScript::Match IsProgress() {
    return [](QWidget* w) {
        return w->objectName() == QLatin1String(dialogs::WorkProgressDlg::kObjectName);
    };
}

void CancelProgress(QWidget* progress) {
    QTest::mouseClick(progress->findChild<QPushButton*>(
                          QString::fromLatin1(dialogs::WorkProgressDlg::kCancelName)),
                      Qt::LeftButton);
}

QString ProgressDetail(QWidget* progress) {
    return progress->findChild<QLabel*>(QString::fromLatin1(dialogs::WorkProgressDlg::kDetailName))
        ->text();
}

// Everything the document holds: its stored fields, every curve cell and the last records,
// bit for bit.
std::vector<std::uint64_t> Everything(const doc::CPlot9Doc& d) {
    std::vector<std::uint64_t> all;
    for (std::uint8_t byte : doc::EncodeDocument(d)) {
        all.push_back(byte);
    }
    for (const doc::CurveSlot& slot : d.Curves) {
        for (double v : slot) {
            all.push_back(std::bit_cast<std::uint64_t>(v));
        }
    }
    for (double v : d.LastCurveTable().Values) {
        all.push_back(std::bit_cast<std::uint64_t>(v));
    }
    all.push_back(static_cast<std::uint64_t>(d.SeriesLength));
    return all;
}

class PaintCounter : public QObject {
  public:
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// Each test runs in a directory of its own, where result files would go, with a chart window
// over a document holding a quick plan, installed, and the heavy plan's record. Every command's
// work is held at its first progress report (or its end), so its progress dialog shows and is
// answered while it runs.
class LongComputation : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_previous = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        ASSERT_TRUE(m_document.InstallPlan(doc::PlanKind::Double, false, false));
        HeavyMultiplePlan(m_document.MultiplePlan);
        m_chart = std::make_unique<view::CPlot9View>(m_document);
        m_chart->resize(800, 600);
        m_chart->show();
        m_chart->OnInitialUpdate();
        m_chart->ChartWidget()->installEventFilter(&m_paints);
        QTest::qWait(10);
    }
    void TearDown() override {
        m_chart.reset();
        QDir::setCurrent(m_previous);
    }

    bool Run(int command, ModalScript& script) {
        script.Start();
        const bool handled = m_chart->OnCommand(command);
        EXPECT_FALSE(script.TimedOut());
        EXPECT_TRUE(script.AllRun()) << script.StepsRun() << " steps ran";
        return handled;
    }
    // The chart once settled: its characteristic points, computed on a worker of their own when
    // first drawn, handed back (within two seconds; a heavy plan's take longer, and while a
    // command runs the chart keeps showing them as they were).
    QImage Chart() const {
        m_chart->ChartWidget()->grab();
        for (int i = 0;
             i < 400 && !m_chart->CommandRunning() && m_chart->Characteristics().IsComputing();
             ++i) {
            QTest::qWait(5);
        }
        return m_chart->ChartWidget()->grab().toImage();
    }

    // What the chart shows and paints while the progress dialog is up, and whether a second
    // command would start.
    struct During {
        bool sameDocument = false;
        bool sameImage = false;
        int paints = 0;
        bool secondCommandOpenedNothing = false;
        QString detail;
    };
    ModalScript::Action WatchThenCancel(const std::vector<std::uint64_t>& before,
                                        const QImage& image, During& during) {
        return [this, &before, image, &during](QWidget* progress) {
            during.sameDocument = Everything(m_document) == before;
            const int paintsBefore = m_paints.paints;
            m_chart->ChartWidget()->update();
            for (int i = 0; i < 50 && m_paints.paints == paintsBefore; ++i) {
                QTest::qWait(5);
            }
            during.paints = m_paints.paints - paintsBefore;
            during.sameImage = Chart() == image;
            // The curve parameters command would open its dialog at once if it ran.
            m_chart->OnCommand(res::kCurveParameters);
            during.secondCommandOpenedNothing = QApplication::activeModalWidget() == progress;
            QTest::qWait(120);  // a few progress refreshes
            during.detail = ProgressDetail(progress);
            CancelProgress(progress);
        };
    }

    dialogs::WorkHold m_hold;
    doc::CPlot9Doc m_document;
    std::unique_ptr<view::CPlot9View> m_chart;
    PaintCounter m_paints;
    QTemporaryDir m_dir;
    QString m_previous;
};

TEST_F(LongComputation, CancellingAHeavyPlanKeepsThePreviousPlanAndCurves) {
    const std::vector<std::uint64_t> before = Everything(m_document);
    const QImage image = Chart();
    During during;
    bool dialogStillOpen = false;
    ModalScript script;
    script.Then(IsDialog(res::kMultiplePlanDialog), [](QWidget* w) { Click(w, res::kIdOk); })
        .Then(IsProgress(), WatchThenCancel(before, image, during))
        .Then(IsDialog(res::kMultiplePlanDialog), [&](QWidget* w) {
            // Back in the plan dialog, its fields as typed, to change them or cancel.
            dialogStillOpen = TextOf(w, res::IdcStepSampleSize(9)) == QStringLiteral("100000");
            Click(w, res::kIdCancel);
        });
    EXPECT_TRUE(Run(res::kMultiplePlan, script));

    EXPECT_TRUE(during.sameDocument);
    EXPECT_GE(during.paints, 1);
    EXPECT_TRUE(during.sameImage);
    EXPECT_TRUE(during.secondCommandOpenedNothing);
    EXPECT_TRUE(during.detail.contains(QStringLiteral(" lot qualities")))
        << during.detail.toStdString();
    EXPECT_TRUE(dialogStillOpen);
    EXPECT_EQ(m_document.PlanKind, doc::PlanKind::Double);
    EXPECT_EQ(Everything(m_document), before);
    EXPECT_EQ(Chart(), image);
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("fic.res"))));
}

TEST_F(LongComputation, CancellingTheCurveParametersKeepsTheRangeAndCurves) {
    // The heavy plan installed over a range of three lot qualities, the first of which is
    // free: its curves are at hand, a longer range is not.
    m_document.PlanKind = doc::PlanKind::Multiple;
    m_document.Range.Minimum = 0.0;
    m_document.Range.Maximum = 0.001;
    m_document.Range.PointCount = 1;
    m_document.SeriesLength = 2;
    doc::ComputeCurves(m_document);
    m_chart->RedrawChart();
    const std::vector<std::uint64_t> before = Everything(m_document);
    const QImage image = Chart();
    During during;
    ModalScript script;
    script
        .Then([](QWidget* w) { return qobject_cast<dialogs::CCurveParamsDlg*>(w) != nullptr; },
              [](QWidget* w) {
                  // Up to 50 %, where the laws are widest.
                  Type(w, res::kCurveMaximumEdit, QStringLiteral("50"));
                  Type(w, res::kCurvePointCountEdit, QStringLiteral("350"));
                  Click(w, res::kCurveDialogOk);
              })
        .Then(IsProgress(), WatchThenCancel(before, image, during));
    EXPECT_TRUE(Run(res::kCurveParameters, script));
    EXPECT_TRUE(during.sameDocument);
    EXPECT_TRUE(during.sameImage);
    EXPECT_TRUE(during.detail.startsWith(QStringLiteral("Computing the curves: ")))
        << during.detail.toStdString();
    EXPECT_TRUE(during.detail.endsWith(QStringLiteral(" of 351 lot qualities")));
    EXPECT_EQ(m_document.Range.Maximum, 0.001);
    EXPECT_EQ(m_document.Range.PointCount, 1);
    EXPECT_EQ(Everything(m_document), before);
}

TEST_F(LongComputation, ACancelledSearchShowsNothingAndFillsNothing) {
    QFile::remove(QString::fromStdString(dialogs::SideFilePath(search::kSearchResultFileName)));
    // The progress dialog at once, over the held search.
    dialogs::SetProgressDelay(0);
    // The objectives typed below are the document's already: a confirmed quality criteria
    // dialog keeps the objectives it was given, searched or not, and the file stores them.
    m_document.Objectives = doc::QualityCriteria{0.01, 0.015, 1.0, 1.0, 0.0};
    const std::vector<std::uint64_t> before = Everything(m_document);
    QStringList fields;
    bool progressShown = false;
    ModalScript script;
    script
        .Then(IsDialog(res::kMultiplePlanDialog),
              [&](QWidget* w) {
                  Type(w, res::kIdcStepCount, QStringLiteral("9"));
                  fields << TextOf(w, res::IdcStepSampleSize(1));
                  Click(w, res::kIdcFindOptimalPlan);
                  fields << TextOf(w, res::IdcStepSampleSize(1));
                  Click(w, res::kIdCancel);
              })
        .Then(IsDialog(res::kQualityCriteriaDialog),
              [](QWidget* w) {
                  // Nine steps for close objectives and small risks: a long search.
                  Type(w, res::kIdcCriteriaAql, QStringLiteral("0.01"));
                  Type(w, res::kIdcCriteriaLql, QStringLiteral("0.015"));
                  Type(w, res::kIdcCriteriaAlpha, QStringLiteral("1"));
                  Type(w, res::kIdcCriteriaBeta, QStringLiteral("1"));
                  Click(w, 1);
              })
        .Then(IsProgress(), [&](QWidget* w) {
            progressShown = true;
            CancelProgress(w);
        });
    EXPECT_TRUE(Run(res::kMultiplePlanSearch, script));
    dialogs::SetProgressDelay(dialogs::kDefaultProgressDelayMs);
    EXPECT_TRUE(progressShown);
    ASSERT_EQ(fields.size(), 2);
    EXPECT_EQ(fields[1], fields[0]);  // the dialog shows the plan it showed
    EXPECT_EQ(Everything(m_document), before);
    EXPECT_FALSE(QFile::exists(
        QString::fromStdString(dialogs::SideFilePath(search::kSearchResultFileName))));
}

}  // namespace
