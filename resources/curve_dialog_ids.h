// The template and control ids of the curve dialogs: curve parameters (136), type of curve
// choice (147), values list (151), maximum on curve (160) and compare plans (180). Each control
// carries its id as its object name.
#pragma once

namespace res {

// The framework's OK and Cancel, as the curve dialogs name them.
inline constexpr int kCurveDialogOk = 1;
inline constexpr int kCurveDialogCancel = 2;

// Curve parameters.
inline constexpr int kCurveParamsDialog = 136;
inline constexpr int kCurveMinimumEdit = 1057;
inline constexpr int kCurveMaximumEdit = 1058;
inline constexpr int kCurvePointCountEdit = 1059;
inline constexpr int kCurveSpecificCountEdit = 1060;
inline constexpr int kCurveSpecificValuesEdit = 1056;
inline constexpr int kCurveParamsMessageLine = 1061;
// The objectives, optional: AQL, LQL, alpha and beta in percent.
inline constexpr int kCurveAqlEdit = 1062;
inline constexpr int kCurveLqlEdit = 1063;
inline constexpr int kCurveAlphaEdit = 1064;
inline constexpr int kCurveBetaEdit = 1065;

// Type of curve choice: the seven radio buttons in the order of the curve types 1 to 7, and
// the list of steps.
inline constexpr int kCurveTypeDialog = 147;
inline constexpr int kEfficiencyCurveButton = 1091;
inline constexpr int kMeanControlledNumberButton = 1093;
inline constexpr int kMeanQualityAfterControlButton = 1094;
inline constexpr int kMeanQualityControlButton = 1095;
inline constexpr int kAcceptanceCurveButton = 1096;
inline constexpr int kIndecisionCurveButton = 1097;
inline constexpr int kRejectionCurveButton = 1098;
inline constexpr int kCurveStepList = 1099;
// The acceptance curves of every step at once (double and multiple plans).
inline constexpr int kAllStepsAcceptanceButton = 1100;
inline constexpr int kCurveTypeButtons[7] = {
    kEfficiencyCurveButton,    kMeanControlledNumberButton, kMeanQualityAfterControlButton,
    kMeanQualityControlButton, kAcceptanceCurveButton,      kIndecisionCurveButton,
    kRejectionCurveButton};

// The curves of the document's inspection scheme, offered when it keeps one, in the order of
// doc::SchemeCurve from Acceptance.
inline constexpr int kSchemeCurveButtons[4] = {1180, 1181, 1182, 1183};

// Values list.
inline constexpr int kValuesDialog = 151;
inline constexpr int kValuesList = 1018;
inline constexpr int kExportValuesButton = 1117;

// Compare plans: the check list of plans to overlay and its message line.
inline constexpr int kComparePlansDialog = 180;
inline constexpr int kComparePlanList = 1141;
inline constexpr int kComparePlansMessageLine = 1142;

// Maximum on curve.
inline constexpr int kMaxOrdinateDialog = 160;
inline constexpr int kMaxOrdinateEdit = 1058;
inline constexpr int kMaxOrdinateMessageLine = 1023;

}  // namespace res
