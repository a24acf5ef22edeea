// The worker thread comes from a pool of the commands' own (QtConcurrent); the interface thread
// polls the work's state from a local event loop woken by the work's end and by a short timer,
// which also refreshes the progress dialog.
#include "dialogs/background_work.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFuture>
#include <QFutureWatcher>
#include <QMessageBox>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <condition_variable>
#include <exception>
#include <string>
#include <utility>

#include "dialogs/dialog_controls.h"
#include "dialogs/work_progress_dlg.h"

namespace dialogs {

namespace {

// The commands' works run on a pool of their own, never queued behind the chart's background
// computations or an abandoned search, whatever the number of cores: a user waits for them.
// The application owns it and waits for its threads when it ends.
QThreadPool& CommandPool() {
    static QThreadPool* pool = [] {
        auto* commands = new QThreadPool(QCoreApplication::instance());
        commands->setMaxThreadCount(std::max(QThread::idealThreadCount(), 8));
        return commands;
    }();
    return *pool;
}

// Work shorter than this shows no dialog, only the wait cursor. Read and set on the interface
// thread only.
int g_progressDelayMs = kDefaultProgressDelayMs;
// How often the progress dialog is refreshed.
constexpr int kRefreshMs = 50;

// The tests' WorkHold, shared by every work: one at a time.
struct Hold {
    std::mutex Mutex;
    std::condition_variable Changed;  // released, or some work asked to stop
    bool Engaged = false;
};

Hold& TheHold() {
    static Hold hold;
    return hold;
}
}  // namespace

WorkHold::WorkHold() {
    const std::lock_guard<std::mutex> lock(TheHold().Mutex);
    TheHold().Engaged = true;
}

WorkHold::~WorkHold() {
    Release();
}

void WorkHold::Release() {
    {
        const std::lock_guard<std::mutex> lock(TheHold().Mutex);
        TheHold().Engaged = false;
    }
    TheHold().Changed.notify_all();
}

void SetProgressDelay(int milliseconds) {
    g_progressDelayMs = milliseconds;
}

void WorkProgress::Report(const State& state) {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_state = state;
    }
    WaitWhileHeld();
}

void WorkProgress::WaitWhileHeld() const {
    Hold& hold = TheHold();
    std::unique_lock<std::mutex> lock(hold.Mutex);
    hold.Changed.wait(lock, [&] { return !hold.Engaged || StopRequested(); });
}

WorkProgress::State WorkProgress::Read() const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_state;
}

void WorkProgress::RequestStop() {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    // A held work wakes to see the stop: taking the hold's mutex first means a work between
    // its look at the stop and its wait is waiting by the time it is told.
    { const std::lock_guard<std::mutex> lock(TheHold().Mutex); }
    TheHold().Changed.notify_all();
}

bool WorkProgress::StopRequested() const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_stop;
}

void WorkProgress::SetFailure(std::string what) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_failure = what.empty() ? std::string("unknown failure") : std::move(what);
}

std::string WorkProgress::Failure() const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_failure;
}

WorkEnd RunWork(QWidget* parent, const WorkDescription& description,
                std::function<void(WorkProgress&)> work) {
    auto progress = std::make_shared<WorkProgress>();
    QFuture<void> future = QtConcurrent::run(&CommandPool(), [progress, work = std::move(work)] {
        // Nothing the work throws leaves the worker: the interface thread reads it here.
        try {
            work(*progress);
        } catch (const std::exception& e) {
            progress->SetFailure(e.what());
        } catch (...) {
            progress->SetFailure(std::string());
        }
        progress->WaitWhileHeld();
    });

    QEventLoop loop;
    QFutureWatcher<void> watcher;
    QObject::connect(&watcher, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(future);
    QTimer refresh;
    refresh.setInterval(kRefreshMs);
    QObject::connect(&refresh, &QTimer::timeout, &loop, &QEventLoop::quit);
    refresh.start();

    WorkProgressDlg dialog(description.Title, parent);
    bool cancelled = false;
    QObject::connect(&dialog, &WorkProgressDlg::CancelRequested, &loop, [&] {
        cancelled = true;
        progress->RequestStop();
        dialog.ShowCancelling();
        loop.quit();
    });

    QElapsedTimer clock;
    clock.start();
    std::optional<WaitCursor> wait(std::in_place);
    while (!future.isFinished()) {
        if (cancelled && description.Cancel == CancelMode::Abandon) {
            break;  // the search runs on with its own copies; nothing reads its result
        }
        if (!dialog.isVisible() && clock.elapsed() >= g_progressDelayMs) {
            wait.reset();
            dialog.show();
        }
        if (dialog.isVisible()) {
            const WorkProgress::State state = progress->Read();
            dialog.ShowProgress(description.Detail ? description.Detail(state) : QString(),
                                state.Done, state.Total);
        }
        // Before the dialog shows, clicks and keys wait (they would start other commands);
        // painting, timers and the work's end go through.
        loop.exec(dialog.isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    }
    dialog.hide();
    if (cancelled) {
        return WorkEnd::Cancelled;
    }
    // Finished: waiting (at once) makes everything the work wrote visible to this thread.
    future.waitForFinished();
    if (const std::string failure = progress->Failure(); !failure.empty()) {
        wait.reset();
        QMessageBox::warning(parent, QStringLiteral("Lotwise"),
                             QStringLiteral("%1\nThis could not be completed: %2")
                                 .arg(description.Title, QString::fromStdString(failure)));
        return WorkEnd::Failed;
    }
    return WorkEnd::Finished;
}

}  // namespace dialogs
