// The exact search's progress as the worker's progress state, and its detail line.
#include "dialogs/search_work.h"

#include <algorithm>
#include <cmath>

namespace dialogs {

search::SearchProgressCallback ExactSearchCallback(WorkProgress& progress) {
    // The work's WorkProgress outlives the search: RunWork's task owns it.
    return [&progress](const search::SearchProgress& p) {
        const double done = std::clamp(p.Done, 0.0, 1.0);
        progress.Report({kExactSearchStage,
                         static_cast<int>(std::lround(done * kExactProgressScale)),
                         kExactProgressScale});
        return !progress.StopRequested();
    };
}

QString ExactSearchDetail(const WorkProgress::State& state) {
    const int done = state.Stage == kExactSearchStage ? state.Done : 0;
    return QStringLiteral("Searching the exact optimum: %1 % done")
        .arg(done * 100 / kExactProgressScale);
}

QString SearchProgressDetail(const WorkProgress::State& state) {
    if (state.Stage != kExactSearchStage) {
        return QStringLiteral("Searching the plans of the method");
    }
    return ExactSearchDetail(state);
}

}  // namespace dialogs
