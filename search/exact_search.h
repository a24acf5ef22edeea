// What the exact optimal plan searches share: their outcome, the progress report and cancel
// callback for a caller that runs them on a worker thread, and the few helpers they all use.
#pragma once

#include <cstdint>
#include <functional>

#include "search/plan_risks.h"

namespace search {

enum class ExactOutcome {
    Found,               // the plan meets both objectives and is the best by the criterion
    NoPlan,              // no plan of the kind meets both objectives within the search's limits
                         // (sample sizes of the plan dialogs, NMAX 100000)
    UnusableObjectives,  // not 0 < AQL < LQL < 1 with both risks strictly between 0 and 1 (for
                         // the lines of the sequential test also alpha + beta < 1), or k not 2..9
    WorkLimit,           // objectives so extreme that the search gave up after its work limit
                         // (about a second); a plan may exist
    Cancelled,           // the progress callback asked to stop
};

struct SearchProgress {
    double Done = 0.0;           // rough share of the search done, 0..1
    std::int64_t Evaluated = 0;  // plans (or truncations) examined so far
};

// Called from the thread that runs the search, a few hundred times a second at most; returns
// false to cancel the search, which then ends with ExactOutcome::Cancelled. May be empty.
using SearchProgressCallback = std::function<bool(const SearchProgress&)>;

// A risk computed by a search's own summation may differ from the one of the plan's curves in
// the last bits. A value within this band of its objective is decided by the plan's curves (the
// functions of plan_risks.h), so that a plan a search keeps always meets the objectives by them.
inline bool NearObjective(double value, double objective) {
    return value > objective - (1e-9 * objective + 1e-12) &&
           value <= objective + (1e-9 * objective + 1e-12);
}

// Clearly within the objective, or clearly beyond it.
inline bool ClearlyWithin(double value, double objective) {
    return value <= objective - (1e-9 * objective + 1e-12);
}
inline bool ClearlyBeyond(double value, double objective) {
    return value > objective + (1e-9 * objective + 1e-12);
}

// The smallest total sample size M for which the most powerful test between AQL and LQL on M
// items (Neyman-Pearson: reject for large counts, randomised at the threshold) meets both
// risks. Every plan that never inspects more than M items in all, sequential or not, needs M
// at least this: it is a test on M items. 0 when the objectives are unusable; limit + 1 when
// no M up to limit qualifies.
std::int64_t LeastTotalSampleSize(const RiskObjectives& objectives, std::int64_t limit);

}  // namespace search
