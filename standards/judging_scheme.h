// The scheme a lot record is judged under: a cell of the standard tables (lot size, inspection
// level, AQL, plan type), its normal, tightened and reduced plans as the tables print them, and
// the settings of the switching rules. The cell's plans come from the inspection scheme's
// lookup, which refuses a cell that cannot form a scheme naming the severity and the reason.
#pragma once

#include <array>
#include <string>

#include "standards/inspection_scheme.h"
#include "standards/standard_plans.h"
#include "standards/switching_rules.h"

namespace standards {

struct JudgingScheme {
    long long LotSize = 0;
    InspectionLevel Level = kDefaultLevel;
    int Aql = 0;  // column of the tables
    PlanType Type = PlanType::Single;
    // Indexed by Severity: the tables' plans, with the reduced gap as printed (not raised).
    std::array<StandardPlan, kSeverityCount> Plans;
    SwitchingRules Rules;

    const StandardPlan& PlanOf(Severity severity) const {
        return Plans[static_cast<std::size_t>(severity)];
    }
};

struct JudgingSchemeLookup {
    bool Ok = false;
    std::string Message;  // why the cell forms no scheme
    QueryField Refused = QueryField::None;
    JudgingScheme Scheme;
};

// The scheme of the query's cell (its severity is ignored: all three are looked up) under the
// rules, refused as LookUpScheme refuses it.
JudgingSchemeLookup LookUpJudgingScheme(const StandardQuery& query, const SwitchingRules& rules);

// "lot size 500, inspection level II, AQL 1.0, single plans".
std::string SchemeText(const JudgingScheme& scheme);

// A plan in one line: "n 50, Ac 1, Re 2" or, sample by sample, "n 32+32, Ac 0,3, Re 3,4"
// ("#" where the lot cannot be accepted yet).
std::string PlanLimitsText(const StandardPlan& plan);

// "5 lots not accepted since tightened inspection began", the rules' settings in words.
std::string RulesText(const SwitchingRules& rules);

}  // namespace standards
