// The terms of a count table on one side of its mode, from the mode outwards, in runs of
// kAnchorEvery counts: each run starts from its count's saddle-point value (its anchor) and
// follows the ratio of neighbouring terms, so that no term carries the rounding of more than
// that many products, and several runs go side by side, so that no product waits on the one
// before it (a single chain costs the latency of every multiplication, not its throughput).
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// A run of ratios is set back on the saddle-point value this often.
inline constexpr int kAnchorEvery = 256;

// How the terms of one side are formed. Counts go from `start` by `step` (-1 below the mode,
// +1 above it), never past `limit` (that count included); the side ends before the first term
// below `cut`. anchor(k) is the saddle-point value of count k; ratios(out, k, cells) writes into
// out[i] the ratio of the term of count k + step i to that of count k + step (i - 1), for
// i = 0..cells - 1. rest is the relative error of a ratio that the anchors do not carry (the
// rounded odds of a binomial table): the term i counts from its anchor is set right by the
// factor 1 + i rest.
template <class Anchor, class Ratios>
struct TableSide {
    int start = 0;
    int step = 1;
    int limit = 0;
    double cut = 0.0;
    double rest = 0.0;
    Anchor anchor;
    Ratios ratios;
};

namespace anchored_chain_detail {

// Runs followed side by side.
inline constexpr int kRunsAbreast = 4;

// out[0] = first, out[i] = out[i - 1] ratio[i] for i < cells, the ratios read from out itself,
// each term set right by 1 + i rest.
inline void FollowRun(double* out, double first, std::size_t cells, double rest) {
    double term = first;
    out[0] = first;
    for (std::size_t i = 1; i < cells; ++i) {
        term *= out[i];
        out[i] = term * (1.0 + static_cast<double>(i) * rest);
    }
}

// The same for kRunsAbreast full runs at out, out + kAnchorEvery, ...: one step of each in turn.
inline void FollowRunsAbreast(double* out, const double* first, double rest) {
    double term[kRunsAbreast];
    for (int r = 0; r < kRunsAbreast; ++r) {
        term[r] = first[r];
        out[r * kAnchorEvery] = first[r];
    }
    for (int i = 1; i < kAnchorEvery; ++i) {
        const double correction = 1.0 + static_cast<double>(i) * rest;
        for (int r = 0; r < kRunsAbreast; ++r) {
            double& cell = out[r * kAnchorEvery + i];
            term[r] *= cell;
            cell = term[r] * correction;
        }
    }
}

}  // namespace anchored_chain_detail

// Writes the side's terms into room(cells), which returns storage for that many, and returns
// how many it stored: the counts start, start + step, ... up to the limit or to the last term at
// or above the cut. The anchors are found first, one a run, until one falls below the cut: the
// terms decrease away from the mode, so only the last run can hold the end.
template <class Anchor, class Ratios, class Room>
std::size_t FillTableSide(const TableSide<Anchor, Ratios>& side, Room room) {
    using namespace anchored_chain_detail;
    // Counts up to the limit.
    const long long reach = static_cast<long long>(side.limit - side.start) * side.step + 1;
    std::vector<double> anchors;
    long long count = 0;
    while (count < reach) {
        const double value = side.anchor(side.start + side.step * static_cast<int>(count));
        if (value < side.cut) {
            break;
        }
        anchors.push_back(value);
        count = std::min(count + kAnchorEvery, reach);
    }
    if (count <= 0) {
        return 0;
    }
    const std::size_t cellCount = static_cast<std::size_t>(count);
    double* out = room(cellCount);
    // The ratios in one pass (the divisions go packed), then the runs over them.
    side.ratios(out, side.start, static_cast<int>(cellCount));
    const std::size_t runs = anchors.size();
    const std::size_t fullRuns = cellCount / kAnchorEvery;
    std::size_t run = 0;
    for (; run + kRunsAbreast <= fullRuns; run += kRunsAbreast) {
        FollowRunsAbreast(out + run * kAnchorEvery, anchors.data() + run, side.rest);
    }
    for (; run < runs; ++run) {
        const std::size_t from = run * kAnchorEvery;
        FollowRun(out + from, anchors[run], std::min<std::size_t>(kAnchorEvery, cellCount - from),
                  side.rest);
    }
    // The last run may cross the cut.
    std::size_t end = (runs - 1) * kAnchorEvery;
    while (end < cellCount && out[end] >= side.cut) {
        ++end;
    }
    return end;
}

}  // namespace engine
