// The check lists of the two objectives dialogs: quality criteria (AQL, LQL, alpha, beta and
// optQL, percent) and the groups/pools search objectives, with the group-size test of the
// latter's OK.
#pragma once

#include <optional>
#include <string>

#include "document/field_checks.h"
#include "document/quality_criteria.h"
#include "engine/count_law.h"
#include "engine/group_search_criteria.h"

namespace doc {

// Quality criteria dialog: AQL, LQL, alpha, beta and optQL. A check that fails names its field
// by the control id of resources/search_dialog_ids.h.
struct QualityCriteriaFields {
    std::string Aql;
    std::string Lql;
    std::string Alpha;
    std::string Beta;
    std::string OptQl;
    // The AQL and LQL of nonconformities per 100 units reach 1000, and the messages name the
    // unit.
    engine::CountKind Count = engine::CountKind::Items;
};
// The record is written only when every check passed; OptQl only when askOptQl.
FieldCheckResult CheckQualityCriteriaFields(const QualityCriteriaFields& fields, bool askOptQl,
                                            QualityCriteria& criteria);

// The objectives of the curve parameters dialog: AQL, LQL, alpha and beta (percent). All four
// empty means the objectives are unknown (none stored); otherwise they are checked in the order
// and with the messages of the quality criteria dialog, a failure naming its field by the curve
// parameters dialog's control id. Written only when every check passed; the optQL entered in
// a search before is kept.
struct CurveObjectivesFields {
    std::string Aql;
    std::string Lql;
    std::string Alpha;
    std::string Beta;
    engine::CountKind Count = engine::CountKind::Items;
};
FieldCheckResult CheckCurveObjectivesFields(const CurveObjectivesFields& fields,
                                            std::optional<QualityCriteria>& objectives);

// Groups/pools search dialog: AQL, LQL, alpha, beta, false positive and false negative
// (percent), group size and number of steps.
struct GroupSearchFields {
    std::string Aql;
    std::string Lql;
    std::string Alpha;
    std::string Beta;
    std::string FalsePositive;
    std::string FalseNegative;
    std::string GroupSize;
    std::string StepCount;
};
// The reading and checking shared by OK and "Find group size": plain conversions (no text
// check), rates divided by 100; every value is stored once the checks pass.
FieldCheckResult CheckGroupSearchFields(const GroupSearchFields& fields,
                                        engine::GroupSearchCriteria& criteria);
// The test of OK on the stored record: a group size of 0, or one whose group-level levels do
// not separate (nqa < 1e-6, nqa >= nql, nql > 0.999999 or nqa > 0.985), is refused.
FieldCheckResult CheckGroupSizeForObjectives(const engine::GroupSearchCriteria& criteria);
// The same refusal, only where no plan can tell the levels apart (not 0 < nqa < nql < 1): the
// test of OK for the single, double and multiple searches, whose exact searches take any such
// levels; the methods' own limits are their feasibility gate's (search/group_plan_search.h).
FieldCheckResult CheckGroupSizeLeavesAPlan(const engine::GroupSearchCriteria& criteria);
// The groups/pools search dialog leaves the risks unchecked; a caller that cannot rely on
// sensible risks holds them to the quality criteria dialog's limits and messages (0.0001 to
// 99.9999 percent) before any search divides by them.
FieldCheckResult CheckGroupSearchRisks(const engine::GroupSearchCriteria& criteria);

}  // namespace doc
