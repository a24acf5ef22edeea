// Lot records replayed lot by lot through the switching rules: every switch, the window of 5,
// the reduced gap, discontinuation by either rule and the restart, each lot's severity and
// outcome written out by hand, and the refusals that name the lot and the sample.
#include "standards/lot_judging.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "standards/scheme_chain.h"

namespace {

using standards::DiscontinuationRule;
using standards::JudgingScheme;
using standards::LotEntry;
using standards::LotOf;
using standards::LotRecord;
using standards::Severity;
using standards::StandardPlan;
using standards::SwitchingRules;

// The type follows from the number of steps: one is single, two is double, anything else is
// multiple. The size is read before the steps are moved into the plan; after the move it could no
// longer be relied on.
StandardPlan Plan(Severity severity, std::vector<engine::PlanStep> steps) {
    StandardPlan plan;
    plan.Inspection = severity;
    plan.Type = steps.size() == 1   ? standards::PlanType::Single
                : steps.size() == 2 ? standards::PlanType::Double
                                    : standards::PlanType::Multiple;
    plan.Requested = plan.Type;
    plan.Steps = std::move(steps);
    return plan;
}

// Single plans whose reduced plan has the tables' gap: under normal and tightened inspection a
// count of 0 or 1 accepts and 2 rejects; under reduced 0 accepts, 1 accepts and reinstates
// normal inspection, 2 rejects.
JudgingScheme SingleScheme(SwitchingRules rules = {}) {
    JudgingScheme scheme;
    scheme.LotSize = 1000;
    // Each step reads sample size, acceptance number, rejection number. The plans stand in the
    // order normal, tightened, reduced, and other tests here replace the normal plan through
    // Plans[0], so the order must stay.
    scheme.Plans = {Plan(Severity::Normal, {{50, 1, 2}}), Plan(Severity::Tightened, {{80, 1, 2}}),
                    Plan(Severity::Reduced, {{20, 0, 2}})};
    scheme.Rules = rules;
    return scheme;
}

// Double plans: normal n 32+32, Ac 0,3, Re 3,4 (the tables' letter J at 1.5 shape).
JudgingScheme DoubleScheme() {
    // Starts from the single scheme for its lot size and default rules, then replaces the type and
    // all three plans, so nothing of the single plans remains.
    JudgingScheme scheme = SingleScheme();
    scheme.Type = standards::PlanType::Double;
    scheme.Plans[0] = Plan(Severity::Normal, {{32, 0, 3}, {32, 3, 4}});
    scheme.Plans[1] = Plan(Severity::Tightened, {{32, 0, 2}, {32, 1, 2}});
    // The last reduced step has Ac 0 and Re 4, so a cumulative count of 1 to 3 after both samples
    // falls in the gap.
    scheme.Plans[2] = Plan(Severity::Reduced, {{13, 0, 3}, {13, 0, 4}});
    return scheme;
}

// The three counts give the same result whichever plan is in force, apart from the gap: 0 is
// within every acceptance number, 2 reaches every rejection number, and 1 is accepted outright
// with Ac 1 but lies between Ac 0 and Re 2 under the reduced plan. With other plans these
// constants would lose their meaning.
constexpr int A = 0;  // an accepted lot's count under the single plans
constexpr int R = 2;  // a lot not accepted
constexpr int G = 1;  // under reduced inspection: accepted in the gap

// Gives every lot one sample and no label or date, which is enough for single plans, where the
// first count always decides.
LotRecord Lots(std::vector<int> counts) {
    LotRecord record;
    for (const int c : counts) {
        record.Entries.push_back(LotOf({c}));
    }
    return record;
}

// Appends what Lots cannot build: restarts, labelled lots and lots with several samples. The
// record is taken by value, so the caller's own copy is left alone.
LotRecord Then(LotRecord record, const std::vector<LotEntry>& more) {
    record.Entries.insert(record.Entries.end(), more.begin(), more.end());
    return record;
}

// "normal accepted" per lot, the way the rows below spell them.
std::vector<std::string> Rows(const standards::RecordJudgement& judged) {
    // One row per entry, restarts included. A restart has an empty severity text, so the
    // separating space is left out and its row is just "restart under tightened inspection".
    std::vector<std::string> rows;
    for (const standards::JudgedLot& lot : judged.Lots) {
        const std::string severity = standards::SeverityText(lot);
        rows.push_back((severity.empty() ? "" : severity + " ") + standards::VerdictText(lot));
    }
    return rows;
}

std::vector<std::string> Repeat(const std::string& row, int times) {
    return std::vector<std::string>(static_cast<std::size_t>(times), row);
}
std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Spelled out by hand instead of being built with SeverityText and VerdictText, so a change in the
// wording of either shows up as a failing row.
const std::string kNa = "normal accepted";
const std::string kNr = "normal not accepted";
const std::string kTa = "tightened accepted";
const std::string kTr = "tightened not accepted";
const std::string kRa = "reduced accepted";

// One replay: the record is judged under the rules, rows holds the expected text for each entry in
// order, and next is the sentence about the lot to come, which also reveals a switch caused by the
// last lot.
struct Replay {
    const char* why;
    SwitchingRules rules;
    LotRecord record;
    std::vector<std::string> rows;
    std::string next;
};

// The three fields are whether reduced inspection is used, which rule discontinues, and that
// rule's limit. The default set allows reduced inspection and discontinues at 5 lots not accepted
// under tightened inspection; kAfterLots counts the lots spent there instead, up to 10.
const SwitchingRules kDefault{};
const SwitchingRules kNoReduced{false, DiscontinuationRule::AfterRejections, 5};
const SwitchingRules kAfterLots{true, DiscontinuationRule::AfterLots, 10};

const std::string kNextNormal = "normal inspection, single plan n 50, Ac 1, Re 2";
const std::string kNextTightened = "tightened inspection, single plan n 80, Ac 1, Re 2";
const std::string kNextReduced = "reduced inspection, single plan n 20, Ac 0, Re 2";

// A switch takes effect on the following lot. With R at lots 1 and 5 both fall in one window of
// five, so lot 6 is tightened; at lots 1 and 6 they do not. For discontinuation, the two lots that
// caused tightening are not counted: in R R R A R A R R R the five are lots 3, 5, 7, 8 and 9, and
// the accepted lots between do not clear the count. Under the rule after lots, lots 3 to 12 are
// the ten, with no run of five accepted among them.
std::vector<Replay> Replays() {
    return {
        {"2 not accepted among 5 tighten inspection",
         kDefault,
         Lots({R, A, A, A, R, A}),
         {kNr, kNa, kNa, kNa, kNr, kTa},
         "Next lot 7: " + kNextTightened},
        {"2 not accepted among 6 do not",
         kDefault,
         Lots({R, A, A, A, A, R}),
         {kNr, kNa, kNa, kNa, kNa, kNr},
         "Next lot 7: " + kNextNormal},
        {"5 accepted under tightened return to normal",
         kDefault,
         Lots({R, R, A, R, A, A, A, A, A}),
         {kNr, kNr, kTa, kTr, kTa, kTa, kTa, kTa, kTa},
         "Next lot 10: " + kNextNormal},
        {"10 accepted under normal switch to reduced", kDefault, Lots(std::vector<int>(11, A)),
         Join({Repeat(kNa, 10), {kRa}}), "Next lot 12: " + kNextReduced},
        {"the tenth accepted lot counts from the last lot not accepted", kDefault,
         Lots({A, A, A, R, A, A, A, A, A, A, A, A, A, A}),
         Join({{kNa, kNa, kNa, kNr}, Repeat(kNa, 10)}), "Next lot 15: " + kNextReduced},
        {"reduced: accepted in the gap reinstates normal", kDefault,
         Lots({A, A, A, A, A, A, A, A, A, A, A, G, A}),
         Join({Repeat(kNa, 10), {kRa, "reduced accepted, normal inspection reinstated", kNa}}),
         "Next lot 14: " + kNextNormal},
        {"reduced: a lot not accepted returns to normal", kDefault,
         Lots({A, A, A, A, A, A, A, A, A, A, R, A}),
         Join({Repeat(kNa, 10), {"reduced not accepted", kNa}}), "Next lot 13: " + kNextNormal},
        {"a gap count under normal inspection is plainly accepted",
         kDefault,
         Lots({G, G}),
         {kNa, kNa},
         "Next lot 3: " + kNextNormal},
        {"no reduced inspection: normal goes on", kNoReduced, Lots(std::vector<int>(12, A)),
         Repeat(kNa, 12), "Next lot 13: " + kNextNormal},
        {"5 not accepted since tightened began discontinue",
         kDefault,
         Lots({R, R, R, A, R, A, R, R, R}),
         {kNr, kNr, kTr, kTa, kTr, kTa, kTr, kTr, kTr},
         "Inspection discontinued (lot 9): restart under tightened inspection after corrective "
         "action"},
        {"the restart resumes under tightened inspection, counting afresh",
         kDefault,
         Then(Lots({R, R, R, R, R, R, R}),
              {standards::RestartEntry("CAR-1"), LotOf({R}), LotOf({A})}),
         {kNr, kNr, kTr, kTr, kTr, kTr, kTr, "restart under tightened inspection", kTr, kTa},
         "Next lot 11: " + kNextTightened},
        {"the 10th lot under tightened that does not return to normal discontinues",
         kAfterLots,
         Lots({R, R, A, A, A, A, R, A, A, A, A, R}),
         {kNr, kNr, kTa, kTa, kTa, kTa, kTr, kTa, kTa, kTa, kTa, kTr},
         "Inspection discontinued (lot 12): restart under tightened inspection after corrective "
         "action"},
        {"under the rule after lots, returning to normal at the 5th lot does not discontinue",
         kAfterLots,
         Lots({R, R, A, A, A, A, A, A}),
         {kNr, kNr, kTa, kTa, kTa, kTa, kTa, kNa},
         "Next lot 9: " + kNextNormal},
    };
}

TEST(LotJudging, ReplaysEveryRuleLotByLot) {
    for (const Replay& replay : Replays()) {
        SCOPED_TRACE(replay.why);
        // The scheme is built anew for each replay because the rules belong to it; the plans are
        // the same throughout, so differences between rows come from the rules and the counts
        // alone.
        const JudgingScheme scheme = SingleScheme(replay.rules);
        const standards::RecordJudgement judged = standards::JudgeRecord(scheme, replay.record);
        EXPECT_FALSE(judged.Refused) << judged.Refusal();
        EXPECT_EQ(Rows(judged), replay.rows);
        EXPECT_EQ(standards::NextLotText(scheme, judged), replay.next);
    }
}

// The wording depends on the severity and the rules: normal inspection reports the window of 5,
// tightened inspection reports whichever count can discontinue it.
TEST(LotJudging, StateAfterTheLastLotInWords) {
    const JudgingScheme scheme = SingleScheme();
    const standards::RecordJudgement normal = standards::JudgeRecord(scheme, Lots({R, A, A}));
    EXPECT_EQ(standards::StateText(normal.State, scheme.Rules),
              "normal inspection; 2 lots accepted in a row; 1 lot not accepted within the last 5");
    // Lots 1 and 2 cause the switch and lot 3 is the first under tightened inspection, so only
    // that one is counted as not accepted since it began.
    const standards::RecordJudgement tightened = standards::JudgeRecord(scheme, Lots({R, R, R, A}));
    EXPECT_EQ(standards::StateText(tightened.State, scheme.Rules),
              "tightened inspection; 1 lot accepted in a row; 1 not accepted since tightened "
              "inspection began");
    // Lots 3 and 4 are the two under tightened inspection. The last was not accepted, so the run
    // of accepted lots is back at 0 while the count of lots goes on.
    const JudgingScheme byLots = SingleScheme(kAfterLots);
    EXPECT_EQ(standards::StateText(standards::JudgeRecord(byLots, Lots({R, R, A, R})).State,
                                   byLots.Rules),
              "tightened inspection; 0 lots accepted in a row; 2 lots under tightened inspection");
    // Without reduced inspection the run of accepted lots can pass 10 with no switch to end it.
    // The text then says "at least 10", so 12 accepted lots do not read as 12.
    const JudgingScheme noReduced = SingleScheme(kNoReduced);
    EXPECT_EQ(
        standards::StateText(standards::JudgeRecord(noReduced, Lots(std::vector<int>(12, A))).State,
                             noReduced.Rules),
        "normal inspection; at least 10 lots accepted in a row; no lot not accepted within "
        "the last 5");
}

TEST(LotJudging, DoublePlanTakesTheSecondSampleOnlyWhenUndecided) {
    const JudgingScheme scheme = DoubleScheme();
    LotRecord record;
    // Counts are summed over the samples. Under Ac 0,3 and Re 3,4: 0 accepts at once, 3 rejects at
    // once, 1 + 2 = 3 accepts at sample 2, and 2 + 2 = 4 rejects. Lots 2 and 4 are then two not
    // accepted within five, so lot 5 comes under the tightened plan, where 1 lies between Ac 0 and
    // Re 2 and calls for a second sample.
    record.Entries = {LotOf({0}), LotOf({3}), LotOf({1, 2}), LotOf({2, 2}), LotOf({1})};
    const standards::RecordJudgement judged = standards::JudgeRecord(scheme, record);
    ASSERT_FALSE(judged.Refused) << judged.Refusal();
    EXPECT_EQ(Rows(judged),
              (std::vector<std::string>{kNa, kNr, kNa, kNr, "tightened take sample 2"}));
    // DecidedAt and Pending both count from 1, while the index into Lots counts from 0: Lots[2] is
    // the third lot, decided at its second sample, and Pending 5 is the last entry.
    EXPECT_EQ(judged.Lots[2].DecidedAt, 2);
    EXPECT_EQ(judged.Pending, 5);
    EXPECT_EQ(
        standards::NextLotText(scheme, judged),
        "Lot 5: take sample 2 under tightened inspection, double plan n 32+32, Ac 0,1, Re 2,2");
    // The pending lot's second count decides it; the rules move on only then.
    record.Entries.back().Counts.push_back(0);
    // The whole record is judged again from the first lot. The added 0 leaves the sum at 1, which
    // the tightened plan's second acceptance number of 1 accepts.
    const standards::RecordJudgement decided = standards::JudgeRecord(scheme, record);
    EXPECT_EQ(Rows(decided).back(), kTa);
    EXPECT_EQ(standards::NextLotText(scheme, decided),
              "Next lot 6: tightened inspection, double plan n 32+32, Ac 0,1, Re 2,2");
}

TEST(LotJudging, ReducedDoublePlanGapAtTheLastSampleOnly) {
    JudgingScheme scheme = DoubleScheme();
    // Ten lots with 0 are accepted at their first sample, which brings in reduced inspection for
    // lot 11.
    LotRecord record = Lots(std::vector<int>(10, 0));
    record.Entries.push_back(LotOf({1, 0}));  // between 0 and 3, then between 0 and 4
    record.Entries.push_back(LotOf({0}));
    const standards::RecordJudgement judged = standards::JudgeRecord(scheme, record);
    ASSERT_FALSE(judged.Refused) << judged.Refusal();
    // At sample 1 the count 1 lies between 0 and 3 and only asks for the next sample; the gap
    // applies once the last sample still leaves the sum between 0 and 4. Had it applied at sample
    // 1, the second count would have been refused as coming after the decision.
    EXPECT_EQ(Rows(judged)[10], "reduced accepted, normal inspection reinstated");
    EXPECT_EQ(Rows(judged)[11], kNa);
}

// refusedEntry is the position, from 1, of the entry that must be refused, and so also the number
// of judged entries expected. Most rows put a valid lot first, hence the default of 2.
struct Refusal {
    const char* why;
    LotRecord record;
    std::string message;
    std::size_t refusedEntry = 2;
};

TEST(LotJudging, RefusalsNameTheLotAndTheSampleAndStopThere) {
    const JudgingScheme scheme = DoubleScheme();
    // Only the last lot may wait for a sample, so an undecided lot 1 is refused as soon as lot 2
    // follows, and the message names lot 1. A label is added in brackets after the lot number. The
    // count 33 is checked against the first sample's 32 items.
    const Refusal refusals[] = {
        {"a count after the lot was decided", Then(Lots({0}), {LotOf({0, 1}, "B-17")}),
         "lot 2 (B-17), sample 2: the lot was accepted at sample 1; no further sample is taken"},
        {"a negative count", Then(Lots({0}), {LotOf({1, -1})}),
         "lot 2, sample 2: the count -1 is negative"},
        {"a count above the sample size", Lots({33}),
         "lot 1, sample 1: the count 33 is above the sample size 32", 1},
        {"too few counts while another lot follows", Then(Lots({1}), {LotOf({0})}),
         "lot 1, sample 2: the lot is not decided yet; the count of sample 2 is needed before "
         "the next lot",
         1},
        {"a restart while inspection goes on", Then(Lots({0}), {standards::RestartEntry()}),
         "entry 2: inspection is normal, not discontinued; there is nothing to restart"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.why);
        const standards::RecordJudgement judged = standards::JudgeRecord(scheme, r.record);
        ASSERT_TRUE(judged.Refused);
        EXPECT_EQ(judged.Refusal(), r.message);
        // The refused entry is kept as the last one and nothing after it is judged, so the size
        // locates the refusal and the lots before it keep their verdicts.
        EXPECT_EQ(judged.Lots.size(), r.refusedEntry);
        EXPECT_EQ(judged.Lots.back().Verdict, standards::LotVerdict::Refused);
        EXPECT_EQ(standards::VerdictText(judged.Lots.back()), r.message);
    }
}

TEST(LotJudging, SingleLotsRefuseASecondSampleAndLotsAfterDiscontinuation) {
    const JudgingScheme scheme = SingleScheme();
    LotRecord twoSamples;
    // The first count of 1 is within Ac 1 and settles the lot, and a single plan has no second
    // step in which the 0 could count.
    twoSamples.Entries = {LotOf({1, 0})};
    EXPECT_EQ(standards::JudgeRecord(scheme, twoSamples).Refusal(),
              "lot 1, sample 2: the lot was accepted at sample 1; no further sample is taken");
    // Lots 1 and 2 bring in tightened inspection, and lots 3 to 7 are the five not accepted that
    // end it. Lot 8 is refused although its count is good, because only a restart entry may
    // follow.
    const standards::RecordJudgement stopped =
        standards::JudgeRecord(scheme, Lots({R, R, R, R, R, R, R, A}));
    EXPECT_EQ(stopped.Refusal(),
              "lot 8: inspection was discontinued at lot 7; restart under tightened inspection "
              "after corrective action first");
    // The lots before the refused one stand as judged.
    EXPECT_EQ(stopped.Lots[6].Verdict, standards::LotVerdict::NotAccepted);
    // A refused lot does not move the state: it stays where lot 7 left it.
    EXPECT_EQ(stopped.State.Inspection, standards::SchemeSeverity::Discontinued);
}

TEST(LotJudging, AnEmptyLotAtTheEndWaitsForItsFirstSample) {
    const JudgingScheme scheme = SingleScheme();
    LotRecord record = Lots({A});
    // A lot without any counts is valid as the last entry and is treated as pending, so the
    // next-lot sentence speaks of lot 2 itself and not of a lot 3.
    record.Entries.push_back(LotOf({}));
    const standards::RecordJudgement judged = standards::JudgeRecord(scheme, record);
    EXPECT_EQ(standards::VerdictText(judged.Lots.back()), "take sample 1");
    EXPECT_EQ(standards::NextLotText(scheme, judged), "Lot 2: take sample 1 under " + kNextNormal);
}

TEST(LotJudging, MultiplePlanCannotAcceptAtAHashSample) {
    JudgingScheme scheme = SingleScheme();
    // An acceptance number of -1 stands for "#": no count can be that low, so sample 1 can reject
    // at 2 but never accept. The limits apply to the running sum, not to each sample's own count.
    scheme.Plans[0] =
        Plan(Severity::Normal,
             {{8, -1, 2}, {8, 0, 3}, {8, 0, 3}, {8, 1, 4}, {8, 2, 4}, {8, 3, 5}, {8, 4, 5}});
    LotRecord record;
    // 0 at sample 1 cannot accept (#), 0 at sample 2 does; the second lot's cumulative counts
    // 1,1,2,3,3,4 stay between the numbers up to sample 6, and 4 at sample 7 is Ac 4.
    record.Entries = {LotOf({0, 0}), LotOf({1, 0, 1, 1, 0, 1})};
    const standards::RecordJudgement pending = standards::JudgeRecord(scheme, record);
    ASSERT_FALSE(pending.Refused) << pending.Refusal();
    // The sum is 0 at both samples, but only the second has an acceptance number of 0, so the lot
    // is decided there.
    EXPECT_EQ(pending.Lots[0].DecidedAt, 2);
    // Six samples are recorded and the sum of 4 is still below Re 5, so the seventh and last is
    // asked for. There Re is Ac + 1, which leaves no sum undecided.
    EXPECT_EQ(Rows(pending)[1], "normal take sample 7");
    record.Entries.back().Counts.push_back(0);
    const standards::RecordJudgement judged = standards::JudgeRecord(scheme, record);
    EXPECT_EQ(Rows(judged)[1], kNa);
    EXPECT_EQ(judged.Lots[1].DecidedAt, 7);
}

}  // namespace

