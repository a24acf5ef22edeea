// A plan search on the worker thread (RunWork): the method's part shows a busy bar, the exact
// search's part its share done and the plans examined, and Cancel stops the exact search through
// its progress callback while the interface returns at once (the method's part, which cannot
// stop, finishes on its own copies and nothing reads its result).
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "dialogs/background_work.h"
#include "search/exact_search.h"

class QWidget;

namespace dialogs {

// The progress states a search reports: the method's stage counts nothing, the exact stage
// counts thousandths of the search.
inline constexpr int kMethodSearchStage = 0;
inline constexpr int kExactSearchStage = 1;
inline constexpr int kExactProgressScale = 1000;

// The exact search's callback over the worker's progress: reports, and asks to stop once the
// user has cancelled.
search::SearchProgressCallback ExactSearchCallback(WorkProgress& progress);

// The progress dialog's detail line for a search's state, and for a search that has no
// method's part (its state before the first report then says the exact search too).
QString SearchProgressDetail(const WorkProgress::State& state);
QString ExactSearchDetail(const WorkProgress::State& state);

enum class SearchParts { MethodAndExact, ExactOnly };

// Runs search (which must capture its inputs by value) with the callback; none when cancelled
// or when the work failed.
template <class Result>
std::optional<Result> RunPlanSearch(
    QWidget* parent, const QString& title,
    std::function<Result(const search::SearchProgressCallback&)> search,
    SearchParts parts = SearchParts::MethodAndExact) {
    auto result = std::make_shared<std::optional<Result>>();
    WorkDescription description;
    description.Title = title;
    description.Cancel = CancelMode::Abandon;
    description.Detail =
        parts == SearchParts::ExactOnly ? &ExactSearchDetail : &SearchProgressDetail;
    const WorkEnd end =
        RunWork(parent, description, [result, search = std::move(search)](WorkProgress& progress) {
            *result = search(ExactSearchCallback(progress));
        });
    if (end != WorkEnd::Finished) {
        return std::nullopt;
    }
    return std::move(*result);
}

}  // namespace dialogs
