// The shell around a long computation: closing a document window or the program while a heavy
// plan computes cancels it and closes once the command has ended (run under the sanitizers
// this finds any use of the window after it went), and a document whose computation is long
// opens its window at once with the progress, a Cancel opening nothing.
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <algorithm>

#include "dialogs/background_work.h"
#include "dialogs/work_progress_dlg.h"
#include "document/document_file.h"
#include "document/plot9_doc.h"
#include "resources/command_ids.h"
#include "resources/plan_dialog_ids.h"
#include "shell_fixture.h"
#include "tests/dialogs/search_modal_script.h"

namespace {

using dialogs_test::Click;
using dialogs_test::IsDialog;
using dialogs_test::ModalScript;
using shelltest::Shell;

// Eight samples of 9,999,999 items that decide nothing (each band is the whole cumulative
// sample) and a last one of 100,000: the laws of up to 80 million items at every lot quality, a
// plan whose computation a user would wait for. Each test holds the computation (WorkHold) at
// its first progress report, so that it runs on a machine of any speed until cancelled.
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

// Lets the event loop run until the condition holds (or five seconds pass).
template <class Condition>
bool Eventually(Condition condition) {
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 5000) {
        QTest::qWait(5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return condition();
}

TEST_F(Shell, ClosingAWindowDuringAComputationCancelsItAndCloses) {
    const dialogs::WorkHold hold;
    ASSERT_EQ(WindowCount(), 1u);
    QPointer<app::CChildFrame> child = Active();
    HeavyMultiplePlan(child->GetDocument().MultiplePlan);
    bool stillOpenWhileEnding = false;
    ModalScript script;
    script.Then(IsDialog(res::kMultiplePlanDialog), [](QWidget* w) { Click(w, res::kIdOk); })
        .Then(IsProgress(), [this, child, &stillOpenWhileEnding](QWidget*) {
            // File Close, as the menu runs it, while the computation runs.
            Run(res::kFileClose);
            stillOpenWhileEnding = child != nullptr && !child->isHidden();
        });
    script.Start();
    Run(res::kMultiplePlan);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_TRUE(script.AllRun());
    // The command has ended (its computation cancelled, its dialog closed): the window goes.
    EXPECT_TRUE(stillOpenWhileEnding);
    EXPECT_TRUE(Eventually([&] { return child == nullptr; }));
    EXPECT_EQ(WindowCount(), 0u);
}

TEST_F(Shell, ExitingDuringAComputationWaitsForTheCommandToEnd) {
    const dialogs::WorkHold hold;
    app::CChildFrame* child = Active();
    HeavyMultiplePlan(child->GetDocument().MultiplePlan);
    ModalScript script;
    script.Then(IsDialog(res::kMultiplePlanDialog), [](QWidget* w) { Click(w, res::kIdOk); })
        .Then(IsProgress(), [this](QWidget*) { Run(res::kAppExit); });
    script.Start();
    Run(res::kMultiplePlan);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_TRUE(Eventually([&] { return WindowCount() == 0 && Frame().isHidden(); }));
}

TEST_F(Shell, ClosingTheMainWindowDuringAComputationCancelsItAsksAndQuits) {
    const dialogs::WorkHold hold;
    app::CChildFrame* child = Active();
    doc::CPlot9Doc& d = child->GetDocument();
    ASSERT_TRUE(d.InstallPlan(doc::PlanKind::Single, false, false));  // a change to save
    HeavyMultiplePlan(d.MultiplePlan);
    ModalScript script;
    script.Then(IsDialog(res::kMultiplePlanDialog), [](QWidget* w) { Click(w, res::kIdOk); })
        .Then(IsProgress(), [this](QWidget*) { Frame().close(); });
    script.Start();
    Run(res::kMultiplePlan);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_TRUE(script.AllRun());
    // The heavy plan was cancelled, the single plan is still to be saved: asked once, then
    // the program ends.
    EXPECT_TRUE(Eventually([&] { return WindowCount() == 0 && Frame().isHidden(); }));
    EXPECT_EQ(m_saveQuestions, QStringList{QStringLiteral("Plot91")});
}

TEST_F(Shell, ALongOpeningShowsTheWindowAtOnceAndCancelOpensNothing) {
    const dialogs::WorkHold hold;
    const QString path = Scratch("heavy.lw");
    {
        doc::CPlot9Doc heavy;
        HeavyMultiplePlan(heavy.MultiplePlan);
        heavy.PlanKind = doc::PlanKind::Multiple;
        heavy.Range.Maximum = 50.0;  // the widest laws
        ASSERT_TRUE(doc::SaveDocument(heavy, path.toStdString()).Ok);
    }
    const QStringList recentBefore = m_app->RecentFiles();
    std::size_t windowsDuring = 0;
    QString titleDuring;
    bool visibleDuring = false;
    doc::PlanKind shownDuring = doc::PlanKind::Multiple;
    QString detail;
    ModalScript script;
    script.Then(IsProgress(), [&](QWidget* progress) {
        windowsDuring = WindowCount();
        titleDuring = Active()->DocumentTitle();
        visibleDuring = Active()->isVisible();
        // The window shows its invitation until the curves are there.
        shownDuring = Active()->GetDocument().PlanKind;
        QTest::qWait(120);
        detail =
            progress->findChild<QLabel*>(QString::fromLatin1(dialogs::WorkProgressDlg::kDetailName))
                ->text();
        CancelProgress(progress);
    });
    script.Start();
    EXPECT_EQ(m_app->OpenDocumentFile(path), nullptr);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(windowsDuring, 2u);
    EXPECT_EQ(titleDuring, QStringLiteral("heavy.lw"));
    EXPECT_TRUE(visibleDuring);
    EXPECT_EQ(shownDuring, doc::PlanKind::None);
    EXPECT_TRUE(detail.startsWith(QStringLiteral("Computing the curves: ")))
        << detail.toStdString();
    EXPECT_TRUE(Eventually([&] { return WindowCount() == 1; }));
    EXPECT_EQ(m_app->RecentFiles(), recentBefore);
    EXPECT_TRUE(m_messages.isEmpty());
}

}  // namespace
