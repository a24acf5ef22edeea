// Speed of the single-lot step plans, every sample drawn from what the earlier ones left: the
// nine default steps on a lot of 1000 over the largest curve range, and the largest lots and
// samples the plan dialogs accept.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/curve_table.h"
#include "engine/plan_step.h"
#include "engine/step_plan_curves.h"

namespace {

using engine::PlanStep;

const std::vector<PlanStep> kNineSteps{{100, 1, 6},   {100, 5, 8},   {100, 10, 12},
                                       {100, 15, 17}, {100, 20, 22}, {100, 25, 27},
                                       {100, 30, 32}, {100, 35, 37}, {100, 38, 39}};
const std::vector<double> kTenSpecific{0.005, 0.01, 0.02, 0.03, 0.05, 0.08, 0.1, 0.15, 0.2, 0.3};

// 351 grid values and 10 specific values (361 qualities) on a lot of 1000; argument: the top of
// the range in percent.
void NineStepSingleLot(benchmark::State& state) {
    const double xmax = state.range(0) / 100.0;
    for (auto _ : state) {
        engine::CurveTable t = engine::ComputeStepPlanCurves(kNineSteps, engine::kSingleLot, 1000,
                                                             0.0, xmax, 351, kTenSpecific);
        benchmark::DoNotOptimize(t.Values.data());
    }
}
BENCHMARK(NineStepSingleLot)->Arg(30)->Arg(99)->Unit(benchmark::kMicrosecond);

// A lot of 9,999,999 items, two samples of 2,500,000, over 361 qualities from 0 to 99 %: the
// first band holds a million counts (500,001 to 1,500,000).
void LargestSingleLotDoubleMillionBand(benchmark::State& state) {
    const std::vector<PlanStep> plan{{2500000, 500000, 1500001}, {2500000, 2499999, 2500000}};
    for (auto _ : state) {
        engine::CurveTable t =
            engine::ComputeStepPlanCurves(plan, engine::kSingleLot, 9999999, 0.0, 0.99, 361, {});
        benchmark::DoNotOptimize(t.Values.data());
    }
}
BENCHMARK(LargestSingleLotDoubleMillionBand)->Unit(benchmark::kMillisecond);

// Three steps of a million items from the largest lot, bands of 100,000 counts at steps 1 and 2:
// the middle step carries the band, a cost of (counts reaching it) x (counts of its sample).
void LargestSingleLotThreeStepsWideBands(benchmark::State& state) {
    const std::vector<PlanStep> plan{
        {1000000, 50000, 150001}, {1000000, 150000, 250001}, {1000000, 299999, 300000}};
    for (auto _ : state) {
        engine::CurveTable t =
            engine::ComputeStepPlanCurves(plan, engine::kSingleLot, 9999999, 0.0, 0.99, 361, {});
        benchmark::DoNotOptimize(t.Values.data());
    }
}
BENCHMARK(LargestSingleLotThreeStepsWideBands)->Unit(benchmark::kMillisecond);

// Nine samples of 1,100,000 from the largest lot, every band 100,000 counts wide around 10 %
// of the items inspected so far: the lots near 10 % go through all nine steps.
std::vector<PlanStep> NineWideBands() {
    std::vector<PlanStep> plan;
    int total = 0;
    for (int s = 0; s < 9; ++s) {
        total += 1100000;
        plan.push_back({1100000, total / 10 - 50000, total / 10 + 50001});
    }
    plan.back().AcceptanceNumber = plan.back().RejectionNumber - 1;
    return plan;
}

void LargestSingleLotNineStepsWideBands(benchmark::State& state) {
    const std::vector<PlanStep> plan = NineWideBands();
    for (auto _ : state) {
        engine::CurveTable t =
            engine::ComputeStepPlanCurves(plan, engine::kSingleLot, 9999999, 0.0, 0.99, 361, {});
        benchmark::DoNotOptimize(t.Values.data());
    }
}
BENCHMARK(LargestSingleLotNineStepsWideBands)->Unit(benchmark::kMillisecond);

// The desktop computes under a progress monitor, one lot quality per engine call: the same
// 361 qualities as above, each in a call of its own.
void OneQualityPerCall(benchmark::State& state, const std::vector<PlanStep>& plan, int N,
                       double xmax) {
    for (auto _ : state) {
        double sum = 0.0;
        for (int j = 0; j < 361; ++j) {
            const double x[] = {xmax * j / 360};
            engine::CurveTable t =
                engine::ComputeStepPlanCurves(plan, engine::kSingleLot, N, 0.0, 0.0, 0, x);
            sum += t.Values[1];
        }
        benchmark::DoNotOptimize(sum);
    }
}
void NineStepSingleLotOneQualityPerCall(benchmark::State& state) {
    OneQualityPerCall(state, kNineSteps, 1000, 0.3);
}
BENCHMARK(NineStepSingleLotOneQualityPerCall)->Unit(benchmark::kMicrosecond);
void LargestSingleLotDoubleMillionBandOneQualityPerCall(benchmark::State& state) {
    OneQualityPerCall(state, {{2500000, 500000, 1500001}, {2500000, 2499999, 2500000}}, 9999999,
                      0.99);
}
BENCHMARK(LargestSingleLotDoubleMillionBandOneQualityPerCall)->Unit(benchmark::kMillisecond);

}  // namespace
