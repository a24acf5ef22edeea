// Whether a plan a search proposes can be installed: its plan dialog, filled with the plan as a
// search fills it, must pass every check of its OK. A result that fails is reported as no plan,
// with that dialog's message as the reason, by the desktop and the command-line tool alike, so
// that a search never offers what the plan entry then refuses.
#pragma once

#include <string>

#include "document/field_checks.h"
#include "document/field_checks_plans.h"
#include "document/plan_records.h"
#include "engine/count_law.h"

namespace doc {

// The plan dialog's check list run on the fields filled from `plan` (the record the plan goes
// into, holding the plan found: the desktop checks in the lot of its record; a search knows no
// lot, so the command-line tool checks in a lot of kMaxLotSize items): whole numbers "%d", false
// rates and lines as the searches write them. groupPool adds the group block. `plan` itself is not
// changed.
FieldCheckResult CheckProposedPlan(const SinglePlanParams& plan, bool groupPool,
                                   engine::CountKind count = engine::CountKind::Items);
FieldCheckResult CheckProposedPlan(const DoublePlanParams& plan, bool groupPool,
                                   engine::CountKind count = engine::CountKind::Items);
FieldCheckResult CheckProposedPlan(const MultiplePlanParams& plan, bool groupPool,
                                   engine::CountKind count = engine::CountKind::Items);
FieldCheckResult CheckProposedPlan(const ProgressivePlanParams& plan, bool groupPool,
                                   engine::CountKind count = engine::CountKind::Items);

// The report of a proposal that failed: "no plan: the plan found cannot be installed: " and the
// check's message.
std::string NoPlanMessage(const FieldCheckResult& failed);

}  // namespace doc
