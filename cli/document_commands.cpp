// "curves", "document new", "document show" and "values": a plan is checked and installed in a
// document exactly as its dialog installs it, and computed without leaving a result file.
#include "cli/document_commands.h"

#include <nlohmann/json.hpp>

#include "cli/chart_option_flags.h"
#include "cli/curve_output.h"
#include "cli/curve_records.h"
#include "cli/plan_description.h"
#include "document/document_file.h"
#include "document/scheme_columns.h"
#include "document/values_export.h"
#include "engine/number_text.h"
#include "report/plan_origin.h"

namespace cli {

namespace {

using json = nlohmann::ordered_json;

// The plan has to be built first: ComputedCurveRecords only copies the table of the document's
// last computation and computes no curves itself.
void RunCurves(const PlanOptions& o) {
    doc::CPlot9Doc document;
    BuildPlanDocument(o, document);
    const CurveRecords records = ComputedCurveRecords(document);
    WriteOutput(o.Output, FormatCurves(document, records, o.Format));
}

// The order matters: the chart options are applied to a document that already holds its plan, and
// both must be in place before the save for the file to contain them.
void RunNew(const PlanOptions& o, const ChartOptions& chart) {
    doc::CPlot9Doc document;
    BuildPlanDocument(o, document);
    ApplyChartOptions(chart, document);
    RequireWritten(doc::SaveDocument(document, o.Output));
}

// The extension area's fields: objectives in percent (null when unknown), the overlaid plans.
json ExtensionJson(const doc::CPlot9Doc& d) {
    // Starts as null so that "objectives" is present even when none are known, and a reader of the
    // JSON can rely on the key.
    json objectives = nullptr;
    if (d.Objectives) {
        objectives = {{"aql", d.Objectives->Aql},
                      {"lql", d.Objectives->Lql},
                      {"alpha", d.Objectives->Alpha},
                      {"beta", d.Objectives->Beta},
                      {"opt_ql", d.Objectives->OptQl}};
    }
    json overlays = json::array();
    for (const doc::PlanOverlay& o : d.Overlays) {
        overlays.push_back({{"plan_kind", doc::StoredValue(o.Kind)},
                            {"color", o.Color},
                            {"legend", doc::PlanLegend(o.Kind, o.Record)}});
    }
    return {
        {"objectives", objectives}, {"all_steps_shown", d.AllStepsShown}, {"overlays", overlays}};
}

// Feeds both forms of "document show", so a key added or renamed here changes the JSON and the
// table alike. All four plan records are written whichever kind is installed; "installed" tells
// which one counts.
json DocumentJson(const doc::CPlot9Doc& d) {
    json j = {{"plan_kind", doc::StoredValue(d.PlanKind)},
              {"installed", PlanKindName(d.PlanKind)},
              {"single_plan", SinglePlanJson(d.SinglePlan)},
              {"double_plan", DoublePlanJson(d.DoublePlan)},
              {"multiple_plan", MultiplePlanJson(d.MultiplePlan, doc::kMaxSteps)},
              {"progressive_plan", ProgressivePlanJson(d.ProgressivePlan)},
              {"count", CountKindName(d.CountKind)},
              {"range", RangeJson(d.Range, d.CountKind)},
              {"y_series", d.YSeries},
              {"x_series", d.XSeries},
              {"series_length", d.SeriesLength},
              {"curve_color", d.CurveColor},
              {"ordinate_kind", doc::StoredValue(d.OrdinateKind)},
              {"curve_type", doc::StoredValue(d.CurveType)},
              {"curve_step", d.CurveStep},
              {"max_ordinate", d.MaxOrdinate},
              {"advanced_shown", d.AdvancedShown != 0},
              {"scroll_x", d.ScrollX}};
    // Merges the extension fields into the top level, after the main ones, so they do not appear
    // under a key of their own.
    j.update(ExtensionJson(d));
    if (d.Scheme) {
        // Shown only when kept, so that documents without one show what they always did.
        const doc::SchemeRecord& s = *d.Scheme;
        j["scheme"] = {
            {"lot_size", s.LotSize},
            {"level", standards::LevelName(s.Level)},
            {"aql", standards::AqlPercent(s.Aql)},
            {"type", standards::PlanTypeName(s.Type)},
            {"reduced_inspection", s.Settings.Rules.ReducedInspection},
            {"discontinuation", doc::DiscontinuationRuleKey(s.Settings.Rules.Discontinuation)},
            {"discontinuation_limit", s.Settings.Rules.DiscontinuationLimit},
            {"lots", s.Settings.HorizonLots},
            {"curve", static_cast<int>(s.Curve)}};
    }
    // A null pointer means there is no origin to show, and the key is then left out, as with the
    // scheme.
    if (const doc::PlanOrigin* origin = doc::CurrentPlanOrigin(d); origin != nullptr) {
        // As the plan report words it; shown only when the file keeps one.
        j["origin"] = report::StoredOrigin(*origin, d.CountKind);
    }
    return j;
}

// One "name value" line per field of a JSON object, nested names joined by ".".
void FlattenInto(const json& j, const std::string& prefix, std::string& text) {
    // Objects print no line themselves; they only lengthen the name. The top level comes in with
    // an empty prefix and adds no dot, so "level" inside "scheme" becomes "scheme.level".
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            FlattenInto(it.value(), prefix.empty() ? it.key() : prefix + "." + it.key(), text);
        }
        return;
    }
    // Lists of objects are numbered from 1, so the first overlay's color is named
    // "overlays.1.color". Only the first element is examined, so a list must not mix objects with
    // plain values. An empty list goes on to the code below and prints its name with a blank
    // value.
    if (j.is_array() && !j.empty() && j.front().is_object()) {
        for (std::size_t i = 0; i < j.size(); ++i) {
            FlattenInto(j[i], prefix + "." + std::to_string(i + 1), text);
        }
        return;
    }
    std::string value;
    // False positive and false negative rates are recognised by the end of their name, dot
    // included, so these keys must sit inside another object to get the rate format.
    const bool rate = prefix.ends_with(".fp") || prefix.ends_with(".fn");
    if (j.is_number_float() && rate) {
        value = engine::FormatRateGeneral(j.get<double>());
    } else if (j.is_number_float()) {
        value = engine::FormatGeneral(j.get<double>());
    } else if (j.is_array()) {
        // The elements are read as numbers. A list of strings would make get<double> throw, so a
        // new field of that kind needs a branch here.
        for (std::size_t i = 0; i < j.size(); ++i) {
            value += (i > 0 ? ", " : "") + engine::FormatGeneral(j[i].get<double>());
        }
    } else if (j.is_string()) {
        // Taken out as plain text because dump would put quotes around it.
        value = j.get<std::string>();
    } else {
        // Whole numbers, booleans and null end here and print as in JSON, for instance "true" or
        // "null".
        value = j.dump();
    }
    std::string name = prefix;
    // Values line up at column 42: 40 for the name and one space. A longer name is not cut, it
    // just pushes its value to the right.
    if (name.size() < 40) {
        name.append(40 - name.size(), ' ');
    }
    text += name + " " + value + "\n";
}

