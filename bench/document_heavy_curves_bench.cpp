// The heaviest plans through the curve driver, as the desktop and the command-line tool compute
// them: one lot quality per engine call, spread over the cores once the work proves long.
// Wall-clock time, against the engine's one-thread figures of engine_heavy_plan_bench.
#include <benchmark/benchmark.h>

#include "document/curve_driver.h"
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

}  // namespace
