// The exact optimal single plan: the smallest sample size n, then the smallest acceptance number
// c, whose exact risks alpha(n, c) = P(X > c) at AQL and beta(n, c) = P(X <= c) at LQL, X
// binomial (n, quality), meet both objectives; for nonconformities X is Poisson of mean
// n quality (FindExactPoissonSinglePlan).
#pragma once

#include <cstdint>

#include "search/exact_search.h"

namespace search {

struct ExactSinglePlan {
    ExactOutcome Outcome = ExactOutcome::NoPlan;
    std::int32_t SampleSize = 0;
    std::int32_t AcceptanceNumber = 0;  // the rejection number is one more
    PlanRisks Risks;                    // SinglePlanRisks of the plan; not Computed when none
};

// Sample sizes up to 9999999, the largest a plan dialog accepts (NoPlan beyond). Its work is
// about n + c unit steps (microseconds for usual objectives, tens of milliseconds at the
// largest sizes), so it takes no progress callback.
ExactSinglePlan FindExactSinglePlan(const RiskObjectives& objectives);

}  // namespace search