// Prints to standard output in both forms, as this command has no output option. The parser admits
// only "table" and "json", so whatever is not "json" here is the table.
void RunShow(const DocumentOptions& o) {
    doc::CPlot9Doc document;
    LoadDocumentFile(o.File, document);
    const json j = DocumentJson(document);
    if (o.Format == "json") {
        WriteOutput("", j.dump(2) + "\n");
        return;
    }
    std::string text = "Document " + o.File + ": " + PlanTitle(document) + "\n";
    FlattenInto(j, "", text);
    WriteOutput("", text);
}

void RunValues(const DocumentOptions& o) {
    doc::CPlot9Doc document;
    LoadDocumentFile(o.File, document);
    // Tested before anything is written, so a document without a plan ends with the status for bad
    // input and creates no output file.
    if (doc::BaseKind(document.PlanKind) == doc::PlanKind::None) {
        throw CommandFailure(kExitBadInput, o.File + ": the document holds no installed plan");
    }
    WriteOutput(o.Output, doc::FormatValuesExport(document));
}

}  // namespace

void LoadDocumentFile(const std::string& path, doc::CPlot9Doc& document) {
    document.CurveResultPath.clear();  // recomputing on load writes no result file
    const doc::FileResult loaded = doc::LoadDocument(path, document);
    if (!loaded.Ok) {
        throw CommandFailure(kExitBadInput, path + ": " + loaded.Message);
    }
}

// Registers the commands and stores an action for each, to be run after parsing. The actions hold
// references or pointers into the options, which must therefore outlive the command list and must
// not be moved. This must also run before the compare command is added, since that one looks up
// "curves" in the app.
void AddDocumentCommands(CLI::App& app, DocumentOptions& o, CommandList& commands) {
    CLI::App* curves = app.add_subcommand(
        "curves", "every curve of a plan over a range of lot qualities (percent non-conforming)");
    curves->require_subcommand(1);
    // The index ties together the name, the help text, the plan kind and the option slot, so these
    // arrays must share one order and hold four entries each.
    for (int i = 0; i < 4; ++i) {
        CLI::App* kind = curves->add_subcommand(kPlanKindNames[i], kPlanKindHelp[i]);
        AddPlanOptions(*kind, o.Curves[i], kPlanKinds[i], true);
        // The lambda copies this pointer. Capturing the loop variable by reference would leave it
        // dangling by the time the action runs.
        PlanOptions* options = &o.Curves[i];
        commands.emplace_back(kind, [options] { RunCurves(*options); });
    }

    CLI::App* documentCommand =
        app.add_subcommand("document", "create or read the desktop program's document files");
    documentCommand->require_subcommand(1);
    CLI::App* create = documentCommand->add_subcommand(
        "new", "a document holding a plan, installed as its dialog installs it");
    create->require_subcommand(1);
    for (int i = 0; i < 4; ++i) {
        CLI::App* kind = create->add_subcommand(kPlanKindNames[i], kPlanKindHelp[i]);
        AddPlanOptions(*kind, o.NewPlans[i], kPlanKinds[i], false);
        // AddPlanOptions must come first, because get_option throws when the option does not
        // exist. It is made mandatory here since RunNew has to have a path to save to.
        kind->get_option("--output")->required()->description("the document file to write");
        AddChartOptions(*kind, o.NewCharts[i], ChartOptionSet::NewDocument);
        PlanOptions* options = &o.NewPlans[i];
        ChartOptions* chart = &o.NewCharts[i];
        commands.emplace_back(kind, [options, chart] { RunNew(*options, *chart); });
    }
    CLI::App* show = documentCommand->add_subcommand("show", "every field a document file stores");
    // "show" and "values" write to the same File field. That causes no clash, as the app accepts
    // exactly one subcommand per run.
    show->add_option("file", o.File, "the document file")->required();
    show->add_option("--format", o.Format, "table or json")
        ->check(CLI::IsMember({"table", "json"}))
        ->capture_default_str();
    commands.emplace_back(show, [&o] { RunShow(o); });

    CLI::App* values = app.add_subcommand(
        "values", "the values export of a document: semicolon-separated lines ended by CR LF");
    values->add_option("file", o.File, "the document file")->required();
    values->add_option("--output", o.Output, "write to this file instead of standard output");
    commands.emplace_back(values, [&o] { RunValues(o); });
}

}  // namespace cli
