// The exact risks of a plan against AQL/alpha and LQL/beta objectives: alpha = 1 - Pa(AQL)
// (summed from the rejected lots, so that a small alpha keeps its digits) and beta = Pa(LQL)
// from the exact binomial distributions, for the plan as it is installed
// (classical inspection of many lots; curtailment does not change the acceptance probability).
#pragma once

#include <span>

#include "engine/characteristic_points.h"
#include "engine/group_search_criteria.h"
#include "engine/plan_step.h"

namespace search {

// Objectives of a plan, all fractions (0.05 for 5 %): a lot of quality Aql is to be rejected
// with probability at most Alpha, a lot of quality Lql accepted with probability at most Beta.
// For groups/pools plans Aql and Lql are the group-level qualities (see GroupLevelObjectives).
// With nonconformities Aql and Lql are nonconformities per unit and every risk comes from the
// Poisson law of the counts.
struct RiskObjectives {
    double Aql = 0.0;
    double Lql = 0.0;
    double Alpha = 0.0;
    double Beta = 0.0;
    engine::CountKind Count = engine::CountKind::Items;
};

// The objectives of the quality criteria dialog, which holds percentages.
RiskObjectives RiskObjectivesFromPercent(double aqlPercent, double lqlPercent, double alphaPercent,
                                         double betaPercent);

// The group-level objectives of a groups/pools search: Aql and Lql become the probabilities that
// a group tests positive at those item qualities (nqa, nql), the risks stay as they are.
RiskObjectives GroupLevelObjectives(const engine::GroupSearchCriteria& criteria);

// 0 < Aql < Lql < 1 (nonconformities: Lql at most 10 per unit) and both risks strictly between
// 0 and 1; false for NaN.
bool UsableRiskObjectives(const RiskObjectives& objectives);

// The exact risks of one plan, fractions.
struct PlanRisks {
    bool Computed = false;         // false when there was no plan to assess (nothing found)
    double Alpha = 0.0;            // 1 - Pa(Aql)
    double Beta = 0.0;             // Pa(Lql)
    bool MeetsObjectives = false;  // Alpha <= objectives.Alpha and Beta <= objectives.Beta
};

bool MeetsObjectives(double alpha, double beta, const RiskObjectives& objectives);

// A single, double or multiple plan given as its steps (1..9), as the curve driver builds them:
// the engine's step-plan curves at Aql and Lql.
PlanRisks StepPlanRisks(std::span<const engine::PlanStep> steps, const RiskObjectives& objectives);

// Sample size n and acceptance number c (rejection number c + 1).
PlanRisks SinglePlanRisks(int sampleSize, int acceptanceNumber, const RiskObjectives& objectives);

// The double plan (n1, ac1, re1; n2, re2), the second acceptance number being re2 - 1.
PlanRisks DoublePlanRisks(int sampleSize1, int acceptanceNumber1, int rejectionNumber1,
                          int sampleSize2, int rejectionNumber2, const RiskObjectives& objectives);

// The lines of Wald's sequential probability ratio test for the objectives (natural logarithms,
// G = ln(Lql / Aql) + ln((1 - Aql) / (1 - Lql))): acceptance origin -ln((1 - Alpha) / Beta) / G,
// rejection origin ln((1 - Beta) / Alpha) / G, slope ln((1 - Aql) / (1 - Lql)) / G; NMax and RMax
// keep their defaults. For nonconformities (Poisson per unit) G = ln(Lql / Aql) and the slope is
// (Lql - Aql) / G.
engine::ProgressiveLines SequentialTestLines(const RiskObjectives& objectives);

// A progressive plan (its lines, NMax and RMax), many lots, with the bounds of the progressive
// curves. The lines are those the plan is installed with (the caller passes the values its
// fields hold). Pa counts the lots still undecided at NMAX as accepted, and the propagation runs
// to NMAX: no undecided share is left out, whereas the progressive curves stop once 0.99999 of
// the lots are decided. NMax at most 100000, as the plan dialog accepts.
PlanRisks ProgressivePlanRisks(const engine::ProgressiveLines& plan,
                               const RiskObjectives& objectives);

// The largest NMAX (and RMAX) a progressive plan dialog accepts.
inline constexpr int kLargestTruncation = 100000;

}  // namespace search
