// The switching rules' transition function: one lot moves the state by the rule of its
// severity, and the counts the rules no longer need are cleared at once.
#include "standards/switching_rules.h"

#include <array>

namespace standards {

namespace {

// Moves an inspection scheme from one lot to the next as a pure function of state, lot outcome and
// rules. NextState picks the rule of the current severity, and each change of severity goes
// through Under, which starts the new one with fresh counts. Callers begin with StartOfScheme or
// RestartUnderTightened and feed each returned state back in. The names below follow the order of
// SchemeSeverity, whose values index them.
constexpr std::array<std::string_view, 4> kSchemeSeverityNames = {"normal", "tightened", "reduced",
                                                                  "discontinued"};

// A not accepted lot followed by this many accepted lots or more has left the tightening
// window: the next not accepted lot would make the window kTighteningWindow + 1 lots long.
constexpr int kRunLeavingWindow = kTighteningWindow - kRejectionsToTighten + 1;

SwitchingState Under(SchemeSeverity severity) {
    SwitchingState state;
    state.Inspection = severity;
    return state;
}

// A second rejection while the flag is set tightens inspection. Otherwise a rejection restarts the
// accepted run and sets the flag, so that the run also measures how long ago that rejection was.
SwitchingState AfterNormalLot(const SwitchingState& state, bool accepted,
                              const SwitchingRules& rules) {
    if (!accepted) {
        if (state.RejectionInWindow) {
            return Under(SchemeSeverity::Tightened);
        }
        SwitchingState next = Under(SchemeSeverity::Normal);
        next.RejectionInWindow = true;
        return next;
    }
    SwitchingState next = state;
    ++next.AcceptedRun;
    if (next.AcceptedRun >= kRunLeavingWindow) {
        next.RejectionInWindow = false;
    }
    if (next.AcceptedRun >= kAcceptedToReduce) {
        if (rules.ReducedInspection) {
            return Under(SchemeSeverity::Reduced);
        }
        // Without reduced inspection a longer run changes nothing.
        next.AcceptedRun = kAcceptedToReduce;
    }
    return next;
}

SwitchingState AfterTightenedLot(const SwitchingState& state, bool accepted,
                                 const SwitchingRules& rules) {
    SwitchingState next = state;
    if (accepted) {
        ++next.AcceptedRun;
        // The return to normal is tested before discontinuation, so a lot that completes the
        // accepted run goes back to normal even if it would also reach the lot limit.
        if (next.AcceptedRun >= kAcceptedToNormal) {
            return Under(SchemeSeverity::Normal);
        }
    } else {
        next.AcceptedRun = 0;
    }
    switch (rules.Discontinuation) {
        case DiscontinuationRule::Never:
            break;
        case DiscontinuationRule::AfterRejections:
            // The count goes up only for a rejected lot, because of the short circuit. Accepted
            // lots do not reset it: with a limit of 5, the fifth rejection of one stay under
            // tightened inspection discontinues, consecutive or not.
            if (!accepted && ++next.RejectionsUnderTightened >= rules.DiscontinuationLimit) {
                return Under(SchemeSeverity::Discontinued);
            }
            break;
        case DiscontinuationRule::AfterLots:
            if (++next.LotsUnderTightened >= rules.DiscontinuationLimit) {
                return Under(SchemeSeverity::Discontinued);
            }
            break;
    }
    return next;
}

}  // namespace

std::string_view SchemeSeverityName(SchemeSeverity severity) {
    return kSchemeSeverityNames[static_cast<std::size_t>(severity)];
}

// Discontinued has no sampling plan, hence the empty result.
std::optional<Severity> PlanSeverityOf(SchemeSeverity severity) {
    switch (severity) {
        case SchemeSeverity::Normal:
            return Severity::Normal;
        case SchemeSeverity::Tightened:
            return Severity::Tightened;
        case SchemeSeverity::Reduced:
            return Severity::Reduced;
        case SchemeSeverity::Discontinued:
            break;
    }
    return std::nullopt;
}

SwitchingState StartOfScheme() {
    return Under(SchemeSeverity::Normal);
}

SwitchingState RestartUnderTightened() {
    return Under(SchemeSeverity::Tightened);
}

SwitchingState NextState(const SwitchingState& state, LotOutcome outcome,
                         const SwitchingRules& rules) {
    const bool accepted = outcome != LotOutcome::NotAccepted;
    switch (state.Inspection) {
        case SchemeSeverity::Normal:
            return AfterNormalLot(state, accepted, rules);
        case SchemeSeverity::Tightened:
            return AfterTightenedLot(state, accepted, rules);
        case SchemeSeverity::Reduced:
            // Only a plain acceptance keeps reduced inspection. Any other outcome, even one that
            // accepts the lot, returns to normal with cleared counts.
            return outcome == LotOutcome::Accepted ? state : Under(SchemeSeverity::Normal);
        case SchemeSeverity::Discontinued:
            break;
    }
    // Discontinued absorbs: further lots leave it unchanged, and only a restart by the caller
    // leads out.
    return state;
}

}  // namespace standards
