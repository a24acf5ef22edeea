// The plan commands: which dialog and which group/pool flag each command id stands for.
#include "dialogs/plan_commands.h"

#include <memory>

#include "dialogs/double_plan_dlg.h"
#include "dialogs/multiple_plan_dlg.h"
#include "dialogs/progressive_plan_dlg.h"
#include "dialogs/single_plan_dlg.h"

namespace dialogs {

// Splits a menu command id into a plan kind and a group/pool flag, then uses the pair to build and
// run one modal dialog. The classical and group commands of a kind share a dialog class and differ
// only in the flag passed to its constructor: kGroupDoublePlan gives {Double, true}, so
// CDoublePlanDlg opens with groupPool true. An unlisted id gives the default pair, kind None.
PlanCommand PlanCommandOf(int commandId) {
    switch (commandId) {
        case res::kSinglePlan:
            return {doc::PlanKind::Single, false};
        case res::kDoublePlan:
            return {doc::PlanKind::Double, false};
        case res::kMultiplePlan:
            return {doc::PlanKind::Multiple, false};
        case res::kProgressivePlan:
            return {doc::PlanKind::Progressive, false};
        case res::kGroupSinglePlan:
            return {doc::PlanKind::Single, true};
        case res::kGroupDoublePlan:
            return {doc::PlanKind::Double, true};
        case res::kGroupMultiplePlan:
            return {doc::PlanKind::Multiple, true};
        case res::kGroupProgressivePlan:
            return {doc::PlanKind::Progressive, true};
        default:
            return {};
    }
}

bool RunPlanCommand(int commandId, doc::CPlot9Doc& document, QWidget* parent) {
    const PlanCommand command = PlanCommandOf(commandId);
    // Owned here although it also gets a Qt parent: it is destroyed on return, which removes it
    // from the parent's children, so repeated commands leave no dialogs behind.
    std::unique_ptr<PlanDialog> dialog;
    switch (command.Kind) {
        case doc::PlanKind::Single:
            dialog = std::make_unique<CSinglePlanDlg>(document, command.GroupPool, parent);
            break;
        case doc::PlanKind::Double:
            dialog = std::make_unique<CDoublePlanDlg>(document, command.GroupPool, parent);
            break;
        case doc::PlanKind::Multiple:
            dialog = std::make_unique<CMultiplePlanDlg>(document, command.GroupPool, parent);
            break;
        case doc::PlanKind::Progressive:
            dialog = std::make_unique<CProgressivePlanDlg>(document, command.GroupPool, parent);
            break;
        // Kind None ends here, so the exec call below never meets a null pointer.
        default:
            return false;
    }
    // PlanDialog::InstallAndClose closes with Accepted only after the installation succeeds; a
    // cancelled computation keeps exec running.
    return dialog->exec() == QDialog::Accepted;
}

}  // namespace dialogs