namespace {

// The plans found here have the same sizes and numbers as the hand-made SingleScheme, so the
// replays above run on limits that the lookup really yields.
TEST(JudgingScheme, LooksUpTheThreePlansOfTheCell) {
    standards::StandardQuery query;
    query.LotSize = 500;  // code letter H at level II
    query.Level = "II";
    query.AqlPercent = 1.0;
    const standards::JudgingSchemeLookup lookup =
        standards::LookUpJudgingScheme(query, standards::SwitchingRules{});
    ASSERT_TRUE(lookup.Ok) << lookup.Message;
    const JudgingScheme& scheme = lookup.Scheme;
    EXPECT_EQ(standards::SchemeText(scheme),
              "lot size 500, inspection level II, AQL 1.0, single plans");
    // MIL-STD-105E tables II-A, II-B, II-C at letter H, AQL 1.0.
    EXPECT_EQ(standards::PlanLimitsText(scheme.PlanOf(Severity::Normal)), "n 50, Ac 1, Re 2");
    EXPECT_EQ(standards::PlanLimitsText(scheme.PlanOf(Severity::Tightened)), "n 80, Ac 1, Re 2");
    EXPECT_EQ(standards::PlanLimitsText(scheme.PlanOf(Severity::Reduced)), "n 20, Ac 0, Re 2");
}

// Each refusal names the query field to correct as well as the reason, and one query is reused, so
// every step changes only what its case needs.
TEST(JudgingScheme, RefusesCellsThatFormNoScheme) {
    standards::StandardQuery query;
    query.LotSize = 10;  // letter B: the arrow leads to a sample of 13 under normal inspection
    query.AqlPercent = 1.0;
    const standards::JudgingSchemeLookup small =
        standards::LookUpJudgingScheme(query, standards::SwitchingRules{});
    EXPECT_FALSE(small.Ok);
    EXPECT_EQ(small.Refused, standards::QueryField::LotSize);
    EXPECT_EQ(small.Message,
              "normal inspection: the sample size 13 reaches the lot size: every "
              "item of the lot is inspected, there is no sampling plan to install");
    // The lot size goes back to one that works before the AQL is raised to 15; otherwise the
    // refusal for the lot size could hide the one for the AQL.
    query.LotSize = 500;
    query.AqlPercent = 15;
    const standards::JudgingSchemeLookup defects =
        standards::LookUpJudgingScheme(query, standards::SwitchingRules{});
    EXPECT_EQ(defects.Refused, standards::QueryField::Aql);
    EXPECT_EQ(defects.Message,
              "normal inspection: the plan counts nonconformities per hundred units; "
              "schemes are computed for non-conforming items only");
    // 1.1 lies between the tabulated values 1.0 and 1.5. It must be refused, not rounded to a
    // neighbour.
    query.AqlPercent = 1.1;
    EXPECT_EQ(standards::LookUpJudgingScheme(query, standards::SwitchingRules{}).Refused,
              standards::QueryField::Aql);
}

}  // namespace

