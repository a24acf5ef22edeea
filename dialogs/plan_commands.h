// The eight plan commands of the "Lotwise" menu: each opens the plan dialog of its kind on the
// document, classical or by groups/pools, and the dialog installs the plan on OK.
#pragma once

#include <array>

#include "document/plan_kind.h"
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

// The plan command's base kind (Single .. Progressive) and group/pool flag; kind None for an
// id that is not a plan command.
struct PlanCommand {
    doc::PlanKind Kind = doc::PlanKind::None;
    bool GroupPool = false;
};
PlanCommand PlanCommandOf(int commandId);

// Opens the dialog of a plan command modally over the document (parent: the view); returns
// true when the user confirmed and the plan was installed, false on Cancel or for an id that is
// not a plan command.
bool RunPlanCommand(int commandId, doc::CPlot9Doc& document, QWidget* parent);

}  // namespace dialogs
