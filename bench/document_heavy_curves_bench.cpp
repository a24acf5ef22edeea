// The heaviest plans through the curve driver, as the desktop and the command-line tool compute
// them: one lot quality per engine call, spread over the cores once the work proves long.
// Wall-clock time, against the engine's one-thread figures of engine_heavy_plan_bench.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "document/curve_driver.h"
#include "document/document_file.h"
#include "document/plot9_doc.h"
#include "engine/plan_step.h"

namespace {

// hA -999.999, hR 999.999, s 0.5, NMAX = RMAX = 100000 over 0..99 % with 360 intervals.
doc::CPlot9Doc WidestProgressivePlan() {
    doc::CPlot9Doc d;
    d.PlanKind = doc::PlanKind::Progressive;
    doc::ProgressivePlanParams& p = d.ProgressivePlan;
    p.AcceptanceOrigin = -999.999;
    p.RejectionOrigin = 999.999;
    p.Slope = 0.5;
    p.NMax = 100000;
    p.RMax = 100000;
    p.LotSize = 1000000;
    p.LotKind = engine::kManyLots;
    d.Range.Minimum = 0.0;
    d.Range.Maximum = 99.0;
    d.Range.PointCount = doc::kMaxPointCount;
    return d;
}

void WidestProgressiveThroughTheDriver(benchmark::State& state) {
    for (auto _ : state) {
        doc::CPlot9Doc d = WidestProgressivePlan();
        benchmark::DoNotOptimize(doc::ComputeCurves(d, doc::CurveMonitor()));
    }
}
BENCHMARK(WidestProgressiveThroughTheDriver)->Unit(benchmark::kMillisecond)->UseRealTime();

// Installing it as its dialog does: the scan that fits the range, then the curves over it.
void WidestProgressiveInstalled(benchmark::State& state) {
    for (auto _ : state) {
        doc::CPlot9Doc d = WidestProgressivePlan();
        benchmark::DoNotOptimize(
            d.InstallPlan(doc::PlanKind::Progressive, false, false, doc::CurveMonitor()));
    }
}
BENCHMARK(WidestProgressiveInstalled)->Unit(benchmark::kMillisecond)->UseRealTime();

// Nine samples of 9,999,999 from the largest lot, no decision before the last step (each band
// the whole cumulative sample), over 0..99 % with 350 intervals and 10 specific values.
doc::CPlot9Doc NineLargestSamplesPlan() {
    constexpr int kLargestSample = 9999999;
    doc::CPlot9Doc d;
    doc::MultiplePlanParams& p = d.MultiplePlan;
    p.LotSize = kLargestSample;
    p.StepCount = 9;
    for (int k = 0; k < 8; ++k) {
        p.Steps[static_cast<std::size_t>(k)] = {kLargestSample, -1, kLargestSample * (k + 1)};
    }
    p.Steps[8] = {kLargestSample, kLargestSample * 8 - 1, kLargestSample * 8};
    d.Range.Minimum = 0.0;
    d.Range.Maximum = 99.0;
    d.Range.PointCount = doc::kMaxPointCount;
    d.Range.SetSpecificValues({0.005, 0.01, 0.02, 0.03, 0.05, 0.08, 0.1, 0.15, 0.2, 0.3});
    return d;
}

void NineLargestSamplesThroughTheDriver(benchmark::State& state) {
    doc::CPlot9Doc installed = NineLargestSamplesPlan();
    installed.PlanKind = doc::PlanKind::Multiple;
    for (auto _ : state) {
        doc::CPlot9Doc d = installed;
        benchmark::DoNotOptimize(doc::ComputeCurves(d, doc::CurveMonitor()));
    }
}
BENCHMARK(NineLargestSamplesThroughTheDriver)->Unit(benchmark::kMillisecond)->UseRealTime();

// Opening its document: the fields read back and the curves recomputed over the range the
// installation fitted.
void NineLargestSamplesDocumentLoad(benchmark::State& state) {
    doc::CPlot9Doc saved = NineLargestSamplesPlan();
    saved.InstallPlan(doc::PlanKind::Multiple, false, false, doc::CurveMonitor());
    const std::vector<std::uint8_t> bytes = doc::EncodeDocument(saved);
    for (auto _ : state) {
        doc::CPlot9Doc d;
        benchmark::DoNotOptimize(doc::LoadDocumentBytes(bytes, d).Ok);
    }
}
BENCHMARK(NineLargestSamplesDocumentLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