namespace {

// The record and the scheme's Markov chain step through the same state machine: a long record
// of mixed lots, walked through the chain with the outcomes the record judged, meets the same
// state before every lot.
TEST(LotJudging, TheRecordWalksTheSchemeChainsStates) {
    for (const SwitchingRules rules : {kDefault, kNoReduced, kAfterLots}) {
        const JudgingScheme scheme = SingleScheme(rules);
        const standards::SchemeChain chain(rules);
        std::mt19937 random(23);  // a fixed start: the same record every run
        std::uniform_int_distribution<int> count(0, 2);
        LotRecord record;
        // Restarting is the one move the chain leaves out: it lands on the state tightened
        // inspection begins in, which the chain reaches from normal inspection.
        int restart = 0;
        // The search has no upper bound: it relies on the chain holding the state a restart leads
        // to, which is true under all three sets of rules used here.
        while (chain.State(restart) != standards::RestartUnderTightened()) {
            ++restart;
        }
        // The walk starts at state 0, taken to be the chain's start; the comparison for the first
        // entry below checks that it equals the record's own starting state.
        int state = 0;
        std::vector<int> states;
        // Every pass adds exactly one entry and one state, restarts included, so states[i] is
        // always the state before entry i. The length matters: reduced inspection needs ten lots
        // accepted in a row, which a run starting at any given lot manages only about 1.7 % of the
        // time.
        for (int lot = 0; lot < 2000; ++lot) {
            // No lot can be judged while inspection is discontinued, so this pass records a
            // restart, notes the discontinued state as the one before it, and jumps to the restart
            // state by hand.
            if (chain.State(state).Inspection == standards::SchemeSeverity::Discontinued) {
                record.Entries.push_back(standards::RestartEntry());
                states.push_back(state);
                state = restart;
                continue;
            }
            // Gives R with chance 1/3, G with 2/9 and A with 4/9. The second draw is made only
            // when the first did not give R.
            const int c = count(random) == 0 ? R : count(random) == 0 ? G : A;
            record.Entries.push_back(LotOf({c}));
            states.push_back(state);
            const bool reduced =
                chain.State(state).Inspection == standards::SchemeSeverity::Reduced;
            // The chain takes outcomes, the record takes counts, so the count is translated here
            // by hand. A count of 1 means acceptance in the gap only under reduced inspection;
            // elsewhere Ac is 1 and it is a plain acceptance.
            const standards::LotOutcome outcome = c == R ? standards::LotOutcome::NotAccepted
                                                  : c == G && reduced
                                                      ? standards::LotOutcome::AcceptedInGap
                                                      : standards::LotOutcome::Accepted;
            state = chain.Next(state, outcome);
        }
        const standards::RecordJudgement judged = standards::JudgeRecord(scheme, record);
        ASSERT_FALSE(judged.Refused) << judged.Refusal();
        // Collects the severities met, so that agreement cannot come from a walk that stayed in a
        // corner of the chain. The discontinued state counts as one: four with reduced inspection,
        // three without.
        std::set<standards::SchemeSeverity> seen;
        for (std::size_t i = 0; i < record.Entries.size(); ++i) {
            // Stops at the first difference, since once the two walks part, the later entries
            // would mostly repeat the same fault.
            ASSERT_EQ(judged.Lots[i].Before, chain.State(states[i])) << "entry " << i + 1;
            seen.insert(judged.Lots[i].Before.Inspection);
        }
        // The record went through every severity and was discontinued and restarted.
        EXPECT_EQ(seen.size(), rules.ReducedInspection ? 4U : 3U);
    }
}

}  // namespace
