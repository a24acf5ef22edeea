// Each command is a thin call into the dialogs library; the dialogs redraw the chart through
// the document's view link, which is this view.
#include "view/view_commands.h"

#include "dialogs/display_commands.h"
#include "dialogs/lot_record_dlg.h"
#include "dialogs/plan_commands.h"
#include "dialogs/search_commands.h"
#include "dialogs/standard_plan_dlg.h"
#include "resources/command_ids.h"
#include "view/plot9_view.h"

namespace view {

namespace {

// Connects menu command ids to the functions that run their dialogs, by storing one small closure
// per id in the view. The search ids are listed here, while the plan and display ids come from the
// dialogs library.
constexpr int kSearchCommandIds[] = {
    res::kSinglePlanSearch,        res::kDoublePlanSearch,          res::kMultiplePlanSearch,
    res::kProgressivePlanSearch,   res::kGroupSinglePlanSearch,     res::kGroupDoublePlanSearch,
    res::kGroupMultiplePlanSearch, res::kGroupProgressivePlanSearch};

}  // namespace

// Each closure holds the view by reference, so the view must outlive its handlers, but copies the
// id, since the loop variable is gone when the command runs. The document is asked for at that
// moment, not at installation.
void InstallDialogCommands(CPlot9View& view) {
    for (int id : dialogs::kPlanCommandIds) {
        view.SetCommandHandler(
            id, [&view, id] { dialogs::RunPlanCommand(id, view.GetDocument(), &view); });
    }
    view.SetCommandHandler(res::kStandardPlan,
                           [&view] { dialogs::RunStandardPlanCommand(view.GetDocument(), &view); });
    view.SetCommandHandler(res::kLotRecord,
                           [&view] { dialogs::RunLotRecordCommand(view.GetDocument(), &view); });
    for (int id : kSearchCommandIds) {
        view.SetCommandHandler(
            id, [&view, id] { dialogs::RunSearchCommand(id, view.GetDocument(), &view); });
    }
    // A bare pointer carries no length, so the loop relies on kDisplayCommandCount matching the
    // array.
    const int* display = dialogs::DisplayCommandIds();
    for (int i = 0; i < dialogs::kDisplayCommandCount; ++i) {
        const int id = display[i];
        view.SetCommandHandler(
            id, [&view, id] { dialogs::RunDisplayCommand(id, view.GetDocument(), &view); });
    }
}

}  // namespace view
