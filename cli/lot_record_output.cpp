// The judged record printed: the table's columns as wide as their widest entry, the JSON with
// the key names of the standard command and each lot's sample of decision.
#include "cli/lot_record_output.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "standards/lot_record_table.h"

namespace cli {

namespace {

using json = nlohmann::ordered_json;

// Blanks left between the widest entry of a column and the next column.
constexpr std::size_t kColumnGap = 2;
// Fixes the order of the plan lines in the table and of the keys under "plans" in the JSON.
constexpr std::array<standards::Severity, 3> kSeverities = {
    standards::Severity::Normal, standards::Severity::Tightened, standards::Severity::Reduced};

// Shifts the first letter by the distance between the cases, so "normal" becomes "Normal". This
// holds only for words that begin with a lowercase letter from a to z; the empty word is returned
// as it is.
std::string Capitalised(std::string_view word) {
    std::string text(word);
    if (!text.empty()) {
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    }
    return text;
}

// The heading of the table: the scheme, its rules and one line for each severity's plan. The type
// is read from each plan and not from the scheme, so a line names the type of the plan it shows.
std::string SchemeLines(const standards::JudgingScheme& scheme) {
    std::string text = "Scheme: " + standards::SchemeText(scheme) + "\n";
    text += "Rules: " + standards::RulesText(scheme.Rules) + "\n";
    for (const standards::Severity s : kSeverities) {
        const standards::StandardPlan& plan = scheme.PlanOf(s);
        text += Capitalised(standards::SeverityName(s)) + ": " +
                std::string(standards::PlanTypeName(plan.Type)) + " plan " +
                standards::PlanLimitsText(plan) + "\n";
    }
    return text;
}

// The width must be at least the length of the text, since the unsigned subtraction would
// otherwise wrap to a huge count. JudgementTable satisfies this by passing the column's widest
// entry plus the gap.
std::string Padded(const std::string& text, std::size_t width) {
    return text + std::string(width - text.size(), ' ');
}

// "steps" is an array even for a plan with a single step, so readers need only one form.
json PlanJson(const standards::StandardPlan& plan) {
    json steps = json::array();
    for (const engine::PlanStep& s : plan.Steps) {
        steps.push_back({{"sample_size", s.SampleSize},
                         {"acceptance_number", s.AcceptanceNumber},
                         {"rejection_number", s.RejectionNumber}});
    }
    return {{"type", standards::PlanTypeName(plan.Type)}, {"steps", steps}};
}

// The last case leaves the switch so that the function returns a value on every path. Without a
// default label, compilers can warn when a rule is added to the enumeration but not here.
std::string RuleName(standards::DiscontinuationRule rule) {
    switch (rule) {
        case standards::DiscontinuationRule::Never:
            return "never";
        case standards::DiscontinuationRule::AfterRejections:
            return "after_rejections";
        case standards::DiscontinuationRule::AfterLots:
            break;
    }
    return "after_lots";
}

}  // namespace

// Collects the header and all rows as text first, then measures them, then prints, because a
// column's width is known only once its last entry is.
std::string JudgementTable(const standards::JudgingScheme& scheme,
                           const standards::LotRecord& record,
                           const standards::RecordJudgement& judged) {
    // The record's columns with the lot number first and the plan before the outcome.
    constexpr std::size_t kColumns = standards::kRecordColumnCount + 2;
    // The plan takes the place just before the outcome. If a record had five columns, there would
    // be seven here, with the lot at 0, the plan at 5 and the outcome at 6.
    constexpr std::size_t kPlanColumn = kColumns - 2;
    const auto Row = [](const std::string& lot, const standards::RecordRow& record,
                        const std::string& plan) {
        std::array<std::string, kColumns> row;
        row[0] = lot;
        // Copies everything but the last record column, moved one place to the right by the lot
        // number. The last one, the outcome, is set separately behind the plan.
        std::copy(record.begin(), record.end() - 1, row.begin() + 1);
        row[kPlanColumn] = plan;
        row.back() = record.back();
        return row;
    };
    std::vector<std::array<std::string, kColumns>> rows;
    rows.reserve(record.Entries.size() + 1);
    standards::RecordRow names;
    std::copy(standards::kRecordColumnNames.begin(), standards::kRecordColumnNames.end(),
              names.begin());
    rows.push_back(Row("lot", names, "plan"));
    for (std::size_t i = 0; i < record.Entries.size(); ++i) {
        // Entries can outnumber the judged lots. An entry beyond them, or one judged without a
        // plan, gets a blank plan cell.
        const std::optional<standards::Severity> plan =
            i < judged.Lots.size() ? judged.Lots[i].Plan : std::nullopt;
        rows.push_back(Row(std::to_string(i + 1), standards::RowOf(record, judged, i),
                           plan ? standards::PlanLimitsText(scheme.PlanOf(*plan)) : ""));
    }
    std::array<std::size_t, kColumns> widths{};
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            widths[c] = std::max(widths[c], row[c].size());
        }
    }
    std::string text = SchemeLines(scheme) + "\n";
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            // The last column is not padded, as nothing follows it.
            line += c + 1 == row.size() ? row[c] : Padded(row[c], widths[c] + kColumnGap);
        }
        // Cuts the blanks that padding leaves when the last cells are empty. For a line of blanks
        // only, the search returns npos, and adding 1 wraps it to 0, which gives an empty line.
        text += line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
    }
    text += "\nState: " + standards::StateText(judged.State, scheme.Rules) + "\n";
    text += standards::NextLotText(scheme, judged) + "\n";
    return text;
}

