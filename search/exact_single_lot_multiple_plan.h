// The exact optimal multiple plan of k equal steps for one finite lot of N items (k n <= N), in
// the family the many-lots search takes (exact_multiple_plan.h: the integer parts of the lines
// of Wald's sequential test, each raised by 0 or 1): the plan whose exact risks on the lot,
// every sample drawn from the items the earlier ones left, meet both objectives with the
// smallest ASN at AQL without curtailment on the lot; ties as the many-lots search breaks them.
#pragma once

#include "search/exact_multiple_plan.h"
#include "search/search_lot.h"

namespace search {

// k steps, 2..9, alpha + beta < 1, lot.Single() and a lot that tells the levels apart
// (UnusableObjectives otherwise). NoPlan when no plan of the family fits the lot and meets both;
// WorkLimit after some seconds of work (objectives very close together on a very large lot).
ExactMultiplePlan FindExactSingleLotMultiplePlan(int k, const RiskObjectives& objectives,
                                                 const SearchLot& lot,
                                                 const SearchProgressCallback& progress = {});

}  // namespace search
