// Timings of the exact optimal plans: worked objectives, the hardest corner of the usual
// objectives (AQL 0.1 %, LQL twice it, alpha 1 %, beta 5 % or 20 %), a sweep of the usual
// objectives and a sweep of every objective the dialogs accept, each reporting its slowest call.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

#include "search/exact_double_plan.h"
#include "search/exact_multiple_plan.h"
#include "search/exact_single_plan.h"
#include "search/exact_truncation.h"
#include "search/search_feasibility.h"

namespace {

using search::RiskObjectives;

// One benchmark case: levels and risks in percent, the way people quote them, plus the text
// SetLabel prints beside the timing. Of turns it into the search's objectives.
struct Named {
    double aql, lql, alpha, beta;  // percent
    const char* label;
};

// The position in this table is the benchmark argument. BM_ExactSingle takes its range from the
// table's size, but the double, nine-step and truncation benchmarks name 0 to 3 outright, so a
// change in the number of cases has to be carried into those three ranges too.
const Named kCases[] = {
    {1.0, 5.0, 5.0, 10.0, "1 % 5 % 5 % 10 %"},
    {0.1, 0.2, 1.0, 5.0, "0.1 % 0.2 % 1 % 5 %: hardest usual corner"},
    {0.1, 0.2, 1.0, 20.0, "0.1 % 0.2 % 1 % 20 %"},
    {45.0, 45.135, 0.01, 0.01, "45 % 45.135 % 0.01 % 0.01 %: the largest samples"},
};

// Close objectives whose samples run to tens of thousands, each double search once stopped by
// its work limit.
const Named kCloseCases[] = {
    {0.684, 0.859, 3.6, 10.0, "0.684 % 0.859 % 3.6 % 10 %"},
    {1.34, 1.541, 5.0, 30.0, "1.34 % 1.541 % 5 % 30 %"},
    {0.09927, 0.1489, 1.0, 10.0, "0.09927 % 0.1489 % 1 % 10 %"},
    {0.08378, 0.1508, 1.0, 1.0, "0.08378 % 0.1508 % 1 % 1 %"},
};

// Conversion from percent happens here alone for the named cases. The benchmarks call it inside
// their timed loops, so its small cost is part of each timing.
RiskObjectives Of(const Named& c) {
    return search::RiskObjectivesFromPercent(c.aql, c.lql, c.alpha, c.beta);
}

// A linear congruential generator with a fixed start, so each sweep meets the same objectives on
// every run and platform and its timings can be compared between builds.
class Generator {
  public:
    double Next() {
        // The multiplication is meant to overflow: unsigned 64-bit arithmetic wraps, which
        // supplies the modulus 2^64.
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        // Shifting by 11 keeps the upper 53 bits, as many as a double holds exactly, and the
        // divisor is 2^53. The result therefore lies in 0 .. 1 with 1 itself excluded. The dropped
        // low bits are the least random ones of such a generator.
        return static_cast<double>(m_state >> 11) / 9007199254740992.0;
    }

