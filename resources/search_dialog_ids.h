// The template ids and control ids of the search dialogs: the quality criteria dialog, the
// groups/pools search dialog and the list of optimal plans. A control's id is its object name.
#pragma once

namespace res {

// Dialog templates.
inline constexpr int kQualityCriteriaDialog = 150;  // "Quality criteria to meet"
inline constexpr int kGroupPlanSearchDialog = 156;  // "Find a plan with group/pools"
inline constexpr int kOptimalPlansDialog = 133;     // "Optimal Plans"

// Quality criteria dialog.
inline constexpr int kIdcCriteriaAql = 1111;
inline constexpr int kIdcCriteriaLql = 1112;
inline constexpr int kIdcCriteriaAlpha = 1113;
inline constexpr int kIdcCriteriaBeta = 1114;
inline constexpr int kIdcCriteriaOptQl = 1005;
inline constexpr int kIdcCriteriaOptQlLabel = 1139;
// The lot the search designs for, read-only, and how to change it.
inline constexpr int kIdcCriteriaLot = 1172;
inline constexpr int kIdcCriteriaLotNote = 1173;

// Groups/pools search dialog (alpha and beta share the ids of the quality criteria dialog).
inline constexpr int kIdcGroupAql = 1115;
inline constexpr int kIdcGroupLql = 1116;
inline constexpr int kIdcGroupAlpha = 1113;
inline constexpr int kIdcGroupBeta = 1114;
inline constexpr int kIdcGroupFalsePositive = 1117;
inline constexpr int kIdcGroupFalseNegative = 1118;
inline constexpr int kIdcGroupGroupSize = 1125;
inline constexpr int kIdcGroupStepCount = 1136;
inline constexpr int kIdcGroupStepCountLabel = 1137;
inline constexpr int kIdcFindGroupSize = 1124;

// The message line of both objectives dialogs.
inline constexpr int kIdcSearchMessageLine = 1023;

// Optimal plans list.
inline constexpr int kIdcPlanList = 1018;
inline constexpr int kIdcPlanListCancel = 1103;
// The line under the list that says what its rows are (or why there is no exact optimum).
inline constexpr int kIdcPlanListNote = 1171;

}  // namespace res
