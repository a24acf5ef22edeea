// Speed of the characteristic points that the chart window shows beside every plan: the
// nine-step multiple plan of a new document and progressive plans of a short and a long
// inspection, all for many lots with defects removed (so the AOQL is searched too).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/characteristic_points.h"

namespace {

using engine::PlanStructure;
using engine::SamplingPlan;

SamplingPlan NineStepPlan() {
    SamplingPlan plan;
    plan.Steps = {{100, 1, 6},   {100, 5, 8},   {100, 10, 12}, {100, 15, 17}, {100, 20, 22},
                  {100, 25, 27}, {100, 30, 32}, {100, 35, 37}, {100, 38, 39}};
    plan.DefectsRemoved = true;
    return plan;
}

SamplingPlan ProgressivePlan(double hA, double hR, double s) {
    SamplingPlan plan;
    plan.Structure = PlanStructure::Progressive;
    plan.Lines = {hA, hR, s, 100000, 100000};
    plan.DefectsRemoved = true;
    return plan;
}

const engine::QualityObjectives kObjectives{0.01, 0.05};

void Characteristics(benchmark::State& state, const SamplingPlan& plan) {
    for (auto _ : state) {
        engine::PlanCharacteristics c = engine::ComputePlanCharacteristics(plan, kObjectives);
        benchmark::DoNotOptimize(c);
    }
}

void AcceptanceLevels(benchmark::State& state, const SamplingPlan& plan) {
    for (auto _ : state) {
        for (double level :
             {engine::kHighAcceptance, engine::kIndifferenceAcceptance, engine::kLowAcceptance}) {
            engine::AcceptanceLevelQuality q = engine::FindAcceptanceQuality(plan, level);
            benchmark::DoNotOptimize(q);
        }
    }
}

void Aoql(benchmark::State& state, const SamplingPlan& plan) {
    for (auto _ : state) {
        auto m = engine::FindAoql(plan);
        benchmark::DoNotOptimize(m);
    }
}

// The default progressive plan decides within a few items; hA = -4, hR = 5, s = 0.02 inspects
// hundreds of items per lot near its indifference quality.
BENCHMARK_CAPTURE(Characteristics, NineStep, NineStepPlan())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Characteristics, ProgressiveDefault, ProgressivePlan(-1.0, 1.0, 0.5))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Characteristics, ProgressiveLong, ProgressivePlan(-4.0, 5.0, 0.02))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AcceptanceLevels, NineStep, NineStepPlan())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AcceptanceLevels, ProgressiveLong, ProgressivePlan(-4.0, 5.0, 0.02))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Aoql, NineStep, NineStepPlan())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Aoql, ProgressiveLong, ProgressivePlan(-4.0, 5.0, 0.02))
    ->Unit(benchmark::kMillisecond);

}  // namespace
