// The layout of one curve record: which value of a step-plan or progressive record holds which
// curve. The curve result file, the document's curve slots and every export read records in
// this order, so the indices below are the stored format.
#pragma once

namespace engine {

// The values of a step-plan record (single, double and multiple plans). The mean controlled
// numbers follow the truncation codes 0..4 (none, complete, if reject, complete from the 2nd
// sample, if reject from the 2nd sample); the mean quality control has one value without
// truncation, one for complete truncation at every step and one for complete truncation from
// the second step.
enum StepPlanValue : int {
    kStepQuality = 0,                // x, the lot quality (fraction non-conforming)
    kStepAcceptance = 1,             // Pa, the operating characteristic
    kStepControlledNumber = 2,       // mean controlled number, truncation code 0; codes 1..4 follow
    kStepQualityControl = 7,         // mean quality control without truncation (codes 0, 2, 4)
    kStepQualityControlFirst = 8,    // ... with complete truncation at every step (code 1)
    kStepQualityControlFurther = 9,  // ... with complete truncation from the 2nd step (code 3)
    kStepQualityAfterControl = 10,   // mean quality after control
    kStepFirstPerStepValue = 11,     // the per-step values start here, see StepOutcomeValue
};

// The three per-step values of a step-plan record, in record order.
enum class StepOutcome : int { Acceptance = 0, Indecision = 1, Rejection = 2 };

inline constexpr int kStepOutcomeCount = 3;
// One mean controlled number per truncation code 0..4.
inline constexpr int kStepControlledNumberCount = 5;

// The mean controlled number of truncation code `truncation`.
constexpr int StepControlledNumberValue(int truncation) {
    return kStepControlledNumber + truncation;
}

// The mean quality control of truncation code `truncation`. Rejected lots are inspected
// completely, so truncating on rejection alone (codes 2 and 4) inspects as many items as no
// truncation: only curtailed acceptance lowers the mean quality control.
constexpr int StepQualityControlValue(int truncation) {
    switch (truncation) {
        case 1:
            return kStepQualityControlFirst;
        case 3:
            return kStepQualityControlFurther;
        default:
            return kStepQualityControl;
    }
}

// The acceptance, indecision or rejection probability at step `step` (1 for the first step).
constexpr int StepOutcomeValue(int step, StepOutcome outcome) {
    return kStepFirstPerStepValue + kStepOutcomeCount * (step - 1) + static_cast<int>(outcome);
}

// Values per record of a step plan of stepCount steps.
constexpr int StepPlanValuesPerRecord(int stepCount) {
    return kStepFirstPerStepValue + kStepOutcomeCount * stepCount;
}

// The values of a progressive-plan record.
enum ProgressivePlanValue : int {
    kProgressiveQuality = 0,              // x, the lot quality
    kProgressiveAcceptance = 1,           // Pa, including the lots undecided at NMAX
    kProgressiveTruncatedAtNMax = 2,      // undecided at NMAX (counted as accepted)
    kProgressiveRejectedAtRMax = 3,       // rejected while the rejection bound is RMAX
    kProgressiveControlledNumber = 4,     // mean controlled number
    kProgressiveQualityAfterControl = 5,  // mean quality after control
    kProgressiveQualityControl = 6,       // mean quality control
    kProgressiveValuesPerRecord = 7,
};

// Both layouts open with the lot quality and the OC curve, so the abscissa and the OC curve of
// any plan are read at the same two positions.
static_assert(int{kProgressiveQuality} == int{kStepQuality} &&
              int{kProgressiveAcceptance} == int{kStepAcceptance});

}  // namespace engine
