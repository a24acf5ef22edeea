// Speed of the step-plan curves on the user-interface thread: the largest multiple plan over
// the largest curve range, and the largest single lot and sample the plan dialogs accept.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/curve_table.h"
#include "engine/group_testing.h"
#include "engine/plan_step.h"
#include "engine/step_plan_curves.h"

namespace {

using engine::PlanStep;

// The nine steps of a new document's multiple plan.
const std::vector<PlanStep> kNineSteps{{100, 1, 6},   {100, 5, 8},   {100, 10, 12},
                                       {100, 15, 17}, {100, 20, 22}, {100, 25, 27},
                                       {100, 30, 32}, {100, 35, 37}, {100, 38, 39}};
const std::vector<double> kTenSpecific{0.005, 0.01, 0.02, 0.03, 0.05, 0.08, 0.1, 0.15, 0.2, 0.3};

// 350 intervals (351 grid values) and 10 specific values, binomial; range argument in percent.
void NineStepBinomial(benchmark::State& state) {
    const double xmax = state.range(0) / 100.0;
    for (auto _ : state) {
        engine::CurveTable t = engine::ComputeStepPlanCurves(kNineSteps, engine::kManyLots, 1000000,
                                                             0.0, xmax, 351, kTenSpecific);
        benchmark::DoNotOptimize(t.Values.data());
    }
}
BENCHMARK(NineStepBinomial)->Arg(30)->Arg(99)->Unit(benchmark::kMicrosecond);

void NineStepBinomialWithText(benchmark::State& state) {
    for (auto _ : state) {
        engine::CurveTable t = engine::ComputeStepPlanCurves(kNineSteps, engine::kManyLots, 1000000,
                                                             0.0, 0.3, 351, kTenSpecific);
        std::string text = engine::FormatCurveResults(t);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(NineStepBinomialWithText)->Unit(benchmark::kMicrosecond);

// One lot of 9,999,999 items, a sample of 5,000,000, over 361 lot qualities from 0 to 99 %;
// the argument is the rejection number.
void HugeSingleLot(benchmark::State& state) {
    const int re = static_cast<int>(state.range(0));
    const std::vector<PlanStep> plan{{5000000, re - 1, re}};
    for (auto _ : state) {
        engine::CurveTable t =
            engine::ComputeStepPlanCurves(plan, engine::kSingleLot, 9999999, 0.0, 0.99, 361, {});
        benchmark::DoNotOptimize(t.Values.data());
    }
}
BENCHMARK(HugeSingleLot)
    ->Arg(3)
    ->Arg(50000)
    ->Arg(2500000)
    ->Arg(5000000)
    ->Unit(benchmark::kMillisecond);

// The same lot with a double plan whose first band spans the whole sample.
void HugeSingleLotDouble(benchmark::State& state) {
    const std::vector<PlanStep> plan{{2500000, 0, 2500000}, {2500000, 2499999, 2500000}};
    for (auto _ : state) {
        engine::CurveTable t =
            engine::ComputeStepPlanCurves(plan, engine::kSingleLot, 9999999, 0.0, 0.99, 361, {});
        benchmark::DoNotOptimize(t.Values.data());
    }
}
BENCHMARK(HugeSingleLotDouble)->Unit(benchmark::kMillisecond);

void GroupNineStep(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<double> specific = kTenSpecific;
        engine::CurveTable t = engine::ComputeGroupPlanCurves(
            50, 0.05, 0.02, kNineSteps, engine::kManyLots, 1000000, 0.0, 0.05, 351, specific);
        benchmark::DoNotOptimize(t.Values.data());
    }
}
BENCHMARK(GroupNineStep)->Unit(benchmark::kMicrosecond);

}  // namespace
