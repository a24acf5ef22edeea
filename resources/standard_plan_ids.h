// The template id and control ids of the standard plan dialog. A control's id is its object
// name, so tests and automation find it by number.
#pragma once

namespace res {

inline constexpr int kStandardPlanDialog = 170;  // "Standard plan (MIL-STD-105E)"

inline constexpr int kIdcStandardLotSize = 1150;
inline constexpr int kIdcStandardLevel = 1151;
inline constexpr int kIdcStandardAql = 1152;
inline constexpr int kIdcStandardSeverity = 1153;
inline constexpr int kIdcStandardPlanType = 1154;
inline constexpr int kIdcStandardCodeLetter = 1155;
inline constexpr int kIdcStandardSteps = 1156;
inline constexpr int kIdcStandardNotes = 1157;
// Labels of the five fields, in the order above.
inline constexpr int kIdcStandardLotSizeLabel = 1160;
inline constexpr int kIdcStandardLevelLabel = 1161;
inline constexpr int kIdcStandardAqlLabel = 1162;
inline constexpr int kIdcStandardSeverityLabel = 1163;
inline constexpr int kIdcStandardPlanTypeLabel = 1164;
inline constexpr int kIdcStandardCodeLetterLabel = 1165;
// Install the plan and draw the other plans of its cell over its chart.
inline constexpr int kIdcStandardComparePlanTypes = 1166;
inline constexpr int kIdcStandardCompareSeverities = 1167;
// Install the cell's normal plan with its inspection scheme and plot the scheme's acceptance.
inline constexpr int kIdcStandardSchemePerformance = 1168;
// The switching rules of the scheme.
inline constexpr int kIdcSchemeRulesBox = 1172;
inline constexpr int kIdcSchemeReducedInspection = 1173;
inline constexpr int kIdcSchemeDiscontinuation = 1174;
inline constexpr int kIdcSchemeDiscontinuationLimit = 1175;
inline constexpr int kIdcSchemeHorizonLots = 1176;
// What a plan of an AQL up to 10 counts (above 10: nonconformities), and its label.
inline constexpr int kIdcStandardCountKind = 1177;
inline constexpr int kIdcStandardCountKindLabel = 1178;
// The message line of a refused OK: the plan dialogs' id.
inline constexpr int kIdcStandardMessageLine = 1061;

}  // namespace res
