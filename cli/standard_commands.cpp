// "standard" and "document new standard": the query read and refused as the standard plan
// dialog refuses it, naming the option; the plan printed as a table or in JSON with the key
// names of the search commands, or installed in a document through the plan dialogs' checks.
#include "cli/standard_commands.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "cli/chart_option_flags.h"
#include "cli/plan_description.h"
#include "cli/plan_options.h"
#include "cli/scheme_rule_options.h"
#include "document/document_file.h"
#include "document/plan_overlay.h"
#include "document/scheme_install.h"
#include "document/step_plan_overlay.h"
#include "document/step_plan_store.h"
#include "engine/quality_text.h"
#include "resources/plan_dialog_ids.h"
#include "standards/inspection_scheme.h"
#include "standards/standard_comparison.h"
#include "standards/standard_plans.h"

namespace cli {

// Anything other than the lot size or the level is reported under --aql, so a field added to
// QueryField would be blamed on --aql until it gets a case of its own.
std::string StandardOptionOf(standards::QueryField field) {
    switch (field) {
        case standards::QueryField::LotSize:
            return "--lot-size";
        case standards::QueryField::Level:
            return "--level";
        default:
            return "--aql";
    }
}

// The two text checks must run before the conversions: strtoll and strtod stop at the first
// character they cannot read and return what they have, so "12x" would otherwise quietly become
// 12. The lot size stays a long long here and is narrowed only when a plan is installed.
standards::StandardQuery StandardQueryOf(const StandardOptions& o) {
    RequireWholeNumberText("--lot-size", o.LotSize);
    RequireRealText("--aql", o.Aql);
    standards::StandardQuery query;
    query.LotSize = std::strtoll(o.LotSize.c_str(), nullptr, 10);  // saturates when too long
    query.Level = o.Level;
    query.AqlPercent = std::strtod(o.Aql.c_str(), nullptr);  // checked as a number above
    // The parser admits only the names of the lists.
    query.Inspection = standards::ParseSeverity(o.Severity).value_or(standards::Severity::Normal);
    query.Type = standards::ParsePlanType(o.Type).value_or(standards::PlanType::Single);
    query.Count = CountKindOf(o.Count);
    return query;
}

// Callers can use the result without testing Ok, because a refused query ends the command here,
// under the option StandardOptionOf picks for the refused field.
standards::StandardLookup LookUpStandardOption(const standards::StandardQuery& query) {
    const standards::StandardLookup lookup = standards::LookUpStandardPlan(query);
    if (!lookup.Ok) {
        RefuseOption(StandardOptionOf(lookup.Refused), lookup.Message);
    }
    return lookup;
}

// Fills the document in steps, and a refusal can come after some fields have changed. That does no
// harm in RunNew, which saves only after this function has returned. The query and the lookup must
// belong together: the lot size is taken from the first, the plan from the second.
int InstallStandardPlan(const standards::StandardQuery& query,
                        const standards::StandardLookup& lookup, doc::CPlot9Doc& document) {
    const standards::InstallablePlan plan = standards::PlanToInstall(lookup);
    // The option blamed depends on the cell: where every item is to be inspected the lot size is
    // named, otherwise the AQL.
    if (!plan.Ok) {
        RefuseOption(lookup.InspectEveryItem ? "--lot-size" : "--aql", plan.Message);
    }
    document.CountKind = plan.Count;
    // The dialogs' lot-size check refuses what an int cannot hold as it refuses 10,000,000.
    const int storedLotSize = query.LotSize > INT_MAX ? INT_MAX : static_cast<int>(query.LotSize);
    // The clamped size goes in, not the typed one: with a 32-bit int, a lot of 3,000,000,000
    // arrives as 2,147,483,647 and is refused by the check instead of wrapping to a negative
    // number.
    const doc::FieldCheckResult stored = doc::StoreStepPlan(document, storedLotSize, plan.Steps);
    if (!stored.Ok) {
        // A refusal of the lot size can be put down to what the user typed. Any other refusal
        // concerns numbers that came from the tables, so the message says so and names the type of
        // plan they gave.
        if (stored.Control == res::kIdcLotSize) {
            RefuseOption("--lot-size", stored.Message);
        }
        RefuseOption("--type", "the tables' " +
                                   std::string(standards::PlanTypeName(lookup.Plan.Type)) +
                                   " plan fails the plan dialog's check: " + stored.Message);
    }
    // The kind follows from the number of steps in the plan, not from --type, because the tables
    // may send a query to another type than the one requested.
    const doc::PlanKind kind = doc::StepPlanKind(plan.Steps.size());
    document.Origin =
        doc::OriginOfRecord(document, kind, doc::StandardCellOf(storedLotSize, lookup));
    document.CurveResultPath.clear();  // the tool leaves no result file behind
    // The chart caption names the lot size, as for a plan whose lot settings were given.
    const bool advanced = storedLotSize != doc::SinglePlanParams{}.LotSize;
    document.InstallPlan(kind, false, advanced);
    return storedLotSize;
}

// Called for --scheme only. Severity is compared as text with the name of normal, so typing
// --severity normal is accepted just like leaving it out, while tightened or reduced is refused
// before the tables are consulted.
standards::InspectionScheme LookUpSchemeOption(const StandardOptions& o,
                                               const standards::StandardQuery& query) {
    if (o.Severity != standards::SeverityName(standards::Severity::Normal)) {
        RefuseOption("--severity", "a scheme installs its normal plan; leave out --severity");
    }
    const standards::InspectionScheme scheme = standards::LookUpScheme(query);
    if (!scheme.Ok) {
        RefuseOption(StandardOptionOf(scheme.Refused), scheme.Message);
    }
    return scheme;
}

namespace {

using json = nlohmann::ordered_json;

constexpr std::size_t kColumnWidth = 12;

// Right-aligns a text in its column. "80" gets ten spaces before it; a text of 12 characters or
// more gets a single space, so that it pushes the line wider but never runs into the column on its
// left.
std::string Column(const std::string& text) {
    return text.size() >= kColumnWidth ? " " + text
                                       : std::string(kColumnWidth - text.size(), ' ') + text;
}

// An acceptance number of -1 is printed as the tables print it.
std::string CountText(int count) {
    return count < 0 ? std::string("#") : std::to_string(count);
}

// The acceptance number stays a plain number here, so -1 is written as -1 in JSON where the table
// shows "#".
json StepJson(const engine::PlanStep& s) {
    return {{"sample_size", s.SampleSize},
            {"acceptance_number", s.AcceptanceNumber},
            {"rejection_number", s.RejectionNumber}};
}

// Takes the lot size as typed, in its full width. Both the requested type and the type found are
// written, so a reader can tell when the tables sent the query elsewhere. The keys come out in the
// order given here, because the json type is the ordered one.
json LookupJson(const standards::StandardLookup& lookup, long long lotSize) {
    const standards::StandardPlan& plan = lookup.Plan;
    json j = {{"lot_size", lotSize},
              {"level", standards::LevelName(lookup.Level)},
              {"aql", standards::AqlPercent(plan.Aql)},
              {"severity", standards::SeverityName(plan.Inspection)},
              {"requested_type", standards::PlanTypeName(plan.Requested)},
              {"type", standards::PlanTypeName(plan.Type)},
              {"code_letter", std::string(1, plan.CodeLetter)},
              {"inspect_every_item", lookup.InspectEveryItem},
              {"counts_nonconformities", standards::CountsNonconformities(plan.Aql)},
              {"count", CountKindName(lookup.Count)},
              {"accepts_between_numbers", standards::AcceptsBetweenNumbers(plan)}};
    // A single plan has its three numbers at the top level of the object; the other types put one
    // object per sample in "steps". A script reading this output must look at "type" first.
    // front() relies on a single plan having a step.
    if (plan.Type == standards::PlanType::Single) {
        j.update(StepJson(plan.Steps.front()));
    } else {
        json steps = json::array();
        for (const engine::PlanStep& s : plan.Steps) {
            steps.push_back(StepJson(s));
        }
        j["steps"] = steps;
    }
    j["notes"] = standards::PlanNotes(lookup);
    return j;
}

std::string LookupTable(const standards::StandardLookup& lookup, long long lotSize) {
    const standards::StandardPlan& plan = lookup.Plan;
    std::string type(standards::PlanTypeName(plan.Type));
    // Capitalises the first letter by ASCII arithmetic: 's' is 115, and 115 - 97 + 65 = 83, which
    // is 'S'. It holds only while the type names begin with a lower-case letter.
    type[0] = static_cast<char>(type[0] - 'a' + 'A');
    std::string text = "Code letter " + std::string(1, plan.CodeLetter) + ": lot size " +
                       std::to_string(lotSize) + ", inspection level " +
                       std::string(standards::LevelName(lookup.Level)) + "\n";
    text += type + " plan, " + std::string(standards::SeverityName(plan.Inspection)) +
            " inspection, AQL " + std::string(standards::AqlText(plan.Aql));
    // The AQL of a plan of nonconformities is a number of nonconformities per 100 units.
    text += engine::QualityUnitText(lookup.Count);
    text += "\n";
    text += Column("sample") + Column("size") + Column("cumulative") + Column("acceptance") +
            Column("rejection") + "\n";
    // The running total includes the sample on its own line: two samples of 50 show 50, then 100.
    int cumulative = 0;
    int sample = 1;
    for (const engine::PlanStep& s : plan.Steps) {
        cumulative += s.SampleSize;
        text += Column(std::to_string(sample++)) + Column(std::to_string(s.SampleSize)) +
                Column(std::to_string(cumulative)) + Column(CountText(s.AcceptanceNumber)) +
                Column(std::to_string(s.RejectionNumber)) + "\n";
    }
    for (const std::string& note : standards::PlanNotes(lookup)) {
        text += note + "\n";
    }
    return text;
}

// The empty path sends the text to standard output, as this command has no --output. Both formats
// get the typed lot size, since nothing is stored and no narrowing is needed.
void RunShow(const StandardOptions& o) {
    const standards::StandardQuery query = StandardQueryOf(o);
    const standards::StandardLookup lookup = LookUpStandardOption(query);
    WriteOutput("", o.Format == "json" ? LookupJson(lookup, query.LotSize).dump(2) + "\n"
                                       : LookupTable(lookup, query.LotSize));
}

// The other plans of the cell as the document's overlays; those not drawn are named on standard
// error, and a comparison with nothing to draw is refused.
void OverlayComparedPlans(doc::CPlot9Doc& document, const standards::StandardQuery& query,
                          standards::CompareBy by, int lotSize) {
    // The list is kept modifiable so that a plan refused while being added can have its reason
    // written next to those skipped from the start; SkippedText then reports both sorts in one
    // text.
    std::vector<standards::ComparedPlan> compared = standards::ComparedPlans(query, by);
    document.Overlays.clear();
    document.AllStepsShown = false;  // the plans are compared on one curve each
    for (standards::ComparedPlan& other : compared) {
        // A plan with a reason to be skipped is not tried. The others are added with the main
        // plan's stored lot size, so all the curves are for the same lot.
        if (other.Skipped.empty()) {
            const doc::FieldCheckResult added = doc::AddStepPlanOverlay(
                document, lotSize, other.Plan.Steps, standards::ComparedPlanOrigin(other));
            if (!added.Ok) {
                other.Skipped = added.Message;
            }
        }
    }
    // Has to follow the loop, which may add reasons. An empty set of overlays ends the command
    // with those reasons; if at least one plan was drawn, they are only a notice and the document
    // is still written.
    const std::string skipped = standards::SkippedText(compared);
    if (document.Overlays.empty()) {
        RefuseOption("--compare", "no other plan to compare: " + skipped);
    }
    if (!skipped.empty()) {
        std::fprintf(stderr, "lotwise-cli: not drawn: %s\n", skipped.c_str());
    }
    // Computed once, after the last overlay has been added.
    doc::ComputeOverlayCurves(document);
}

// Query, lookup and scheme are all settled before the document is built, and saving comes last, so
// a command refused on the way writes no file.
void RunNew(const StandardOptions& o) {
    const standards::StandardQuery query = StandardQueryOf(o);
    const standards::StandardLookup lookup = LookUpStandardOption(query);
    // Both are filled together, and only with --scheme: the cell supplies the plans to overlay,
    // the record is what the document keeps.
    std::optional<standards::InspectionScheme> cell;
    std::optional<doc::SchemeRecord> scheme;
    if (o.Scheme) {
        cell = LookUpSchemeOption(o, query);
        scheme = doc::SchemeRecordOf(query, SchemeSettingsOf(o.Rules));
        if (!o.Chart.CurveType.empty()) {
            scheme->Curve = doc::SchemeCurve::None;  // the curve asked for, not the scheme's
        }
    }
    doc::CPlot9Doc document;
    const int storedLotSize = InstallStandardPlan(query, lookup, document);
    // Follows the installation, so the chart options are applied to a document that already has
    // its plan.
    ApplyChartOptions(o.Chart, document);
    // After the chart options: the overlays take colours apart from the curve's own.
    if (const std::optional<standards::CompareBy> by = standards::ParseCompareBy(o.Compare)) {
        OverlayComparedPlans(document, query, *by, storedLotSize);
    } else if (cell) {
        // As Scheme performance draws it: the three plans with the scheme's acceptance.
        doc::OverlaySchemePlans(document, *cell, storedLotSize);
        doc::ComputeOverlayCurves(document);
    }
    // Attached whichever overlays were drawn: with --compare and --scheme together, the compared
    // plans take the place of the scheme's three, and the document still keeps the scheme.
    if (scheme) {
        doc::AttachScheme(document, *scheme);
    }
    const doc::FileResult saved = doc::SaveDocument(document, o.Output);
    if (!saved.Ok) {
        throw CommandFailure(kExitBadInput, "--output: " + saved.Message);
    }
}

// Shared by both commands, so they accept the same queries. Lot size and AQL are bound to strings,
// which leaves their checking to StandardQueryOf. The names admitted for --severity and --type
// must stay those its parsers know: an unknown one would not be refused there but read as normal
// or single.
void AddQueryOptions(CLI::App& command, StandardOptions& o) {
    command.add_option("--lot-size", o.LotSize, "lot size N, at least 2")->required();
    command.add_option("--level", o.Level, "inspection level: S-1, S-2, S-3, S-4, I, II or III")
        ->required();
    command
        .add_option("--aql", o.Aql,
                    "acceptable quality level of the tables, percent (0.010 to 1000; above 10 "
                    "in nonconformities per hundred units)")
        ->required();
    command.add_option("--severity", o.Severity, "normal, tightened or reduced inspection")
        ->check(CLI::IsMember({"normal", "tightened", "reduced"}))
        ->capture_default_str();
    command
        .add_option("--type", o.Type,
                    "single, double or multiple plan (the tables may send to another type)")
        ->check(CLI::IsMember({"single", "double", "multiple"}))
        ->capture_default_str();
    AddCountOption(command, o.Count,
                   "what a plan of an AQL up to 10 counts: items (non-conforming items) or "
                   "nonconformities (per hundred units); above 10 always nonconformities");
}

}  // namespace

// The options and the callbacks hold references to shown and installed, so both must outlive the
// parsing and the running of the command. They are separate objects because each command binds the
// query options to its own.
void AddStandardCommands(CLI::App& app, StandardOptions& shown, StandardOptions& installed,
                         CommandList& commands) {
    CLI::App* show = app.add_subcommand(
        "standard",
        "the code letter and plan of the standard sampling tables (MIL-STD-105E, the plans of "
        "ANSI/ASQ Z1.4) for a lot size, inspection level and AQL");
    AddQueryOptions(*show, shown);
    show->add_option("--format", shown.Format, "table or json")
        ->check(CLI::IsMember({"table", "json"}))
        ->capture_default_str();
    commands.emplace_back(show, [&shown] { RunShow(shown); });

    // CLI11 throws when a subcommand of that name does not exist, hence the need for "document
    // new" to be registered beforehand.
    CLI::App* create = app.get_subcommand("document")->get_subcommand("new");
    CLI::App* document = create->add_subcommand(
        "standard",
        "the plan of the standard sampling tables, for a stream of lots of the lot size, "
        "installed as the standard plan dialog installs it");
    AddQueryOptions(*document, installed);
    document->add_option("--output", installed.Output, "the document file to write")->required();
    document
        ->add_option("--compare", installed.Compare,
                     "overlay the other plan types of the severity (types) or the plan type "
                     "under the other severities (severities)")
        ->check(CLI::IsMember({"types", "severities"}));
    CLI::Option* scheme = document->add_flag(
        "--scheme", installed.Scheme,
        "keep the cell's inspection scheme (switching rules) with the document, as Scheme "
        "performance does: its normal plan is installed");
    AddSchemeRuleOptions(*document, installed.Rules);
    // A switching rule means nothing without a scheme, so the parser refuses any of these given
    // without --scheme. The names must match the ones AddSchemeRuleOptions registers, as
    // get_option throws on a name it does not find.
    for (const char* rule :
         {"--no-reduced", "--discontinue-after-rejections", "--discontinue-after-lots", "--lots"}) {
        document->get_option(rule)->needs(scheme);
    }
    AddChartOptions(*document, installed.Chart, ChartOptionSet::NewDocument);
    commands.emplace_back(document, [&installed] { RunNew(installed); });
}

}  // namespace cli
