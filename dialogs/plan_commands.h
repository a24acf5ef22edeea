// The eight plan commands of the "Lotwise" menu: each opens the plan dialog of its kind on the
// document, classical or by groups/pools, and the dialog installs the plan on OK.
#pragma once

#include <array>

#include "resources/command_ids.h"

class QWidget;

namespace doc {
class CPlot9Doc;
}

namespace dialogs {

inline constexpr std::array<int, 8> kPlanCommandIds = {
    res::kSinglePlan,        res::kDoublePlan,          res::kMultiplePlan,
    res::kProgressivePlan,   res::kGroupSinglePlan,     res::kGroupDoublePlan,
    res::kGroupMultiplePlan, res::kGroupProgressivePlan};

// The plan command's base kind (1 single .. 4 progressive) and group/pool flag; kind 0 for an
// id that is not a plan command.
struct PlanCommand {
    int Kind = 0;
    bool GroupPool = false;
};
PlanCommand PlanCommandOf(int commandId);

// Opens the dialog of a plan command modally over the document (parent: the view); returns
// true when the user confirmed and the plan was installed, false on Cancel or for an id that is
// not a plan command.
bool RunPlanCommand(int commandId, doc::CPlot9Doc& document, QWidget* parent);

}  // namespace dialogs