  private:
    // Held per object: a new Generator starts the sequence again.
    std::uint64_t m_state = 12345;
};

// AQL log-uniform over 0.1 .. 10 %, LQL lowestRatio .. lowestRatio + ratioSpan times AQL, alpha
// 1 .. 10 %, beta 5 .. 20 %.
std::vector<RiskObjectives> ObjectivesOfRatio(int count, double lowestRatio, double ratioSpan) {
    // Starting afresh on each call makes a shorter list the beginning of a longer one with the
    // same ratios. It also gives the usual and the close lists the same AQL, alpha and beta at
    // each position, leaving only LQL to differ.
    Generator g;
    std::vector<RiskObjectives> list;
    for (int i = 0; i < count; ++i) {
        // The exponent runs from -1 to 1: a draw of 0 gives 0.1 %, 0.5 gives 1 %, and a draw near
        // 1 approaches 10 %.
        const double aql = std::pow(10.0, -1.0 + 2.0 * g.Next());
        // With the usual ratios 2 and 8, a draw of 0.5 gives a factor of 6, so an AQL of 1 % gets
        // an LQL of 6 %. The largest factor stays just under 10, which keeps LQL below 100 %.
        const double lql = aql * (lowestRatio + ratioSpan * g.Next());
        // Each draw has its own statement because the order of evaluation of function arguments is
        // not fixed; drawing inside the call below could give different lists under different
        // compilers.
        const double alpha = 1.0 + 9.0 * g.Next();
        const double beta = 5.0 + 15.0 * g.Next();
        list.push_back(search::RiskObjectivesFromPercent(aql, lql, alpha, beta));
    }
    return list;
}

// The usual objectives: LQL 2 .. 10 times AQL.
std::vector<RiskObjectives> UsualObjectives(int count) {
    return ObjectivesOfRatio(count, 2.0, 8.0);
}

// Close objectives: LQL 1.1 .. 2 times AQL; samples from hundreds to millions of items.
std::vector<RiskObjectives> CloseObjectives(int count) {
    // A draw of 0.5 gives a factor of 1.55, so an AQL of 1 % gets an LQL of 1.55 %.
    return ObjectivesOfRatio(count, 1.1, 0.9);
}

// What the quality criteria dialog accepts (0.0001 .. 99.9999 %, AQL below LQL) and the
// double and multiple searches' gate lets through: levels log-uniform, risks with their ends.
std::vector<RiskObjectives> AcceptedObjectives(int count) {
    Generator g;
    std::vector<RiskObjectives> list;
    // Candidates the test below turns down are dropped and their draws spent, so the loop runs
    // until enough have passed, not a fixed number of times.
    while (static_cast<int>(list.size()) < count) {
        // The exponent runs from -4 to 2, so the power could come within a hair of 100 %; fmin
        // holds it to the dialog's upper end.
        double aql = std::fmin(std::pow(10.0, -4.0 + 6.0 * g.Next()), 99.9999);
        double lql = std::fmin(std::pow(10.0, -4.0 + 6.0 * g.Next()), 99.9999);
        // Both levels come from the same distribution, so ordering them avoids throwing away about
        // half the pairs. Equal levels remain equal and are dropped further down.
        if (aql > lql) {
            std::swap(aql, lql);
        }
        auto risk = [&g]() {
            const double u = g.Next();
            // One draw in twenty gives the lower end and one in twenty the upper end. The others
            // multiply two fresh draws, which favours small risks: 0.5 and 0.2 give 10 %, and the
            // mean is near 25 %. The lower end is 0.0001, not 0, and fmax keeps tiny products from
            // falling below it.
            return u < 0.05 ? 0.0001
                            : (u < 0.1 ? 99.9999 : std::fmax(0.0001, 100.0 * g.Next() * g.Next()));
        };
        const double alpha = risk();
        const double beta = risk();
        // The gate works in fractions, while the list is built from percent. The double search's
        // gate is used whichever search the list goes to, so the single, nine-step and truncation
        // sweeps draw from the same objectives.
        const search::FeasibilityGate gate = search::CheckFeasibility(
            search::GatedSearch::Double, aql / 100.0, lql / 100.0, alpha / 100.0, beta / 100.0);
        if (aql < lql && gate.Passed) {
            list.push_back(search::RiskObjectivesFromPercent(aql, lql, alpha, beta));
        }
    }
    return list;
}

// Runs search over the list once, reporting the slowest call in milliseconds, how many found a
// plan and how many gave up at the work limit.
template <typename Search>
void Sweep(benchmark::State& state, const std::vector<RiskObjectives>& list, Search search) {
    // Kept over all iterations, whereas the two tallies start again with each pass, so that they
    // describe one pass over the list however often it runs.
    double worstMs = 0.0;
    double found = 0.0;
    double gaveUp = 0.0;
    for (auto _ : state) {
        found = 0.0;
        gaveUp = 0.0;
        for (const RiskObjectives& o : list) {
            // Each call is timed on its own because the framework only sees the time of the whole
            // list, in which one slow search would disappear.
            const auto start = std::chrono::steady_clock::now();
            // The outcome feeds the counters below, which keeps the compiler from dropping the
            // call; no DoNotOptimize is needed.
            const search::ExactOutcome outcome = search(o);
            found += outcome == search::ExactOutcome::Found ? 1.0 : 0.0;
            gaveUp += outcome == search::ExactOutcome::WorkLimit ? 1.0 : 0.0;
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            worstMs = std::fmax(worstMs, ms);
        }
    }
    state.counters["worst_ms"] = worstMs;
    state.counters["found"] = found;
    state.counters["gave_up"] = gaveUp;
    // The list's size, to read the other two tallies against: calls that neither found a plan nor
    // hit the work limit are the difference.
    state.counters["objectives"] = static_cast<double>(list.size());
}

// These adapters reduce searches with different result types to the one shape Sweep expects,
// objectives in and outcome out.
auto ExactSingle = [](const RiskObjectives& o) { return search::FindExactSinglePlan(o).Outcome; };
auto ExactDouble = [](const RiskObjectives& o) { return search::FindExactDoublePlan(o).Outcome; };
auto ExactMultiple9 = [](const RiskObjectives& o) {
    return search::FindExactMultiplePlan(9, o).Outcome;
};
// The test lines are derived from the same objectives on each call, so their cost counts towards
// the sweep's slowest call.
auto ExactTruncation = [](const RiskObjectives& o) {
    return search::FindExactTruncation(search::SequentialTestLines(o), o).Outcome;
};

void BM_ExactSingle(benchmark::State& state) {
    const Named& c = kCases[state.range(0)];
    state.SetLabel(c.label);
    for (auto _ : state) {
        benchmark::DoNotOptimize(search::FindExactSinglePlan(Of(c)));
    }
}
BENCHMARK(BM_ExactSingle)
    ->DenseRange(0, static_cast<int>(std::size(kCases)) - 1)
    ->Unit(benchmark::kMicrosecond);

void BM_ExactDouble(benchmark::State& state) {
    const Named& c = kCases[state.range(0)];
    state.SetLabel(c.label);
    for (auto _ : state) {
        benchmark::DoNotOptimize(search::FindExactDoublePlan(Of(c)));
    }
}
BENCHMARK(BM_ExactDouble)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Reports whether a plan came out as well as the time, since a search that stops at its work limit
// could otherwise pass for a fast one.
void BM_ExactDoubleClose(benchmark::State& state) {
    const Named& c = kCloseCases[state.range(0)];
    state.SetLabel(c.label);
    for (auto _ : state) {
        const search::ExactDoublePlan plan = search::FindExactDoublePlan(Of(c));
        state.counters["found"] = plan.Outcome == search::ExactOutcome::Found ? 1.0 : 0.0;
    }
}
BENCHMARK(BM_ExactDoubleClose)
    ->DenseRange(0, static_cast<int>(std::size(kCloseCases)) - 1)
    ->Unit(benchmark::kMillisecond);

void BM_ExactMultiple9(benchmark::State& state) {
    const Named& c = kCases[state.range(0)];
    state.SetLabel(c.label);
    for (auto _ : state) {
        benchmark::DoNotOptimize(search::FindExactMultiplePlan(9, Of(c)));
    }
}
BENCHMARK(BM_ExactMultiple9)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_ExactTruncation(benchmark::State& state) {
    const Named& c = kCases[state.range(0)];
    state.SetLabel(c.label);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            search::FindExactTruncation(search::SequentialTestLines(Of(c)), Of(c)));
    }
}
BENCHMARK(BM_ExactTruncation)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The list is built as an argument, before Sweep enters its timed loop, so generating it is not
// measured. The other sweeps work the same way.
void BM_ExactSingleUsualSweep(benchmark::State& state) {
    Sweep(state, UsualObjectives(static_cast<int>(state.range(0))), ExactSingle);
}
BENCHMARK(BM_ExactSingleUsualSweep)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ExactSingleAcceptedSweep(benchmark::State& state) {
    Sweep(state, AcceptedObjectives(static_cast<int>(state.range(0))), ExactSingle);
}
BENCHMARK(BM_ExactSingleAcceptedSweep)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Its 300 objectives are the first 300 of the single sweep's 1000, so the two searches can be
// compared on the same input.
void BM_ExactDoubleUsualSweep(benchmark::State& state) {
    Sweep(state, UsualObjectives(static_cast<int>(state.range(0))), ExactDouble);
}
BENCHMARK(BM_ExactDoubleUsualSweep)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ExactDoubleAcceptedSweep(benchmark::State& state) {
    Sweep(state, AcceptedObjectives(static_cast<int>(state.range(0))), ExactDouble);
}
BENCHMARK(BM_ExactDoubleAcceptedSweep)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ExactDoubleCloseSweep(benchmark::State& state) {
    Sweep(state, CloseObjectives(static_cast<int>(state.range(0))), ExactDouble);
}
BENCHMARK(BM_ExactDoubleCloseSweep)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ExactMultiple9UsualSweep(benchmark::State& state) {
    Sweep(state, UsualObjectives(static_cast<int>(state.range(0))), ExactMultiple9);
}
BENCHMARK(BM_ExactMultiple9UsualSweep)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ExactMultiple9AcceptedSweep(benchmark::State& state) {
    Sweep(state, AcceptedObjectives(static_cast<int>(state.range(0))), ExactMultiple9);
}
BENCHMARK(BM_ExactMultiple9AcceptedSweep)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ExactMultiple9CloseSweep(benchmark::State& state) {
    Sweep(state, CloseObjectives(static_cast<int>(state.range(0))), ExactMultiple9);
}
BENCHMARK(BM_ExactMultiple9CloseSweep)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1);

// With 1000 objectives it covers exactly the list of the single plan's usual sweep.
void BM_ExactTruncationUsualSweep(benchmark::State& state) {
    Sweep(state, UsualObjectives(static_cast<int>(state.range(0))), ExactTruncation);
}
BENCHMARK(BM_ExactTruncationUsualSweep)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ExactTruncationAcceptedSweep(benchmark::State& state) {
    Sweep(state, AcceptedObjectives(static_cast<int>(state.range(0))), ExactTruncation);
}
BENCHMARK(BM_ExactTruncationAcceptedSweep)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
