// Opening a compared document: the fixed part, the extension area and the curves of the
// installed plan and of eight overlaid plans (two of each kind, classical and by groups), each
// recomputed over the chart's fitted range; against the same document without overlays.
#include <benchmark/benchmark.h>

#include "document/document_file.h"

namespace {

std::vector<std::uint8_t> ComparedDocument(int overlays) {
    doc::CPlot9Doc d;
    d.InstallPlan(doc::PlanKind::Double, false, false);
    d.Objectives = doc::QualityCriteria{1.0, 5.0, 5.0, 10.0, 0.0};
    for (int kind = 1; kind <= overlays; ++kind) {
        doc::CPlot9Doc source;
        source.PlanKind = static_cast<doc::PlanKind>(kind);
        d.Overlays.push_back(doc::OverlayOf(source, doc::kExtraCurveColors[kind]));
    }
    return doc::EncodeDocument(d);
}

void BM_LoadComparedDocument(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = ComparedDocument(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        doc::CPlot9Doc d;
        const doc::FileResult result = doc::LoadDocumentBytes(bytes, d);
        benchmark::DoNotOptimize(result.Ok);
        benchmark::DoNotOptimize(d.Overlays);
    }
}
BENCHMARK(BM_LoadComparedDocument)->Arg(0)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace
