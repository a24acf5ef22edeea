// The control ids of the plan report dialog (190), each control's object name.
#pragma once

namespace res {

inline constexpr int kReportDialog = 190;
inline constexpr int kReportDialogOk = 1;
inline constexpr int kReportDialogCancel = 2;
inline constexpr int kReportTitleEdit = 1901;
inline constexpr int kReportQualitiesEdit = 1902;
inline constexpr int kReportFormatList = 1903;
inline constexpr int kReportPageSizeList = 1904;
inline constexpr int kReportFileEdit = 1905;
inline constexpr int kReportBrowseButton = 1906;
inline constexpr int kReportMessageLine = 1907;

}  // namespace res
