// The proposals of each search: the method's result and its exact risks (proposed_plan_risks.h),
// the exact optimum (exact_*.h), and the mean numbers inspected that the front ends compare,
// from the engine's curves of the plan as installed.
#include "search/plan_proposals.h"

#include "engine/characteristic_points.h"
#include "search/exact_group_plan.h"
#include "search/proposed_plan_risks.h"
#include "search/search_feasibility.h"

namespace search {

// Sets a method's plans beside the exact optimum in one record. A Propose function builds the
// objectives and asks MethodGate; the method runs only when the gate passed, a refused or empty
// result taking its place otherwise, while the exact search runs either way. SingleOf, DoubleOf
// and MultipleOf then assemble the record, adding the risks and, for double and multiple plans,
// the mean numbers that StepPlanAsn reads from the engine. The groups search goes in another
// order: its method runs first and supplies both the gate and the objectives. Nothing is kept
// between calls.
double StepPlanAsn(const std::vector<engine::PlanStep>& steps, double quality,
                   engine::CountKind count) {
    // A plan without steps, or with more than the engine's limit, never reaches EvaluatePlanAt;
    // the 0.0 returned then means that there is no mean to show.
    if (steps.empty() || static_cast<int>(steps.size()) > engine::kMaxPlanSteps) {
        return 0.0;
    }
    engine::SamplingPlan plan;
    plan.Structure = engine::PlanStructure::Steps;
    plan.Steps = steps;
    plan.LotKind = engine::kManyLots;
    plan.Truncation = 0;  // every sample inspected in full
    plan.Count = count;
    return engine::EvaluatePlanAt(plan, quality).MeanControlledNumber;
}

// The second step must decide every lot, hence its acceptance number one below its rejection
// number: with RejectionNumber2 = 5 it accepts up to 4 and rejects from 5, leaving no count
// undecided.
double DoublePlanAsn(const DoublePlanCandidate& p, double quality, engine::CountKind count) {
    return StepPlanAsn({{p.SampleSize1, p.AcceptanceNumber1, p.RejectionNumber1},
                        {p.SampleSize2, p.RejectionNumber2 - 1, p.RejectionNumber2}},
                       quality, count);
}

namespace {

// The method models non-conforming items, whose qualities stay below 1.
bool ItemMethodApplies(const RiskObjectives& o) {
    // Items pass whatever their LQL, which is left to CheckFeasibility. Nonconformities pass at
    // 0.4 per unit but not at 1.0, and a NaN LQL fails the comparison too.
    return o.Count == engine::CountKind::Items || o.Lql < 1.0;
}

// The method's gate; a search of nonconformities whose LQL reaches one per unit is beyond the
// item method, which says so instead.
FeasibilityGate MethodGate(GatedSearch search, const RiskObjectives& o) {
    // Tested before the feasibility check, so that a rate of one or more per unit is never handed
    // to it as if it were a proportion.
    if (!ItemMethodApplies(o)) {
        return {false, 0.0, kItemMethodLimitMessage};
    }
    return CheckFeasibility(search, o.Aql, o.Lql, o.Alpha, o.Beta);
}

// The risks are assessed against the full objectives, Count included, so plans the method found
// for items are judged by the Poisson law when nonconformities are counted.
SingleProposals SingleOf(const FeasibilityGate& gate, const SinglePlanSearchResult& method,
                         const RiskObjectives& objectives, const ExactSinglePlan& exact) {
    SingleProposals p;
    p.Objectives = objectives;
    p.Gate = gate;
    p.Method = method;
    p.MethodRisks = AssessSingleCandidates(method, objectives);
    p.Exact = exact;
    return p;
}

DoubleProposals DoubleOf(const FeasibilityGate& gate, const DoubleSearchResult& method,
                         const RiskObjectives& objectives, double asnQuality,
                         const ExactDoublePlan& exact) {
    DoubleProposals p;
    p.Objectives = objectives;
    p.Gate = gate;
    p.AsnQuality = asnQuality;
    p.Method = method;
    p.MethodRisks = AssessDoublePlans(method.Plans, objectives);
    for (const DoublePlanCandidate& plan : method.Plans) {
        p.MethodAsn.push_back(DoublePlanAsn(plan, asnQuality));
    }
    p.Exact = exact;
    // exact.Plan is read only after a successful search; for any other outcome ExactAsn keeps its
    // 0.0.
    if (exact.Outcome == ExactOutcome::Found) {
        p.ExactAsn = DoublePlanAsn(exact.Plan, asnQuality, objectives.Count);
    }
    return p;
}

MultipleProposals MultipleOf(const FeasibilityGate& gate, const MultipleSearchResult& method,
                             const RiskObjectives& objectives, const ExactMultiplePlan& exact) {
    MultipleProposals p;
    p.Objectives = objectives;
    p.Gate = gate;
    p.Method = method;
    p.MethodRisks = AssessMultiplePlan(method, objectives);
    // Without a plan there are no steps to evaluate, and MethodAsn stays at 0.0.
    if (method.Found) {
        p.MethodAsn = StepPlanAsn(method.Steps, objectives.Aql, objectives.Count);
    }
    p.Exact = exact;
    return p;
}

// What the methods give where their gate refused them: no plan, and the gate's message.
SinglePlanSearchResult RefusedSingle(const FeasibilityGate& gate) {
    SinglePlanSearchResult method;
    method.Message = gate.Message;
    return method;
}

// Status and Outcome are set together, so that a caller testing either one sees the refusal; Plans
// is left as constructed, with nothing for DoubleOf to assess.
DoubleSearchResult RefusedDouble(const FeasibilityGate& gate) {
    DoubleSearchResult method;
    method.Status = 1;
    method.Outcome = DoubleSearchOutcome::NoPlanServes;
    method.Message = gate.Message;
    return method;
}

}  // namespace

SingleProposals ProposeSinglePlans(double aqlPercent, double lqlPercent, double alphaPercent,
                                   double betaPercent, engine::CountKind count) {
    RiskObjectives o = RiskObjectivesFromPercent(aqlPercent, lqlPercent, alphaPercent, betaPercent);
    // Has to precede MethodGate: the conversion from percent leaves Count at Items, with which an
    // LQL of one or more per unit would get past the item limit.
    o.Count = count;
    const FeasibilityGate gate = MethodGate(GatedSearch::Single, o);
    // The method takes the percentages as given and the exact search the fractions in o: an AQL of
    // 1 % goes to the first as 1 and to the second as 0.01.
    return SingleOf(gate,
                    gate.Passed
                        ? FindOptimalSinglePlans(aqlPercent, lqlPercent, alphaPercent, betaPercent)
                        : RefusedSingle(gate),
                    o, FindExactSinglePlan(o));
}

DoubleProposals ProposeDoublePlans(double p1Fraction, double p2Fraction, double alphaFraction,
                                   double betaFraction, double p0Fraction,
                                   const SearchProgressCallback& progress,
                                   engine::CountKind count) {
    const RiskObjectives o{p1Fraction, p2Fraction, alphaFraction, betaFraction, count};
    const FeasibilityGate gate = MethodGate(GatedSearch::Double, o);
    // The method finishes before the exact search starts and does not receive the callback, so
    // progress and cancellation concern the exact search alone. p0Fraction steers the method and
    // the ASN comparison, not the exact search.
    const DoubleSearchResult method =
        gate.Passed ? FindOptimalDoublePlans(p1Fraction, p2Fraction, alphaFraction, betaFraction,
                                             p0Fraction)
                    : RefusedDouble(gate);
    return DoubleOf(gate, method, o, p0Fraction, FindExactDoublePlan(o, progress));
}

MultipleProposals ProposeMultiplePlan(int k, double p1Fraction, double p2Fraction,
                                      double alphaFraction, double betaFraction,
                                      const SearchProgressCallback& progress,
                                      engine::CountKind count) {
    const RiskObjectives o{p1Fraction, p2Fraction, alphaFraction, betaFraction, count};
    const FeasibilityGate gate = MethodGate(GatedSearch::Multiple, o);
    // After a refusal the result is merely default-constructed; the reason travels in the record's
    // Gate.
    const MultipleSearchResult method =
        gate.Passed
            ? FindOptimalMultiplePlan(k, p1Fraction, p2Fraction, alphaFraction, betaFraction)
            : MultipleSearchResult{};
    return MultipleOf(gate, method, o, FindExactMultiplePlan(k, o, progress));
}

GroupProposals ProposeGroupPlans(const engine::GroupSearchCriteria& criteria,
                                 const SearchProgressCallback& progress) {
    GroupProposals p;
    // Must come first: the objectives and the gate below are both read from its result.
    p.Method = FindOptimalGroupPlans(criteria);
    // The levels the method worked at: those the plans count positive groups at.
    p.Objectives = RiskObjectives{p.Method.Nqa, p.Method.Nql, criteria.Alpha, criteria.Beta};
    // A reference into p.Method, which therefore must not be reassigned while the parts are being
    // filled.
    const FeasibilityGate& gate = p.Method.Gate;
    const ExactGroupPlan exact = FindExactGroupPlan(criteria, progress);
    // A PlanType that matches no case fills none of the three parts; Method and Objectives are
    // still returned.
    switch (static_cast<GatedSearch>(criteria.PlanType)) {
        case GatedSearch::Single:
            p.Single = SingleOf(gate, gate.Passed ? p.Method.Single : RefusedSingle(gate),
                                p.Objectives, exact.Single);
            break;
        case GatedSearch::Double:
            p.Double = DoubleOf(gate, gate.Passed ? p.Method.Double : RefusedDouble(gate),
                                p.Objectives, p.Objectives.Aql, exact.Double);
            break;
        case GatedSearch::Multiple:
            // Passed on as the method left it, whether or not the gate passed; MultipleOf computes
            // the ASN only if Found is set.
            p.Multiple = MultipleOf(gate, p.Method.Multiple, p.Objectives, exact.Multiple);
            break;
    }
    return p;
}

const char* ExactOutcomeName(ExactOutcome outcome) {
    switch (outcome) {
        case ExactOutcome::Found:
            return "found";
        case ExactOutcome::NoPlan:
            return "no_plan";
        case ExactOutcome::UnusableObjectives:
            return "unusable_objectives";
        case ExactOutcome::WorkLimit:
            return "work_limit";
        case ExactOutcome::Cancelled:
            return "cancelled";
    }
    // Reached only by a value that no case names, which then reads as no plan.
    return "no_plan";
}

const char* ExactOutcomeMessage(ExactOutcome outcome) {
    switch (outcome) {
        case ExactOutcome::Found:
            return "the plan meets both objectives";
        case ExactOutcome::NoPlan:
            return "no plan of this kind meets both objectives";
        case ExactOutcome::UnusableObjectives:
            return "the objectives admit no plan of this kind (alpha + beta must be below 100 %)";
        case ExactOutcome::WorkLimit:
            return "the search gave up: the objectives are too extreme";
        case ExactOutcome::Cancelled:
            return "the search was cancelled";
    }
    // An outcome without a sentence here would leave NoProposalMessage with an empty reason in its
    // brackets.
    return "";
}

std::string NoProposalMessage(const std::string& methodMessage, ExactOutcome exact) {
    std::string text = methodMessage.empty() ? std::string(kNoOptimalPlansMessage) : methodMessage;
    // The reason goes inside the sentence, before its full stop.
    const bool stop = !text.empty() && text.back() == '.';
    // Only one stop is removed, and it is put back after the bracket: "100 units or more." becomes
    // "100 units or more (exact optimum: ...)."
    if (stop) {
        text.pop_back();
    }
    return text + " (exact optimum: " + ExactOutcomeMessage(exact) + ")" + (stop ? "." : "");
}

// True says nothing against the method's part, which was complete before the exact search began
// and is still filled.
bool Cancelled(const DoubleProposals& p) {
    return p.Exact.Outcome == ExactOutcome::Cancelled;
}

bool Cancelled(const MultipleProposals& p) {
    return p.Exact.Outcome == ExactOutcome::Cancelled;
}

// Single is not asked because its exact search takes no callback. The part the search did not fill
// is tested as well, so its default outcome must not be Cancelled.
bool Cancelled(const GroupProposals& p) {
    return Cancelled(p.Double) || Cancelled(p.Multiple);
}

}  // namespace search
