// The command belongs to the view (so that it is enabled while a chart window is active); only
// the frame knows the other windows, so the frame installs it.
#include "app/compare_plans_command.h"

#include <QPointer>

#include "app/child_frame.h"
#include "app/main_frame.h"
#include "dialogs/compare_plans_dlg.h"
#include "dialogs/display_commands.h"
#include "resources/command_ids.h"
#include "view/plot9_view.h"

namespace app {

void InstallComparePlansCommand(CMainFrame& frame, CChildFrame& child) {
    view::CPlot9View& view = child.GetView();
    const QPointer<CMainFrame> owner(&frame);
    view.SetCommandHandler(res::kComparePlans, [owner, &child, &view] {
        if (owner.isNull()) {
            return;
        }
        std::vector<dialogs::OpenPlanWindow> others;
        for (CChildFrame* window : owner->Children()) {
            if (window != &child) {
                // A plan is named by its document, which outlives the window in the legend.
                others.push_back({&window->GetDocument(), window->DocumentTitle()});
            }
        }
        dialogs::OnComparePlans(view.GetDocument(), others, &view, {});
    });
}

}  // namespace app
