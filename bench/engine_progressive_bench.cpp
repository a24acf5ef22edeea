// Timing of the progressive plan curves over a full curve range of 361 lot qualities (0 to
// 99 %): the default plan, and the widest, flattest lines the plan dialog accepts.

#include <benchmark/benchmark.h>

#include <span>

#include "engine/progressive_plan_curves.h"

namespace {

struct BenchPlan {
    double hA;
    double hR;
    double s;
    int N;
    int lotKind;
    int NMAX;
    int RMAX;
};

void RunPlan(benchmark::State& state, const BenchPlan& plan) {
    for (auto _ : state) {
        engine::CurveTable table = engine::ComputeProgressivePlanCurves(
            plan.hA, plan.hR, plan.s, plan.N, plan.lotKind, plan.NMAX, plan.RMAX, 99.0, 0.0, 361,
            std::span<const double>());
        benchmark::DoNotOptimize(table.Values.data());
    }
}

// Default plan of the dialog.
void BM_ProgressiveDefaultPlan(benchmark::State& state) {
    RunPlan(state, {-1.0, 1.0, 0.5, 1000000, 0, 100000, 100000});
}
BENCHMARK(BM_ProgressiveDefaultPlan)->Unit(benchmark::kMillisecond);

// Widest band, flattest lines: a band of 2000 counts that no lot leaves before ~1000/x items.
void BM_ProgressiveWorstPlanManyLots(benchmark::State& state) {
    RunPlan(state, {-999.999, 999.999, 0.000001, 1000000, 0, 100000, 100000});
}
BENCHMARK(BM_ProgressiveWorstPlanManyLots)->Unit(benchmark::kMillisecond);

void BM_ProgressiveWorstPlanSingleLot(benchmark::State& state) {
    RunPlan(state, {-999.999, 999.999, 0.000001, 9999999, 1, 100000, 100000});
}
BENCHMARK(BM_ProgressiveWorstPlanSingleLot)->Unit(benchmark::kMillisecond);

// Widest band with the lines' slope at 1/2: near x = 1/2 the count drifts with the lines and
// stays undecided up to NMAX.
void BM_ProgressiveWideBandHalfSlope(benchmark::State& state) {
    RunPlan(state, {-999.999, 999.999, 0.5, 1000000, 0, 100000, 100000});
}
BENCHMARK(BM_ProgressiveWideBandHalfSlope)->Unit(benchmark::kMillisecond);

// The same flat lines with NMAX at the dialog's limit.
void BM_ProgressiveWorstPlanLargestNmax(benchmark::State& state) {
    RunPlan(state, {-999.999, 999.999, 0.000001, 1000000, 0, 9999999, 9999999});
}
BENCHMARK(BM_ProgressiveWorstPlanLargestNmax)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
