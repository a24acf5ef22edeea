// The plan commands: which dialog and which group/pool flag each command id stands for.
#include "dialogs/plan_commands.h"

#include <memory>

#include "dialogs/double_plan_dlg.h"
#include "dialogs/multiple_plan_dlg.h"
#include "dialogs/progressive_plan_dlg.h"
#include "dialogs/single_plan_dlg.h"

namespace dialogs {

PlanCommand PlanCommandOf(int commandId) {
    switch (commandId) {
        case res::kSinglePlan:
            return {1, false};
        case res::kDoublePlan:
            return {2, false};
        case res::kMultiplePlan:
            return {3, false};
        case res::kProgressivePlan:
            return {4, false};
        case res::kGroupSinglePlan:
            return {1, true};
        case res::kGroupDoublePlan:
            return {2, true};
        case res::kGroupMultiplePlan:
            return {3, true};
        case res::kGroupProgressivePlan:
            return {4, true};
        default:
            return {};
    }
}

bool RunPlanCommand(int commandId, doc::CPlot9Doc& document, QWidget* parent) {
    const PlanCommand command = PlanCommandOf(commandId);
    std::unique_ptr<PlanDialog> dialog;
    switch (command.Kind) {
        case 1:
            dialog = std::make_unique<CSinglePlanDlg>(document, command.GroupPool, parent);
            break;
        case 2:
            dialog = std::make_unique<CDoublePlanDlg>(document, command.GroupPool, parent);
            break;
        case 3:
            dialog = std::make_unique<CMultiplePlanDlg>(document, command.GroupPool, parent);
            break;
        case 4:
            dialog = std::make_unique<CProgressivePlanDlg>(document, command.GroupPool, parent);
            break;
        default:
            return false;
    }
    return dialog->exec() == QDialog::Accepted;
}

}  // namespace dialogs
