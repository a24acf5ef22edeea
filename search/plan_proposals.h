// What each plan search proposes, as the front ends show it: the exact optimal plan first, then
// the plans the search's method finds (its results unchanged), each with its exact risks and
// whether it meets both objectives. One call runs the method and the exact search together.
// The method runs behind its feasibility gate (search_feasibility.h); the exact search runs for
// every objectives, so that a plan that exists is offered even where the gate refuses the
// method.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/group_search_criteria.h"
#include "engine/plan_step.h"
#include "search/double_plan_search.h"
#include "search/exact_double_plan.h"
#include "search/exact_multiple_plan.h"
#include "search/exact_search.h"
#include "search/exact_single_plan.h"
#include "search/group_plan_search.h"
#include "search/multiple_plan_search.h"
#include "search/plan_risks.h"
#include "search/search_feasibility.h"
#include "search/single_plan_search.h"

namespace search {

struct SingleProposals {
    RiskObjectives Objectives;
    // The method's gate. When it did not pass, the method did not run: its result is empty
    // and says the gate's message.
    FeasibilityGate Gate;
    ExactSinglePlan Exact;
    SinglePlanSearchResult Method;
    std::array<PlanRisks, 4> MethodRisks{};  // in the order of Method.Candidates
};

struct DoubleProposals {
    RiskObjectives Objectives;
    // The method's gate. When it did not pass, the method did not run: its result is empty
    // and says the gate's message.
    FeasibilityGate Gate;
    double AsnQuality = 0.0;  // the quality at which the method makes the ASN least (optQL)
    ExactDoublePlan Exact;
    // The exact optimum's ASN at AsnQuality without curtailment, the quantity of the method's
    // ASN column (the exact search itself ranks the plans by their ASN at the AQL).
    double ExactAsn = 0.0;
    DoubleSearchResult Method;  // Method.Plans as the search result text reads back
    std::vector<PlanRisks> MethodRisks;
    // The ASN at AsnQuality of each of Method.Plans at its whole sample sizes, as the plan is
    // shown and installed; the Asn the method wrote (Method.Plans[i].Asn) comes from its
    // fractional sizes before rounding.
    std::vector<double> MethodAsn;
};

struct MultipleProposals {
    RiskObjectives Objectives;
    // The method's gate. When it did not pass, the method did not run: its result is empty
    // and says the gate's message.
    FeasibilityGate Gate;
    MultipleSearchResult Method;
    PlanRisks MethodRisks;   // not Computed when the method found no plan
    double MethodAsn = 0.0;  // at the AQL without curtailment, as the exact optimum's Asn
    ExactMultiplePlan Exact;
};

// With nonconformities (count) the exact optimum is that of the Poisson law and every plan's
// risks are its Poisson risks; the method's plans are those it finds for non-conforming items
// (it models no other count), none when the LQL reaches 100 per 100 units (Method not found,
// with kItemMethodLimitMessage).
inline constexpr const char* kItemMethodLimitMessage =
    "it counts non-conforming items, and proposes no plan for an LQL of 100 nonconformities per "
    "100 units or more.";

// Objectives in percent, as the single search takes them. The exact search takes no progress
// callback: it costs microseconds for usual objectives and milliseconds at worst.
SingleProposals ProposeSinglePlans(double aqlPercent, double lqlPercent, double alphaPercent,
                                   double betaPercent,
                                   engine::CountKind count = engine::CountKind::Items);

// Fractions; p0Fraction is optQL. The callback serves the exact search; when it cancels,
// Exact.Outcome is ExactOutcome::Cancelled.
DoubleProposals ProposeDoublePlans(double p1Fraction, double p2Fraction, double alphaFraction,
                                   double betaFraction, double p0Fraction,
                                   const SearchProgressCallback& progress = {},
                                   engine::CountKind count = engine::CountKind::Items);

// k steps (2..9), fractions.
MultipleProposals ProposeMultiplePlan(int k, double p1Fraction, double p2Fraction,
                                      double alphaFraction, double betaFraction,
                                      const SearchProgressCallback& progress = {},
                                      engine::CountKind count = engine::CountKind::Items);

// A groups/pools search (PlanType 1, 2 or 3): the method behind its feasibility gate
// (Method.Code == -1 when it refused) and the exact search of the same type, all at the
// group-level qualities nqa and nql with the criteria's risks. Only the part of the plan type
// is filled, its Gate that of the method; its Objectives are the group-level ones, and a double
// plan's ASN quality is nqa, where the method makes the ASN least.
struct GroupProposals {
    GroupSearchResult Method;
    RiskObjectives Objectives;
    SingleProposals Single;
    DoubleProposals Double;
    MultipleProposals Multiple;
};
GroupProposals ProposeGroupPlans(const engine::GroupSearchCriteria& criteria,
                                 const SearchProgressCallback& progress = {});

// An exact search's outcome as a keyword ("found", "no_plan", "unusable_objectives",
// "work_limit", "cancelled") and as a sentence for a message.
const char* ExactOutcomeName(ExactOutcome outcome);
const char* ExactOutcomeMessage(ExactOutcome outcome);

// The message of a search that proposes no plan: the method's (its gate's refusal, or its own
// when it ran and found nothing; kNoOptimalPlansMessage when it has none), then why the exact
// search found none: "No simple plan exists for the case proposed (exact optimum: no plan of
// this kind meets both objectives)", the reason before a message's full stop.
std::string NoProposalMessage(const std::string& methodMessage, ExactOutcome exact);

// Whether a search's callback cancelled its exact part.
bool Cancelled(const DoubleProposals& proposals);
bool Cancelled(const MultipleProposals& proposals);
bool Cancelled(const GroupProposals& proposals);

// The mean number of items (or groups) a step plan inspects at one quality, classical
// inspection of many lots without curtailment; the plan's steps as the curve driver builds them.
double StepPlanAsn(const std::vector<engine::PlanStep>& steps, double quality,
                   engine::CountKind count = engine::CountKind::Items);
// A double plan as the plan dialog holds it (the second acceptance number re2 - 1).
double DoublePlanAsn(const DoublePlanCandidate& plan, double quality,
                     engine::CountKind count = engine::CountKind::Items);

}  // namespace search
