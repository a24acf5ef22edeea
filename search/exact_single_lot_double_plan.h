// The exact optimal double plan for one finite lot of N items, in the families of the many-lots
// search (n2 = n1 or 2 n1, n1 + n2 <= N): the plan whose exact risks on the lot, the second
// sample drawn from the N - n1 items the first left, meet both objectives with the smallest ASN
// at AQL without curtailment, n1 + n2 P(ac1 < X1 < re1) with X1 hypergeometric (N, D1, n1);
// ties as the many-lots search breaks them (smaller n1, ac1, re1, ac2, then n2 = n1).
#pragma once

#include "search/exact_double_plan.h"
#include "search/search_lot.h"

namespace search {

// lot.Single() and a lot that tells the levels apart (UnusableObjectives otherwise). NoPlan when
// no plan of the families fits the lot and meets both risks. Usual objectives on lots up to
// 100000 items take milliseconds; the callback serves long searches, and objectives so close
// that the work passes some seconds end with ExactOutcome::WorkLimit.
ExactDoublePlan FindExactSingleLotDoublePlan(const RiskObjectives& objectives, const SearchLot& lot,
                                             const SearchProgressCallback& progress = {});

}  // namespace search
