// The whole self-check, every shipped case recomputed and compared: it is to take well under
// 2 s, as the desktop and lotwise-cli run it on demand and the report runs it each time.
#include <benchmark/benchmark.h>

#include "selfcheck/self_check.h"

namespace {

void BM_ShippedSelfCheck(benchmark::State& state) {
    for (auto _ : state) {
        const selfcheck::SelfCheckResult result = selfcheck::RunShippedSelfCheck();
        benchmark::DoNotOptimize(result.Passed);
    }
}
BENCHMARK(BM_ShippedSelfCheck)->Unit(benchmark::kMillisecond);

}  // namespace
