// The other plans of a cell: looked up as the query is, made installable as OK makes them, and
// dropped from the drawing when there is nothing to install or their steps repeat a plan's.
#include "standards/standard_comparison.h"

#include <array>

namespace standards {

namespace {

// Builds the alternatives to compare with a queried sampling plan and words the texts that go with
// them. ComparedPlans copies the query with one field changed, sends each copy through
// LookUpStandardPlan and PlanToInstall, and marks a result as skipped when there is nothing to
// install or its steps repeat a plan already kept. The other functions turn names, origins and
// skip reasons into text. The names below are indexed by the value of CompareBy, so both must keep
// the same order.
constexpr std::array<std::string_view, 2> kCompareByNames = {"types", "severities"};
constexpr std::array<Severity, 3> kSeverities = {Severity::Normal, Severity::Tightened,
                                                 Severity::Reduced};
constexpr std::array<PlanType, kPlanTypeCount> kPlanTypes = {PlanType::Single, PlanType::Double,
                                                             PlanType::Multiple};

// Order matters: two plans are the same only if each sample has the same size and both numbers,
// position by position.
bool SameSteps(const std::vector<engine::PlanStep>& a, const std::vector<engine::PlanStep>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (a[k].SampleSize != b[k].SampleSize || a[k].AcceptanceNumber != b[k].AcceptanceNumber ||
            a[k].RejectionNumber != b[k].RejectionNumber) {
            return false;
        }
    }
    return true;
}

std::string NameOf(const StandardQuery& query, CompareBy by) {
    return by == CompareBy::PlanTypes ? std::string(PlanTypeName(query.Type)) + " plan"
                                      : std::string(SeverityName(query.Inspection)) + " inspection";
}

}  // namespace

std::string_view CompareByName(CompareBy by) {
    return kCompareByNames[static_cast<std::size_t>(by)];
}

std::optional<CompareBy> ParseCompareBy(std::string_view name) {
    for (std::size_t i = 0; i < kCompareByNames.size(); ++i) {
        if (name == kCompareByNames[i]) {
            // The position in the name array is the enum value, the reverse of CompareByName.
            return static_cast<CompareBy>(i);
        }
    }
    return std::nullopt;
}

std::vector<ComparedPlan> ComparedPlans(const StandardQuery& query, CompareBy by) {
    std::vector<StandardQuery> others;
    if (by == CompareBy::PlanTypes) {
        for (const PlanType type : kPlanTypes) {
            if (type != query.Type) {
                others.push_back(query);
                others.back().Type = type;
            }
        }
    } else {
        for (const Severity severity : kSeverities) {
            if (severity != query.Inspection) {
                // Only the compared field changes, so lot size, level, AQL and count stay those of
                // the query.
                others.push_back(query);
                others.back().Inspection = severity;
            }
        }
    }
    // The plans drawn so far, the one asked for first, to drop a repeated plan.
    std::vector<std::pair<std::string, std::vector<engine::PlanStep>>> drawn;
    // If the plan asked for cannot be installed, it is not in the drawn list and cannot make
    // another plan count as a repeat.
    const InstallablePlan asked = PlanToInstall(LookUpStandardPlan(query));
    if (asked.Ok) {
        drawn.emplace_back(NameOf(query, by), asked.Steps);
    }
    std::vector<ComparedPlan> plans;
    for (const StandardQuery& other : others) {
        ComparedPlan plan;
        plan.Name = NameOf(other, by);
        plan.Lookup = LookUpStandardPlan(other);
        plan.Plan = PlanToInstall(plan.Lookup);
        if (!plan.Plan.Ok) {
            plan.Skipped = plan.Plan.Message;
        } else {
            // Steps are compared as PlanToInstall leaves them, with the last acceptance number
            // already adjusted. If a multiple query leads to the single plan, the single
            // alternative is skipped as "the same plan as the multiple plan".
            for (const auto& [name, steps] : drawn) {
                if (SameSteps(steps, plan.Plan.Steps)) {
                    plan.Skipped = "the same plan as the " + name;
                    break;
                }
            }
            if (plan.Skipped.empty()) {
                drawn.emplace_back(plan.Name, plan.Plan.Steps);
            }
        }
        // Skipped plans are returned too, so that SkippedText can give their reasons.
        plans.push_back(std::move(plan));
    }
    return plans;
}

std::string SkippedText(const std::vector<ComparedPlan>& plans) {
    std::string text;
    for (const ComparedPlan& plan : plans) {
        if (!plan.Skipped.empty()) {
            text += (text.empty() ? "" : "; ") + plan.Name + ": " + plan.Skipped;
        }
    }
    return text;
}

std::string StandardPlanOrigin(const StandardPlan& p) {
    std::string text(SeverityName(p.Inspection));
    text += ", code letter ";
    text += p.CodeLetter;
    text += ", AQL ";
    text += AqlText(p.Aql);
    return text;
}

std::string ComparedPlanOrigin(const ComparedPlan& plan) {
    return StandardPlanOrigin(plan.Lookup.Plan);
}

}  // namespace standards
