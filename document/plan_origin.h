// Where the installed plan came from, as the program installed it: the cell of the standard
// sampling tables (standard plan dialog, its comparisons and scheme, `document new standard`) or
// the search that proposed it for a set of objectives. The origin keeps the numbers of the plan
// it describes, so a later hand edit of the plan leaves it describing another plan: it then
// counts as no origin (CurrentPlanOrigin), is not stored, and the report falls back on what the
// plan's numbers show.
#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "document/plan_kind.h"
#include "document/plan_records.h"
#include "document/quality_criteria.h"
#include "standards/standard_plans.h"

namespace doc {

class CPlot9Doc;

// A cell of the tables as the user chose it: the plan type asked for, which the tables may send
// to another (the plan's own kind says which was installed).
struct StandardCellOrigin {
    std::int32_t LotSize = 0;
    standards::InspectionLevel Level = standards::kDefaultLevel;
    int Aql = 0;  // column of the tables
    standards::Severity Inspection = standards::Severity::Normal;
    standards::PlanType Requested = standards::PlanType::Single;
    char CodeLetter = 'A';

    friend bool operator==(const StandardCellOrigin&, const StandardCellOrigin&) = default;
};

// The searches that propose a plan a user can install as proposed.
enum class PlanSearch : std::uint8_t {
    SinglePlans = 1,           // the optimal plans list of a single plan search
    DoublePlans = 2,           // the optimal plans list of a double plan search
    MultiplePlan = 3,          // "Find optimal plan" / "Exact optimum" of the multiple plan dialog
    OptimalTruncation = 4,     // "Optimal truncation" / "Exact optimum" of the progressive dialog
    NormalisedTruncation = 5,  // "Normalised truncation": NMAX and RMAX of the lines
};
inline constexpr int kLastPlanSearch = 5;

// A method row of 0 is the search's exact optimum; from 1, the row of the plans its method
// proposes (the one plan of a method that proposes one is row 1).
inline constexpr int kExactOptimumRow = 0;
inline constexpr int kMethodPlanRow = 1;
inline constexpr int kMaxMethodRow = 1000;

struct SearchOrigin {
    QualityCriteria Objectives;  // item level, percent; OptQl is not part of it
    PlanSearch Search = PlanSearch::SinglePlans;
    std::int32_t MethodRow = kExactOptimumRow;

    friend bool operator==(const SearchOrigin&, const SearchOrigin&) = default;
};

using OriginSource = std::variant<StandardCellOrigin, SearchOrigin>;

struct PlanOrigin {
    OriginSource Source;
    // The plan it describes: its kind and PlanNumbersOf that kind.
    ::doc::PlanKind Kind = ::doc::PlanKind::None;
    std::vector<double> Numbers;

    friend bool operator==(const PlanOrigin&, const PlanOrigin&) = default;
};

// One number per value of the record that makes the plan of `kind` what it is: the steps
// (a multiple plan's step count first), or the lines and truncation of a progressive plan, then
// the group test of a groups/pools plan. The lot settings are not among them.
std::vector<double> PlanNumbersOf(const CPlot9Doc& d, ::doc::PlanKind kind);
// A step's sample size, acceptance and rejection numbers; a group test's group size and false
// positive and negative rates.
inline constexpr int kStepNumbers = 3;
inline constexpr int kGroupTestNumbers = 3;
// The longest list: a groups/pools multiple plan of nine steps, after its step count.
inline constexpr int kMaxPlanNumbers = 1 + kStepNumbers * kMaxSteps + kGroupTestNumbers;

// The origin of the plan of `kind` as the document's record holds it now.
PlanOrigin OriginOfRecord(const CPlot9Doc& d, ::doc::PlanKind kind, OriginSource source);

// A search's origin for the objectives it ran on (their optQL left out).
SearchOrigin SearchOriginOf(const QualityCriteria& objectives, PlanSearch search, int methodRow);

// The cell of a lookup that succeeded, for the lot size stored with its plan.
StandardCellOrigin StandardCellOf(int lotSize, const standards::StandardLookup& lookup);

// The document's origin when it still describes the installed plan (its numbers, and for a
// standard cell its lot size); none otherwise.
const PlanOrigin* CurrentPlanOrigin(const CPlot9Doc& d);

}  // namespace doc
