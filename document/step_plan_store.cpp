// The steps are written as the fields of the plan dialog would hold them and go through its
// check list on a copy of the record; the copy replaces the record only when every check passed.
#include "document/step_plan_store.h"

#include <string>

#include "document/field_checks_plans.h"

namespace doc {

namespace {

// Puts a plan given as steps into the document's record for its kind. StoreStepPlan refuses steps
// that no record can express, lets StepPlanKind choose the record from their number, and runs that
// kind's check list on a copy. The document's PlanKind is not touched, so a caller that wants the
// stored plan shown sets it afterwards.
std::string Text(int value) {
    return std::to_string(value);
}

// The record's lot settings, the plan checked as one of the document's count kind.
template <class Record>
LotFields ManyLotsOf(const Record& record, int lotSize, engine::CountKind count) {
    LotFields lot;
    lot.Count = count;
    lot.LotKind = engine::kManyLots;
    lot.LotSize = Text(lotSize);
    lot.Truncation = record.Truncation;
    lot.DefectRemoval = record.DefectRemoval;
    return lot;
}

// A plan of more steps than a record holds, or whose last acceptance number is not the
// record's.
FieldCheckResult Unfit() {
    // The 0 stands where dialog checks name a control, as no single field is at fault.
    return FieldCheckResult::Failed("the plan's steps do not fit a plan record", 0);
}

}  // namespace

PlanKind StepPlanKind(std::size_t stepCount) {
    if (stepCount == 1) {
        return PlanKind::Single;
    }
    if (stepCount == 2) {
        return PlanKind::Double;
    }
    // Two steps have already gone to Double; 0 steps, or more than kMaxSteps, give None.
    const bool multiple = stepCount > 2 && stepCount <= static_cast<std::size_t>(kMaxSteps);
    return multiple ? PlanKind::Multiple : PlanKind::None;
}

FieldCheckResult StoreStepPlan(CPlot9Doc& document, int lotSize,
                               std::span<const engine::PlanStep> steps) {
    if (steps.empty() || steps.back().AcceptanceNumber != steps.back().RejectionNumber - 1) {
        return Unfit();
    }
    constexpr bool groupPool = false;  // classical inspection
    switch (StepPlanKind(steps.size())) {
        case PlanKind::Single: {
            SinglePlanFields fields;
            SinglePlanParams record = document.SinglePlan;
            fields.Lot = ManyLotsOf(record, lotSize, document.CountKind);
            fields.SampleSize = Text(steps[0].SampleSize);
            fields.RejectionNumber = Text(steps[0].RejectionNumber);
            FieldCheckResult result = CheckSinglePlanFields(fields, groupPool, record);
            if (result.Ok) {
                document.SinglePlan = record;
            }
            return result;
        }
        case PlanKind::Double: {
            DoublePlanFields fields;
            DoublePlanParams record = document.DoublePlan;
            fields.Lot = ManyLotsOf(record, lotSize, document.CountKind);
            fields.SampleSize1 = Text(steps[0].SampleSize);
            fields.AcceptanceNumber1 = Text(steps[0].AcceptanceNumber);
            fields.RejectionNumber1 = Text(steps[0].RejectionNumber);
            fields.SampleSize2 = Text(steps[1].SampleSize);
            fields.RejectionNumber2 = Text(steps[1].RejectionNumber);
            FieldCheckResult result = CheckDoublePlanFields(fields, groupPool, record);
            if (result.Ok) {
                document.DoublePlan = record;
            }
            return result;
        }
        case PlanKind::Multiple: {
            MultiplePlanFields fields;
            MultiplePlanParams record = document.MultiplePlan;
            fields.Lot = ManyLotsOf(record, lotSize, document.CountKind);
            fields.StepCount = Text(static_cast<int>(steps.size()));
            for (std::size_t k = 0; k < steps.size(); ++k) {
                fields.Steps[k] = {Text(steps[k].SampleSize), Text(steps[k].AcceptanceNumber),
                                   Text(steps[k].RejectionNumber)};
            }
            FieldCheckResult result = CheckMultiplePlanFields(fields, groupPool, record);
            if (result.Ok) {
                document.MultiplePlan = record;
            }
            return result;
        }
        default:
            return Unfit();
    }
}

}  // namespace doc
