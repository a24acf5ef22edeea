// The check lists of the four plan dialogs (single, double, multiple, progressive), each in its
// dialog's order with its own messages. A check list reads the fields as typed and writes the
// plan record the way its dialog does: the single and multiple plan dialogs store each value as
// soon as it is read, the double and progressive plan dialogs only once every check passed.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "document/field_checks.h"
#include "document/plan_records.h"

namespace doc {

// Control ids of the fields shared by the plan dialogs.
inline constexpr int kLotKindControl = 1004;
inline constexpr int kLotSizeControl = 1041;
inline constexpr int kTruncationControl = 1006;
inline constexpr int kRemovalControl = 1010;
inline constexpr int kGroupSizeControl = 1125;
inline constexpr int kFalsePositiveControl = 1117;
inline constexpr int kFalseNegativeControl = 1118;

// The group/pool block as typed; read only for a groups/pools plan.
struct GroupFields {
    std::string GroupSize;      // 1125
    std::string FalsePositive;  // 1117, percent
    std::string FalseNegative;  // 1118, percent
};

// Selections of the advanced lot settings (list indexes) and the lot size as typed.
struct LotFields {
    int LotKind = 0;        // 1004: 0 many lots, 1 single lot
    std::string LotSize;    // 1041
    int Truncation = 0;     // 1006 (not in the progressive plan dialog)
    int DefectRemoval = 1;  // 1010: 0 "YES", 1 "NO"
};

// Single plan dialog: sample size 1038, rejection value 1040.
inline constexpr int kSingleSampleSizeControl = 1038;
inline constexpr int kSingleRejectionControl = 1040;
struct SinglePlanFields {
    LotFields Lot;
    std::string SampleSize;
    std::string RejectionNumber;
    GroupFields Group;
};
FieldCheckResult CheckSinglePlanFields(const SinglePlanFields& fields, bool groupPool,
                                       SinglePlanParams& plan);

// Double plan dialog: 1062 N1, 1042 a1, 1063 r1, 1064 N2, 1065 r2.
inline constexpr int kDoubleSampleSize1Control = 1062;
inline constexpr int kDoubleAcceptance1Control = 1042;
inline constexpr int kDoubleRejection1Control = 1063;
inline constexpr int kDoubleSampleSize2Control = 1064;
inline constexpr int kDoubleRejection2Control = 1065;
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

// Multiple plan dialog: number of steps 1053; step k has its sample size in 1062 + 2(k - 1),
// its acceptance value in 1042 (k = 1) or 1042 + k, its rejection value in 1063 + 2(k - 1).
inline constexpr int kStepCountControl = 1053;
inline constexpr int MultipleSampleSizeControl(int k) {
    return 1062 + 2 * (k - 1);
}
inline constexpr int MultipleAcceptanceControl(int k) {
    return k == 1 ? 1042 : 1042 + k;
}
inline constexpr int MultipleRejectionControl(int k) {
    return 1063 + 2 * (k - 1);
}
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
// The steps-changed handler of the multiple plan dialog, run on every change of 1053 (typing,
// or the dialog writing it): a count of 1 asks the caller to rewrite the field as "2" (which
// runs the handler again) and stores nothing; any other count, 0 included, is stored in
// StepCount at once. Count is the number of steps the rows follow.
struct StepCountChange {
    bool RewriteAsTwo = false;
    int Count = 0;
};
StepCountChange ApplyStepCountText(std::string_view typed, MultiplePlanParams& plan);

FieldCheckResult CheckMultiplePlanFields(const MultiplePlanFields& fields, bool groupPool,
                                         MultiplePlanParams& plan);

// Progressive plan dialog: 1105 acceptance-line origin, 1106 rejection-line origin, 1107 slope,
// 1108 NMAX, 1109 RMAX.
inline constexpr int kAcceptanceOriginControl = 1105;
inline constexpr int kRejectionOriginControl = 1106;
inline constexpr int kSlopeControl = 1107;
inline constexpr int kNMaxControl = 1108;
inline constexpr int kRMaxControl = 1109;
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
