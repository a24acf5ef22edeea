// Cost of one probability table, from a small sample to the largest the dialogs accept.
#include <benchmark/benchmark.h>

#include "engine/probability_table.h"

namespace {

// Each pass refills one table that was reserved before the loop, so the reservation is not timed.
// Reading an entry a third of the way in, C(33) for n = 100, keeps the result in use.
void BinomialOfSampleSize(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    engine::ProbabilityTable table;
    table.Reserve(n);
    for (auto _ : state) {
        engine::BinomialTable(n, 0.3, n, table);
        benchmark::DoNotOptimize(table.C(n / 3));
    }
}
BENCHMARK(BinomialOfSampleSize)->Arg(100)->Arg(10000)->Arg(5000000);

void HypergeometricOfSampleSize(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    engine::ProbabilityTable table;
    table.Reserve(n);
    for (auto _ : state) {
        // 2999999 out of 9999999 is almost 0.3, which keeps this run comparable with the binomial
        // one.
        engine::HypergeometricTable(9999999, 2999999, n, n, table);
        benchmark::DoNotOptimize(table.C(n / 3));
    }
}
BENCHMARK(HypergeometricOfSampleSize)->Arg(100)->Arg(10000)->Arg(5000000);

}  // namespace
