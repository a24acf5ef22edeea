// The plan origin block written and read back, every value held to what an installer could have
// stored: a cell the tables give as stored, objectives the dialogs accept, a search that
// proposes plans of the kind stored.
#include "document/plan_origin_block.h"

#include <cmath>

#include "document/byte_fields.h"
#include "document/field_checks_plans.h"
#include "document/loaded_field_checker.h"
#include "standards/standard_plans.h"

namespace doc {

namespace {

// These two values are stored in files. DecodePlanOrigin also uses them as the ends of its range
// check, so they have to stay adjacent.
constexpr std::uint8_t kStandardSource = 1;
constexpr std::uint8_t kSearchSource = 2;
// The fields are read in runs with one Failed() test after each run, which is why this text does
// not say which field was cut.
constexpr const char* kCutMessage = "PlanOrigin: the block ends before its last field.";

// The base kind of the plans a search proposes.
PlanKind SearchedKind(PlanSearch search) {
    // Both truncation searches reach the default, and so would a value outside the enum.
    // ReadSearch therefore checks the range of the byte before it casts it and asks here.
    switch (search) {
        case PlanSearch::SinglePlans:
            return PlanKind::Single;
        case PlanSearch::DoublePlans:
            return PlanKind::Double;
        case PlanSearch::MultiplePlan:
            return PlanKind::Multiple;
        default:
            return PlanKind::Progressive;
    }
}

// The searches whose method proposes a list of plans; the others propose one.
bool ListsPlans(PlanSearch search) {
    return search == PlanSearch::SinglePlans || search == PlanSearch::DoublePlans;
}

// Reads the part of the body that follows the plan's numbers when the source is a table cell. The
// kind in `read` must already be decoded, as it is checked against the cell. Returns an empty text
// on success; on failure the cell may be partly filled, which does no harm because
// DecodePlanOrigin then drops it.
std::string ReadStandard(ByteReader& r, const PlanOrigin& read, StandardCellOrigin& cell) {
    std::int32_t lotSize = 0;
    std::uint8_t level = 0;
    std::uint8_t aql = 0;
    std::uint8_t severity = 0;
    std::uint8_t type = 0;
    std::uint8_t letter = 0;
    r.Int32("PlanOrigin.LotSize", lotSize);
    r.Byte("PlanOrigin.Level", level);
    r.Byte("PlanOrigin.Aql", aql);
    r.Byte("PlanOrigin.Severity", severity);
    r.Byte("PlanOrigin.PlanType", type);
    r.Byte("PlanOrigin.CodeLetter", letter);
    if (r.Failed()) {
        return kCutMessage;
    }
    // These ranges must hold before the casts to the enums below, and before LevelName and
    // AqlPercent are called with the values.
    LoadedFieldChecker c;
    c.Within("PlanOrigin.LotSize", lotSize, standards::kSmallestLot, kMaxLotSize);
    c.Within("PlanOrigin.Level", level, 0, static_cast<int>(standards::InspectionLevel::III));
    c.Within("PlanOrigin.Aql", aql, 0, standards::kAqlCount - 1);
    c.Within("PlanOrigin.Severity", severity, 0, static_cast<int>(standards::Severity::Reduced));
    c.Within("PlanOrigin.PlanType", type, 0, standards::kPlanTypeCount - 1);
    // Looked at only when the ranges held, so that an earlier problem is the one reported. A kind
    // of 5 to 8 is refused here.
    if (c.Problem().empty() && IsGroupKind(read.Kind)) {
        c.Fail("PlanOrigin.PlanKind is " + std::to_string(StoredValue(read.Kind)) +
               "; the standard tables give no groups/pools plan.");
    }
    if (!c.Problem().empty()) {
        return c.Problem();
    }
    cell.LotSize = lotSize;
    cell.Level = static_cast<standards::InspectionLevel>(level);
    cell.Aql = aql;
    cell.Inspection = static_cast<standards::Severity>(severity);
    cell.Requested = static_cast<standards::PlanType>(type);
    cell.CodeLetter = static_cast<char>(letter);
    // The cell must be one the tables give: the same lookup the standard plan dialog runs.
    standards::StandardQuery query;
    query.LotSize = lotSize;
    query.Level = std::string(standards::LevelName(cell.Level));
    query.AqlPercent = standards::AqlPercent(aql);
    query.Inspection = cell.Inspection;
    query.Type = cell.Requested;
    // Running the lookup again refuses combinations whose fields are each in range but which
    // together name no cell.
    const standards::StandardLookup lookup = standards::LookUpStandardPlan(query);
    if (!lookup.Ok) {
        return "PlanOrigin: the tables refuse its cell: " + lookup.Message + ".";
    }
    // The letter has no range check of its own, since equality with the letter of the tables is
    // the stricter test.
    if (lookup.Plan.CodeLetter != cell.CodeLetter) {
        // A byte that cannot be printed is reported by its number: 7 appears as "7", while 75
        // appears as "K".
        const bool printable = letter >= ' ' && letter <= '~';
        return "PlanOrigin.CodeLetter is " +
               (printable ? std::string(1, cell.CodeLetter) : std::to_string(letter)) +
               "; the tables give lot size " + std::to_string(lotSize) +
               " at that level code letter " + std::string(1, lookup.Plan.CodeLetter) + ".";
    }
    return {};
}

// Reads the part of the body that follows the plan's numbers when the source is a search. As in
// ReadStandard, an empty text means success and the kind in `read` must be set beforehand.
std::string ReadSearch(ByteReader& r, const PlanOrigin& read, SearchOrigin& search) {
    QualityCriteria& q = search.Objectives;
    r.Double("PlanOrigin.Objectives.Aql", q.Aql);
    r.Double("PlanOrigin.Objectives.Lql", q.Lql);
    r.Double("PlanOrigin.Objectives.Alpha", q.Alpha);
    r.Double("PlanOrigin.Objectives.Beta", q.Beta);
    std::uint8_t kind = 0;
    std::int32_t row = 0;
    r.Byte("PlanOrigin.Search", kind);
    r.Int32("PlanOrigin.MethodRow", row);
    if (r.Failed()) {
        return kCutMessage;
    }
    // The widest bounds a search's objectives take: the count kind's block may follow this one.
    if (std::string problem =
            CheckStoredObjectives(q, "PlanOrigin.Objectives", engine::CountKind::Nonconformities);
        !problem.empty()) {
        return problem;
    }
    LoadedFieldChecker c;
    c.Within("PlanOrigin.Search", kind, 1, kLastPlanSearch);
    if (!c.Problem().empty()) {
        return c.Problem();
    }
    search.Search = static_cast<PlanSearch>(kind);
    // Base kinds are compared, so a search serves the classical and the groups/pools form alike:
    // search 1 goes with kinds 1 and 5, and is refused with kind 2.
    if (SearchedKind(search.Search) != BaseKind(read.Kind)) {
        return "PlanOrigin.Search is " + std::to_string(kind) +
               "; that search proposes no plan of PlanKind " +
               std::to_string(StoredValue(read.Kind)) + ".";
    }
    // The normalised truncation has no exact optimum, so row 0 is refused for it. The rows allowed
    // are 0 to 1000 for the single and double plan lists, 0 to 1 for the multiple plan and the
    // optimal truncation, and just 1 for the normalised truncation.
    const int lowest = search.Search == PlanSearch::NormalisedTruncation ? 1 : kExactOptimumRow;
    c.Within("PlanOrigin.MethodRow", row, lowest, ListsPlans(search.Search) ? kMaxMethodRow : 1);
    search.MethodRow = row;
    return c.Problem();
}

}  // namespace

// Writes the fields in the order in which DecodePlanOrigin reads them; the two have to change
// together. The origin is not checked here. For a classical single plan with its two numbers, a
// table cell takes 9 + 16 + 9 = 34 bytes and a search 9 + 16 + 37 = 62.
std::vector<std::uint8_t> EncodePlanOrigin(const PlanOrigin& origin) {
    ByteWriter w;
    // Whatever is not a table cell is written as a search. A third alternative in OriginSource
    // would need its own source value here, or std::get below would throw.
    const auto* cell = std::get_if<StandardCellOrigin>(&origin.Source);
    w.Byte(cell != nullptr ? kStandardSource : kSearchSource);
    w.Int32(StoredValue(origin.Kind));
    w.Int32(static_cast<std::int32_t>(origin.Numbers.size()));
    for (double v : origin.Numbers) {
        w.Double(v);
    }
    if (cell != nullptr) {
        w.Int32(cell->LotSize);
        w.Byte(static_cast<std::uint8_t>(cell->Level));
        w.Byte(static_cast<std::uint8_t>(cell->Aql));
        w.Byte(static_cast<std::uint8_t>(cell->Inspection));
        w.Byte(static_cast<std::uint8_t>(cell->Requested));
        w.Byte(static_cast<std::uint8_t>(cell->CodeLetter));
    } else {
        const SearchOrigin& s = std::get<SearchOrigin>(origin.Source);
        w.Double(s.Objectives.Aql);
        w.Double(s.Objectives.Lql);
        w.Double(s.Objectives.Alpha);
        w.Double(s.Objectives.Beta);
        w.Byte(static_cast<std::uint8_t>(s.Search));
        w.Int32(s.MethodRow);
    }
    return w.Take();
}

// Everything is decoded into a local origin and moved to the caller's at the very end, so a
// refused block leaves `origin` as it was.
std::string DecodePlanOrigin(std::span<const std::uint8_t> body, PlanOrigin& origin) {
    ByteReader r(body);
    std::uint8_t source = 0;
    std::int32_t kind = 0;
    std::int32_t count = 0;
    r.Byte("PlanOrigin.Source", source);
    r.Int32("PlanOrigin.PlanKind", kind);
    r.Int32("PlanOrigin.Numbers", count);
    if (r.Failed()) {
        return kCutMessage;
    }
    // The count is bounded before the loop relies on it; the largest is 1 + 3 * 9 + 3 = 31. The
    // kind is checked before its cast for the same reason.
    LoadedFieldChecker c;
    c.Within("PlanOrigin.Source", source, kStandardSource, kSearchSource);
    c.Within("PlanOrigin.PlanKind", kind, StoredValue(PlanKind::Single),
             StoredValue(kLastPlanKind));
    c.Within("PlanOrigin.Numbers", count, 1, kMaxPlanNumbers);
    if (!c.Problem().empty()) {
        return c.Problem();
    }
    PlanOrigin read;
    read.Kind = static_cast<PlanKind>(kind);
    for (int i = 1; i <= count; ++i) {
        double v = 0.0;
        r.Double("PlanOrigin.Numbers", v);
        // Tested in each pass so that a body cut short ends the loop at once. It also means that a
        // cut is reported ahead of a non-finite number found before it.
        if (r.Failed()) {
            return kCutMessage;
        }
        // The message counts from 1. A NaN would never equal the number in the plan's record, so
        // CurrentPlanOrigin could not match such an origin.
        c.Finite("PlanOrigin.Numbers[" + std::to_string(i) + "]", v);
        read.Numbers.push_back(v);
    }
    if (!c.Problem().empty()) {
        return c.Problem();
    }
    std::string problem;
    if (source == kStandardSource) {
        StandardCellOrigin cell;
        problem = ReadStandard(r, read, cell);
        read.Source = cell;
    } else {
        SearchOrigin search;
        problem = ReadSearch(r, read, search);
        read.Source = search;
    }
    if (!problem.empty()) {
        return problem;
    }
    // The fields must fill the body exactly: even one spare byte refuses the block.
    if (r.Left() != 0) {
        return "PlanOrigin: " + std::to_string(r.Left()) + " bytes follow its last field.";
    }
    origin = std::move(read);
    return {};
}

}  // namespace doc
