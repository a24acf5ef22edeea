// The texts that state what a search proposes: a plan's exact risks in percent, whether it meets
// the objectives (and which one it misses), and the message lines of the search buttons of the
// multiple and progressive plan dialogs, the method's plan beside the exact optimum.
#pragma once

#include <string>

#include "search/exact_multiple_plan.h"
#include "search/exact_truncation.h"
#include "search/plan_proposals.h"
#include "search/plan_risks.h"
#include "search/progressive_truncation.h"

namespace dialogs {

// The button that fills the exact optimum, named by the messages that point at it.
inline constexpr const char* kExactOptimumButtonText = "Exact optimum";

// Said before the exact optimum's description when it was filled because the search's method
// found no plan.
inline constexpr const char* kExactFilledMessage =
    "The search found no plan; the exact optimum is filled.";

// A risk (fraction) in percent with three decimals, as the optimal plans list shows it: 4.425.
std::string RiskPercentText(double fraction);
// "alpha 4.425 %, beta 9.923 %".
std::string RisksText(const search::PlanRisks& risks);
// "the objectives are met", or "the objectives are not met: beta above 10 %" (the objective as
// entered, "%g").
std::string VerdictText(const search::PlanRisks& risks, const search::RiskObjectives& objectives);

// "Find optimal plan": the method's plan (its ASN at AQL, its risks, the verdict), then the
// exact optimum and the button that fills it, or why there is none.
std::string MultipleSearchMessage(const search::MultipleProposals& proposals);
// Its second sentence alone: the exact optimum and the button that fills it, or why there is
// none.
std::string ExactMultipleSentence(const search::MultipleProposals& proposals);
// "Exact optimum" of the multiple plan dialog: the plan filled, or why there is none.
std::string ExactMultipleMessage(const search::ExactMultiplePlan& exact,
                                 const search::RiskObjectives& objectives);

// "Optimal truncation": the truncation found with its risks and verdict (after the method's own
// message, if any), then the exact optimal truncation of the same lines.
std::string TruncationSearchMessage(const std::string& methodMessage,
                                    const search::ProgressiveTruncation& method,
                                    const search::PlanRisks& methodRisks,
                                    const search::ExactTruncation& exact,
                                    const search::RiskObjectives& objectives);
// A truncation with its risks: "NMAX 196, RMAX 5: alpha 4.905 %, beta 9.866 %, the objectives
// are met.", as "Normalised truncation" states it.
std::string TruncationRisksMessage(int nmax, int rmax, const search::PlanRisks& risks,
                                   const search::RiskObjectives& objectives);
// "Exact optimum" of the progressive plan dialog.
std::string ExactTruncationMessage(const search::ExactTruncation& exact,
                                   const search::RiskObjectives& objectives);

// The longest texts the two dialogs' message lines show, so that they are sized to show them
// uncut.
std::string LongestMultipleSearchMessage();
std::string LongestTruncationSearchMessage();

}  // namespace dialogs
