// The risk check of the groups/pools search dialog's OK: each condition is written as the
// condition for going on, so that a value that is not a number fails it.
#include "document/search_dialog_checks.h"

#include "resources/search_dialog_ids.h"

namespace doc {

FieldCheckResult CheckGroupSearchRiskFields(const GroupSearchFields& fields) {
    const double alpha = ReadRealNumber(fields.Alpha);
    if (!(alpha >= 0.0001 && alpha <= 99.9999)) {
        return FieldCheckResult::Failed("alpha should be between 0.0001 and 99.9999",
                                        res::kIdcGroupAlpha);
    }
    const double beta = ReadRealNumber(fields.Beta);
    if (!(beta >= 0.0001 && beta <= 99.9999)) {
        return FieldCheckResult::Failed("beta should be between 0.0001 and 99.9999",
                                        res::kIdcGroupBeta);
    }
    return FieldCheckResult::Passed();
}

}  // namespace doc
