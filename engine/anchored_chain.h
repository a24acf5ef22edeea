// The terms of a count table on one side of its mode, from the mode outwards, in runs of
// kRunCounts counts. The ratios of neighbouring terms are formed in one packed pass; a run
// starts either from its count's saddle-point value (anchored runs) or from the term before it,
// found through the products of the runs before (chained runs, whose every term then carries
// the digits of one long chain from the mode). Several runs go side by side, so that no product
// waits on the one before it: a single chain costs the latency of every multiplication.
#pragma once

#include <algorithm>
#include <cstddef>

#include "engine/compensated_sum.h"
#include "engine/probability_table.h"

namespace engine {

// Counts of one run.
inline constexpr int kRunCounts = 256;

// How the terms of one side are formed. Counts go from `start` by `step` (-1 below the mode,
// +1 above it), never past `limit` (that count included); the side ends before the first term
// below `cut`. ratios(out, k, cells) writes into out[i] the ratio of the term of count
// k + step i to that of count k + step (i - 1), for i = 0..cells - 1; `origin` is the term of
// count start - step (the mode's). With `anchored`, each run starts at anchor(k), its count's
// saddle-point value. rest is the relative error of a ratio that the chain does not carry (the
// rounded odds of a binomial table): a term d counts from where its chain was set is set right
// by 1 + d rest.
template <class Anchor, class Ratios>
struct TableSide {
    int start = 0;
    int step = 1;
    int limit = 0;
    double cut = 0.0;
    double origin = 0.0;
    bool anchored = false;
    double rest = 0.0;
    Anchor anchor;
    Ratios ratios;
};
// Spelled out for compilers that do not yet deduce an aggregate's arguments (clang before 17).
template <class Anchor, class Ratios>
TableSide(int, int, int, double, double, bool, double, Anchor, Ratios) -> TableSide<Anchor, Ratios>;

namespace anchored_chain_detail {

// Runs followed side by side, and the runs of one pass.
inline constexpr int kRunsAbreast = 4;
inline constexpr std::size_t kPassRuns = 16;

// out[i] = out[0] out[1] ... out[i] within each of kRunsAbreast full runs at out,
// out + kRunCounts, ...: the terms of each run relative to the term before it, one step of each
// run in turn.
inline void RelativeTermsAbreast(double* out) {
    double term[kRunsAbreast];
    for (int r = 0; r < kRunsAbreast; ++r) {
        term[r] = 1.0;
    }
    for (int i = 0; i < kRunCounts; ++i) {
        for (int r = 0; r < kRunsAbreast; ++r) {
            double& cell = out[r * kRunCounts + i];
            term[r] *= cell;
            cell = term[r];
        }
    }
}

inline void RelativeTerms(double* out, std::size_t cells) {
    double term = 1.0;
    for (std::size_t i = 0; i < cells; ++i) {
        term *= out[i];
        out[i] = term;
    }
}

// out[i] = before out[i] (1 + (distance + i) rest): a run's terms from the term before it.
void ScaleRun(double* out, int cells, double before, double distance, double rest);

}  // namespace anchored_chain_detail

// Writes the side's terms into room(cells) (storage for that many, the terms written so far
// kept) and returns how many it stored: the counts start, start + step, ... up to the limit or
// to the last term at or above the cut. A pass takes kPassRuns runs: their ratios, each run's
// terms relative to the term before it (runs side by side), the terms before the runs (from the
// anchors, or one product a run), and every term scaled by its run's (in packed instructions).
// The terms decrease away from the mode: a pass whose last term stays at or above the cut holds
// no end.
template <class Anchor, class Ratios, class Room>
std::size_t FillTableSide(const TableSide<Anchor, Ratios>& side, Room room) {
    using namespace anchored_chain_detail;
    const long long reachCounts = static_cast<long long>(side.limit - side.start) * side.step + 1;
    const std::size_t reach = reachCounts > 0 ? static_cast<std::size_t>(reachCounts) : 0;
    std::size_t stored = 0;
    double before = side.origin;  // the chain's term of the count before the pass
    while (stored < reach) {
        const std::size_t cells = std::min(kPassRuns * kRunCounts, reach - stored);
        double* out = room(stored + cells) + stored;
        const int first = side.start + side.step * static_cast<int>(stored);
        side.ratios(out, first, static_cast<int>(cells));
        const std::size_t runs = (cells + kRunCounts - 1) / kRunCounts;
        if (side.anchored) {
            for (std::size_t r = 0; r < runs; ++r) {
                out[r * kRunCounts] = 1.0;  // the run starts at its anchor itself
            }
        }
        std::size_t r = 0;
        for (; r + kRunsAbreast <= cells / kRunCounts; r += kRunsAbreast) {
            RelativeTermsAbreast(out + r * kRunCounts);
        }
        for (; r < runs; ++r) {
            RelativeTerms(out + r * kRunCounts,
                          std::min<std::size_t>(kRunCounts, cells - r * kRunCounts));
        }
        for (r = 0; r < runs; ++r) {
            const std::size_t from = r * kRunCounts;
            const int runCells = static_cast<int>(std::min<std::size_t>(kRunCounts, cells - from));
            const double lastRelative = out[from + static_cast<std::size_t>(runCells) - 1];
            if (side.anchored) {
                const double anchor = side.anchor(first + side.step * static_cast<int>(from));
                ScaleRun(out + from, runCells, anchor, 0.0, side.rest);
                before = anchor * lastRelative;
            } else {
                ScaleRun(out + from, runCells, before, static_cast<double>(stored + from + 1),
                         side.rest);
                before *= lastRelative;
            }
        }
        if (out[cells - 1] >= side.cut) {
            stored += cells;
            continue;
        }
        std::size_t end = 0;
        while (out[end] >= side.cut) {
            ++end;
        }
        return stored + end;
    }
    return stored;
}

// A table's counts from its mode outwards, for counts up to m of a count that reaches at most
// largestCount: the side below the mode found downwards and reversed into place (the counts
// above m passed through and dropped), the mode's term, the side above it up to m, and the
// running sums when withSums. Returns the last stored term, 0 when no count up to m is stored
// (the table then ends empty at m).
template <class Down, class Up>
double FillOutwardsFromMode(ProbabilityTable& table, int cmax, int mode, int m, int largestCount,
                            const Down& down, const Up& up, bool withSums) {
    table.BeginFill(cmax, 0);
    const std::size_t below =
        FillTableSide(down, [&](std::size_t cells) { return table.PointStorage(cells + 1); });
    double* points = table.PointStorage(below + 1);
    std::reverse(points, points + below);
    const int first = mode - static_cast<int>(below);
    if (first > m) {
        table.BeginFill(cmax, m + 1);
        table.EndFill(m, largestCount);
        return 0.0;
    }
    std::size_t count = std::min(below, static_cast<std::size_t>(m - first + 1));
    int last = first + static_cast<int>(count) - 1;
    if (mode <= m) {
        points[count++] = down.origin;
        last = mode;
        const std::size_t above = FillTableSide(
            up, [&](std::size_t cells) { return table.PointStorage(count + cells) + count; });
        count += above;
        last += static_cast<int>(above);
    }
    points = table.PointStorage(count);
    if (withSums) {
        RunningSums<SumOrder::FromBottom>(points, count, 0.0, table.CumulativeStorage());
    }
    table.SetFirst(first);
    table.EndFill(last, largestCount);
    return points[count - 1];
}

}  // namespace engine
