// The installed plan's record turned into the engine's plan description: percentages scaled to
// fractions, the steps the curve driver computes.
#include "document/plan_characteristics.h"

namespace doc {

// The range test comes first because BaseKind subtracts 4 from whatever lies above 4: a stored 9
// would become 5, which is no base kind, and would be treated as a plan of steps. Kinds 1 to 8
// pass it.
std::optional<engine::SamplingPlan> InstalledSamplingPlan(const CPlot9Doc& d) {
    const int kind = StoredValue(d.PlanKind);
    if (kind <= StoredValue(PlanKind::None) || kind > StoredValue(kLastPlanKind)) {
        return std::nullopt;
    }
    engine::SamplingPlan plan;
    // BaseKind folds kind 8 into 4, so a progressive plan inspected by groups fills Lines as the
    // classical one does. The other base kinds leave Lines at its defaults and go by Steps.
    if (BaseKind(d.PlanKind) == PlanKind::Progressive) {
        const ProgressivePlanParams& p = d.ProgressivePlan;
        plan.Structure = engine::PlanStructure::Progressive;
        plan.Lines = {p.AcceptanceOrigin, p.RejectionOrigin, p.Slope, p.NMax, p.RMax};
    } else {
        plan.Steps = d.InstalledPlanSteps();
        if (plan.Steps.empty()) {
            return std::nullopt;  // a multiple plan of no steps: nothing to evaluate
        }
    }
    const PlanRecordSettings settings = d.InstalledPlanSettings();
    plan.LotKind = settings.LotKind;
    plan.LotSize = settings.LotSize;
    plan.Truncation = settings.Truncation;
    plan.DefectsRemoved = settings.DefectRemoval == kRemoveDefects;
    plan.Groups = IsGroupKind(d.PlanKind);
    // A groups/pools plan is evaluated on items whatever CountKind the document holds.
    plan.Count = plan.Groups ? engine::CountKind::Items : d.CountKind;
    if (plan.Groups) {
        plan.GroupSize = settings.GroupSize;
        // The record keeps the rates in percent: 2.5 becomes 0.025.
        plan.FalsePositive = settings.FalsePositive * 0.01;
        plan.FalseNegative = settings.FalseNegative * 0.01;
    }
    return plan;
}

engine::QualityObjectives DocumentObjectives(const CPlot9Doc& document) {
    engine::QualityObjectives objectives;
    if (!document.Objectives) {
        return objectives;
    }
    // Nonconformities per 100 units reach 1000.
    const double highest =
        document.CountKind == engine::CountKind::Nonconformities ? 1000.0 : 100.0;
    // Zero is excluded at the bottom for both count kinds. At the top, 100 is excluded when items
    // are counted, while 1000 is still accepted for nonconformities and gives 10.0. A NaN fails
    // the comparisons and so ends up as unknown too.
    auto level = [highest](double percent) -> std::optional<double> {
        if (percent > 0.0 && (percent < highest || (highest > 100.0 && percent == highest))) {
            return percent / 100.0;
        }
        return std::nullopt;
    };
    objectives.Aql = level(document.Objectives->Aql);
    objectives.Lql = level(document.Objectives->Lql);
    return objectives;
}

std::optional<engine::PlanCharacteristics> InstalledPlanCharacteristics(
    const CPlot9Doc& document, const engine::QualityObjectives& objectives) {
    const std::optional<engine::SamplingPlan> plan = InstalledSamplingPlan(document);
    if (!plan) {
        return std::nullopt;
    }
    return engine::ComputePlanCharacteristics(*plan, objectives);
}

}  // namespace doc
