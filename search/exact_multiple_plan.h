// The exact optimal multiple plan of k equal steps (k = 2..9) among the plans the optimal
// multiple plan search enumerates: for a common sample size n, the acceptance and rejection
// numbers of steps 1..k-1 are the integer parts of the lines of Wald's sequential test
// (acceptance s N - h1, rejection s N + h2, N = j n items inspected, -1 when s N - h1 < 0, the
// rejection number lowered to the last step's), each raised by 0 or 1, never decreasing from
// step to step and leaving at least one undecided count; the last step accepts up to the integer
// part of k n s and rejects above. Among these, for any n, the plan whose exact risks meet both
// objectives with the smallest ASN at AQL without curtailment, n (1 + P(reach step 2) + ... +
// P(reach step k)); ties go to the smaller n, then to the smaller numbers step by step
// (ac1, re1, ac2, re2, ...).
#pragma once

#include <vector>

#include "engine/plan_step.h"
#include "search/exact_search.h"

namespace search {

struct ExactMultiplePlan {
    ExactOutcome Outcome = ExactOutcome::NoPlan;
    int SampleSize = 0;                   // n, common to every step
    std::vector<engine::PlanStep> Steps;  // the k steps as the multiple plan dialog shows them
    double Asn = 0.0;                     // at AQL, without curtailment
    PlanRisks Risks;                      // StepPlanRisks of the plan; not Computed when none
    SearchProgress Work;                  // what the search examined
};

// k steps, 2..9; objectives with alpha + beta < 1 (the two lines cross otherwise). Sample sizes
// up to 9999999; the search gives up with ExactOutcome::WorkLimit after about a second of work.
ExactMultiplePlan FindExactMultiplePlan(int k, const RiskObjectives& objectives,
                                        const SearchProgressCallback& progress = {});

}  // namespace search
