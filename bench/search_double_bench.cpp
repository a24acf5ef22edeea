// Speed of the optimal double plan search: the textbook objectives, and a deterministic sweep
// over the objectives the dialogs accept, whose slowest search is reported as a counter.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "search/double_plan_search.h"

namespace {

struct Objectives {
    double p1, p2, alpha, beta, p0;
};

// AQL and LQL log-uniform over 0.0001 % .. 99.9999 %, alpha and beta over 0 .. 99.9999 % with
// their corners, optQL between AQL and LQL; fractions.
std::vector<Objectives> SweepObjectives(int count) {
    std::uint64_t state = 12345;
    auto next = [&state]() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    };
    auto level = [&next]() { return std::fmin(std::pow(10.0, -4.0 + 6.0 * next()), 99.9999); };
    auto risk = [&next]() {
        const double u = next();
        return u < 0.05 ? 0.0 : (u < 0.1 ? 99.9999 : std::fmin(100.0 * next() * next(), 99.9999));
    };
    std::vector<Objectives> list;
    for (int i = 0; i < count; ++i) {
        double a = level();
        double l = level();
        if (a > l) {
            std::swap(a, l);
        }
        const double alpha = risk();
        const double beta = risk();
        list.push_back({a / 100, l / 100, alpha / 100, beta / 100, (a + (l - a) * next()) / 100});
    }
    return list;
}

void BM_DoubleSearchTextbook(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(search::FindOptimalDoublePlans(0.01, 0.05, 0.05, 0.10, 0.01));
    }
}
BENCHMARK(BM_DoubleSearchTextbook)->Unit(benchmark::kMillisecond);

// Close levels at one half: the largest samples a plan dialog accepts.
void BM_DoubleSearchCloseLevels(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            search::FindOptimalDoublePlans(0.45, 0.45135, 0.0001, 0.0001, 0.45));
    }
}
BENCHMARK(BM_DoubleSearchCloseLevels)->Unit(benchmark::kMillisecond);

void BM_DoubleSearchSweep(benchmark::State& state) {
    const std::vector<Objectives> list = SweepObjectives(static_cast<int>(state.range(0)));
    double worstMs = 0.0;
    double found = 0.0;
    for (auto _ : state) {
        found = 0.0;
        for (const Objectives& o : list) {
            const auto start = std::chrono::steady_clock::now();
            const search::DoubleSearchResult r =
                search::FindOptimalDoublePlans(o.p1, o.p2, o.alpha, o.beta, o.p0);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            worstMs = std::fmax(worstMs, ms);
            found += r.Found ? 1.0 : 0.0;
        }
    }
    state.counters["worst_ms"] = worstMs;
    state.counters["found"] = found;
}
BENCHMARK(BM_DoubleSearchSweep)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
