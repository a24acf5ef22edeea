// The switching rules of MIL-STD-105E / ANSI/ASQ Z1.4 as one state machine: the severity of
// inspection and the counts the rules need, moved lot after lot by a pure transition function.
// The scheme's Markov chain, its lot-by-lot simulation and the record of real lots all call it.
//
// The rules, every lot judged on original inspection (resubmitted lots are not counted):
// - inspection starts under normal inspection;
// - normal to tightened: 2 lots not accepted among 5 or fewer consecutive lots;
// - tightened to normal: 5 consecutive lots accepted;
// - normal to reduced (when reduced inspection is on): the 10 preceding lots under normal
//   inspection all accepted (the tables' limit numbers are not applied; steady production and
//   the authority's approval are assumed);
// - reduced to normal: a lot not accepted, or accepted with a count between the reduced plan's
//   acceptance and rejection numbers (accepted, normal inspection reinstated);
// - discontinuation (from tightened inspection): when the lots not accepted since tightened
//   inspection began reach K (5 by default), or, by the other rule, when the K-th consecutive
//   lot under tightened inspection (10 by default) does not return inspection to normal;
// - after corrective action inspection restarts under tightened inspection.
#pragma once

#include <compare>
#include <optional>
#include <string_view>

#include "standards/standard_terms.h"

namespace standards {

// Where inspection stands: one of the three plans of the cell, or no plan at all.
enum class SchemeSeverity { Normal, Tightened, Reduced, Discontinued };

// "normal", "tightened", "reduced", "discontinued".
std::string_view SchemeSeverityName(SchemeSeverity severity);
// The plan severity inspecting under a scheme severity; empty once discontinued.
std::optional<Severity> PlanSeverityOf(SchemeSeverity severity);

// The fixed numbers of the rules.
inline constexpr int kRejectionsToTighten = 2;  // not accepted among ...
inline constexpr int kTighteningWindow = 5;     // ... this many consecutive normal lots or fewer
inline constexpr int kAcceptedToNormal = 5;     // consecutive accepted lots under tightened
inline constexpr int kAcceptedToReduce = 10;    // consecutive accepted lots under normal

// When inspection under tightened inspection is discontinued.
enum class DiscontinuationRule {
    Never,            // tightened inspection goes on however many lots it rejects
    AfterRejections,  // the lots not accepted since tightened inspection began reach the limit
    AfterLots,        // the limit-th lot under tightened inspection does not return to normal
};
inline constexpr int kDefaultRejectionsToDiscontinue = 5;
inline constexpr int kDefaultLotsToDiscontinue = 10;

// The settings of a scheme's rules. The limit is at least 1.
struct SwitchingRules {
    bool ReducedInspection = true;
    DiscontinuationRule Discontinuation = DiscontinuationRule::AfterRejections;
    int DiscontinuationLimit = kDefaultRejectionsToDiscontinue;

    friend bool operator==(const SwitchingRules&, const SwitchingRules&) = default;
};

// How a lot fared on original inspection under the plan of the current severity.
enum class LotOutcome {
    Accepted,
    AcceptedInGap,  // reduced plan: accepted with a count above its acceptance number and below
                    // its rejection number; under the other plans the same as Accepted
    NotAccepted,
};

// The state of the rules before the next lot. Fields a severity or the rules do not need stay 0
// (false), and runs are not counted past where they matter, so that two histories the rules can
// no longer tell apart give equal states (the scheme's Markov chain has one state for each).
struct SwitchingState {
    SchemeSeverity Inspection = SchemeSeverity::Normal;
    // Consecutive accepted lots under the current severity: under normal inspection 0 ..
    // kAcceptedToReduce - 1 (held at kAcceptedToReduce without reduced inspection), under
    // tightened inspection 0 .. kAcceptedToNormal - 1.
    int AcceptedRun = 0;
    // Under normal inspection: the lot that ended the run was not accepted and lies within the
    // tightening window, so that one more not accepted lot makes 2 among 5 or fewer.
    bool RejectionInWindow = false;
    // Under tightened inspection with the rule after rejections: lots not accepted since it
    // began (0 .. limit - 1).
    int RejectionsUnderTightened = 0;
    // Under tightened inspection with the rule after lots: lots judged since it began
    // (0 .. limit - 1).
    int LotsUnderTightened = 0;

    friend auto operator<=>(const SwitchingState&, const SwitchingState&) = default;
};

// The state at the start of a scheme: normal inspection, nothing counted yet.
SwitchingState StartOfScheme();

// The state after corrective action on a discontinued scheme: tightened inspection, nothing
// counted since it began.
SwitchingState RestartUnderTightened();

// The state before the next lot, given the state before this lot and how this lot fared.
// A discontinued scheme stays discontinued (until RestartUnderTightened).
SwitchingState NextState(const SwitchingState& state, LotOutcome outcome,
                         const SwitchingRules& rules);

}  // namespace standards
