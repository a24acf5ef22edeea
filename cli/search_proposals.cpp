// Proposals checked with the plan dialogs' own check lists (doc::CheckProposedPlan).
#include "cli/search_proposals.h"

#include "cli/cli_support.h"
#include "document/field_checks_plans.h"
#include "document/proposed_plan_check.h"

namespace cli {

namespace {

// A plan record holding a proposal, in the largest lot the plan dialogs accept (a search knows
// no lot) and with the group test of the search.
template <class Plan>
Plan ProposalRecord(const GroupTest& group) {
    // The fields not filled here keep the values the record type starts with. Each caller then
    // writes the numbers its own plan kind has, and only after that hands the record to the check.
    Plan plan;
    plan.LotSize = doc::kMaxLotSize;
    // Outside a groups/pools search the group fields are left alone. The rates are copied as they
    // stand, since GroupTest already holds them in percent.
    if (group.GroupPool) {
        plan.GroupSize = group.GroupSize;
        plan.FalsePositive = group.FalsePositive;
        plan.FalseNegative = group.FalseNegative;
    }
    return plan;
}

// Checks every candidate and keeps refused ones in the result, so that entry i belongs to
// candidate i. One installable candidate is enough for the whole list to come back: refused,
// accepted, refused returns three entries.
template <class Candidate>
std::vector<doc::FieldCheckResult> CheckAll(const std::vector<Candidate>& candidates,
                                            const GroupTest& g) {
    std::vector<doc::FieldCheckResult> checks;
    for (const Candidate& c : candidates) {
        checks.push_back(CheckCandidate(c, g));
    }
    for (const doc::FieldCheckResult& check : checks) {
        if (check.Ok) {
            return checks;
        }
    }
    // Reached with an empty list or with every candidate refused. The test for empty has to come
    // first, because front() on an empty vector is undefined.
    throw CommandFailure(kExitNoResult, checks.empty() ? search::kNoOptimalPlansMessage
                                                       : doc::NoPlanMessage(checks.front()));
}

}  // namespace

// Turns the criteria's fractions into percent, so 0.02 becomes 2. Count is not set here and stays
// at Items.
GroupTest GroupTestOf(const engine::GroupSearchCriteria& c) {
    return {true, c.GroupSize, 100.0 * c.FalsePositive, 100.0 * c.FalseNegative};
}

doc::FieldCheckResult CheckCandidate(const search::SinglePlanCandidate& c, const GroupTest& g) {
    auto plan = ProposalRecord<doc::SinglePlanParams>(g);
    plan.SampleSize = c.SampleSize;
    plan.RejectionNumber = c.RejectionNumber;
    return doc::CheckProposedPlan(plan, g.GroupPool, g.Count);
}

doc::FieldCheckResult CheckCandidate(const search::DoublePlanCandidate& c, const GroupTest& g) {
    auto plan = ProposalRecord<doc::DoublePlanParams>(g);
    plan.SampleSize1 = c.SampleSize1;
    plan.AcceptanceNumber1 = c.AcceptanceNumber1;
    plan.RejectionNumber1 = c.RejectionNumber1;
    plan.SampleSize2 = c.SampleSize2;
    plan.RejectionNumber2 = c.RejectionNumber2;
    return doc::CheckProposedPlan(plan, g.GroupPool, g.Count);
}

doc::FieldCheckResult CheckMultiplePlanFound(const search::MultipleSearchResult& r,
                                             const GroupTest& g) {
    auto plan = ProposalRecord<doc::MultiplePlanParams>(g);
    plan.StepCount = static_cast<std::uint8_t>(r.Steps.size());
    // The bound on both sizes keeps the copy inside the record's own step array, however many
    // steps the search found.
    for (std::size_t k = 0; k < r.Steps.size() && k < plan.Steps.size(); ++k) {
        plan.Steps[k] = r.Steps[k];
    }
    return doc::CheckProposedPlan(plan, g.GroupPool, g.Count);
}

doc::FieldCheckResult CheckTruncation(double hA, double hR, double s, int nmax, int rmax,
                                      const GroupTest& g) {
    auto plan = ProposalRecord<doc::ProgressivePlanParams>(g);
    plan.AcceptanceOrigin = hA;
    plan.RejectionOrigin = hR;
    plan.Slope = s;
    plan.NMax = nmax;
    plan.RMax = rmax;
    return doc::CheckProposedPlan(plan, g.GroupPool, g.Count);
}

// CheckAll is local to this file, so these two overloads are how other files reach it; the
// candidate type selects the matching CheckCandidate.
std::vector<doc::FieldCheckResult> CheckCandidates(
    const std::vector<search::SinglePlanCandidate>& candidates, const GroupTest& g) {
    return CheckAll(candidates, g);
}

std::vector<doc::FieldCheckResult> CheckCandidates(
    const std::vector<search::DoublePlanCandidate>& candidates, const GroupTest& g) {
    return CheckAll(candidates, g);
}

}  // namespace cli
