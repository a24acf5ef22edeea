// The switching rules' state machine: every switch of the rules from a hand-built state, the
// counts each rule keeps and clears, and whole histories of lots read as the rules say.
#include "standards/switching_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Printed by name where a row fails (found by argument-dependent lookup).
namespace standards {
// A failed row prints as, say, "tightened run 4 rejections 1 lots 0". The window text appears only
// when its flag is set, while the counts are printed even at zero.
void PrintTo(const SwitchingState& s, std::ostream* os) {
    *os << SchemeSeverityName(s.Inspection) << " run " << s.AcceptedRun
        << (s.RejectionInWindow ? " rejection in window" : "") << " rejections "
        << s.RejectionsUnderTightened << " lots " << s.LotsUnderTightened;
}
}  // namespace standards

namespace {

using standards::DiscontinuationRule;
using standards::LotOutcome;
using standards::NextState;
using standards::SchemeSeverity;
using standards::SwitchingRules;
using standards::SwitchingState;

constexpr LotOutcome A = LotOutcome::Accepted;
// Read as accepted under normal inspection, where a run of 2 becomes 3, but under reduced
// inspection it brings normal back, which a plain accepted lot does not.
constexpr LotOutcome G = LotOutcome::AcceptedInGap;
constexpr LotOutcome R = LotOutcome::NotAccepted;

// The defaults leave every count at zero and the window closed, so a row spells out only what
// matters to it and still expects the rest to be cleared.
SwitchingState State(SchemeSeverity severity, int run = 0, bool inWindow = false,
                     int rejections = 0, int lots = 0) {
    // Values are matched by position. Three of them are ints, so swapping two of those would still
    // compile and build a wrong state.
    return {severity, run, inWindow, rejections, lots};
}

// Leaves both tightened counts at zero. Expecting Normal() after Tightened(4, 3) therefore also
// expects the 3 rejections to be dropped on the way back.
SwitchingState Normal(int run = 0, bool inWindow = false) {
    return State(SchemeSeverity::Normal, run, inWindow);
}
// The window flag stays false here, so the switch from Normal(3, true) is expected to clear both
// the run and the window.
SwitchingState Tightened(int run = 0, int rejections = 0, int lots = 0) {
    return State(SchemeSeverity::Tightened, run, false, rejections, lots);
}
const SwitchingState kReduced = State(SchemeSeverity::Reduced);
// Holds no counts: Tightened(2, 4) followed by a rejection must end with its run of 2 and its
// rejections back at zero.
const SwitchingState kDiscontinued = State(SchemeSeverity::Discontinued);

// Takes the defaults of SwitchingRules. The rows using it rely on reduced inspection being on and
// on the 5th rejection under tightened discontinuing, so changing a default breaks them.
const SwitchingRules kDefault{};
const SwitchingRules kNoReduced{false, DiscontinuationRule::AfterRejections, 5};
// Here the limit of 10 counts lots under tightened inspection, whatever their outcome, and the
// rejection count stays at zero.
const SwitchingRules kAfterLots{true, DiscontinuationRule::AfterLots, 10};
const SwitchingRules kNever{true, DiscontinuationRule::Never, 5};

struct Switch {
    // Shown when the row fails, to tell which one it was.
    const char* why;
    SwitchingState before;
    LotOutcome outcome;
    SwitchingRules rules;
    SwitchingState after;
};

// Each row is one lot read by the rules by hand.
const Switch kSwitches[] = {
    {"normal: an accepted lot lengthens the run", Normal(3), A, kDefault, Normal(4)},
    {"normal: a first lot not accepted opens the window", Normal(6), R, kDefault, Normal(0, true)},
    {"normal: 2 not accepted in a row (2 among 2)", Normal(0, true), R, kDefault, Tightened()},
    {"normal: 2 not accepted among 5 (3 accepted between)", Normal(3, true), R, kDefault,
     Tightened()},
    {"normal: the 4th accepted lot after a rejection leaves the window", Normal(3, true), A,
     kDefault, Normal(4)},
    {"normal: 2 not accepted among 6 stay under normal", Normal(4), R, kDefault, Normal(0, true)},
    {"normal: the 10th accepted lot switches to reduced", Normal(9), A, kDefault, kReduced},
    {"normal: without reduced inspection the run is held at 10", Normal(9), A, kNoReduced,
     Normal(10)},
    {"normal: without reduced inspection a longer run stays 10", Normal(10), A, kNoReduced,
     Normal(10)},
    {"normal: accepted in the gap counts as accepted", Normal(2), G, kDefault, Normal(3)},
    {"tightened: an accepted lot lengthens the run", Tightened(2, 1), A, kDefault, Tightened(3, 1)},
    {"tightened: the 5th accepted lot returns to normal", Tightened(4, 3), A, kDefault, Normal()},
    {"tightened: a lot not accepted ends the run and is counted", Tightened(4, 1), R, kDefault,
     Tightened(0, 2)},
    {"tightened: the 5th lot not accepted discontinues", Tightened(2, 4), R, kDefault,
     kDiscontinued},
    {"tightened: rejections counted against a limit of 3",
     Tightened(0, 2),
     R,
     {true, DiscontinuationRule::AfterRejections, 3},
     kDiscontinued},
    {"tightened, rule after lots: lots counted, rejections not", Tightened(1, 0, 4), R, kAfterLots,
     Tightened(0, 0, 5)},
    {"tightened, rule after lots: the 10th lot not returning discontinues", Tightened(3, 0, 9), A,
     kAfterLots, kDiscontinued},
    {"tightened, rule after lots: the 10th lot returning to normal", Tightened(4, 0, 9), A,
     kAfterLots, Normal()},
    {"tightened, never discontinued: nothing counted", Tightened(1), R, kNever, Tightened(0)},
    {"tightened, never discontinued: the 5th accepted lot returns", Tightened(4), A, kNever,
     Normal()},
    {"reduced: an accepted lot stays under reduced", kReduced, A, kDefault, kReduced},
    {"reduced: accepted in the gap reinstates normal", kReduced, G, kDefault, Normal()},
    {"reduced: a lot not accepted reinstates normal", kReduced, R, kDefault, Normal()},
    {"discontinued stays discontinued", kDiscontinued, A, kDefault, kDiscontinued},
    {"discontinued stays discontinued whatever the lot", kDiscontinued, R, kAfterLots,
     kDiscontinued},
};

// Each row carries its own starting state, so rows may be added or moved freely, and one failure
// does not stop the rest.
TEST(SwitchingRules, EverySwitchOfTheRules) {
    for (const Switch& s : kSwitches) {
        EXPECT_EQ(NextState(s.before, s.outcome, s.rules), s.after) << s.why;
    }
}

// Feeds the lots through NextState one at a time, each result being the next lot's starting state.
// Only the last state is returned, and an empty string gives back the starting state.
SwitchingState AfterLots(const std::string& lots, const SwitchingRules& rules,
                         SwitchingState state = standards::StartOfScheme()) {
    for (const char c : lots) {
        // Any character other than A or G reads as not accepted, so a stray space in a history
        // would count as a rejection.
        state = NextState(state, c == 'A' ? A : c == 'G' ? G : R, rules);
    }
    return state;
}

TEST(SwitchingRules, StartsUnderNormalWithNothingCounted) {
    EXPECT_EQ(standards::StartOfScheme(), Normal());
}

TEST(SwitchingRules, EveryLotRejectedStopsAfterTwoNormalAndFiveTightenedLots) {
    // The first rejection opens the window and the second switches to tightened with zero counted;
    // the other four make the count 4.
    EXPECT_EQ(AfterLots("RRRRRR", kDefault), Tightened(0, 4));
    EXPECT_EQ(AfterLots("RRRRRRR", kDefault), kDiscontinued);
}

TEST(SwitchingRules, HistoriesReadAsTheRulesSay) {
    struct History {
        const char* lots;
        SwitchingRules rules;
        SwitchingState after;
    };
    // In "RRRAAAARAAAAR" two rejections lead to tightened and the third counts 1. Each run of four
    // accepted lots falls one short of returning to normal, so the next rejections make it 2, then
    // 3.
    const History histories[] = {
        // Rejections 5 lots apart tighten; 6 apart do not.
        {"RAAAR", kDefault, Tightened()},
        {"RAAAAR", kDefault, Normal(0, true)},
        // Ten accepted lots after a rejection reach reduced; the gap brings normal back.
        {"RAAAAAAAAAA", kDefault, kReduced},
        {"AAAAAAAAAAAAAG", kDefault, Normal()},
        // Back to normal from tightened starts a fresh run and window.
        {"RRAAAAA", kDefault, Normal()},
        {"RRAAAAAR", kDefault, Normal(0, true)},
        // Rejections since tightened began add up across runs of accepted lots.
        {"RRRAAAARAAAAR", kDefault, Tightened(0, 3)},
        {"RRRAAAARAAAARAAAARR", kDefault, kDiscontinued},
        // The rule after lots counts the lots under tightened, accepted or not.
        {"RRAAAARAAAAR", kAfterLots, kDiscontinued},
        {"RRAAAARAAAA", kAfterLots, Tightened(4, 0, 9)},
    };
    for (const History& h : histories) {
        EXPECT_EQ(AfterLots(h.lots, h.rules), h.after) << h.lots;
    }
}

TEST(SwitchingRules, CorrectiveActionRestartsUnderTightenedInspection) {
    const SwitchingState restarted = standards::RestartUnderTightened();
    EXPECT_EQ(restarted, Tightened());
    EXPECT_EQ(AfterLots("AAAAA", kDefault, restarted), Normal());
    // Five rejections suffice here, against seven from the start of a scheme, because no lots are
    // spent under normal inspection.
    EXPECT_EQ(AfterLots("RRRRR", kDefault, restarted), kDiscontinued);
}

TEST(SwitchingRules, SeverityNamesAndPlans) {
    EXPECT_EQ(standards::SchemeSeverityName(SchemeSeverity::Discontinued), "discontinued");
    EXPECT_EQ(standards::SchemeSeverityName(SchemeSeverity::Tightened), "tightened");
    EXPECT_EQ(standards::PlanSeverityOf(SchemeSeverity::Reduced), standards::Severity::Reduced);
    // A discontinued scheme has no plan severity, so the result must be tested before it is used.
    EXPECT_FALSE(standards::PlanSeverityOf(SchemeSeverity::Discontinued).has_value());
}

}  // namespace
