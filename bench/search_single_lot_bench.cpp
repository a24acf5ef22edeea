// Timings of the exact optimal plans for one finite lot: usual objectives on lots of 200 to
// 100000 items, for the single, double, multiple (9 steps) and truncation searches.
#include <benchmark/benchmark.h>

#include "search/exact_single_lot_double_plan.h"
#include "search/exact_single_lot_multiple_plan.h"
#include "search/exact_single_lot_single_plan.h"
#include "search/exact_truncation.h"

namespace {

using search::RiskObjectives;
using search::SearchLot;

// Stored as fractions, so Of hands them to RiskObjectives without any conversion.
struct Objectives {
    double aql, lql, alpha, beta;  // fractions
};

// Usual objectives: the worked one, a tighter one and a looser one.
const Objectives kUsual[] = {
    {0.01, 0.05, 0.05, 0.10},
    {0.005, 0.02, 0.05, 0.10},
    {0.025, 0.10, 0.05, 0.10},
};

// Each size becomes the first benchmark argument and is the lot's item count.
const int kLots[] = {200, 1000, 10000, 100000};

// Registers every pairing of lot size and objectives, 4 x 3 = 12 runs per benchmark. The order
// inside the braces is a contract: LotOf reads argument 0 as the lot size and Of reads argument 1
// as an index into kUsual. The arguments {1000, 2} thus mean the looser objectives on a lot of
// 1000 items.
void Args(benchmark::internal::Benchmark* b) {
    for (int lot : kLots) {
        for (int i = 0; i < static_cast<int>(std::size(kUsual)); ++i) {
            b->Args({lot, i});
        }
    }
}

RiskObjectives Of(const benchmark::State& state) {
    const Objectives& o = kUsual[state.range(1)];
    return RiskObjectives{o.aql, o.lql, o.alpha, o.beta};
}

// The lot kind is fixed to a single lot; only the size varies. The framework's arguments are
// 64-bit, hence the cast.
SearchLot LotOf(const benchmark::State& state) {
    return SearchLot{engine::kSingleLot, static_cast<int>(state.range(0))};
}

// Objectives and lot are prepared before the loop, here and in the benchmarks below, so the search
// alone is timed.
void BM_SingleLotSingle(benchmark::State& state) {
    const RiskObjectives o = Of(state);
    const SearchLot lot = LotOf(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(search::FindExactSingleLotSinglePlan(o, lot));
    }
}
BENCHMARK(BM_SingleLotSingle)->Apply(Args)->Unit(benchmark::kMicrosecond);

void BM_SingleLotDouble(benchmark::State& state) {
    const RiskObjectives o = Of(state);
    const SearchLot lot = LotOf(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(search::FindExactSingleLotDoublePlan(o, lot));
    }
}
BENCHMARK(BM_SingleLotDouble)->Apply(Args)->Unit(benchmark::kMillisecond);

void BM_SingleLotMultipleNineSteps(benchmark::State& state) {
    const RiskObjectives o = Of(state);
    const SearchLot lot = LotOf(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(search::FindExactSingleLotMultiplePlan(9, o, lot));
    }
}
BENCHMARK(BM_SingleLotMultipleNineSteps)->Apply(Args)->Unit(benchmark::kMillisecond);

void BM_SingleLotTruncation(benchmark::State& state) {
    const RiskObjectives o = Of(state);
    const SearchLot lot = LotOf(state);
    // Computed once outside the loop: the lines depend only on the objectives, not on the lot.
    const engine::ProgressiveLines lines = search::SequentialTestLines(o);
    for (auto _ : state) {
        // The empty braces pass a value-initialized third argument, needed only to reach the lot
        // in fourth place.
        benchmark::DoNotOptimize(search::FindExactTruncation(lines, o, {}, lot));
    }
}
BENCHMARK(BM_SingleLotTruncation)->Apply(Args)->Unit(benchmark::kMillisecond);

}  // namespace
