// Speed of the heaviest many-lots plans the dialogs accept: nine samples of 100,000 and of
// 1,000,000 items carrying bands of 10,000 counts, nine samples of 9,999,999 items whose band is
// the whole cumulative sample, and the widest progressive plan whose lines share the slope 1/2
// (on one lot too).
// Each is timed over the whole range in one engine call and one lot quality per call, as the
// curve driver computes under a progress monitor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <span>
#include <vector>

#include "bench/heavy_plans.h"
#include "engine/curve_record_layout.h"
#include "engine/curve_table.h"
#include "engine/plan_step.h"
#include "engine/progressive_plan_curves.h"
#include "engine/quality_grid.h"
#include "engine/step_plan_curves.h"

namespace {

using engine::PlanStep;

constexpr int kFullGrid = 361;    // the largest curve range: 350 intervals and 10 values
constexpr int kFittedGrid = 101;  // the range a plan's installation fits: 100 intervals

using bench::TenThousandBands;

using bench::CumulativeSampleBands;

constexpr int kLotSize = 9999999;

void StepPlanRange(benchmark::State& state, const std::vector<PlanStep>& plan, double xmin,
                   double xmax, int G) {
    for (auto _ : state) {
        engine::CurveTable t =
            engine::ComputeStepPlanCurves(plan, engine::kManyLots, kLotSize, xmin, xmax, G, {});
        benchmark::DoNotOptimize(t.Values.data());
    }
}

void StepPlanOnePerCall(benchmark::State& state, const std::vector<PlanStep>& plan, double xmin,
                        double xmax, int G) {
    for (auto _ : state) {
        double sum = 0.0;
        for (int j = 1; j <= G; ++j) {
            const double x[] = {engine::StepPlanGridQuality(xmin, xmax, G, j)};
            engine::CurveTable t =
                engine::ComputeStepPlanCurves(plan, engine::kManyLots, kLotSize, 0.0, 0.0, 0, x);
            sum += t.Values[engine::kStepAcceptance];
        }
        benchmark::DoNotOptimize(sum);
    }
}

void NineSteps100kBands10k(benchmark::State& state) {
    StepPlanRange(state, TenThousandBands(100000), 0.008, 0.022, kFullGrid);
}
BENCHMARK(NineSteps100kBands10k)->Unit(benchmark::kMillisecond);

void NineSteps100kBands10kOnePerCall(benchmark::State& state) {
    StepPlanOnePerCall(state, TenThousandBands(100000), 0.008, 0.022, kFullGrid);
}
BENCHMARK(NineSteps100kBands10kOnePerCall)->Unit(benchmark::kMillisecond);

void NineSteps1MBands10k(benchmark::State& state) {
    StepPlanRange(state, TenThousandBands(1000000), 0.0008, 0.0022, kFullGrid);
}
BENCHMARK(NineSteps1MBands10k)->Unit(benchmark::kMillisecond);

void NineSteps1MBands10kOnePerCall(benchmark::State& state) {
    StepPlanOnePerCall(state, TenThousandBands(1000000), 0.0008, 0.0022, kFullGrid);
}
BENCHMARK(NineSteps1MBands10kOnePerCall)->Unit(benchmark::kMillisecond);

// The fitted range of this plan: its OC curve falls below 0.002 between 88 and 89 %.
void NineStepsLargestSamplesFittedRange(benchmark::State& state) {
    StepPlanRange(state, CumulativeSampleBands(), 0.0, 0.89, kFittedGrid);
}
BENCHMARK(NineStepsLargestSamplesFittedRange)->Unit(benchmark::kMillisecond);

void NineStepsLargestSamplesFittedRangeOnePerCall(benchmark::State& state) {
    StepPlanOnePerCall(state, CumulativeSampleBands(), 0.0, 0.89, kFittedGrid);
}
BENCHMARK(NineStepsLargestSamplesFittedRangeOnePerCall)->Unit(benchmark::kMillisecond);

// The whole range 0..99 % the dialogs allow.
void NineStepsLargestSamplesFullRange(benchmark::State& state) {
    StepPlanRange(state, CumulativeSampleBands(), 0.0, 0.99, kFullGrid);
}
BENCHMARK(NineStepsLargestSamplesFullRange)->Unit(benchmark::kMillisecond);

void NineStepsLargestSamplesFullRangeOnePerCall(benchmark::State& state) {
    StepPlanOnePerCall(state, CumulativeSampleBands(), 0.0, 0.99, kFullGrid);
}
BENCHMARK(NineStepsLargestSamplesFullRangeOnePerCall)->Unit(benchmark::kMillisecond);

// hA -999.999, hR 999.999, s 0.5, NMAX = RMAX = 100000 over 0..99 %.
constexpr double kWideA = -999.999;
constexpr double kWideR = 999.999;
constexpr double kHalfSlope = 0.5;
constexpr int kTruncation = 100000;

void WideProgressiveHalfSlope(benchmark::State& state) {
    for (auto _ : state) {
        engine::CurveTable t = engine::ComputeProgressivePlanCurves(
            kWideA, kWideR, kHalfSlope, 1000000, engine::kManyLots, kTruncation, kTruncation, 99.0,
            0.0, kFullGrid, std::span<const double>());
        benchmark::DoNotOptimize(t.Values.data());
    }
}
BENCHMARK(WideProgressiveHalfSlope)->Unit(benchmark::kMillisecond);

void WideProgressiveHalfSlopeOnePerCall(benchmark::State& state) {
    for (auto _ : state) {
        double sum = 0.0;
        for (int j = 1; j <= kFullGrid; ++j) {
            const double x[] = {engine::ProgressiveGridQuality(0.0, 99.0, kFullGrid, j)};
            engine::CurveTable t = engine::ComputeProgressivePlanCurves(
                kWideA, kWideR, kHalfSlope, 1000000, engine::kManyLots, kTruncation, kTruncation,
                0.0, 0.0, 0, x);
            sum += t.Values[engine::kProgressiveAcceptance];
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(WideProgressiveHalfSlopeOnePerCall)->Unit(benchmark::kMillisecond);

// The same plan on one lot of 1,000,000 items, each item drawn from what the lot has left.
void WideProgressiveHalfSlopeSingleLot(benchmark::State& state) {
    for (auto _ : state) {
        engine::CurveTable t = engine::ComputeProgressivePlanCurves(
            kWideA, kWideR, kHalfSlope, 1000000, engine::kSingleLot, kTruncation, kTruncation, 99.0,
            0.0, kFullGrid, std::span<const double>());
        benchmark::DoNotOptimize(t.Values.data());
    }
}
BENCHMARK(WideProgressiveHalfSlopeSingleLot)->Unit(benchmark::kMillisecond);

}  // namespace