// Walks the judged lots and takes the entry at the same index, so the judgement must belong to
// this record, in the same order and with no more lots than the record has entries.
std::string JudgementJson(const standards::JudgingScheme& scheme,
                          const standards::LotRecord& record,
                          const standards::RecordJudgement& judged) {
    json plans = json::object();
    for (const standards::Severity s : kSeverities) {
        plans[std::string(standards::SeverityName(s))] = PlanJson(scheme.PlanOf(s));
    }
    json lots = json::array();
    for (std::size_t i = 0; i < judged.Lots.size(); ++i) {
        const standards::LotEntry& entry = record.Entries[i];
        const standards::JudgedLot& lot = judged.Lots[i];
        json j = {{"lot", lot.Entry}, {"label", entry.Label}, {"date", entry.Date}};
        // A restart entry carries the "restart" mark in place of counts, severity and plan, but
        // still gets an outcome below.
        if (entry.Kind == standards::EntryKind::Restart) {
            j["restart"] = true;
        } else {
            j["counts"] = entry.Counts;
            j["severity"] = standards::SeverityText(lot);
            if (lot.Plan) {
                j["plan"] = standards::PlanLimitsText(scheme.PlanOf(*lot.Plan));
            }
        }
        j["outcome"] = standards::VerdictText(lot);
        // Zero stands for no such sample, and the key is then left out; the same goes for the next
        // sample below.
        if (lot.DecidedAt > 0) {
            j["decided_at_sample"] = lot.DecidedAt;
        }
        if (lot.NextSample > 0) {
            j["next_sample"] = lot.NextSample;
        }
        lots.push_back(j);
    }
    const standards::SwitchingState& s = judged.State;
    json next = {{"text", standards::NextLotText(scheme, judged)}};
    // Empty when the state of inspection has no sampling plan. "next" then tells which lot
    // inspection was discontinued by, with 0 if none is recorded.
    if (const std::optional<standards::Severity> severity =
            standards::PlanSeverityOf(s.Inspection)) {
        // A pending lot still needs a sample, so it is itself the next one, at the sample it waits
        // for. Otherwise a new lot starts at sample 1: after 12 judged lots with none pending,
        // this gives lot 13, sample 1.
        next["lot"] = judged.Pending.value_or(static_cast<int>(judged.Lots.size()) + 1);
        // Reads the last judged lot, so a pending lot has to be the last one in the list.
        next["sample"] = judged.Pending ? judged.Lots.back().NextSample : 1;
        next["severity"] = standards::SeverityName(*severity);
        next["plan"] = PlanJson(scheme.PlanOf(*severity));
    } else {
        next["discontinued_by_lot"] = judged.DiscontinuedBy.value_or(0);
    }
    // The text forms stand beside the plain values, so programs need not parse sentences. The
    // count of lots not accepted in the window is written as 1 or 0, not as a boolean.
    const json result = {{"scheme",
                          {{"lot_size", scheme.LotSize},
                           {"level", standards::LevelName(scheme.Level)},
                           {"aql", standards::AqlPercent(scheme.Aql)},
                           {"type", standards::PlanTypeName(scheme.Type)},
                           {"reduced_inspection", scheme.Rules.ReducedInspection},
                           {"discontinuation", RuleName(scheme.Rules.Discontinuation)},
                           {"discontinuation_limit", scheme.Rules.DiscontinuationLimit},
                           {"plans", plans}}},
                         {"lots", lots},
                         {"state",
                          {{"inspection", standards::SchemeSeverityName(s.Inspection)},
                           {"accepted_run", s.AcceptedRun},
                           {"not_accepted_in_window", s.RejectionInWindow ? 1 : 0},
                           {"not_accepted_since_tightened", s.RejectionsUnderTightened},
                           {"lots_under_tightened", s.LotsUnderTightened},
                           {"text", standards::StateText(s, scheme.Rules)}}},
                         {"next", next}};
    return result.dump(2) + "\n";
}

std::string LastEntryText(const standards::JudgingScheme& scheme,
                          const standards::LotRecord& record,
                          const standards::RecordJudgement& judged) {
    // The record must hold at least one entry, since the index of the last one would wrap around
    // for an empty record.
    const standards::RecordRow row = standards::RowOf(record, judged, record.Entries.size() - 1);
    // Columns 3 and 4 of the row are the severity and the outcome, so a change in the column order
    // must be followed here. Without a severity its comma goes too: "Lot 12: tightened, accepted"
    // keeps only the outcome after the colon.
    const std::string severity = row[3].empty() ? std::string() : row[3] + ", ";
    return "Lot " + std::to_string(record.Entries.size()) + ": " + severity + row[4] + "\n" +
           standards::NextLotText(scheme, judged) + "\n";
}

}  // namespace cli
