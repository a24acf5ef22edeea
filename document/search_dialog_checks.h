// Checks of the search dialogs beyond their own check lists: the risks of the groups/pools
// search dialog, held on OK to the quality criteria dialog's limits on the percentages typed.
#pragma once

#include "document/field_checks_objectives.h"

namespace doc {

// Alpha, then beta, read by plain conversion as typed in percent: each must lie
// in 0.0001 .. 99.9999, with the quality criteria dialog's messages. An emptied field (0) or a
// text such as "nan" fails, so that no search divides by a risk of 0.
FieldCheckResult CheckGroupSearchRiskFields(const GroupSearchFields& fields);

}  // namespace doc
