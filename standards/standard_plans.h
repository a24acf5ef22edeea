// The lookups of the standard sampling tables: the code letter of a lot size and inspection
// level, the single, double or multiple plan of a severity, code letter and AQL (following the
// cells that send to another plan kind), and the rules the tables do not print: every item is
// inspected when the first sample reaches the lot size, AQLs above 10 count nonconformities per
// hundred units (as the others may, at the user's choice), and a reduced lot between the
// acceptance and rejection numbers is accepted.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/count_law.h"
#include "engine/plan_step.h"
#include "standards/standard_terms.h"

namespace standards {

// The smallest lot the code letter table covers.
inline constexpr long long kSmallestLot = 2;

// The code letter of a lot size at an inspection level; empty for a lot size below 2.
std::optional<char> CodeLetterOf(long long lotSize, InspectionLevel level);

struct StandardPlan {
    Severity Inspection = Severity::Normal;
    char CodeLetter = 'A';
    int Aql = 0;  // column of the tables (standard_terms.h)
    PlanType Requested = PlanType::Single;
    PlanType Type = PlanType::Single;  // the plan the cell leads to ("use the single plan")
    // One step per sample: the sample's own size, acceptance and rejection numbers on the
    // cumulative count (an acceptance number of -1: the lot cannot be accepted yet).
    std::vector<engine::PlanStep> Steps;
};

// The plan of a severity, code letter and AQL column, of the type asked for or of the kind its
// cell sends to. The letter must be one of the tables' letters and the column one of theirs.
StandardPlan PlanOf(Severity severity, char codeLetter, int aql, PlanType type);

// What the user gives: a lot size, an inspection level by name, an AQL in percent.
// Count: what a plan of an AQL up to 10 counts, as the user picks it; the AQLs above 10 count
// nonconformities per hundred units whatever the pick.
struct StandardQuery {
    long long LotSize = 0;
    std::string Level = "II";
    double AqlPercent = 1.0;
    Severity Inspection = Severity::Normal;
    PlanType Type = PlanType::Single;
    engine::CountKind Count = engine::CountKind::Items;
};

enum class QueryField { None, LotSize, Level, Aql };

struct StandardLookup {
    bool Ok = false;
    std::string Message;  // why the query was refused
    QueryField Refused = QueryField::None;
    InspectionLevel Level = kDefaultLevel;
    StandardPlan Plan;
    bool InspectEveryItem = false;  // the first sample size is at least the lot size
    engine::CountKind Count = engine::CountKind::Items;  // what the plan installed counts
};

// The code letter and plan of a query; refuses lot sizes below 2, unknown levels and AQLs that
// are not in the tables, naming the field and saying what is allowed.
StandardLookup LookUpStandardPlan(const StandardQuery& query);

// The texts that go with a plan: the cell followed to another kind, every item inspected,
// nonconformities counted, reduced inspection accepting between the two numbers.
std::vector<std::string> PlanNotes(const StandardLookup& lookup);

// The steps to install as a Lotwise plan, whose last acceptance number is always its rejection
// number - 1: a reduced plan accepting between the two numbers gets that acceptance number, so
// that the lots it accepts stay accepted. Refused (with the reason) when every item is to be
// inspected. A plan of nonconformities (every AQL above 10, and the others when asked) is
// installed as such: its counts are Poisson in the nonconformities per unit.
struct InstallablePlan {
    bool Ok = false;
    std::string Message;
    std::vector<engine::PlanStep> Steps;
    bool NormalReinstated = false;  // the last acceptance number was raised
    engine::CountKind Count = engine::CountKind::Items;
};
InstallablePlan PlanToInstall(const StandardLookup& lookup);

// True when the last rejection number exceeds the last acceptance number by more than one.
bool AcceptsBetweenNumbers(const StandardPlan& plan);

}  // namespace standards
