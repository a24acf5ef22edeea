// The check lists of the four plan dialogs (single, double, multiple, progressive), each in its
// dialog's order with its own messages. A check list reads the fields as typed and writes the
// plan record the way its dialog does: the single and multiple plan dialogs store each value as
// soon as it is read, the double and progressive plan dialogs only once every check passed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "document/field_checks.h"
#include "document/plan_records.h"
#include "engine/count_law.h"

namespace doc {

// A check that fails names its field by the control id of resources/plan_dialog_ids.h.

// The largest lot the plan dialogs accept.
inline constexpr std::int32_t kMaxLotSize = 9999999;

// The group/pool block as typed; read only for a groups/pools plan.
struct GroupFields {
    std::string GroupSize;
    std::string FalsePositive;  // percent
    std::string FalseNegative;  // percent
};

// Selections of the advanced lot settings (list indexes) and the lot size as typed.
struct LotFields {
    int LotKind = 0;  // 0 many lots, 1 single lot
    std::string LotSize;
    int Truncation = 0;     // not in the progressive plan dialog
    int DefectRemoval = 1;  // 0 "YES", 1 "NO"
    // A count of nonconformities is not bounded by the units inspected: its acceptance and
    // rejection numbers go up to 9,999,999 (and RMAX may exceed NMAX), and the messages say so.
    engine::CountKind Count = engine::CountKind::Items;
};

// Single plan dialog: sample size and rejection value.
struct SinglePlanFields {
    LotFields Lot;
    std::string SampleSize;
    std::string RejectionNumber;
    GroupFields Group;
};
FieldCheckResult CheckSinglePlanFields(const SinglePlanFields& fields, bool groupPool,
                                       SinglePlanParams& plan);

// Double plan dialog: N1, a1, r1, N2 and r2.
struct DoublePlanFields {
    LotFields Lot;
    std::string SampleSize1;
    std::string AcceptanceNumber1;
    std::string RejectionNumber1;
    std::string SampleSize2;
    std::string RejectionNumber2;
    GroupFields Group;
};
FieldCheckResult CheckDoublePlanFields(const DoublePlanFields& fields, bool groupPool,
                                       DoublePlanParams& plan);

// Multiple plan dialog: the number of steps, then the sample size, acceptance value and
// rejection value of each step.
struct StepFields {
    std::string SampleSize;
    std::string AcceptanceNumber;
    std::string RejectionNumber;
};
struct MultiplePlanFields {
    LotFields Lot;
    std::string StepCount;
    std::array<StepFields, kMaxSteps> Steps;
    GroupFields Group;
};
// The steps-changed handler of the multiple plan dialog, run on every change of the step count
// (typing, or the dialog writing it): a count of 1 asks the caller to rewrite the field as "2"
// (which runs the handler again) and stores nothing; any other count, 0 included, is stored in
// StepCount at once. Count is the number of steps the rows follow.
struct StepCountChange {
    bool RewriteAsTwo = false;
    int Count = 0;
};
StepCountChange ApplyStepCountText(std::string_view typed, MultiplePlanParams& plan);

FieldCheckResult CheckMultiplePlanFields(const MultiplePlanFields& fields, bool groupPool,
                                         MultiplePlanParams& plan);

// Progressive plan dialog: acceptance-line origin, rejection-line origin, slope, NMAX, RMAX.
struct ProgressivePlanFields {
    LotFields Lot;  // Truncation unused
    std::string AcceptanceOrigin;
    std::string RejectionOrigin;
    std::string Slope;
    std::string NMax;
    std::string RMax;
    GroupFields Group;
};
FieldCheckResult CheckProgressivePlanFields(const ProgressivePlanFields& fields, bool groupPool,
                                            ProgressivePlanParams& plan);

// The lines of a progressive plan as the "Normalised truncation" button reads them: the three
// texts through the number-text check (no range check), their real values into a, r, s.
FieldCheckResult ReadProgressiveLines(const std::string& acceptanceOrigin,
                                      const std::string& rejectionOrigin, const std::string& slope,
                                      double& a, double& r, double& s);

}  // namespace doc
