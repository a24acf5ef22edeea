// Writing a single, double or multiple plan given as its steps (a plan of the standard tables,
// say) into the document's record of that kind, through the plan dialog's own check list, so
// that it meets every condition a plan typed into the dialog meets.
#pragma once

#include <span>

#include "document/field_checks.h"
#include "document/plot9_doc.h"
#include "engine/plan_step.h"

namespace doc {

// The kind a plan of so many steps is stored as: one step a single plan, two a double plan,
// three to nine a multiple plan; None for any other count.
PlanKind StepPlanKind(std::size_t stepCount);

// Checks the steps as the dialog of their kind checks its fields, for a stream of many lots of
// the lot size, the record's truncation and removal kept, classical inspection. The last step's
// acceptance number must be its rejection number - 1, as every record holds it. On success the
// record of StepPlanKind holds the plan, ready for InstallPlan with that kind; on failure the
// record is unchanged and the result carries the dialog's message.
FieldCheckResult StoreStepPlan(CPlot9Doc& document, int lotSize,
                               std::span<const engine::PlanStep> steps);

}  // namespace doc
