// Opening a document: reading the fields and recomputing the curves of the installed plan, for
// a nine-step multiple plan over the fitted range of 100 intervals, and the other plan kinds.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "document/document_file.h"

namespace {

// Loading is timed from memory and from disk, for a nine-step plan and for each plan kind, and
// saving is timed separately. Documents are built and installed before the timed loops, so that
// work is not counted. Each load fills a fresh CPlot9Doc, so no pass can profit from curves left
// by the one before.
std::vector<std::uint8_t> NineStepDocument() {
    doc::CPlot9Doc d;
    d.MultiplePlan.StepCount = 9;
    // Steps counts from zero, so index 8 is the ninth and last step.
    d.MultiplePlan.Steps[8].AcceptanceNumber = 38;  // the last step decides: re - 1
    d.InstallPlan(doc::PlanKind::Multiple, false, false);
    return doc::EncodeDocument(d);
}

void BM_LoadNineStepPlanFromMemory(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = NineStepDocument();
    for (auto _ : state) {
        doc::CPlot9Doc d;
        const doc::FileResult result = doc::LoadDocumentBytes(bytes, d);
        benchmark::DoNotOptimize(result.Ok);
        // Reading one curve value marks the computed curves as used, not just the result flag.
        benchmark::DoNotOptimize(d.Curves[37][100]);
    }
}
BENCHMARK(BM_LoadNineStepPlanFromMemory)->Unit(benchmark::kMicrosecond);

// The same plan as in the memory benchmark, so the difference between the two shows the cost of
// file access. Later passes may be served from the system's file cache.
void BM_LoadNineStepPlanFromFile(benchmark::State& state) {
    const std::string path =
        (std::filesystem::temp_directory_path() / "lotwise-bench-nine-steps.lot").string();
    doc::CPlot9Doc saved;
    saved.MultiplePlan.StepCount = 9;
    saved.MultiplePlan.Steps[8].AcceptanceNumber = 38;
    saved.InstallPlan(doc::PlanKind::Multiple, false, false);
    // After SkipWithError the function must return without entering the timed loop.
    if (!doc::SaveDocument(saved, path).Ok) {
        state.SkipWithError("cannot save the document");
        return;
    }
    for (auto _ : state) {
        doc::CPlot9Doc d;
        const doc::FileResult result = doc::LoadDocument(path, d);
        benchmark::DoNotOptimize(result.Ok);
    }
    // Removed only after the loop, since every pass reads the file again.
    std::filesystem::remove(path);
}
BENCHMARK(BM_LoadNineStepPlanFromFile)->Unit(benchmark::kMicrosecond);

void BM_LoadDefaultPlanOfKind(benchmark::State& state) {
    doc::CPlot9Doc saved;
    saved.MultiplePlan.Steps[2].AcceptanceNumber = 11;
    const auto kind = static_cast<doc::PlanKind>(state.range(0));
    // The benchmark argument is the PlanKind value; it is split into the base kind and the
    // by-groups flag that InstallPlan takes separately.
    saved.InstallPlan(doc::BaseKind(kind), doc::IsGroupKind(kind), false);
    const std::vector<std::uint8_t> bytes = doc::EncodeDocument(saved);
    for (auto _ : state) {
        doc::CPlot9Doc d;
        benchmark::DoNotOptimize(doc::LoadDocumentBytes(bytes, d).Ok);
    }
}
// DenseRange includes both ends, so kinds 1 to 8 give eight separate timings.
BENCHMARK(BM_LoadDefaultPlanOfKind)->DenseRange(1, 8)->Unit(benchmark::kMicrosecond);

// Every pass saves to the same path, so passes after the first normally meet an existing file.
void BM_SaveDocument(benchmark::State& state) {
    const std::string path =
        (std::filesystem::temp_directory_path() / "lotwise-bench-save.lot").string();
    doc::CPlot9Doc d;
    d.InstallPlan(doc::PlanKind::Single, false, false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(doc::SaveDocument(d, path).Ok);
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMicrosecond);

}  // namespace
