// Long work off the interface thread: a computation or a search runs on a worker thread while
// the interface thread waits for it in a local event loop, so that every window keeps painting
// and the timers run. For its first 0.3 s user input waits under the wait cursor; then a modal
// progress dialog shows what is being done and its progress, with Cancel. The caller reads the
// result on the interface thread once the work has finished, so the document and the widgets are
// only ever touched there.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

class QWidget;

namespace dialogs {

// What the worker and the interface thread share: the progress the worker reports, the
// interface's request to stop.
class WorkProgress {
  public:
    struct State {
        int Stage = 0;  // the work's own numbering of its passes
        int Done = 0;
        int Total = 0;  // 0: nothing counted (a busy bar)
    };

    void Report(const State& state);
    State Read() const;
    void RequestStop();
    bool StopRequested() const;
    // What stopped the work when it threw; empty while it has not.
    void SetFailure(std::string what);
    std::string Failure() const;
    // Returns once no WorkHold (below) holds the work or it is asked to stop; Report and the
    // work's end call it.
    void WaitWhileHeld() const;

  private:
    mutable std::mutex m_mutex;
    State m_state;
    bool m_stop = false;
    std::string m_failure;
};

// Holds every work where a test needs it running, whatever the machine's speed: while a WorkHold
// lives (until Release), a work waits after each progress report it makes and at its end (a
// search's method reports nothing), until the hold is released or the work is asked to stop.
// Only tests create one; without it nothing waits.
class WorkHold {
  public:
    WorkHold();
    ~WorkHold();
    WorkHold(const WorkHold&) = delete;
    WorkHold& operator=(const WorkHold&) = delete;
    void Release();
};

// What a cancel does: a stoppable work is asked to stop and waited for (it checks
// StopRequested often); a work that cannot stop (a search) is left to finish on its own copies
// of its inputs, and its result is never read.
enum class CancelMode { StopAndWait, Abandon };

struct WorkDescription {
    QString Title;  // the progress dialog's first line: what is being done
    CancelMode Cancel = CancelMode::StopAndWait;
    // The detail line for a progress state; none shows no detail.
    std::function<QString(const WorkProgress::State&)> Detail;
};

// Failed: the work threw (memory ran out, say); a message box has said so and nothing of it is
// used.
enum class WorkEnd { Finished, Cancelled, Failed };

// How long work runs before its progress dialog shows: 300 ms. Tests shorten it.
inline constexpr int kDefaultProgressDelayMs = 300;
void SetProgressDelay(int milliseconds);

// Runs work on a worker thread and returns when it has finished (Finished), was cancelled
// (Cancelled: by the user, or because the window it belongs to is closing) or failed. work must own
// everything it reads and writes (copies, shared pointers): an abandoned work outlives the
// call. parent is the window the progress dialog belongs to.
WorkEnd RunWork(QWidget* parent, const WorkDescription& description,
                std::function<void(WorkProgress&)> work);

// A search on the worker, abandoned on Cancel: its result, or none when cancelled. search
// must capture its inputs by value.
template <class Result>
std::optional<Result> RunSearch(QWidget* parent, const QString& title,
                                std::function<Result()> search) {
    auto result = std::make_shared<std::optional<Result>>();
    const WorkEnd end =
        RunWork(parent, {title, CancelMode::Abandon, {}},
                [result, search = std::move(search)](WorkProgress&) { *result = search(); });
    if (end != WorkEnd::Finished) {
        return std::nullopt;
    }
    return std::move(*result);
}

}  // namespace dialogs
