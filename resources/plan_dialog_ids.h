// The template ids and control ids of the four plan dialogs (single, double, multiple and
// progressive). A control's id is its object name, so tests and automation find it by number.
#pragma once

namespace res {

// Dialog templates.
inline constexpr int kSinglePlanDialog = 130;       // "Simple plan"
inline constexpr int kDoublePlanDialog = 138;       // "Double plan"
inline constexpr int kMultiplePlanDialog = 140;     // "Multiple Steps Plan"
inline constexpr int kProgressivePlanDialog = 148;  // "Progressive plan"

// Shared by the four dialogs: the advanced lot settings.
inline constexpr int kIdcLotKind = 1004;
inline constexpr int kIdcLotSize = 1041;
inline constexpr int kIdcTruncation = 1006;  // not in the progressive plan dialog
inline constexpr int kIdcRemoval = 1010;
inline constexpr int kIdcLotKindLabel = 1141;
inline constexpr int kIdcLotSizeLabel = 1142;
inline constexpr int kIdcTruncationLabel = 1143;
inline constexpr int kIdcRemovalLabel = 1144;
inline constexpr int kIdcAdvancedBox = 1145;
inline constexpr int kIdcCountKind = 1146;  // non-conforming items or nonconformities
inline constexpr int kIdcCountKindLabel = 1147;
inline constexpr int kIdcAdvancedOptions = 1140;

// Shared: the group/pool block.
inline constexpr int kIdcGroupBox = 1131;
inline constexpr int kIdcGroupSizeLabel = 1132;
inline constexpr int kIdcGroupSize = 1125;
inline constexpr int kIdcFalsePositiveLabel = 1133;
inline constexpr int kIdcFalsePositive = 1117;
inline constexpr int kIdcFalseNegativeLabel = 1134;
inline constexpr int kIdcFalseNegative = 1118;

// The message line: 1061 in the single, double and multiple plan dialogs, 1023 in the
// progressive plan dialog.
inline constexpr int kIdcMessageLine = 1061;
inline constexpr int kIdcProgressiveMessageLine = 1023;

// Sample-size labels (the first, and the second sample's in the double plan dialog).
inline constexpr int kIdcSampleSizeLabel = 1036;
inline constexpr int kIdcSampleSize2Label = 1037;

// Single plan dialog.
inline constexpr int kIdcSingleSampleSize = 1038;
inline constexpr int kIdcSingleRejectionLabel = 1039;
inline constexpr int kIdcSingleRejection = 1040;

// Double plan dialog.
inline constexpr int kIdcDoubleSampleSize1 = 1062;
inline constexpr int kIdcDoubleAcceptance1 = 1042;
inline constexpr int kIdcDoubleRejection1 = 1063;
inline constexpr int kIdcDoubleSampleSize2 = 1064;
inline constexpr int kIdcDoubleRejection2 = 1065;
inline constexpr int kIdcAcceptanceLabel = 1043;
inline constexpr int kIdcRejection1Label = 1039;
inline constexpr int kIdcRejection2Label = 1040;

// Multiple plan dialog: step k = 1..9.
inline constexpr int kIdcStepCount = 1053;
inline constexpr int kIdcFindOptimalPlan = 1115;
inline constexpr int kIdcRejectionColumnLabel = 1039;
inline constexpr int IdcStepSampleSize(int k) {
    return 1062 + 2 * (k - 1);
}
inline constexpr int IdcStepAcceptance(int k) {
    return k == 1 ? 1042 : 1042 + k;
}
inline constexpr int IdcStepRejection(int k) {
    return 1063 + 2 * (k - 1);
}
// Row labels "step 3 :" .. "step 9 :" (those of steps 1 and 2 have no id).
inline constexpr int IdcStepLabel(int k) {
    return k >= 3 ? 1080 + (k - 3) : 0;
}

// Progressive plan dialog.
inline constexpr int kIdcAcceptanceOrigin = 1105;
inline constexpr int kIdcRejectionOrigin = 1106;
inline constexpr int kIdcSlope = 1107;
inline constexpr int kIdcNMax = 1108;
inline constexpr int kIdcRMax = 1109;
inline constexpr int kIdcFindPlan = 1110;
inline constexpr int kIdcOptimalTruncation = 1111;
inline constexpr int kIdcNormalisedTruncation = 1112;

// "Exact optimum" of the multiple and progressive plan dialogs: fills the exact optimal plan.
inline constexpr int kIdcExactOptimum = 1170;

// The framework's OK and Cancel.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

}  // namespace res
