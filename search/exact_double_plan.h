// The exact optimal double plan in the two families of the classical tables, n2 = n1 and
// n2 = 2 n1: the plan (n1, ac1, re1; n2, ac2, re2 = ac2 + 1) with -1 <= ac1, ac1 + 2 <= re1 <=
// ac2 + 1, re1 <= n1 and re2 <= n1 + n2 (so that the double plan dialog accepts it) whose exact
// risks meet both objectives and whose ASN at AQL without curtailment,
// n1 + n2 P(ac1 < X1 < re1), is the smallest; ties go to the smaller n1, then the smaller ac1,
// re1, ac2, then n2 = n1.
#pragma once

#include "search/double_plan_search.h"
#include "search/exact_search.h"

namespace search {

struct ExactDoublePlan {
    ExactOutcome Outcome = ExactOutcome::NoPlan;
    // SampleSize1, SampleSize2, AcceptanceNumber1, RejectionNumber1, RejectionNumber2 (= ac2 +
    // 1) as the double plan dialog shows them; Asn is the ASN at AQL without curtailment.
    DoublePlanCandidate Plan;
    int SecondSampleFactor = 0;  // n2 = SecondSampleFactor x n1: 1 or 2
    PlanRisks Risks;             // DoublePlanRisks of the plan; not Computed when none
    SearchProgress Work;         // what the search examined
};

// Sample sizes up to 9999999 each. Usual objectives take milliseconds; the search gives up with
// ExactOutcome::WorkLimit after about a second of work.
ExactDoublePlan FindExactDoublePlan(const RiskObjectives& objectives,
                                    const SearchProgressCallback& progress = {});

}  // namespace search
