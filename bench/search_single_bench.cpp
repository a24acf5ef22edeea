// Timing of the optimal single plan search on the usual objectives and on the objectives whose
// walks and descents are longest, the group size finder, and a sweep over the dialogs' ranges
// that reports the slowest objective it meets.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>

#include "search/group_plan_search.h"
#include "search/single_plan_primitives.h"
#include "search/single_plan_search.h"

namespace {

void SingleSearch(benchmark::State& state, double aql, double lql, double alpha, double beta) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(search::FindOptimalSinglePlans(aql, lql, alpha, beta));
    }
}

// The usual objectives; close levels near one half (about 2400 items); a walk of 2.3 million
// items; a descent that would go down from c = 4.3e7.
BENCHMARK_CAPTURE(SingleSearch, usual_1_5_5_10, 1, 5, 5, 10)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SingleSearch, close_45_48_5_10, 45, 48, 5, 10)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SingleSearch, long_walk_0p0001_5_49_10, 0.0001, 5, 49, 10)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SingleSearch, long_descent_60_99_60_10, 60, 99, 60, 10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SingleSearch, slowest_swept_20_99p9_60_1, 20, 99.9, 60, 1)
    ->Unit(benchmark::kMillisecond);
// Levels 0.02 % apart near 74 %: c* = 3e8, the answer 1.9e8 acceptance numbers lower and 1.5e8
// items; the slowest of 200 000 random objectives.
BENCHMARK_CAPTURE(SingleSearch, slowest_random_74p053_74p072, 74.05299600900598, 74.071823675628266,
                  0.71938936872701664, 0.21252623808510379)
    ->Unit(benchmark::kMillisecond);

// The same long walk one item at a time, as the plain walk goes.
void SingleSearchItemByItem(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            search::FindOptimalSinglePlansWith(0.0001, 5, 49, 10, search::WalkMode::ItemByItem));
    }
}
BENCHMARK(SingleSearchItemByItem)->Unit(benchmark::kMillisecond);

void GroupSize(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(search::FindGroupSize(0.01, 0.05, 0.02, 0.05));
    }
}
BENCHMARK(GroupSize)->Unit(benchmark::kMicrosecond);

// Every combination of a grid over the dialogs' ranges; the slowest is printed once.
void SingleSweep(benchmark::State& state) {
    const double levels[] = {0.0001, 0.001, 0.01, 0.1, 0.5, 1,  2,  5,  10,   20,
                             30,     45,    48,   50,  60,  80, 90, 99, 99.9, 99.9999};
    const double risks[] = {0, 0.0001, 0.1, 1, 5, 10, 25, 49, 50, 60, 90, 99.9999, 100};
    double worstMs = 0.0;
    double worst[4] = {};
    long calls = 0;
    for (auto _ : state) {
        for (double aql : levels) {
            for (double lql : levels) {
                if (lql <= aql) {
                    continue;
                }
                for (double alpha : risks) {
                    for (double beta : risks) {
                        auto t0 = std::chrono::steady_clock::now();
                        auto result = search::FindOptimalSinglePlans(aql, lql, alpha, beta);
                        benchmark::DoNotOptimize(result);
                        double ms = std::chrono::duration<double, std::milli>(
                                        std::chrono::steady_clock::now() - t0)
                                        .count();
                        ++calls;
                        if (ms > worstMs) {
                            worstMs = ms;
                            worst[0] = aql;
                            worst[1] = lql;
                            worst[2] = alpha;
                            worst[3] = beta;
                        }
                    }
                }
            }
        }
    }
    state.counters["calls"] = static_cast<double>(calls);
    state.counters["worst_ms"] = worstMs;
    std::fprintf(stderr, "slowest objective: AQL %g LQL %g alpha %g beta %g, %.3f ms\n", worst[0],
                 worst[1], worst[2], worst[3], worstMs);
}
BENCHMARK(SingleSweep)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
