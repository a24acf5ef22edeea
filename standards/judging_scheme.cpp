// A cell's three plans gathered into the scheme a lot record is judged under, and the texts
// that describe it.
#include "standards/judging_scheme.h"

namespace standards {

namespace {

// Lists one number of each step; the member pointer chooses which, so sample sizes and both limits
// share this loop. A negative value is shown as "#": the values -1 and 4 with a comma give "#,4".
std::string Joined(const std::vector<engine::PlanStep>& steps, char separator,
                   int engine::PlanStep::*field) {
    std::string text;
    for (const engine::PlanStep& step : steps) {
        if (!text.empty()) {
            text += separator;
        }
        const int value = step.*field;
        text += value < 0 ? std::string("#") : std::to_string(value);
    }
    return text;
}

}  // namespace

// The lookup and its refusals come from LookUpScheme. On a refusal the message and the refused
// field are passed on and Scheme keeps its defaults, so callers must check Ok before using it.
JudgingSchemeLookup LookUpJudgingScheme(const StandardQuery& query, const SwitchingRules& rules) {
    const InspectionScheme cell = LookUpScheme(query);
    JudgingSchemeLookup result;
    result.Ok = cell.Ok;
    result.Message = cell.Message;
    result.Refused = cell.Refused;
    if (!cell.Ok) {
        return result;
    }
    JudgingScheme& scheme = result.Scheme;
    scheme.LotSize = query.LotSize;
    // The three lookups were made from the same query with only the severity changed, so the first
    // one serves for the level and the AQL.
    scheme.Level = cell.Plans.front().Level;
    scheme.Aql = cell.Plans.front().Plan.Aql;
    scheme.Type = query.Type;
    // Keeps the index, so the plans stay in Severity order.
    for (std::size_t s = 0; s < scheme.Plans.size(); ++s) {
        scheme.Plans[s] = cell.Plans[s].Plan;
    }
    scheme.Rules = rules;
    return result;
}

std::string SchemeText(const JudgingScheme& scheme) {
    return "lot size " + std::to_string(scheme.LotSize) + ", inspection level " +
           std::string(LevelName(scheme.Level)) + ", AQL " + std::string(AqlText(scheme.Aql)) +
           ", " + std::string(PlanTypeName(scheme.Type)) + " plans";
}

// Steps of (50, 2, 5) and (50, 6, 7) give "n 50+50, Ac 2,6, Re 5,7".
std::string PlanLimitsText(const StandardPlan& plan) {
    return "n " + Joined(plan.Steps, '+', &engine::PlanStep::SampleSize) + ", Ac " +
           Joined(plan.Steps, ',', &engine::PlanStep::AcceptanceNumber) + ", Re " +
           Joined(plan.Steps, ',', &engine::PlanStep::RejectionNumber);
}

std::string RulesText(const SwitchingRules& rules) {
    std::string text =
        rules.ReducedInspection ? "reduced inspection allowed" : "no reduced inspection";
    // The limit counts different things by rule: lots not accepted under AfterRejections,
    // consecutive lots under AfterLots. Never does not read it. AfterLots leaves the switch for
    // the final return, which keeps a return on every path.
    switch (rules.Discontinuation) {
        case DiscontinuationRule::Never:
            return text + ", never discontinued";
        case DiscontinuationRule::AfterRejections:
            return text + ", discontinued when " + std::to_string(rules.DiscontinuationLimit) +
                   " lots are not accepted since tightened inspection began";
        case DiscontinuationRule::AfterLots:
            break;
    }
    return text + ", discontinued when " + std::to_string(rules.DiscontinuationLimit) +
           " consecutive lots remain under tightened inspection";
}

}  // namespace standards
