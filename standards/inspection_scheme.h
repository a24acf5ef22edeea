// An inspection scheme: a cell of the standard tables (lot size, inspection level, AQL, plan
// type) with its normal, tightened and reduced plans, refused when a severity has no plan the
// scheme can run lot after lot.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/plan_step.h"
#include "standards/standard_plans.h"

namespace standards {

inline constexpr int kSeverityCount = 3;

struct InspectionScheme {
    bool Ok = false;
    std::string Message;  // "tightened inspection: ..." when refused
    QueryField Refused = QueryField::None;
    // The lookups of the three severities, indexed by Severity; each plan as the tables print
    // it (a reduced plan may accept between its acceptance and rejection numbers).
    std::array<StandardLookup, kSeverityCount> Plans;
};

// The cell's three plans; the query's severity is not read. Refuses what LookUpStandardPlan
// refuses, AQLs counting nonconformities, and a severity whose plan inspects every item.
InspectionScheme LookUpScheme(const StandardQuery& cell);

// The steps of each severity as the tables print them, indexed by Severity.
using SchemeSteps = std::array<std::vector<engine::PlanStep>, kSeverityCount>;
SchemeSteps StepsOf(const InspectionScheme& scheme);

}  // namespace standards
