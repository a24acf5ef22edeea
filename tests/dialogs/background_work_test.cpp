// Work on the worker thread: quick work shows no dialog, long work shows its progress dialog
// after the delay with what it does and how far it is, Cancel stops a stoppable work and
// abandons a search at once, and the interface thread keeps painting and running its timers
// meanwhile.
#include "dialogs/background_work.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPaintEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>

#include "dialogs/work_progress_dlg.h"

namespace {

using dialogs::WorkProgress;

// Watches for the progress dialog from a timer, as a user would see it, and acts on it once.
class ProgressWatch {
  public:
    using Action = std::function<void(dialogs::WorkProgressDlg&)>;
    // The clock and the 5 ms poll start here, so SeenAtMs counts from the construction of the
    // watch: create it right before the work. The timer fires from whichever event loop is
    // running, also the one inside RunWork, which blocks the test itself.
    explicit ProgressWatch(Action action) : m_action(std::move(action)) {
        m_clock.start();
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            auto* dialog =
                qobject_cast<dialogs::WorkProgressDlg*>(QApplication::activeModalWidget());
            // m_seenAtMs is also the "already acted" flag: once it is set, later polls do nothing,
            // even for another dialog.
            if (dialog == nullptr || !dialog->isVisible() || m_seenAtMs >= 0) {
                return;
            }
            // Set before the action is queued, so that a poll firing while the action waits in its
            // own event loop cannot queue it again.
            m_seenAtMs = static_cast<int>(m_clock.elapsed());
            QPointer<dialogs::WorkProgressDlg> target(dialog);
            // The action runs as a separate event, after this handler has returned. The dialog may
            // be gone by then, and the QPointer is null in that case.
            QTimer::singleShot(0, [this, target] {
                if (target) {
                    m_action(*target);
                }
            });
        });
        m_poll.start();
    }
    int SeenAtMs() const { return m_seenAtMs; }

  private:
    Action m_action;
    QTimer m_poll;
    QElapsedTimer m_clock;
    // Stays -1 until a dialog is seen, which is how a test checks that none came.
    int m_seenAtMs = -1;
};

QString Detail(dialogs::WorkProgressDlg& dialog) {
    return dialog.findChild<QLabel*>(QString::fromLatin1(dialogs::WorkProgressDlg::kDetailName))
        ->text();
}

// Sends a mouse click to the button, so the press takes the path of a user's click.
void PressCancel(dialogs::WorkProgressDlg& dialog) {
    QTest::mouseClick(
        dialog.findChild<QPushButton*>(QString::fromLatin1(dialogs::WorkProgressDlg::kCancelName)),
        Qt::LeftButton);
}

// A stoppable work of up to `steps` steps of 10 ms, reporting each.
struct CountingWork {
    // Shared with the running work, which holds its own reference, and atomic because the worker
    // thread writes it while the interface thread reads it.
    std::shared_ptr<std::atomic<int>> steps = std::make_shared<std::atomic<int>>(0);
    // Tells a work that noticed the stop request from one that merely ran out of steps.
    std::shared_ptr<std::atomic<bool>> sawStop = std::make_shared<std::atomic<bool>>(false);
    std::function<void(WorkProgress&)> Work(int total) const {
        return [steps = steps, sawStop = sawStop, total](WorkProgress& progress) {
            for (int i = 0; i < total; ++i) {
                // Reports the steps finished so far, so Work(3) reports 0, 1 and 2 but not 3. The
                // stop request is read once per step, which means a cancel takes effect within
                // about 10 ms.
                progress.Report({0, i, total});
                if (progress.StopRequested()) {
                    *sawStop = true;
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                ++*steps;
            }
        };
    }
};

// The text function turns the state into the detail line, such as "12 of 1000 steps". With
// StopAndWait the work has returned by the time RunWork does.
dialogs::WorkDescription Counting() {
    return {QStringLiteral("Counting"), dialogs::CancelMode::StopAndWait,
            [](const WorkProgress::State& s) {
                return QStringLiteral("%1 of %2 steps").arg(s.Done).arg(s.Total);
            }};
}

TEST(BackgroundWork, QuickWorkShowsNoDialog) {
    QWidget window;
    window.show();
    const CountingWork counting;
    // Should a dialog appear after all, the cancel would also turn the result into something other
    // than Finished.
    ProgressWatch watch([](dialogs::WorkProgressDlg& d) { PressCancel(d); });
    EXPECT_EQ(dialogs::RunWork(&window, Counting(), counting.Work(3)), dialogs::WorkEnd::Finished);
    EXPECT_EQ(*counting.steps, 3);
    // Some more polls, to catch a dialog that opens late.
    QTest::qWait(20);
    EXPECT_EQ(watch.SeenAtMs(), -1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the wait cursor is gone
}

TEST(BackgroundWork, LongWorkShowsItsProgressAndCancelStopsIt) {
    QWidget window;
    window.show();
    const CountingWork counting;
    QString detail;
    int barMaximum = 0;
    ProgressWatch watch([&](dialogs::WorkProgressDlg& d) {
        // Waiting here runs a nested event loop: the dialog refreshes while the worker goes on, so
        // the text moves past "0 of 1000 steps". Text and maximum are copied before Cancel, as the
        // dialog closes after it.
        QTest::qWait(120);  // a few refreshes
        detail = Detail(d);
        barMaximum =
            d.findChild<QProgressBar*>(QString::fromLatin1(dialogs::WorkProgressDlg::kBarName))
                ->maximum();
        PressCancel(d);
    });
    QElapsedTimer clock;
    clock.start();
    // 1000 steps of 10 ms take at least 10 s, so returning within the 5 s allowed below proves
    // that the work was cut short.
    EXPECT_EQ(dialogs::RunWork(&window, Counting(), counting.Work(1000)),
              dialogs::WorkEnd::Cancelled);
    EXPECT_TRUE(*counting.sawStop);
    // The 20 ms allow for timers that fire a little early.
    EXPECT_GE(watch.SeenAtMs(), dialogs::kDefaultProgressDelayMs - 20);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_TRUE(detail.endsWith(QStringLiteral(" of 1000 steps"))) << detail.toStdString();
    EXPECT_NE(detail, QStringLiteral("0 of 1000 steps"));
    EXPECT_EQ(barMaximum, 1000);
    EXPECT_LT(*counting.steps, 1000);
}

TEST(BackgroundWork, TheInterfaceThreadPaintsAndRunsItsTimersMeanwhile) {
    class PaintCounter : public QWidget {
      public:
        int paints = 0;

      protected:
        void paintEvent(QPaintEvent*) override { ++paints; }
    } window;
    window.resize(200, 100);
    window.show();
    QTest::qWait(20);
    // Taken after a short wait, so that the paint of showing the window is not counted as one made
    // during the work.
    const int paintsBefore = window.paints;
    int ticks = 0;
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        ++ticks;
        // update() only asks for a paint; paintEvent follows when events are handled, so a growing
        // count shows that RunWork keeps handling them.
        window.update();
    });
    ticker.start();
    const CountingWork counting;
    EXPECT_EQ(dialogs::RunWork(&window, Counting(), counting.Work(20)), dialogs::WorkEnd::Finished);
    ticker.stop();
    // The work lasts at least 200 ms, room for about 20 ticks; asking for 5 leaves a margin for a
    // busy machine.
    EXPECT_GE(ticks, 5);
    EXPECT_GT(window.paints, paintsBefore);
}

