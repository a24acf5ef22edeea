// The characteristic points come from the document's own function, so the tool shows what the
// chart window shows. The table gives lot qualities, risks and the AOQL in percent and the
// acceptance as a probability; the JSON gives every share as a fraction, named so.
#include "cli/characteristics_command.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "cli/document_commands.h"
#include "cli/plan_description.h"
#include "document/plan_characteristics.h"
#include "engine/characteristic_points.h"
#include "engine/number_text.h"
#include "engine/quality_text.h"
#include "report/plan_report.h"

namespace cli {

namespace {

using json = nlohmann::ordered_json;

// Objectives are lot qualities the curves can reach: the range of the curve parameters (up to
// 1000 nonconformities per 100 units).
constexpr double kHighestObjective = 99.999;
// On the option's own scale, per 100 units; after the division by 100 the largest objective is 10
// nonconformities per unit.
constexpr double kHighestNonconformityObjective = 1000.0;
// Column at which Row stops padding; the value follows after one more space.
constexpr std::size_t kLabelWidth = 36;

// Shared by the command and its plan kinds, so both describe the formats alike. It also documents
// the JSON key suffixes, and must change with them.
const char* const kFormatHelp =
    "table (lot qualities, risks and the AOQL in percent) or json (every share as a fraction, "
    "keys ending in _fraction, lot qualities of nonconformities per unit in keys ending in "
    "_per_unit; counts in the unit count_unit names)";

// Turns an option's text into the engine's scale: 5 becomes 0.05, and 250 nonconformities per 100
// units become 2.5 per unit. Empty text means the option was not given and yields no value, which
// is different from an objective of 0. The plan's count kind decides which upper limit applies.
std::optional<double> ObjectiveOf(const std::string& option, const std::string& text,
                                  engine::CountKind count) {
    if (text.empty()) {
        return std::nullopt;
    }
    // Has to come before the parse, whose own result is not looked at here.
    RequireRealText(option, text);
    double percent = 0.0;
    engine::ParseDouble(text, percent);
    if (count == engine::CountKind::Nonconformities) {
        // Written as a negated range test so that NaN, for which every comparison is false, is
        // refused as well.
        if (!(percent >= 0.0 && percent <= kHighestNonconformityObjective)) {
            RefuseOption(option, "should be between 0 and 1000 (nonconformities per 100 units)");
        }
    } else if (!(percent >= 0.0 && percent <= kHighestObjective)) {
        RefuseOption(option, "should be between 0 and 99.999 (percent)");
    }
    return percent / 100.0;
}

std::string Percent(double fraction) {
    return engine::FormatGeneral(100.0 * fraction) + " %";
}

// What a count of a classical plan counts: items inspected, or units.
const char* CountedUnit(const engine::SamplingPlan& plan) {
    return plan.Count == engine::CountKind::Nonconformities ? "units" : "items";
}

// A lot quality: percent of items, or nonconformities per 100 units.
std::string Quality(double value, const engine::SamplingPlan& plan) {
    return engine::QualityText(value, plan.Count);
}

std::string G(double v) {
    return engine::FormatGeneral(v);
}

// Pads short labels so the values line up: "  Mean controlled number at AQL" has 31 characters and
// gets 5 spaces before the separating one. A label longer than the column is kept whole and pushes
// its value to the right.
std::string Row(const std::string& label, const std::string& value) {
    std::string text = label;
    if (text.size() < kLabelWidth) {
        text.append(kLabelWidth - text.size(), ' ');
    }
    return text + " " + value + "\n";
}

// Why a mean value is missing, in the terms of the plan's settings.
std::string MissingReason(const engine::SamplingPlan& plan) {
    // Meant for a value already known to be absent. The single lot is tested first, so its reason
    // wins whatever the setting for rejected lots.
    return plan.LotKind == engine::kSingleLot ? "not computed for a single lot"
                                              : "needs the defects of rejected lots removed";
}

std::string LevelText(const engine::AcceptanceLevelQuality& q, double level,
                      const engine::SamplingPlan& plan) {
    return report::AcceptanceLevelText(q, level, plan.Count);
}

// A missing count prints its reason in the value's place, so the row never disappears. For a plan
// with groups the unit is groups, whatever CountedUnit would say.
std::string CountText(const std::optional<double>& count, const engine::SamplingPlan& plan) {
    if (!count) {
        return MissingReason(plan);
    }
    return G(*count) + " " + (plan.Groups ? "groups" : CountedUnit(plan));
}

// One layout for both objectives: the caller supplies the risk and its label, because at the AQL
// it is the chance of rejection and at the LQL the chance of acceptance.
std::string ObjectiveRows(const char* name, const engine::ObjectiveValues& v,
                          const std::string& riskLabel, double risk,
                          const engine::SamplingPlan& plan) {
    const std::string n = name;
    std::string text = Row(n, Quality(v.Quality, plan));
    text += Row("  Pa at " + n, G(v.Acceptance));
    text += Row("  " + riskLabel, Percent(risk));
    text += Row("  Mean controlled number at " + n, CountText(v.MeanControlledNumber, plan));
    text += Row("  Mean quality control at " + n, CountText(v.MeanQualityControl, plan));
    return text;
}

// Builds the whole text before anything is written. The three acceptance levels and the AOQL
// always have a row; the AQL and LQL blocks depend on their values being present.
std::string Table(const doc::CPlot9Doc& d, const engine::SamplingPlan& plan,
                  const engine::PlanCharacteristics& c) {
    std::string text = PlanTitle(d) + "\n";
    text += "Plan characteristics";
    text += plan.Groups ? " (lot qualities of items; counts of groups)\n" : "\n";
    text += Row("p95 (Pa = 0.95)", LevelText(c.P95, engine::kHighAcceptance, plan));
    text += Row("p50 (Pa = 0.50, indifference)",
                LevelText(c.P50, engine::kIndifferenceAcceptance, plan));
    text += Row("p10 (Pa = 0.10)", LevelText(c.P10, engine::kLowAcceptance, plan));
    // Both optionals are dereferenced inside, so both are tested.
    if (c.AtAql && c.Alpha) {
        text += ObjectiveRows("AQL", *c.AtAql, "alpha = 1 - Pa(AQL)", *c.Alpha, plan);
    }
    if (c.AtLql && c.Beta) {
        text += ObjectiveRows("LQL", *c.AtLql, "beta = Pa(LQL)", *c.Beta, plan);
    }
    if (c.Aoql) {
        // With groups the AOQL is a share of positive groups and is printed as a percentage, while
        // the lot quality at which it occurs, in the next row, stays on the scale of items.
        text += Row("AOQL", (plan.Groups ? Percent(c.Aoql->Value) : Quality(c.Aoql->Value, plan)) +
                                (plan.Groups ? " of groups positive" : ""));
        text += Row("  at lot quality", Quality(c.Aoql->Quality, plan));
    } else {
        text += Row("AOQL", MissingReason(plan));
    }
    return text;
}

// The points of the inspection scheme the document keeps, after the plan's.
std::string SchemeTable(const standards::SchemeCharacteristics& s,
                        const engine::QualityObjectives& objectives) {
    // Expects the same objectives the characteristics were computed from, as Report passes them.
    // The scheme's AOQL is not optional, so no reason for a missing value is needed here.
    std::string text = "Scheme characteristics (long-run fraction of lots accepted)\n";
    text += Row("p95 (Pa = 0.95)", report::AcceptanceLevelText(s.P95, engine::kHighAcceptance));
    text += Row("p50 (Pa = 0.50, indifference)",
                report::AcceptanceLevelText(s.P50, engine::kIndifferenceAcceptance));
    text += Row("p10 (Pa = 0.10)", report::AcceptanceLevelText(s.P10, engine::kLowAcceptance));
    if (s.AcceptanceAtAql) {
        // Dereferencing the objective relies on the acceptance being filled in only when that
        // objective was given.
        text += Row("Pa at AQL " + Percent(*objectives.Aql), G(*s.AcceptanceAtAql));
    }
    if (s.AcceptanceAtLql) {
        text += Row("Pa at LQL " + Percent(*objectives.Lql), G(*s.AcceptanceAtLql));
    }
    text += Row("AOQL", Percent(s.Aoql.Value));
    text += Row("  at lot quality", Percent(s.Aoql.Quality));
    return text;
}

// Writes null and keeps the key, so a consumer meets the same keys whether or not a value exists.
json Nullable(const std::optional<double>& v) {
    return v ? json(*v) : json(nullptr);
}

// Quality is read only after Found confirms it; a level the curve does not reach becomes null.
json LevelJson(const engine::AcceptanceLevelQuality& q) {
    return q.Found() ? json(q.Quality) : json(nullptr);
}

// The whole object is null when there are no values at this objective. Otherwise its keys are
// fixed, except the risk's name, which the caller gives, and the quality's, whose suffix follows
// the count kind.
json ObjectiveJson(const std::optional<engine::ObjectiveValues>& v, const char* riskKey,
                   const std::optional<double>& risk, engine::CountKind count) {
    if (!v) {
        return nullptr;
    }
    json j;
    j[QualityKey("quality", count)] = v->Quality;
    j["acceptance_fraction"] = v->Acceptance;
    j[riskKey] = Nullable(risk);
    j["asn_count"] = Nullable(v->MeanControlledNumber);
    j["ati_count"] = Nullable(v->MeanQualityControl);
    return j;
}

// The type is ordered_json, so the order of these assignments is the order in the output.
json Json(const doc::CPlot9Doc& d, const engine::SamplingPlan& plan,
          const engine::PlanCharacteristics& c) {
    json j;
    j["plan"] = PlanJson(d);
    j["plan"].erase("range");  // the points do not depend on the range the chart shows
    // Names the unit of asn_count and ati_count in the objects below.
    j["count_unit"] = plan.Groups ? "groups" : CountedUnit(plan);
    const engine::CountKind count = plan.Count;
    j[QualityKey("p95", count)] = LevelJson(c.P95);
    j[QualityKey("p50", count)] = LevelJson(c.P50);
    j[QualityKey("p10", count)] = LevelJson(c.P10);
    j["aql"] = ObjectiveJson(c.AtAql, "alpha_fraction", c.Alpha, count);
    j["lql"] = ObjectiveJson(c.AtLql, "beta_fraction", c.Beta, count);
    // This key and the next test the same optional, so they are null together.
    j[QualityKey("aoql", count)] = c.Aoql ? json(c.Aoql->Value) : json(nullptr);
    j[QualityKey("aoql_quality", count)] = c.Aoql ? json(c.Aoql->Quality) : json(nullptr);
    return j;
}

// The keys carry the _fraction suffix outright and no count kind is taken, in line with
// SchemeTable, which prints percentages.
json SchemeJson(const standards::SchemeCharacteristics& s) {
    return {{"p95_fraction", LevelJson(s.P95)},
            {"p50_fraction", LevelJson(s.P50)},
            {"p10_fraction", LevelJson(s.P10)},
            {"acceptance_at_aql_fraction", Nullable(s.AcceptanceAtAql)},
            {"acceptance_at_lql_fraction", Nullable(s.AcceptanceAtLql)},
            {"aoql_fraction", s.Aoql.Value},
            {"aoql_quality_fraction", s.Aoql.Quality}};
}

// Common end of both routes, a loaded file and a plan built from options; the output path is
// passed separately because each route keeps it elsewhere. Objectives are read first, so a bad
// --aql or --lql is dealt with before any computing. A document without an installed plan ends in
// the bad input exit code.
void Report(const doc::CPlot9Doc& d, const CharacteristicsOptions& o, const std::string& output) {
    const engine::QualityObjectives objectives{ObjectiveOf("--aql", o.Aql, d.CountKind),
                                               ObjectiveOf("--lql", o.Lql, d.CountKind)};
    const std::optional<engine::SamplingPlan> plan = doc::InstalledSamplingPlan(d);
    const std::optional<engine::PlanCharacteristics> c =
        doc::InstalledPlanCharacteristics(d, objectives);
    if (!plan || !c) {
        throw CommandFailure(kExitBadInput, o.File + ": the document holds no installed plan");
    }
    std::optional<standards::SchemeCharacteristics> scheme;
    // The scheme is an addition to the plan's results: without one in the document, the table
    // simply ends and the JSON has no "scheme" key.
    if (d.Scheme) {
        scheme = doc::ComputeSchemeCharacteristicsOf(*d.Scheme, objectives);
    }
    if (o.Format == "json") {
        json j = Json(d, *plan, *c);
        if (scheme) {
            j["scheme"] = SchemeJson(*scheme);
        }
        WriteOutput(output, j.dump(2) + "\n");
        return;
    }
    WriteOutput(output, Table(d, *plan, *c) + (scheme ? SchemeTable(*scheme, objectives) : ""));
}

// Called for the command and again for each plan kind, always binding to the same fields. An
// objective or format therefore lands in the same place whether it stands before or after the
// kind's name.
void AddReportOptions(CLI::App& command, CharacteristicsOptions& o) {
    command.add_option("--aql", o.Aql, "acceptable quality level, percent: Pa and alpha there");
    command.add_option("--lql", o.Lql, "limiting quality level, percent: Pa and beta there");
    command.add_option("--format", o.Format, kFormatHelp)
        ->check(CLI::IsMember({"table", "json"}))
        ->capture_default_str();
}

}  // namespace

// Declares the options and queues the actions without running anything. The options and the
// actions keep references to o, so it must outlive both parsing and the run of the chosen command.
void AddCharacteristicsCommand(CLI::App& app, CharacteristicsOptions& o, CommandList& commands) {
    CLI::App* command = app.add_subcommand(
        "characteristics",
        "the lot qualities at Pa = 0.95, 0.50, 0.10, the plan at the AQL and LQL and the AOQL, "
        "of a document's installed plan or of a plan given by its options");
    // Not marked as required, because a plan kind can take its place; the actions below check
    // which of the two was given.
    command->add_option("file", o.File, "the document file (or give a plan kind and its options)");
    AddReportOptions(*command, o);
    command->add_option("--output", o.Output, "write to this file instead of standard output");
    // No kind or one kind, never two, so at most one plan is described.
    command->require_subcommand(0, 1);
    // A plan kind's action comes first: the command itself counts as parsed with it.
    for (int i = 0; i < 4; ++i) {
        // The index ties together the name, the help text, the kind and the slot in o.Plans, so
        // these must keep the same order.
        CLI::App* kind = command->add_subcommand(kPlanKindNames[i], kPlanKindHelp[i]);
        AddPlanOptions(*kind, o.Plans[i], kPlanKinds[i], false, false);
        AddReportOptions(*kind, o);
        // A pointer taken now and copied into the action: the loop variable is gone by the time
        // the action runs.
        PlanOptions* plan = &o.Plans[i];
        commands.emplace_back(kind, [&o, plan] {
            if (!o.File.empty()) {
                throw CommandFailure(kExitBadInput,
                                     "characteristics: give a document file or a plan, not both");
            }
            doc::CPlot9Doc document;
            BuildPlanDocument(*plan, document);
            // The path comes from the kind's own options, not from o.Output, which serves the file
            // route.
            Report(document, o, plan->Output);
        });
    }
    commands.emplace_back(command, [&o] {
        // With neither a file nor a kind there is nothing to report on, so the message lists the
        // choices.
        if (o.File.empty()) {
            throw CommandFailure(kExitBadInput,
                                 "characteristics: give a document file or a plan kind (single, "
                                 "double, multiple, progressive) and its options");
        }
        doc::CPlot9Doc document;
        LoadDocumentFile(o.File, document);
        Report(document, o, o.Output);
    });
}

}  // namespace cli
