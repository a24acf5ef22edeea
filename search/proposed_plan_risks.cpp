// The proposed plans as they would be installed: a single candidate as its one step, a double
// plan as the curve driver builds its two steps, a multiple plan as its steps, a truncation
// with the installed lines; each assessed by the functions of plan_risks.h.
#include "search/proposed_plan_risks.h"

namespace search {

// Turns the plans a search proposes into the arguments of the risk functions and returns one
// PlanRisks per plan. Each entry point first tests its result's own success mark, except the
// double one, where an empty list plays that part, and hands back default risks on failure. Both
// truncation functions meet in TruncationRisks, and AssessGroupSearch picks one of the other three
// by plan type.
std::array<PlanRisks, 4> AssessSingleCandidates(const SinglePlanSearchResult& result,
                                                const RiskObjectives& objectives,
                                                const SearchLot& lot) {
    std::array<PlanRisks, 4> risks{};
    if (!result.Found) {
        return risks;
    }
    for (std::size_t i = 0; i < risks.size(); ++i) {
        const SinglePlanCandidate& c = result.Candidates[i];
        // The candidate stores a rejection number while the call takes the largest accepted count,
        // one less: rejecting at 3 means accepting up to 2.
        risks[i] = SinglePlanRisks(c.SampleSize, c.RejectionNumber - 1, objectives, lot);
    }
    return risks;
}

// Entry i of the returned vector belongs to plans[i], so no plan may be skipped here; an empty
// list gives an empty vector.
std::vector<PlanRisks> AssessDoublePlans(const std::vector<DoublePlanCandidate>& plans,
                                         const RiskObjectives& objectives, const SearchLot& lot) {
    std::vector<PlanRisks> risks;
    risks.reserve(plans.size());
    for (const DoublePlanCandidate& p : plans) {
        risks.push_back(DoublePlanRisks(p.SampleSize1, p.AcceptanceNumber1, p.RejectionNumber1,
                                        p.SampleSize2, p.RejectionNumber2, objectives, lot));
    }
    return risks;
}

PlanRisks AssessMultiplePlan(const MultipleSearchResult& result, const RiskObjectives& objectives,
                             const SearchLot& lot) {
    if (!result.Found) {
        return PlanRisks{};
    }
    return StepPlanRisks(result.Steps, objectives, lot);
}

namespace {

PlanRisks TruncationRisks(const engine::ProgressiveLines& lines, int NMAX, int RMAX,
                          const RiskObjectives& objectives, const SearchLot& lot) {
    // Works on a copy, so the caller's lines keep their own NMax and RMax while the proposed
    // limits replace them here.
    engine::ProgressiveLines plan = lines;
    plan.NMax = NMAX;
    plan.RMax = RMAX;
    return ProgressivePlanRisks(plan, objectives, lot);
}

}  // namespace

PlanRisks AssessOptimalTruncation(const ProgressiveTruncation& truncation,
                                  const engine::ProgressiveLines& installedLines,
                                  const RiskObjectives& objectives, const SearchLot& lot) {
    // Without a find, NMAX and RMAX are still 0 and describe no plan, so they must not reach the
    // curves.
    if (!truncation.Found) {
        return PlanRisks{};
    }
    return TruncationRisks(installedLines, truncation.NMAX, truncation.RMAX, objectives, lot);
}

PlanRisks AssessNormalisedTruncation(const NormalisedTruncation& truncation,
                                     const engine::ProgressiveLines& installedLines,
                                     const RiskObjectives& objectives, const SearchLot& lot) {
    if (truncation.Status != NormalisedTruncationStatus::Computed) {
        return PlanRisks{};
    }
    return TruncationRisks(installedLines, truncation.NMAX, truncation.RMAX, objectives, lot);
}

GroupSearchRisks AssessGroupSearch(const GroupSearchResult& result,
                                   const engine::GroupSearchCriteria& criteria) {
    GroupSearchRisks risks;
    // Filled before the code is tested, so a result with code -1 still carries its levels and
    // risks.
    risks.Objectives = RiskObjectives{result.Nqa, result.Nql, criteria.Alpha, criteria.Beta};
    if (result.Code == -1) {
        return risks;
    }
    // A plan type other than 1, 2 or 3 matches no case and leaves all three members at their
    // defaults. No lot is passed, so the default of many lots applies.
    switch (static_cast<GatedSearch>(criteria.PlanType)) {
        case GatedSearch::Single:
            risks.Single = AssessSingleCandidates(result.Single, risks.Objectives);
            break;
        case GatedSearch::Double:
            risks.Double = AssessDoublePlans(result.Double.Plans, risks.Objectives);
            break;
        case GatedSearch::Multiple:
            risks.Multiple = AssessMultiplePlan(result.Multiple, risks.Objectives);
            break;
    }
    return risks;
}

}  // namespace search
