// The check of a proposed plan reuses the plan dialogs' own check lists on the texts the dialog
// would show, so that the two can never disagree about what is installable.
#include "document/proposed_plan_check.h"

#include "document/field_checks_plans.h"
#include "document/field_texts.h"

namespace doc {

namespace {

// Takes long long so that the records' narrower integer fields can all be passed without loss; the
// sizes, numbers and step counts below go through here.
std::string Whole(long long value) {
    return WholeNumberFieldText(value);
}

// Shared by the four overloads, so a plan type needs LotKind, LotSize and DefectRemoval under
// these names. Truncation is an argument because the progressive overload passes a constant
// instead of a field.
template <class Plan>
LotFields LotFieldsOf(const Plan& plan, int truncation, engine::CountKind count) {
    LotFields lot;
    lot.Count = count;
    lot.LotKind = plan.LotKind;
    lot.LotSize = Whole(plan.LotSize);
    lot.Truncation = truncation;
    lot.DefectRemoval = plan.DefectRemoval;
    return lot;
}

template <class Plan>
GroupFields GroupFieldsOf(const Plan& plan) {
    // The values go in by position, false positive before false negative, the reverse of the
    // stored row order. Both are texts, so a swap would still compile.
    return {Whole(plan.GroupSize), RateFieldText(plan.FalsePositive),
            RateFieldText(plan.FalseNegative)};
}

}  // namespace

FieldCheckResult CheckProposedPlan(const SinglePlanParams& plan, bool groupPool,
                                   engine::CountKind count) {
    SinglePlanFields fields;
    fields.Lot = LotFieldsOf(plan, plan.Truncation, count);
    fields.SampleSize = Whole(plan.SampleSize);
    fields.RejectionNumber = Whole(plan.RejectionNumber);
    // Filled whatever groupPool is; the flag goes to the check list separately.
    fields.Group = GroupFieldsOf(plan);
    SinglePlanParams scratch = plan;  // the check list stores as it reads
    // Only the verdict leaves: what the check stored in scratch is dropped with it.
    return CheckSinglePlanFields(fields, groupPool, scratch);
}

FieldCheckResult CheckProposedPlan(const DoublePlanParams& plan, bool groupPool,
                                   engine::CountKind count) {
    DoublePlanFields fields;
    fields.Lot = LotFieldsOf(plan, plan.Truncation, count);
    fields.SampleSize1 = Whole(plan.SampleSize1);
    fields.AcceptanceNumber1 = Whole(plan.AcceptanceNumber1);
    fields.RejectionNumber1 = Whole(plan.RejectionNumber1);
    // The second sample has a rejection number but no acceptance number to fill in.
    fields.SampleSize2 = Whole(plan.SampleSize2);
    fields.RejectionNumber2 = Whole(plan.RejectionNumber2);
    fields.Group = GroupFieldsOf(plan);
    DoublePlanParams scratch = plan;
    return CheckDoublePlanFields(fields, groupPool, scratch);
}

FieldCheckResult CheckProposedPlan(const MultiplePlanParams& plan, bool groupPool,
                                   engine::CountKind count) {
    MultiplePlanFields fields;
    fields.Lot = LotFieldsOf(plan, plan.Truncation, count);
    fields.StepCount = Whole(plan.StepCount);
    // Every step of the record is copied, not just the first StepCount: with StepCount 3 the
    // entries from index 3 on are filled too. fields.Steps must therefore hold at least as many
    // entries as plan.Steps.
    for (std::size_t k = 0; k < plan.Steps.size(); ++k) {
        fields.Steps[k] = {Whole(plan.Steps[k].SampleSize), Whole(plan.Steps[k].AcceptanceNumber),
                           Whole(plan.Steps[k].RejectionNumber)};
    }
    fields.Group = GroupFieldsOf(plan);
    MultiplePlanParams scratch = plan;
    return CheckMultiplePlanFields(fields, groupPool, scratch);
}

FieldCheckResult CheckProposedPlan(const ProgressivePlanParams& plan, bool groupPool,
                                   engine::CountKind count) {
    ProgressivePlanFields fields;
    // This plan type is given truncation 0, where the other overloads pass the record's own value.
    fields.Lot = LotFieldsOf(plan, 0, count);
    // The two origins and the slope are fractional, so they use the line format, not Whole, which
    // would cut off their decimals.
    fields.AcceptanceOrigin = LineValueText(plan.AcceptanceOrigin);
    fields.RejectionOrigin = LineValueText(plan.RejectionOrigin);
    fields.Slope = LineValueText(plan.Slope);
    fields.NMax = Whole(plan.NMax);
    fields.RMax = Whole(plan.RMax);
    fields.Group = GroupFieldsOf(plan);
    ProgressivePlanParams scratch = plan;
    return CheckProgressivePlanFields(fields, groupPool, scratch);
}

// Meant for a failed result only: the verdict is not looked at here, and the check's message is
// appended unchanged.
std::string NoPlanMessage(const FieldCheckResult& failed) {
    return "no plan: the plan found cannot be installed: " + failed.Message;
}

}  // namespace doc
