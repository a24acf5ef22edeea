// Writes the seed corpus of the document loader fuzz target: small documents saved by the
// library for every plan kind and the chart states around them, and documents with an
// extension area: objectives, the acceptance curves of all steps, an overlay of every plan kind,
// the origins of a standard and a searched plan, and a block of a later version.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "document/document_extension.h"
#include "document/document_file.h"
#include "document/plot9_doc.h"
#include "standards/standard_plans.h"

namespace {

int Save(const doc::CPlot9Doc& d, const std::string& directory, const std::string& name) {
    const doc::FileResult result = doc::SaveDocument(d, directory + "/" + name);
    if (!result.Ok) {
        std::fprintf(stderr, "%s\n", result.Message.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: document_seed_writer <corpus directory>\n");
        return 2;
    }
    const std::string dir = argv[1];
    int failures = Save(doc::CPlot9Doc{}, dir, "new_document");
    const char* names[] = {"", "single", "double", "multiple", "progressive"};
    for (int kind = 1; kind <= 4; ++kind) {
        for (bool group : {false, true}) {
            doc::CPlot9Doc d;
            d.MultiplePlan.Steps[2].AcceptanceNumber = 11;
            d.InstallPlan(static_cast<doc::PlanKind>(kind), group, group);
            failures += Save(d, dir, std::string(group ? "group_" : "classical_") + names[kind]);
        }
    }
    doc::CPlot9Doc d;
    d.InstallPlan(doc::PlanKind::Double, false, true);
    d.SelectCurve(doc::CurveType::StepRejection, 2);
    d.Range.SetSpecificValues({0.025, 0.07, 0.001});
    failures += Save(d, dir, "double_rejection_step2_specific_values");

    doc::CPlot9Doc nine;
    nine.MultiplePlan.StepCount = 9;
    nine.MultiplePlan.Steps[8].AcceptanceNumber = 38;
    nine.MultiplePlan.Truncation = 4;
    nine.MultiplePlan.LotKind = 1;
    nine.MultiplePlan.LotSize = 2000;
    nine.InstallPlan(doc::PlanKind::Multiple, true, true);
    nine.SelectCurve(doc::CurveType::StepIndecision, 9);
    nine.Range.SetSpecificValues({0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.07, 0.08, 0.09, 0.1});
    failures += Save(nine, dir, "group_nine_steps_ten_specific_values");

    // A single lot of no items, which a document can hold though no dialog confirms it.
    doc::CPlot9Doc empty;
    empty.InstallPlan(doc::PlanKind::Progressive, false, true);
    empty.ProgressivePlan.LotKind = 1;
    empty.ProgressivePlan.LotSize = 0;
    failures += Save(empty, dir, "progressive_single_lot_of_no_items");

    doc::CPlot9Doc objectives;
    objectives.InstallPlan(doc::PlanKind::Single, false, false);
    objectives.Objectives = doc::QualityCriteria{1.0, 5.0, 5.0, 10.0, 2.5};
    failures += Save(objectives, dir, "extension_objectives");

    doc::CPlot9Doc steps;
    steps.InstallPlan(doc::PlanKind::Multiple, false, false);
    steps.SelectAllStepAcceptance();
    failures += Save(steps, dir, "extension_all_steps");

    // Every plan kind overlaid on a double plan, each its own colour.
    doc::CPlot9Doc compared;
    compared.InstallPlan(doc::PlanKind::Double, false, false);
    for (int kind = 1; kind <= 8; ++kind) {
        doc::CPlot9Doc source;
        source.SinglePlan.SampleSize = 20;
        source.MultiplePlan.StepCount = 2;
        source.ProgressivePlan.NMax = 200;
        source.PlanKind = static_cast<doc::PlanKind>(kind);
        compared.Overlays.push_back(doc::OverlayOf(source, doc::kExtraCurveColors[kind]));
    }
    failures += Save(compared, dir, "extension_eight_overlays");

    // Plans with their origin: a cell of the standard tables, and a search's exact optimum.
    doc::CPlot9Doc standard;
    standard.SinglePlan.LotSize = 1000;
    standard.SinglePlan.SampleSize = 80;
    standard.SinglePlan.RejectionNumber = 3;
    standards::StandardQuery cell;
    cell.LotSize = 1000;
    standard.Origin =
        doc::OriginOfRecord(standard, doc::PlanKind::Single,
                            doc::StandardCellOf(1000, standards::LookUpStandardPlan(cell)));
    standard.InstallPlan(doc::PlanKind::Single, false, true);
    failures += Save(standard, dir, "extension_standard_origin");
    doc::CPlot9Doc searched = objectives;
    searched.Origin = doc::OriginOfRecord(
        searched, doc::PlanKind::Single,
        doc::SearchOriginOf(*objectives.Objectives, doc::PlanSearch::SinglePlans, 0));
    failures += Save(searched, dir, "extension_search_origin");

    // A block of a later version before the objectives, which the loader skips.
    std::vector<std::uint8_t> bytes = doc::EncodeDocument(objectives);
    const std::size_t area = doc::DocumentFileSize(0);
    const std::uint8_t later[] = {'L', 'A', 'T', 'R', 3, 0, 0, 0, 7, 8, 9};
    bytes.insert(bytes.begin() + area + doc::kExtensionHeaderBytes, std::begin(later),
                 std::end(later));
    bytes[area + 4] = static_cast<std::uint8_t>(bytes[area + 4] + sizeof later);
    std::ofstream out(dir + "/extension_later_block", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    failures += out.good() ? 0 : 1;

    // Plans the engine computes fast although their samples are large: nine samples of 10,000
    // items with bands of 1,000 counts around 10 %, and a progressive band of 200 counts.
    doc::CPlot9Doc wide;
    wide.MultiplePlan.StepCount = 9;
    for (int k = 1; k <= 9; ++k) {
        wide.MultiplePlan.Steps[k - 1] = {10000, 1000 * k - 500, 1000 * k + 501};
    }
    wide.MultiplePlan.Steps[8].AcceptanceNumber = wide.MultiplePlan.Steps[8].RejectionNumber - 1;
    wide.InstallPlan(doc::PlanKind::Multiple, false, false);
    failures += Save(wide, dir, "nine_steps_of_ten_thousand");

    doc::CPlot9Doc band;
    band.ProgressivePlan.AcceptanceOrigin = -100.0;
    band.ProgressivePlan.RejectionOrigin = 100.0;
    band.ProgressivePlan.Slope = 0.3;
    band.ProgressivePlan.NMax = 20000;
    band.InstallPlan(doc::PlanKind::Progressive, false, false);
    failures += Save(band, dir, "progressive_band_of_two_hundred");
    return failures == 0 ? 0 : 1;
}
