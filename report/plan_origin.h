// Where the installed plan comes from: as the document records it (the standard cell or the
// search that installed it), and otherwise as far as the report can tell from the plan itself:
// the cells of the standard sampling tables that give exactly this plan for its lot size, and
// the searches that propose it for the document's objectives (the exact optimal single or double
// plan, a row of the single plan search's method), each checked by running the lookup or the
// search again, so that it holds however the plan was entered.
#pragma once

#include <string>

#include "engine/count_law.h"

namespace doc {
class CPlot9Doc;
struct PlanOrigin;
}  // namespace doc

namespace report {

// The origin the document records, in one sentence: the standard cell, or the search, the
// objectives it ran on (their qualities in the unit of what the plan counts) and which of its
// plans this is.
std::string StoredOrigin(const doc::PlanOrigin& origin,
                         engine::CountKind count = engine::CountKind::Items);

// The sentences that say so, empty when neither the tables nor the searches give this plan.
std::string RecognisedOrigin(const doc::CPlot9Doc& document);

}  // namespace report
