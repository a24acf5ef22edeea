// The feasibility gate every plan search passes before it runs: the sample size of a single
// plan under the normal approximation must reach a least size, else no plan of the kind is
// sought and the kind's message says so. The command-line tool, the search commands and the
// plan dialogs' search buttons all ask this gate.
#pragma once

namespace search {

// The searches the gate serves, coded as the groups/pools criteria store their plan type. Any
// other code is held to the double and multiple least size and refused with kNoPlanMessage.
enum class GatedSearch : int { Single = 1, Double = 2, Multiple = 3 };

// The least normal-approximation sample size of a search: single plans, double and multiple
// plans.
inline constexpr double kSingleFeasibleSize = 1.5;
inline constexpr double kStepFeasibleSize = 3.0;

// The messages of a failed gate; the double one is also the double search's own refusal
// (kNoDoublePlanMessage, search/double_plan_search.h).
inline constexpr const char* kNoSinglePlanMessage = "No simple plan exists for the case proposed";
inline constexpr const char* kNoMultiplePlanMessage =
    "No multiple plan exists for the case proposed";
inline constexpr const char* kNoPlanMessage = "No plan exists for the case proposed";

// The sample size of a single plan under the normal approximation. NaN when a risk lies
// outside [0, 1] (the quantile has no result there).
double NormalApproxSampleSize(double p1Fraction, double p2Fraction, double alphaFraction,
                              double betaFraction);

struct FeasibilityGate {
    bool Passed = false;
    double SampleSize = 0.0;   // NormalApproxSampleSize of the objectives
    const char* Message = "";  // when not passed: the message of the search's kind
};

// Passes when the normal-approximation sample size reaches the least size of the search; a
// size that is no number (equal levels, a risk outside [0, 1]) fails.
FeasibilityGate CheckFeasibility(GatedSearch search, double p1Fraction, double p2Fraction,
                                 double alphaFraction, double betaFraction);

}  // namespace search
