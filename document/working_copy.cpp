// Computing on a copy: the links that tie a document to its window stay with the live document.
#include "document/working_copy.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/curve_table.h"

namespace doc {

CPlot9Doc WorkingCopy(const CPlot9Doc& live) {
    CPlot9Doc copy = live;
    copy.ViewLink = nullptr;
    copy.CurveResultPath.clear();
    return copy;
}

ComputeOutcome AdoptWorkingCopy(CPlot9Doc& live, CPlot9Doc&& computed, ComputeOutcome outcome) {
    // These three are taken out before the assignment below overwrites them: a copy from
    // WorkingCopy brings a null view and an empty path, and its saved content is as old as the
    // copy.
    DocumentViewLink* view = live.ViewLink;
    std::string resultPath = std::move(live.CurveResultPath);
    std::vector<std::uint8_t> saved = std::move(live.SavedContent);
    live = std::move(computed);
    live.ViewLink = view;
    live.CurveResultPath = std::move(resultPath);
    live.SavedContent = std::move(saved);
    // Tested after the path is restored, since the copy's own is empty; a failed write changes
    // only the outcome, and the computed curves stay in the live document.
    if (outcome == ComputeOutcome::Computed && !live.CurveResultPath.empty() &&
        !engine::WriteCurveResultFile(live.CurveResultPath, live.LastCurveTable())) {
        outcome = ComputeOutcome::ResultFileNotWritten;
    }
    if (view != nullptr) {
        view->RedrawChart();
    }
    return outcome;
}

}  // namespace doc
