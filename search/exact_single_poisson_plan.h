// The exact optimal single plan of nonconformities: the smallest sample of units n, then the
// smallest acceptance number c, whose Poisson risks alpha = P(X > c), X of mean n AQL, and
// beta = P(Y <= c), Y of mean n LQL, meet both objectives.
#pragma once

#include <cstdint>

#include "search/exact_single_plan.h"

namespace search {

// For usable objectives and the least total sample size of any plan for them (at most the
// largest sample).
ExactSinglePlan FindExactPoissonSinglePlan(const RiskObjectives& objectives, std::int64_t least);

}  // namespace search