TEST(BackgroundWork, ACancelledSearchIsAbandonedAtOnce) {
    dialogs::SetProgressDelay(0);
    QWidget window;
    window.show();
    // The search cannot end before the test lets it: Cancel must return without it.
    auto finished = std::make_shared<std::atomic<bool>>(false);
    auto mayEnd = std::make_shared<std::promise<void>>();
    ProgressWatch watch([](dialogs::WorkProgressDlg& d) { PressCancel(d); });
    const std::optional<int> result = dialogs::RunSearch<int>(
        &window, QStringLiteral("Searching"), [finished, allowed = mayEnd->get_future().share()] {
            allowed.wait();
            *finished = true;
            return 42;
        });
    dialogs::SetProgressDelay(dialogs::kDefaultProgressDelayMs);
    EXPECT_FALSE(result.has_value());
    EXPECT_FALSE(*finished);  // it goes on, with its own copies; nothing waits for it
    mayEnd->set_value();
    QElapsedTimer wait;
    wait.start();
    while (!*finished && wait.elapsed() < 5000) {
        QTest::qWait(10);
    }
    EXPECT_TRUE(*finished);

    // Not cancelled: its result.
    EXPECT_EQ(dialogs::RunSearch<int>(&window, QStringLiteral("Searching"), [] { return 7; }), 7);
}

// A held work waits after its report, its state readable meanwhile, until the hold is released
// or the work is asked to stop.
TEST(BackgroundWork, AHeldWorkWaitsAtItsReportUntilReleasedOrStopped) {
    for (const bool stop : {true, false}) {
        SCOPED_TRACE(stop ? "stopped" : "released");
        dialogs::WorkHold hold;
        WorkProgress progress;
        std::atomic<bool> reported = false;
        std::thread worker([&] {
            progress.Report({1, 2, 3});
            reported = true;
        });
        QElapsedTimer clock;
        clock.start();
        while (progress.Read().Done != 2 && clock.elapsed() < 5000) {
            std::this_thread::yield();
        }
        EXPECT_EQ(progress.Read().Total, 3);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_FALSE(reported);
        if (stop) {
            progress.RequestStop();
        } else {
            hold.Release();
        }
        worker.join();
        EXPECT_TRUE(reported);
    }
    // Without a hold, nothing waits.
    WorkProgress progress;
    progress.Report({0, 1, 1});
    progress.WaitWhileHeld();
    EXPECT_EQ(progress.Read().Done, 1);
}

// A held work that reports nothing (a search's method) waits at its end, so that its progress
// dialog shows; Cancel abandons it there.
TEST(BackgroundWork, AHeldSearchWaitsAtItsEndUntilCancelled) {
    QWidget window;
    window.show();
    const dialogs::WorkHold hold;
    ProgressWatch watch([](dialogs::WorkProgressDlg& d) { PressCancel(d); });
    EXPECT_FALSE(dialogs::RunSearch<int>(&window, QStringLiteral("Searching"), [] {
                     return 7;
                 }).has_value());
    EXPECT_GE(watch.SeenAtMs(), 0);
}

TEST(BackgroundWork, AWorkThatThrowsSaysSoAndGivesNothing) {
    QWidget window;
    window.show();
    QString message;
    // RunSearch does not return until its message box is closed, so a timer started beforehand has
    // to read the text and accept the box.
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            message = box->text();
            box->accept();
        }
    });
    answer.start();
    const std::optional<int> result =
        dialogs::RunSearch<int>(&window, QStringLiteral("Searching"),
                                []() -> int { throw std::runtime_error("no memory left"); });
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(message, QStringLiteral("Searching\nThis could not be completed: no memory left"));
}

}  // namespace
