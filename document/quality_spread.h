// Independent lot qualities evaluated on the processor's cores: a plan whose curves take a few
// milliseconds is computed on the calling thread alone, a heavy one (a progressive plan running
// to its truncation, samples of millions) is spread over helper threads once it proves long.
// The caller's monitor is asked on the calling thread only, so that the caller's interface to
// the computation stays synchronous.
#pragma once

#include <chrono>
#include <functional>

namespace doc {

// What a spread computation waits for on one machine: past this the rest goes to helpers.
inline constexpr std::chrono::milliseconds kSpreadAfter{20};
// Helper threads at most: each holds the tables of one lot quality, so the memory of the
// heaviest plans stays within a desktop's means.
inline constexpr unsigned kMostHelpers = 8;

// The helper threads a spread computation takes here: one per core the process may run on, at
// most kMostHelpers; none on a single core, where the calling thread computes alone.
unsigned SpreadHelperCount();

// Calls evaluate(i) exactly once for each i in 0..count-1, in any order, on the calling thread
// and, once spreadAfter has passed, on helper threads as well; evaluate must keep each result in
// a place of its own. keepGoing(done) is asked on the calling thread before the first quality
// and as qualities are done (done = count last); false stops the computation: no quality starts
// after it, those under way are finished, and the call returns false. An exception thrown by an
// evaluation stops the others and is thrown again here.
bool EvaluateSpread(int count, const std::function<void(int)>& evaluate,
                    const std::function<bool(int)>& keepGoing,
                    std::chrono::steady_clock::duration spreadAfter = kSpreadAfter);

// The same for a computation that takes a run of consecutive qualities in one call for less
// than a call each: evaluateRun(first, n) computes first..first + n - 1. While the qualities
// are quick the calling thread takes them in runs of up to kLongestRun, each expected to last
// about kRunBudget (from the time the last run took a quality), and keepGoing is asked between
// runs; qualities taking longer go one at a time, and on helpers once spreadAfter has passed.
inline constexpr int kLongestRun = 16;
inline constexpr std::chrono::microseconds kRunBudget{1000};
bool EvaluateSpreadInRuns(int count, const std::function<void(int, int)>& evaluateRun,
                          const std::function<bool(int)>& keepGoing,
                          std::chrono::steady_clock::duration spreadAfter = kSpreadAfter);

}  // namespace doc
