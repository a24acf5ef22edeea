// Timings of the optimal truncation of progressive plans: worked objectives, the 5000-item
// limit, the widest bands, and a sweep of the dialogs' ranges reporting its slowest call.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

#include "search/progressive_truncation.h"

namespace {

// The named cases hold fractions and go to the search unchanged, whereas the sweep keeps its grid
// in percent and divides by 100 at the call. Both time the same function, but the sweep also
// clocks each call to find the slowest objective and tallies the results as counters.
struct Objectives {
    double p1, p2, alpha, beta;  // fractions
    const char* label;
};

const Objectives kCases[] = {
    {0.01, 0.05, 0.05, 0.10, "1 % 5 % 5 % 10 %"},
    {0.005, 0.02, 0.05, 0.05, "0.5 % 2 % 5 % 5 %"},
    {1e-6, 2e-6, 0.05, 0.10, "0.0001 % 0.0002 %: runs to 5000 items"},
    {0.2, 0.2002, 0.01, 0.01, "20 % 20.02 %: band of 7400 counts"},
    {0.3, 0.300001, 1e-6, 1e-6, "30 % 30.0001 %, risks 0.0001 %: widest band"},
};

void BM_ProgressiveTruncation(benchmark::State& state) {
    const Objectives& o = kCases[state.range(0)];
    state.SetLabel(o.label);
    for (auto _ : state) {
        benchmark::DoNotOptimize(search::OptimalProgressiveTruncation(o.p1, o.p2, o.alpha, o.beta));
    }
}
// The range follows the array size, so a new row is timed without touching the registration.
BENCHMARK(BM_ProgressiveTruncation)
    ->DenseRange(0, static_cast<int>(std::size(kCases)) - 1)
    ->Unit(benchmark::kMillisecond);

void BM_ProgressiveTruncationSweep(benchmark::State& state) {
    const double levels[] = {0.0001, 0.001, 0.01, 0.1, 0.5, 1,  2,  5,
                             10,     20,    30,   50,  70,  90, 99, 99.9999};
    // Factors applied to AQL to get an LQL just above it, closer than neighbouring grid levels.
    const double closeness[] = {1.0001, 1.001, 1.01, 1.1};
    const double risks[] = {0, 0.0001, 0.01, 1, 5, 10, 25, 49, 60, 99.9999};
    for (auto _ : state) {
        double worst = 0.0;
        std::string worstCase;
        int calls = 0, found = 0, limit = 0, nan = 0;
        auto run = [&](double aql, double lql, double alpha, double beta) {
            const auto start = std::chrono::steady_clock::now();
            const search::ProgressiveTruncation t =
                search::OptimalProgressiveTruncation(aql / 100, lql / 100, alpha / 100, beta / 100);
            // Read before the tallies and the text formatting, so neither counts towards the
            // call's time.
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ++calls;
            found += t.Found ? 1 : 0;
            limit += t.ReachedLimit ? 1 : 0;
            // A NaN or an infinity in one of the five terms makes the sum non-finite, so a single
            // test covers them all; infinities are counted under this name too.
            nan += std::isfinite(t.hA + t.hR + t.s + t.AlphaAchieved + t.BetaAchieved) ? 0 : 1;
            // Strictly greater, so the first of equally slow calls keeps the label.
            if (seconds > worst) {
                worst = seconds;
                char text[160];
                std::snprintf(text, sizeof text, "worst %.2f ms at %g %g %g %g", seconds * 1e3, aql,
                              lql, alpha, beta);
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
                        // Skips an LQL of 100 % or more: 99 times 1.01 is 99.99 and runs, 99 times
                        // 1.1 is 108.9 and does not. The top level, 99.9999, gets no call from
                        // either loop.
                        if (aql * c < 100) {
                            run(aql, aql * c, alpha, beta);
                        }
                    }
                }
            }
        }
        state.counters["calls"] = calls;
        state.counters["found"] = found;
        state.counters["limit"] = limit;
        state.counters["nan"] = nan;
        // The slowest call is held in seconds and reported in milliseconds, while the benchmark's
        // own time is for the full grid, in seconds.
        state.counters["worst_ms"] = worst * 1e3;
        state.SetLabel(worstCase);
    }
}
BENCHMARK(BM_ProgressiveTruncationSweep)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
