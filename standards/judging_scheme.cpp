// A cell's three plans gathered into the scheme a lot record is judged under, and the texts
// that describe it.
#include "standards/judging_scheme.h"

namespace standards {

namespace {

constexpr std::array<Severity, kPlanTypeCount> kSeverities = {Severity::Normal, Severity::Tightened,
                                                              Severity::Reduced};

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

JudgingSchemeLookup LookUpJudgingScheme(const StandardQuery& query, const SwitchingRules& rules) {
    JudgingSchemeLookup result;
    for (const Severity severity : kSeverities) {
        StandardQuery cell = query;
        cell.Inspection = severity;
        const StandardLookup lookup = LookUpStandardPlan(cell);
        if (!lookup.Ok) {
            result.Message = lookup.Message;
            result.Refused = lookup.Refused;
            return result;
        }
        if (CountsNonconformities(lookup.Plan.Aql)) {
            result.Message = "AQL " + std::string(AqlText(lookup.Plan.Aql)) +
                             " counts nonconformities per hundred units; a scheme's lots are "
                             "judged on non-conforming items (AQL at most 10)";
            result.Refused = QueryField::Aql;
            return result;
        }
        if (lookup.InspectEveryItem) {
            result.Message = "under " + std::string(SeverityName(severity)) +
                             " inspection the sample size " +
                             std::to_string(lookup.Plan.Steps.front().SampleSize) +
                             " reaches the lot size: every item is inspected, there is no "
                             "sampling scheme";
            result.Refused = QueryField::LotSize;
            return result;
        }
        result.Scheme.Plans[static_cast<std::size_t>(severity)] = lookup.Plan;
        result.Scheme.Level = lookup.Level;
        result.Scheme.Aql = lookup.Plan.Aql;
    }
    result.Ok = true;
    result.Scheme.LotSize = query.LotSize;
    result.Scheme.Type = query.Type;
    result.Scheme.Rules = rules;
    return result;
}

std::string SchemeText(const JudgingScheme& scheme) {
    return "lot size " + std::to_string(scheme.LotSize) + ", inspection level " +
           std::string(LevelName(scheme.Level)) + ", AQL " + std::string(AqlText(scheme.Aql)) +
           ", " + std::string(PlanTypeName(scheme.Type)) + " plans";
}

std::string PlanLimitsText(const StandardPlan& plan) {
    return "n " + Joined(plan.Steps, '+', &engine::PlanStep::SampleSize) + ", Ac " +
           Joined(plan.Steps, ',', &engine::PlanStep::AcceptanceNumber) + ", Re " +
           Joined(plan.Steps, ',', &engine::PlanStep::RejectionNumber);
}

std::string RulesText(const SwitchingRules& rules) {
    std::string text =
        rules.ReducedInspection ? "reduced inspection allowed" : "no reduced inspection";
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
