// The exact optimal truncation: the count of the untruncated plan is carried item by item at
// AQL and LQL; after item n, truncating there with RMAX = L + i (L the acceptance bound) rejects
// the undecided counts from L + i up and accepts those below, so alpha' falls and beta' grows
// with i, and the smallest i that meets alpha is the only one to try. Of nonconformities, RMAX
// may pass NMAX. The lots rejected so far
// at AQL and accepted so far at LQL only grow with n: once either passes its objective, no
// later truncation can meet both.
#include "search/exact_truncation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "search/progressive_propagation.h"

namespace search {

namespace {

constexpr int kAql = 0;
constexpr int kLql = 1;
constexpr int kProgressItems = 4096;  // items between two progress reports
// Cells carried before the search gives up (lines hundreds of counts apart over tens of
// thousands of items): about a tenth of a second.
constexpr long long kWorkLimit = 40000000;

bool UsableLines(const engine::ProgressiveLines& l) {
    return std::isfinite(l.AcceptanceOrigin) && std::isfinite(l.RejectionOrigin) &&
           l.AcceptanceOrigin < l.RejectionOrigin && l.Slope > 0.0 && l.Slope < 1.0;
}

// RMAX <= NMAX for items; n units may hold more nonconformities than n, up to the largest
// RMAX a plan takes.
int LargestRmax(int nmax, engine::CountKind count) {
    return count == engine::CountKind::Nonconformities ? kLargestTruncation : nmax;
}

}  // namespace

ExactTruncation FindExactTruncation(const engine::ProgressiveLines& lines,
                                    const RiskObjectives& objectives,
                                    const SearchProgressCallback& progress, const SearchLot& lot) {
    ExactTruncation result;
    if (!UsableRiskObjectives(objectives, lot) || !UsableLines(lines)) {
        result.Outcome = ExactOutcome::UnusableObjectives;
        return result;
    }
    // A plan truncated at NMAX items is a test on at most NMAX items (of many lots: a single
    // lot's counts tell the levels apart with fewer).
    if (!lot.Single() &&
        LeastTotalSampleSize(objectives, kLargestTruncation) > kLargestTruncation) {
        return result;
    }
    const int largestNmax =
        lot.Single() ? std::min(lot.Size, kLargestTruncation) : kLargestTruncation;
    const double alpha = objectives.Alpha;
    const double beta = objectives.Beta;
    long long work = 0;
    const double q[2] = {objectives.Aql, objectives.Lql};
    ProgressivePropagation run(lines, q, kNoRejectionCap, largestNmax, lot, objectives.Count);
    std::vector<double> above;  // above[k - lo]: the undecided mass at AQL of counts L + k and up
    auto exactlyMeets = [&](int nmax, int rmax) {
        engine::ProgressiveLines plan = lines;
        plan.NMax = nmax;
        plan.RMax = rmax;
        return ProgressivePlanRisks(plan, objectives, lot).MeetsObjectives;
    };
    for (int n = 1; n <= largestNmax; ++n) {
        run.Advance();
        ++result.Work.Evaluated;
        const double rejected = run.Rejected(kAql);
        const double accepted = run.Accepted(kLql);
        if (ClearlyBeyond(rejected, alpha) || ClearlyBeyond(accepted, beta)) {
            break;
        }
        const int L = run.AcceptanceBound();
        const int lo = run.Lo();
        const int hi = run.Hi();
        const int width = std::max(hi - lo + 1, 0);
        work += width + 1;
        if (work > kWorkLimit) {
            result.Outcome = ExactOutcome::WorkLimit;
            return result;
        }
        above.assign(static_cast<std::size_t>(width) + 1, 0.0);
        for (int k = hi; k >= lo; --k) {
            above[static_cast<std::size_t>(k - lo)] =
                above[static_cast<std::size_t>(k - lo + 1)] + run.Cell(kAql, k);
        }
        // alpha' and beta' of RMAX = L + i; i >= 1, and RMAX >= 1.
        auto alphaOf = [&](int i) {
            const int k = std::clamp(i, lo, hi + 1);
            return rejected + (width > 0 ? above[static_cast<std::size_t>(k - lo)] : 0.0);
        };
        const int iLeast = std::max(1, 1 - L);
        int i = iLeast;
        while (i <= hi && ClearlyBeyond(alphaOf(i), alpha)) {
            ++i;
        }
        double betaPrime = accepted;
        for (int k = lo; k < std::min(i, hi + 1); ++k) {
            betaPrime += run.Cell(kLql, k);
        }
        // From the smallest i that may meet alpha up, while beta' may still meet beta.
        const int largestRmax = LargestRmax(n, objectives.Count);
        for (; static_cast<long long>(L) + i <= largestRmax && !ClearlyBeyond(betaPrime, beta);
             ++i) {
            const double alphaPrime = alphaOf(i);
            if (ClearlyBeyond(alphaPrime, alpha)) {
                // Beyond alpha only in the band left to the plan's own risks: try the next i.
            } else if ((ClearlyWithin(alphaPrime, alpha) && ClearlyWithin(betaPrime, beta)) ||
                       exactlyMeets(n, L + i)) {
                result.Outcome = ExactOutcome::Found;
                result.NMAX = n;
                result.RMAX = L + i;
                engine::ProgressiveLines plan = lines;
                plan.NMax = n;
                plan.RMax = L + i;
                result.Risks = ProgressivePlanRisks(plan, objectives, lot);
                result.Work.Done = 1.0;
                return result;
            } else if (!NearObjective(alphaPrime, alpha)) {
                break;  // alpha' clearly within and beta' near beta but beyond it
            }
            if (i >= lo && i <= hi) {
                betaPrime += run.Cell(kLql, i);
            }
            if (i > hi) {
                break;  // larger i change nothing but RMAX
            }
        }
        if (!run.Undecided()) {
            break;  // nothing left to decide: later items change nothing
        }
        if (n % kProgressItems == 0 && progress &&
            !progress(
                SearchProgress{static_cast<double>(n) / largestNmax, result.Work.Evaluated})) {
            result.Outcome = ExactOutcome::Cancelled;
            return result;
        }
    }
    return result;
}

}  // namespace search
