// "scheme": the cell's normal plan installed in a document as the desktop's Scheme performance
// installs it, the range applied through the curve parameters dialog's checks, then the
// scheme's columns as a table (six significant digits, qualities in percent) or in csv and json
// (full precision, fractions, the keys naming their units).
#include "cli/scheme_command.h"

#include <nlohmann/json.hpp>

#include "cli/plan_description.h"
#include "cli/plan_options.h"
#include "document/scheme_columns.h"
#include "document/scheme_install.h"
#include "engine/number_text.h"

namespace cli {

namespace {

using json = nlohmann::ordered_json;

// Least width of a table column, in bytes.
constexpr std::size_t kWidth = 14;

// Right-aligns the text: "0.95" gets 10 spaces before it. Text of 14 bytes or more gets a single
// space instead, so neighbouring cells stay apart although the column shifts.
std::string Cell(const std::string& text) {
    return text.size() >= kWidth ? " " + text : std::string(kWidth - text.size(), ' ') + text;
}

// Describes the scheme ahead of its points: the cell, the switching rules and the steps of each
// plan under its severity's name. The ordered json type keeps the keys in the order they are
// inserted, so moving a line here changes the output.
json SchemeJson(const doc::SchemeRecord& record, const standards::InspectionScheme& scheme) {
    const standards::SwitchingRules& rules = record.Settings.Rules;
    json plans;
    for (const standards::StandardLookup& lookup : scheme.Plans) {
        plans[std::string(standards::SeverityName(lookup.Plan.Inspection))] =
            StepsJson(lookup.Plan.Steps);
    }
    // Type and code letter are read from the first plan, so the scheme must hold at least one. The
    // letter is wrapped in a string because a bare char would be written as a number.
    return {{"lot_size", record.LotSize},
            {"level", standards::LevelName(record.Level)},
            {"aql", standards::AqlPercent(record.Aql)},
            {"type", standards::PlanTypeName(scheme.Plans[0].Plan.Type)},
            {"code_letter", std::string(1, scheme.Plans[0].Plan.CodeLetter)},
            {"reduced_inspection", rules.ReducedInspection},
            {"discontinuation", doc::DiscontinuationRuleKey(rules.Discontinuation)},
            {"discontinuation_limit", rules.DiscontinuationLimit},
            {"lots", record.Settings.HorizonLots},
            {"plans", plans}};
}

std::string Json(const doc::SchemeRecord& record, const standards::InspectionScheme& scheme,
                 const standards::SchemeCurves& curves) {
    // Made an array explicitly, so that a curve without points gives [] and not null.
    json points = json::array();
    for (const standards::SchemePoint& p : curves.Points) {
        json point;
        for (const doc::SchemeColumn& column : doc::SchemeColumns()) {
            point[column.Key] = column.Value(p);  // infinity is written as null: never
        }
        points.push_back(point);
    }
    json j = {
        {"scheme", SchemeJson(record, scheme)}, {"aoql_fraction", curves.Aoql}, {"points", points}};
    return j.dump(2) + "\n";
}

// Header and rows walk the same column list in the same order, which keeps each value under its
// key. Values stay fractions here; the percent scaling belongs to the table alone.
std::string Csv(const standards::SchemeCurves& curves) {
    std::string text;
    for (const doc::SchemeColumn& column : doc::SchemeColumns()) {
        // Empty text marks the first column, which takes no comma before it.
        text += text.empty() ? "" : ",";
        text += column.Key;
    }
    text += '\n';
    for (const standards::SchemePoint& p : curves.Points) {
        // Each row starts its own string so that the emptiness test works again. Tested on text,
        // which already holds the header, it would put a comma at the start of every row.
        std::string line;
        for (const doc::SchemeColumn& column : doc::SchemeColumns()) {
            line += line.empty() ? "" : ",";
            line += engine::FormatShortest(column.Value(p));
        }
        text += line + '\n';
    }
    return text;
}

std::string Table(const doc::SchemeRecord& record, const standards::InspectionScheme& scheme,
                  const standards::SchemeCurves& curves) {
    std::string text;
    for (const std::string& line : doc::SchemeDescription(record, scheme)) {
        text += line + '\n';
    }
    // Aoql is a fraction: 0.0125 is shown as 1.25 %.
    text += "AOQL " + engine::FormatGeneral(100.0 * curves.Aoql) + " %\n";
    for (const doc::SchemeColumn& column : doc::SchemeColumns()) {
        text += Cell(doc::SchemeHeading(column, record.Settings.HorizonLots));
    }
    text += '\n';
    for (const standards::SchemePoint& p : curves.Points) {
        for (const doc::SchemeColumn& column : doc::SchemeColumns()) {
            const double v = column.Value(p);
            // Only columns marked Percent are scaled, so 0.015 reads 1.5 there, while other
            // columns show their value unchanged.
            text += Cell(engine::FormatGeneral(column.Percent ? 100.0 * v : v));
        }
        text += '\n';
    }
    return text;
}

// Both table lookups come before the document is touched. The order after that matters: the plan
// is installed, the range is set on that document, and the scheme is attached last, so that it
// meets the plan and range already in place.
void Run(const SchemeOptions& o) {
    const standards::StandardQuery query = StandardQueryOf(o.Cell);
    const standards::StandardLookup lookup = LookUpStandardOption(query);
    const standards::InspectionScheme scheme = LookUpSchemeOption(o.Cell, query);
    const doc::SchemeRecord record = doc::SchemeRecordOf(query, SchemeSettingsOf(o.Rules));
    doc::CPlot9Doc document;
    InstallStandardPlan(query, lookup, document);
    // Only the range fields are filled; the rest of PlanOptions keeps its defaults, since the plan
    // itself came from the tables.
    PlanOptions range;
    range.Min = o.Min;
    range.Max = o.Max;
    range.Points = o.Points;
    range.At = o.At;
    ApplyRange(range, document);
    doc::AttachScheme(document, record);
    // A reference into the document, not a copy: the document must live and keep its scheme until
    // the output is written. AttachScheme has to run first, as the value is dereferenced here.
    const standards::SchemeCurves& curves = *document.SchemeValues;
    // The table is the remaining case, because the parser accepts no format besides table, csv and
    // json.
    WriteOutput(o.Output, o.Format == "json"  ? Json(record, scheme, curves)
                          : o.Format == "csv" ? Csv(curves)
                                              : Table(record, scheme, curves));
}

}  // namespace

void AddSchemeCommand(CLI::App& app, SchemeOptions& o, CommandList& commands) {
    CLI::App* command = app.add_subcommand(
        "scheme",
        "the performance of the inspection scheme of a standard table cell (MIL-STD-105E, "
        "ANSI/ASQ Z1.4) under the switching rules, per lot quality, for a stream of lots of the "
        "lot size");
    command->add_option("--lot-size", o.Cell.LotSize, "lot size N, at least 2")->required();
    command
        ->add_option("--level", o.Cell.Level, "inspection level: S-1, S-2, S-3, S-4, I, II or III")
        ->required();
    command
        ->add_option("--aql", o.Cell.Aql,
                     "acceptable quality level of the tables, percent, 10 at most")
        ->required();
    // The default shown in the help is captured at this call, so o must already hold its defaults
    // when the command is added.
    command
        ->add_option("--type", o.Cell.Type,
                     "single, double or multiple plans (the tables may send to another type)")
        ->check(CLI::IsMember({"single", "double", "multiple"}))
        ->capture_default_str();
    AddSchemeRuleOptions(*command, o.Rules);
    // The parser attaches no limits to the range options; their values reach ApplyRange unchanged
    // when the command runs.
    command->add_option("--min", o.Min, "smallest lot quality, percent (default 0)");
    command->add_option("--max", o.Max,
                        "largest lot quality, percent (default: fitted to where the normal "
                        "plan's OC curve falls below 0.2 %)");
    command->add_option("--points", o.Points, "grid intervals, 1 to 350 (default 100)");
    command->add_option("--at", o.At, "up to 10 further lot qualities, percent, comma-separated");
    command
        ->add_option("--format", o.Format,
                     "table: six significant digits, lot qualities and AOQ in percent; csv, json: "
                     "full precision, fractions, the keys naming their units (lots before "
                     "discontinuation inf in csv, null in json: never)")
        ->check(CLI::IsMember({"table", "csv", "json"}))
        ->capture_default_str();
    command->add_option("--output", o.Output, "the file to write (default: standard output)");
    // The options are captured by reference because parsing fills them only after this function
    // has returned; o must therefore outlive commands.
    commands.emplace_back(command, [&o] { Run(o); });
}

}  // namespace cli
