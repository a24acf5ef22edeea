// A plan of nonconformities against its twin of non-conforming items: the same steps (or lines)
// over the same range, Poisson counts against binomial ones, from the usual plans to the heavy
// ones (nine samples of 100,000 with bands of 10,000 counts, the step plans' curtailment terms
// over long samples), and a progressive plan item by item.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/heavy_plans.h"
#include "engine/count_law.h"
#include "engine/curve_table.h"
#include "engine/plan_step.h"
#include "engine/progressive_plan_curves.h"
#include "engine/step_plan_curves.h"

namespace {

using engine::CountKind;
using engine::PlanStep;

constexpr int kFullGrid = 361;  // the largest curve range: 350 intervals and 10 values
constexpr int kLotSize = 9999999;

using bench::CumulativeSampleBands;
using bench::TenThousandBands;

void Steps(benchmark::State& state, const std::vector<PlanStep>& plan, double xmin, double xmax) {
    const auto count = static_cast<CountKind>(state.range(0));
    for (auto _ : state) {
        engine::CurveTable t = engine::ComputeStepPlanCurves(plan, engine::kManyLots, kLotSize,
                                                             xmin, xmax, kFullGrid, {}, count);
        benchmark::DoNotOptimize(t.Values.data());
    }
    state.SetLabel(count == CountKind::Items ? "items" : "nonconformities");
}

void SinglePlan(benchmark::State& state) {
    Steps(state, {{80, 2, 3}}, 0.0, 0.05);
}
BENCHMARK(SinglePlan)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void DoublePlan(benchmark::State& state) {
    Steps(state, {{50, 0, 3}, {100, 3, 4}}, 0.0, 0.06);
}
BENCHMARK(DoublePlan)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The multiple plan of code letter J at AQL 1.0: seven samples of 32.
void SevenStepPlan(benchmark::State& state) {
    Steps(state,
          {{32, -1, 2}, {32, 0, 3}, {32, 0, 3}, {32, 1, 4}, {32, 2, 4}, {32, 3, 5}, {32, 4, 5}},
          0.0, 0.06);
}
BENCHMARK(SevenStepPlan)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A long single sample at small qualities: the curtailment terms of 100,000 units.
void LongSample(benchmark::State& state) {
    Steps(state, {{100000, 150, 151}}, 0.0, 0.002);
}
BENCHMARK(LongSample)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void NineSteps100kBands10k(benchmark::State& state) {
    Steps(state, TenThousandBands(100000), 0.008, 0.022);
}
BENCHMARK(NineSteps100kBands10k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Nine samples of 9,999,999 units over the range the items' twin is fitted to.
void NineStepsLargestSamples(benchmark::State& state) {
    Steps(state, CumulativeSampleBands(), 0.0, 0.89);
}
BENCHMARK(NineStepsLargestSamples)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The sequential test of AQL 1 and LQL 5 per 100 items (or units), truncated at 206 and 5.
void ProgressivePlan(benchmark::State& state) {
    const auto count = static_cast<CountKind>(state.range(0));
    for (auto _ : state) {
        engine::CurveTable t = engine::ComputeProgressivePlanCurves(
            -1.363856, 1.751018, 0.024985, kLotSize, engine::kManyLots, 206, 5, 10.0, 0.0,
            kFullGrid, {}, count);
        benchmark::DoNotOptimize(t.Values.data());
    }
    state.SetLabel(count == CountKind::Items ? "items" : "nonconformities");
}
BENCHMARK(ProgressivePlan)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
