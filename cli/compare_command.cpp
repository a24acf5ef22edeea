// The first document gives the range and the curve; every other document's plan is computed
// over that range as an overlay of the first. CSV and JSON carry the engine's values at full
// precision (the shortest text that reads back to the same double), lot qualities and values
// as fractions; PNG and PDF are the chart "render" draws of the first document with the others'
// plans as its overlays, handed over as a document file of its own.
#include "cli/compare_command.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "cli/chart_option_flags.h"
#include "cli/curve_records.h"
#include "cli/document_commands.h"
#include "cli/plan_description.h"
#include "cli/render/render_request.h"
#include "document/curve_driver.h"
#include "document/document_file.h"
#include "document/plan_overlay.h"
#include "engine/number_text.h"
#ifdef LOTWISE_CLI_RENDER
#include "cli/render/render_command.h"
#endif

namespace cli {

namespace {

using json = nlohmann::ordered_json;

const std::vector<std::string> kFormats = {"csv", "json"};
const std::vector<std::string> kExtensions = {"csv", "json", "png", "pdf"};

std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// The chart for an --output ending in .png or .pdf; otherwise --format, or the extension of
// --output, or csv on standard output.
std::string FormatOf(const CompareOptions& o) {
    const std::size_t dot = o.Output.rfind('.');
    const std::string extension = dot == std::string::npos ? "" : Lower(o.Output.substr(dot + 1));
    if (extension == "png" || extension == "pdf") {
        return extension;
    }
    if (!o.Format.empty()) {
        return o.Format;
    }
    if (o.Output.empty()) {
        return "csv";
    }
    for (const std::string& format : kExtensions) {
        if (extension == format) {
            return format;
        }
    }
    RefuseOption("--output", "the file must end in .csv, .json, .png or .pdf, or give --format");
}

// The name of the compared curve, as the "curves" CSV names the values.
std::string CurveName(doc::CurveType type, int step) {
    switch (type) {
        case doc::CurveType::Acceptance:
            return "acceptance";
        case doc::CurveType::ControlledNumber:
            return "asn";
        case doc::CurveType::QualityAfterControl:
            return "aoq";
        case doc::CurveType::QualityControl:
            return "ati";
        case doc::CurveType::StepAcceptance:
            return "accept_" + std::to_string(step);
        case doc::CurveType::StepIndecision:
            return "indecision_" + std::to_string(step);
        default:
            return "reject_" + std::to_string(step);
    }
}

struct ComparedPlan {
    std::string File;
    doc::CPlot9Doc Document;
    std::uint32_t Color = 0;
    CurveRecords Records;
    int Value = doc::kNoCurveSlot;  // the record value of the compared curve; none if not offered
};

// Whether the plan offers the first document's curve, and which value of its records holds it.
int ValueOf(const doc::CPlot9Doc& d, doc::CurveType type, int step) {
    if (!doc::PlanOffersCurve(d, d.LastCurveTable().StepCount, type, step)) {
        return doc::kNoCurveSlot;
    }
    return doc::CurveSlotOf(doc::BaseKind(d.PlanKind), d.InstalledPlanSettings().Truncation, type,
                            step);
}

std::string Csv(const std::vector<ComparedPlan>& plans, const std::string& curve) {
    std::string text = "plan,p," + curve + "\n";
    for (std::size_t i = 0; i < plans.size(); ++i) {
        const ComparedPlan& plan = plans[i];
        if (plan.Value == doc::kNoCurveSlot) {
            continue;
        }
        const engine::CurveTable& t = plan.Records.Table;
        for (int r = 0; r < t.RecordCount(); ++r) {
            text += std::to_string(i + 1) + "," +
                    engine::FormatShortest(plan.Records.ItemQuality[r]) + "," +
                    engine::FormatShortest(t.At(r, plan.Value)) + "\n";
        }
    }
    return text;
}

std::string Json(const std::vector<ComparedPlan>& plans, const std::string& curve) {
    const doc::CPlot9Doc& first = plans.front().Document;
    json list = json::array();
    for (const ComparedPlan& plan : plans) {
        json points = json::array();
        if (plan.Value != doc::kNoCurveSlot) {
            const engine::CurveTable& t = plan.Records.Table;
            for (int r = 0; r < t.RecordCount(); ++r) {
                points.push_back(
                    {{"p", plan.Records.ItemQuality[r]}, {curve, t.At(r, plan.Value)}});
            }
        }
        json planJson = PlanJson(plan.Document);
        planJson.erase("range");  // the range of every plan is the comparison's
        list.push_back({{"file", plan.File},
                        {"title", PlanTitle(plan.Document)},
                        {"legend", doc::PlanLegend(plan.Document)},
                        {"color", plan.Color},
                        {"offered", plan.Value != doc::kNoCurveSlot},
                        {"plan", planJson},
                        {"points", points}});
    }
    const json j = {{"curve", curve},
                    {"curve_type", doc::StoredValue(first.CurveType)},
                    {"curve_step", first.CurveStep},
                    {"range", RangeJson(first.Range, first.CountKind)},
                    {"plans", list}};
    return j.dump(2) + "\n";
}

void RunCompare(const CompareOptions& o) {
    const std::string format = FormatOf(o);
    const bool chart = format == "png" || format == "pdf";
    const RenderOptions drawing{"", o.Output, o.Width, o.Height, o.Chart, o.HeightGiven, o.Grid};
    if (chart) {
#ifndef LOTWISE_CLI_RENDER
        RefuseOption("--output", "this build of lotwise-cli draws no charts; use csv or json");
#endif
        CheckRenderRequest(drawing);  // before any document is read, as "render" checks
    }
    std::vector<ComparedPlan> plans(o.Files.size());
    for (std::size_t i = 0; i < o.Files.size(); ++i) {
        plans[i].File = o.Files[i];
        LoadDocumentFile(o.Files[i], plans[i].Document);
        if (doc::BaseKind(plans[i].Document.PlanKind) == doc::PlanKind::None) {
            throw CommandFailure(kExitBadInput,
                                 o.Files[i] + ": the document holds no installed plan");
        }
    }
    doc::CPlot9Doc& first = plans.front().Document;
    // One curve for every plan: the acceptance curves of all steps are one step's here.
    first.AllStepsShown = false;
    first.Overlays.clear();
    ApplyRange(o.Range, first);
    ApplyChartOptions(o.Chart, first);
    // The chart's colours: each document's own, unless an earlier curve has it already.
    std::vector<std::uint32_t> used{first.CurveColor};
    plans.front().Color = first.CurveColor;
    for (std::size_t i = 1; i < plans.size(); ++i) {
        plans[i].Color = doc::DistinctColor(plans[i].Document.CurveColor, used);
        used.push_back(plans[i].Color);
        first.Overlays.push_back(doc::OverlayOf(plans[i].Document, plans[i].Color));
        // The legend names each plan by its document, as the desktop does.
        first.Overlays.back().Origin = std::filesystem::path(o.Files[i]).filename().string();
    }
    if (chart) {
#ifdef LOTWISE_CLI_RENDER
        RenderDocumentBytes(doc::EncodeDocument(first), drawing);
#endif
        return;
    }
    const std::string curve = CurveName(first.CurveType, first.CurveStep);
    for (ComparedPlan& plan : plans) {
        doc::CPlot9Doc& d = plan.Document;
        if (&d != &first) {
            d.Overlays.clear();
            d.Range = first.Range;
            d.SeriesLength = first.SeriesLength;
            doc::ComputeCurves(d);
        }
        plan.Records = ComputedCurveRecords(d);
        plan.Value = ValueOf(d, first.CurveType, first.CurveStep);
    }
    first.Overlays.clear();
    WriteOutput(o.Output, format == "csv" ? Csv(plans, curve) : Json(plans, curve));
}

}  // namespace

void AddCompareCommand(CLI::App& curves, CompareOptions& o, CommandList& commands) {
    CLI::App* compare = curves.add_subcommand(
        "compare",
        "one curve (the one the first document plots, or --curve-type) for the plan of every "
        "document given, over the first document's range: the values (fractions) as CSV or "
        "JSON, or the chart with the plans overlaid and a legend as PNG or PDF");
    compare
        ->add_option("files", o.Files,
                     "2 to " + std::to_string(doc::kMaxOverlays + 1) +
                         " document files; the first gives the curve and the range")
        ->required()
        ->expected(2, doc::kMaxOverlays + 1);
    compare->add_option("--min", o.Range.Min,
                        "smallest lot quality, percent (default: the first document's)");
    compare->add_option("--max", o.Range.Max,
                        "largest lot quality, percent (default: the first document's)");
    compare->add_option("--points", o.Range.Points,
                        "grid intervals, 1 to 350 (default 100 when the range is given)");
    compare->add_option("--at", o.Range.At,
                        "up to 10 further lot qualities, percent, comma-separated");
    compare
        ->add_option("--format", o.Format,
                     "csv or json (default: from the --output file's extension, csv on standard "
                     "output); an --output ending in .png or .pdf draws the chart")
        ->check(CLI::IsMember(kFormats));
    compare->add_option("--output", o.Output,
                        "the file to write (.csv, .json, .png or .pdf) instead of standard output");
    AddChartOptions(*compare, o.Chart, ChartOptionSet::Render);
    compare
        ->add_option("--width", o.Width,
                     "image width in pixels (PNG); the chart narrows to keep its caption whole")
        ->capture_default_str();
    CLI::Option* height =
        compare
            ->add_option("--height", o.Height,
                         "image height in pixels (PNG); when not given, taller if the caption "
                         "needs it")
            ->capture_default_str();
    compare->add_option("--grid", o.Grid, "light grid lines at the tick positions")
        ->check(CLI::IsMember({"yes", "no"}))
        ->capture_default_str();
    commands.emplace_back(compare, [&o, height] {
        o.HeightGiven = height->count() > 0;
        RunCompare(o);
    });
}

}  // namespace cli
