// Exact risks of installed plans: the engine's step-plan curves evaluated at AQL and LQL for
// single, double and multiple plans, and the exact propagation of a progressive plan's count to
// its truncation.
#include "search/plan_risks.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/group_testing.h"
#include "search/progressive_propagation.h"

namespace search {

namespace {

bool StrictlyBetweenZeroAndOne(double x) {
    return x > 0.0 && x < 1.0;  // false for NaN too
}

PlanRisks Assessed(double alpha, double beta, const RiskObjectives& objectives) {
    PlanRisks risks;
    risks.Computed = true;
    risks.Alpha = alpha;
    risks.Beta = beta;
    risks.MeetsObjectives = MeetsObjectives(alpha, beta, objectives);
    return risks;
}

}  // namespace

RiskObjectives RiskObjectivesFromPercent(double aqlPercent, double lqlPercent, double alphaPercent,
                                         double betaPercent) {
    return RiskObjectives{aqlPercent / 100.0, lqlPercent / 100.0, alphaPercent / 100.0,
                          betaPercent / 100.0};
}

RiskObjectives GroupLevelObjectives(const engine::GroupSearchCriteria& criteria) {
    const int g = criteria.GroupSize;
    return RiskObjectives{engine::GroupPositiveProbability(criteria.Aql, g, criteria.FalseNegative,
                                                           criteria.FalsePositive),
                          engine::GroupPositiveProbability(criteria.Lql, g, criteria.FalseNegative,
                                                           criteria.FalsePositive),
                          criteria.Alpha, criteria.Beta};
}

bool UsableRiskObjectives(const RiskObjectives& o) {
    const bool qualities =
        o.Count == engine::CountKind::Nonconformities
            ? o.Aql > 0.0 && o.Lql <= engine::kHighestNonconformityRate
            : StrictlyBetweenZeroAndOne(o.Aql) && StrictlyBetweenZeroAndOne(o.Lql);
    return qualities && o.Aql < o.Lql && StrictlyBetweenZeroAndOne(o.Alpha) &&
           StrictlyBetweenZeroAndOne(o.Beta);
}

bool MeetsObjectives(double alpha, double beta, const RiskObjectives& objectives) {
    return alpha <= objectives.Alpha && beta <= objectives.Beta;
}

PlanRisks StepPlanRisks(std::span<const engine::PlanStep> steps, const RiskObjectives& objectives) {
    if (steps.empty() || static_cast<int>(steps.size()) > engine::kMaxPlanSteps ||
        !UsableRiskObjectives(objectives)) {
        return PlanRisks{};
    }
    // Classical inspection of many lots; the lot size changes no acceptance probability then.
    engine::SamplingPlan plan;
    plan.Structure = engine::PlanStructure::Steps;
    plan.Steps.assign(steps.begin(), steps.end());
    plan.LotKind = engine::kManyLots;
    plan.Count = objectives.Count;
    const std::array<double, 2> qualities = {objectives.Aql, objectives.Lql};
    const std::vector<engine::PlanValues> values = engine::EvaluatePlan(plan, qualities);
    return Assessed(values[0].Rejection, values[1].Acceptance, objectives);
}

PlanRisks SinglePlanRisks(int sampleSize, int acceptanceNumber, const RiskObjectives& objectives) {
    const engine::PlanStep step{sampleSize, acceptanceNumber, acceptanceNumber + 1};
    return StepPlanRisks(std::span<const engine::PlanStep>(&step, 1), objectives);
}

PlanRisks DoublePlanRisks(int sampleSize1, int acceptanceNumber1, int rejectionNumber1,
                          int sampleSize2, int rejectionNumber2, const RiskObjectives& objectives) {
    // As the curve driver builds a double plan: the second acceptance number is re2 - 1.
    const engine::PlanStep steps[2] = {{sampleSize1, acceptanceNumber1, rejectionNumber1},
                                       {sampleSize2, rejectionNumber2 - 1, rejectionNumber2}};
    return StepPlanRisks(steps, objectives);
}

engine::ProgressiveLines SequentialTestLines(const RiskObjectives& o) {
    const bool poisson = o.Count == engine::CountKind::Nonconformities;
    const double q1 = 1.0 - o.Aql;
    const double q2 = 1.0 - o.Lql;
    // The log-likelihood ratio of a unit's count k is k ln(Lql / Aql) - (Lql - Aql) for the
    // Poisson law, k ln(Lql / Aql) + (1 - k) ln(q2 / q1) for an item.
    const double G =
        poisson ? std::log(o.Lql / o.Aql) : std::log(o.Lql / o.Aql) + std::log(q1 / q2);
    engine::ProgressiveLines lines;
    lines.AcceptanceOrigin = -std::log((1.0 - o.Alpha) / o.Beta) / G;
    lines.RejectionOrigin = std::log((1.0 - o.Beta) / o.Alpha) / G;
    lines.Slope = (poisson ? o.Lql - o.Aql : std::log(q1 / q2)) / G;
    return lines;
}

PlanRisks ProgressivePlanRisks(const engine::ProgressiveLines& plan,
                               const RiskObjectives& objectives) {
    if (!UsableRiskObjectives(objectives) || plan.NMax < 0 || plan.NMax > kLargestTruncation ||
        !std::isfinite(plan.AcceptanceOrigin) || !std::isfinite(plan.RejectionOrigin) ||
        !std::isfinite(plan.Slope)) {
        return PlanRisks{};
    }
    const double q[2] = {objectives.Aql, objectives.Lql};
    ProgressivePropagation run(plan, q, plan.RMax, plan.NMax, objectives.Count);
    while (run.Item() < plan.NMax && run.Undecided()) {
        run.Advance();
    }
    // The lots undecided at NMAX are accepted. alpha is summed from the rejected lots rather
    // than taken as 1 - Pa, which keeps its relative accuracy when it is small.
    double undecided = 0.0;
    for (int k = run.Lo(); k <= run.Hi(); ++k) {
        undecided += run.Cell(1, k);
    }
    return Assessed(run.Rejected(0), run.Accepted(1) + undecided, objectives);
}

}  // namespace search
