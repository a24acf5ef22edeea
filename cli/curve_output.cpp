// The outputs of "curves". CSV and JSON carry the engine's records in the shortest text that
// reads back to the same double (0.025, not 0.025000000000000001), lot qualities and
// probabilities as fractions; the table shows the values as the desktop lists them, from the
// document's slots.
#include "cli/curve_output.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "cli/plan_description.h"
#include "document/values_export.h"
#include "engine/curve_record_layout.h"
#include "engine/number_text.h"

namespace cli {

namespace {

// The names of the values of a record, in the engine's record order.
const char* const kStepColumns[engine::kStepFirstPerStepValue] = {"p",
                                                                  "acceptance",
                                                                  "asn_none",
                                                                  "asn_complete",
                                                                  "asn_reject",
                                                                  "asn_complete_from_2",
                                                                  "asn_reject_from_2",
                                                                  "ati_none",
                                                                  "ati_complete",
                                                                  "ati_complete_from_2",
                                                                  "aoq"};
// The names must stay in the order of the engine's progressive record, since Csv and Json pair
// name k with value k. A shorter list would still compile and leave null pointers at the end, from
// which RecordNames cannot build strings.
const char* const kProgressiveColumns[engine::kProgressiveValuesPerRecord] = {
    "p", "acceptance", "truncation_at_nmax", "rejection_at_rmax", "asn", "aoq", "ati"};
// The names of the lot quality and of the mean quality after control for nonconformities.
const char* const kPerUnitQuality = "nonconformities_per_unit";
const char* const kPerUnitAoq = "aoq_per_unit";

// Used for the numbers of the CSV only. Json hands its doubles to the JSON library, which has its
// own shortest form that reads back to the same value.
std::string Full(double v) {
    return engine::FormatShortest(v);
}

// The value names of one record, in record order (x first), without the per-step ones.
std::vector<std::string> RecordNames(bool progressive) {
    if (progressive) {
        return {std::begin(kProgressiveColumns), std::end(kProgressiveColumns)};
    }
    return {std::begin(kStepColumns), std::end(kStepColumns)};
}

// Writes a header line, then one line per record. Header and rows are built by separate loops, so
// a column added to one must be added at the same place in the other: lot quality, group quality
// if present, the fixed values, then three values per step.
std::string Csv(const doc::CPlot9Doc& d, const CurveRecords& rec) {
    const engine::CurveTable& t = rec.Table;
    // A step count of zero is what marks a progressive table. It selects the shorter name list and
    // leaves the per-step header loop below with nothing to do.
    const bool progressive = t.StepCount == 0;
    const bool groups = doc::IsGroupKind(d.PlanKind);
    const std::vector<std::string> names = RecordNames(progressive);
    const int fixedValues = static_cast<int>(names.size());
    const bool perUnit = d.CountKind == engine::CountKind::Nonconformities;
    std::string text = perUnit ? kPerUnitQuality : "p";
    if (groups) {
        text += ",group_p";
    }
    // Starts at 1 because name 0 is the lot quality, already written above under its own heading.
    for (int k = 1; k < fixedValues; ++k) {
        text += ',';
        text += perUnit && names[k] == "aoq" ? kPerUnitAoq : names[k];
    }
    // Steps count from 1, so two steps end the header with accept_1, indecision_1, reject_1,
    // accept_2, indecision_2, reject_2. The rows copy the per-step values by plain index, so this
    // order has to match the one in the engine's record.
    for (int s = 1; s <= t.StepCount; ++s) {
        const std::string n = std::to_string(s);
        for (const char* name : {",accept_", ",indecision_", ",reject_"}) {
            text += name;
            text += n;
        }
    }
    text += '\n';
    for (int r = 0; r < t.RecordCount(); ++r) {
        // Taken from ItemQuality and not from value 0 of the record, because for a groups/pools
        // plan value 0 is the group-positive probability.
        text += Full(rec.ItemQuality[r]);
        if (groups) {
            text += ',';
            // GroupQuality is filled for groups/pools plans only and is empty otherwise, so it may
            // be indexed only under this condition.
            text += Full(rec.GroupQuality[r]);
        }
        // Runs to the full record length and not to fixedValues, so the per-step values follow the
        // fixed ones. With the eleven step names and two steps the header has 11 + 6 = 17 columns,
        // and a row matches it when a record holds 17 values.
        for (int k = 1; k < t.ValuesPerRecord; ++k) {
            text += ',';
            text += Full(t.At(r, k));
        }
        text += '\n';
    }
    return text;
}

// Builds one object per record. The ordered JSON type keeps keys in the order they are inserted,
// so the order of the statements is the order of the output. Without records, "points" is an empty
// array.
std::string Json(const doc::CPlot9Doc& d, const CurveRecords& rec) {
    const engine::CurveTable& t = rec.Table;
    const bool progressive = t.StepCount == 0;
    const bool groups = doc::IsGroupKind(d.PlanKind);
    const std::vector<std::string> names = RecordNames(progressive);
    const int fixedValues = static_cast<int>(names.size());
    nlohmann::ordered_json points = nlohmann::ordered_json::array();
    for (int r = 0; r < t.RecordCount(); ++r) {
        nlohmann::ordered_json point;
        const bool perUnit = d.CountKind == engine::CountKind::Nonconformities;
        point[perUnit ? kPerUnitQuality : "p"] = rec.ItemQuality[r];
        if (groups) {
            point["group_p"] = rec.GroupQuality[r];
        }
        for (int k = 1; k < fixedValues; ++k) {
            point[perUnit && names[k] == "aoq" ? kPerUnitAoq : names[k]] = t.At(r, k);
        }
        // Progressive plans get no "steps" key at all, instead of an empty array.
        if (!progressive) {
            nlohmann::ordered_json steps = nlohmann::ordered_json::array();
            for (int s = 1; s <= t.StepCount; ++s) {
                using engine::StepOutcome;
                // Each outcome is looked up by step and kind through StepOutcomeValue, so unlike
                // the CSV this does not depend on the order of the per-step values within a
                // record.
                steps.push_back(
                    {{"accept", t.At(r, engine::StepOutcomeValue(s, StepOutcome::Acceptance))},
                     {"indecision", t.At(r, engine::StepOutcomeValue(s, StepOutcome::Indecision))},
                     {"reject", t.At(r, engine::StepOutcomeValue(s, StepOutcome::Rejection))}});
            }
            point["steps"] = steps;
        }
        points.push_back(point);
    }
    nlohmann::ordered_json j = {{"plan", PlanJson(d)}, {"points", points}};
    return j.dump(2) + "\n";
}

// Right-aligns the text. One that fills the width or exceeds it gets a single space in front, so
// neighbouring values never run together, though the line then shifts: at width 13, "0.95" gets
// nine spaces, while 13 characters become 14.
std::string Cell(const std::string& text, std::size_t width) {
    return text.size() >= width ? " " + text : std::string(width - text.size(), ' ') + text;
}

// The columns of the desktop's values list (2, 3 or 5 of them, by lot kind, defect removal and
// lot size), with six significant digits.
std::string Table(const doc::CPlot9Doc& d, const CurveRecords& rec) {
    const bool groups = doc::IsGroupKind(d.PlanKind);
    // Gives the curve slots to read and how many columns to show. Header and rows test the same
    // Count: above 2 adds ASN, above 3 adds AOQ and ATI together, which is why four columns do not
    // occur.
    const doc::ValuesColumns columns = doc::ChooseValuesColumns(d);
    constexpr std::size_t kWidth = 13;
    const bool perUnit = d.CountKind == engine::CountKind::Nonconformities;
    std::string text = PlanTitle(d) + "\n";
    text += Cell(perUnit ? "per 100 u" : "p %", kWidth);
    if (groups) {
        text += Cell("group p %", kWidth);
    }
    text += Cell("Pa", kWidth);
    if (columns.Count > 2) {
        text += Cell("ASN", kWidth);
    }
    if (columns.Count > 3) {
        text += Cell(perUnit ? "AOQ /100 u" : "AOQ %", kWidth) + Cell("ATI", kWidth);
    }
    text += "\n";
    // The row count comes from the document's slots and not from the engine records, so the two
    // need not agree.
    const int rows = doc::ValuesRowCount(d);
    for (int r = 0; r < rows; ++r) {
        // Qualities are kept as fractions, so 0.025 shows as 2.5. The same factor serves as
        // percent and as nonconformities per 100 units. Pa, ASN and ATI are printed unscaled.
        text += Cell(engine::FormatGeneral(100.0 * d.Curves[columns.AbscissaSlot][r]), kWidth);
        if (groups) {
            // Rows beyond the end of the engine's records show 0 here, since the document may list
            // more rows than GroupQuality holds.
            const double y =
                r < static_cast<int>(rec.GroupQuality.size()) ? rec.GroupQuality[r] : 0.0;
            text += Cell(engine::FormatGeneral(100.0 * y), kWidth);
        }
        text += Cell(engine::FormatGeneral(d.Curves[columns.OcSlot][r]), kWidth);
        if (columns.Count > 2) {
            text += Cell(engine::FormatGeneral(d.Curves[columns.CountSlot][r]), kWidth);
        }
        if (columns.Count > 3) {
            text +=
                Cell(engine::FormatGeneral(100.0 * d.Curves[columns.AfterControlSlot][r]), kWidth);
            text += Cell(engine::FormatGeneral(d.Curves[columns.ControlSlot][r]), kWidth);
        }
        text += "\n";
    }
    return text;
}

}  // namespace

// A format other than the three tested here gives the table, without an error, so the names have
// to be checked before this call. The "res" text is made from the engine table alone and ignores
// the document.
std::string FormatCurves(const doc::CPlot9Doc& document, const CurveRecords& records,
                         const std::string& format) {
    if (format == "csv") {
        return Csv(document, records);
    }
    if (format == "json") {
        return Json(document, records);
    }
    if (format == "res") {
        return engine::FormatCurveResults(records.Table);
    }
    return Table(document, records);
}

}  // namespace cli
