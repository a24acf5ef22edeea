// The curve slot rule shared by the plotted curve and the values list: the slots follow the
// engine's record layout, and the truncation code picks the mean controlled number and the
// mean quality control of a step plan.
#include "document/curve_choice.h"

#include "document/plot9_doc.h"
#include "engine/curve_record_layout.h"

namespace doc {

OrdinateKind OrdinateKindOf(CurveType type) {
    switch (type) {
        case CurveType::ControlledNumber:
        case CurveType::QualityControl:
            return OrdinateKind::Count;
        case CurveType::QualityAfterControl:
            return OrdinateKind::QualityPercentage;
        default:
            return OrdinateKind::Probability;
    }
}

namespace {

int ProgressiveSlot(CurveType type) {
    switch (type) {
        case CurveType::Acceptance:
            return engine::kProgressiveAcceptance;
        case CurveType::ControlledNumber:
            return engine::kProgressiveControlledNumber;
        case CurveType::QualityAfterControl:
            return engine::kProgressiveQualityAfterControl;
        case CurveType::QualityControl:
            return engine::kProgressiveQualityControl;
        default:
            return kNoCurveSlot;  // no per-step curves for a progressive plan
    }
}

int StepPlanSlot(int truncation, CurveType type, int step) {
    switch (type) {
        case CurveType::Acceptance:
            return engine::kStepAcceptance;
        case CurveType::ControlledNumber:
            return engine::StepControlledNumberValue(truncation);
        case CurveType::QualityAfterControl:
            return engine::kStepQualityAfterControl;
        case CurveType::QualityControl:
            return engine::StepQualityControlValue(truncation);
        case CurveType::StepAcceptance:
        case CurveType::StepIndecision:
        case CurveType::StepRejection:
            if (step < 1 || step > kMaxSteps) {
                return kNoCurveSlot;
            }
            return engine::StepOutcomeValue(
                step, static_cast<engine::StepOutcome>(StoredValue(type) -
                                                       StoredValue(CurveType::StepAcceptance)));
        default:
            return kNoCurveSlot;
    }
}

}  // namespace

int CurveSlotOf(PlanKind baseKind, int truncation, CurveType type, int step) {
    const int slot = baseKind == PlanKind::Progressive ? ProgressiveSlot(type)
                                                       : StepPlanSlot(truncation, type, step);
    return slot >= 0 && slot < kCurveSlots ? slot : kNoCurveSlot;
}

}  // namespace doc
