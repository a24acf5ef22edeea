// Timings of the optimal multiple plan search: the worked objectives for 2 to 9 steps, the
// slowest objectives met over the dialogs' ranges, and a sweep of those ranges that reports
// its slowest call and checks that every call returns without NaN.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

#include "search/multiple_plan_search.h"

namespace {

void BM_MultipleWorkedObjectives(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(search::FindOptimalMultiplePlan(k, 0.01, 0.05, 0.05, 0.10));
    }
}
BENCHMARK(BM_MultipleWorkedObjectives)->DenseRange(2, 9)->Unit(benchmark::kMillisecond);

struct Objectives {
    int k;
    double aql, lql, alpha, beta;  // percent
};

// The slowest calls of the sweeps below (close levels, extreme risks).
const Objectives kHardCases[] = {
    {9, 90, 92.7, 20, 0.0001},  {9, 20, 30, 0.0001, 0.0001}, {9, 50, 51.5, 49, 5},
    {4, 90, 90.09, 20, 0.0001}, {3, 50, 50.05, 5, 5},        {5, 10, 11, 5, 5},
    {2, 10, 10.1, 5, 5},
};

void BM_MultipleHardObjectives(benchmark::State& state) {
    const Objectives& o = kHardCases[state.range(0)];
    state.SetLabel(std::to_string(o.k) + " steps " + std::to_string(o.aql) + " " +
                   std::to_string(o.lql) + " " + std::to_string(o.alpha) + " " +
                   std::to_string(o.beta));
    for (auto _ : state) {
        benchmark::DoNotOptimize(search::FindOptimalMultiplePlan(o.k, o.aql / 100, o.lql / 100,
                                                                 o.alpha / 100, o.beta / 100));
    }
}
BENCHMARK(BM_MultipleHardObjectives)
    ->DenseRange(0, static_cast<int>(std::size(kHardCases)) - 1)
    ->Unit(benchmark::kMillisecond);

// One pass over a grid of the dialogs' ranges for k steps: AQL and LQL from 0.0001 % to
// 99.9999 %, alpha and beta from 0 to 99.9999 %, and pairs of close levels.
void BM_MultipleSweep(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    const double levels[] = {0.0001, 0.001, 0.01, 0.1, 0.5, 1,  2,  5,
                             10,     20,    30,   50,  70,  90, 99, 99.9999};
    const double closeness[] = {1.001, 1.01, 1.03, 1.1};
    const double risks[] = {0, 0.0001, 0.01, 1, 5, 10, 25, 49, 60, 99.9999};
    for (auto _ : state) {
        double worst = 0.0;
        std::string worstCase;
        int calls = 0, found = 0, nan = 0;
        auto run = [&](double aql, double lql, double alpha, double beta) {
            const auto start = std::chrono::steady_clock::now();
            const search::MultipleSearchResult r =
                search::FindOptimalMultiplePlan(k, aql / 100, lql / 100, alpha / 100, beta / 100);
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ++calls;
            found += r.Found ? 1 : 0;
            nan += std::isfinite(r.Criterion + r.ProducerRisk + r.ConsumerRisk) ? 0 : 1;
            if (seconds > worst) {
                worst = seconds;
                char text[160];
                std::snprintf(text, sizeof text, "worst %.3f s at %g %g %g %g (outcome %d)",
                              seconds, aql, lql, alpha, beta, static_cast<int>(r.Outcome));
                worstCase = text;
            }
        };
        for (double aql : levels) {
            for (double alpha : risks) {
                for (double beta : risks) {
                    for (double lql : levels) {
                        if (lql > aql) {
                            run(aql, lql, alpha, beta);
                        }
                    }
                    for (double c : closeness) {
                        if (aql * c < 100) {
                            run(aql, aql * c, alpha, beta);
                        }
                    }
                }
            }
        }
        state.counters["calls"] = calls;
        state.counters["found"] = found;
        state.counters["nan"] = nan;
        state.counters["worst_s"] = worst;
        state.SetLabel(worstCase);
    }
}
BENCHMARK(BM_MultipleSweep)->DenseRange(2, 9)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
