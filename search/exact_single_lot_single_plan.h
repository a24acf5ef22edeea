// The exact optimal single plan for one finite lot of N items: the smallest sample size n <= N,
// then the smallest acceptance number c, whose exact risks alpha = P(X1 > c) and
// beta = P(X2 <= c), X1 and X2 hypergeometric (N, D1 or D2, n), meet both objectives. The whole
// lot (n = N, c = D1, risks 0 and 0) always does, so a lot that tells the levels apart always
// has a plan; it is the answer only when no smaller sample meets both.
#pragma once

#include "search/exact_single_plan.h"
#include "search/search_lot.h"

namespace search {

// lot.Single(), 1 <= N <= 9999999 (UnusableObjectives otherwise, and where the lot does not tell
// AQL from LQL). Its work is about n + c tail sums of a few dozen terms: microseconds for usual
// objectives, seconds for objectives close together on the largest lots, hence the callback.
ExactSinglePlan FindExactSingleLotSinglePlan(const RiskObjectives& objectives, const SearchLot& lot,
                                             const SearchProgressCallback& progress = {});

// Whether a sample takes the whole lot: the plan then inspects every item.
bool InspectsEveryItem(const SearchLot& lot, long long totalSample);

}  // namespace search
