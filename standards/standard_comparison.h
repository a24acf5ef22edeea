// The plans of a standard table cell to compare with the one asked for: the other plan types of
// its severity, or its plan type under the other severities, each with the plan to install or
// the reason there is none to draw.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "standards/standard_plans.h"

namespace standards {

enum class CompareBy { PlanTypes, Severities };

// "types", "severities".
std::string_view CompareByName(CompareBy by);
std::optional<CompareBy> ParseCompareBy(std::string_view name);

struct ComparedPlan {
    std::string Name;  // "double plan", "tightened inspection"
    StandardLookup Lookup;
    InstallablePlan Plan;
    // Why it is not drawn: no plan to install, or the same steps as the plan asked for or an
    // earlier compared plan (a cell that sends to another plan type). Empty when it is drawn.
    std::string Skipped;
};

// The two other members of the query's cell, in the tables' order. The query itself must look
// up (LookUpStandardPlan's Ok).
std::vector<ComparedPlan> ComparedPlans(const StandardQuery& query, CompareBy by);

// Where a plan of the tables comes from, as a legend names it: "tightened, code letter K, AQL 1.0".
std::string StandardPlanOrigin(const StandardPlan& plan);
std::string ComparedPlanOrigin(const ComparedPlan& plan);

// "double plan: the same plan as the single plan" for every skipped plan, joined by "; ".
std::string SkippedText(const std::vector<ComparedPlan>& plans);

}  // namespace standards
