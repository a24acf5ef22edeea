// The template id and control ids of the lot record dialog. A control's id is its object name,
// so tests and automation find it by number.
#pragma once

namespace res {

inline constexpr int kLotRecordDialog = 180;  // "Lot record"

inline constexpr int kIdcLotRecordState = 1180;  // where the rules stand after the last lot
inline constexpr int kIdcLotRecordNext = 1181;   // the next lot's severity and plan
inline constexpr int kIdcLotRecordTable = 1182;  // one row per lot
inline constexpr int kIdcLotRecordAdd = 1183;
inline constexpr int kIdcLotRecordRestart = 1184;
inline constexpr int kIdcLotRecordRemove = 1185;
inline constexpr int kIdcLotRecordExport = 1186;
inline constexpr int kIdcLotRecordScheme = 1187;  // the cell, its three plans and the rules
inline constexpr int kIdcLotRecordMessageLine = 1061;
// The standard plan dialog's button that opens the record of the scheme the document keeps.
inline constexpr int kIdcStandardLotRecord = 1188;  // the plan dialogs' id

}  // namespace res
