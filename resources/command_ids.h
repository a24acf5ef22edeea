// The command ids of the menus, the toolbar and the accelerators: the framework's standard ids
// for the File, Window, View and Help commands, and the program's own ids for its plan, search
// and display commands.
#pragma once

namespace res {

enum CommandId : int {
    // File
    kFileNew = 57600,
    kFileOpen = 57601,
    kFileClose = 57602,
    kFileSave = 57603,
    kFileSaveAs = 57604,
    kFilePrintSetup = 57606,
    kFilePrint = 57607,
    kFilePrintDirect = 57608,
    kFilePrintPreview = 57609,
    kFilePlanReport = 32831,  // the report of the installed plan, for the quality file
    kFileMruFirst = 57616,    // the four recent files are 57616 .. 57619
    kFileMruLast = 57619,
    kAppExit = 57665,
    // Window
    kWindowArrange = 57649,
    kWindowCascade = 57650,
    kWindowTile = 57651,
    kWindowNext = 57680,      // Ctrl+Tab: the next document window
    kWindowPrevious = 57681,  // Ctrl+Shift+Tab: the previous one
    // The numbered entries of the open windows in the Window menu, the first one's id.
    kWindowListFirst = 65280,
    // View and Help
    kViewToolbar = 59392,
    kAppAbout = 57664,
    kHelpTopics = 57667,     // the help window at its topics, from the "?" menu or F1
    kHelpSelfCheck = 32830,  // the reference cases recomputed and compared with exact values
    // Classical plans
    kSinglePlan = 32771,
    kDoublePlan = 32772,
    kMultiplePlan = 32773,
    kProgressivePlan = 32779,
    kStandardPlan = 32799,  // the plans of the standard sampling tables
    kLotRecord = 32815,     // the lots inspected under the document's scheme
    // Groups/pools plans
    kGroupSinglePlan = 32787,
    kGroupDoublePlan = 32791,
    kGroupMultiplePlan = 32793,
    kGroupProgressivePlan = 32792,
    // Find optimal classic plans
    kSinglePlanSearch = 32775,
    kDoublePlanSearch = 32780,
    kMultiplePlanSearch = 32785,
    kProgressivePlanSearch = 32786,
    // Find optimal groups/pools plans
    kGroupSinglePlanSearch = 32795,
    kGroupDoublePlanSearch = 32796,
    kGroupMultiplePlanSearch = 32797,
    kGroupProgressivePlanSearch = 32798,
    // Curve/Parameters/Export
    kCurveParameters = 32794,
    kCurveColor = 32776,
    kCurveType = 32777,
    kMaximumOrdinate = 32783,
    kViewExportValues = 32781,
    kViewGridLines = 32801,  // grid lines on the charts, a check mark
    kComparePlans = 32810,   // other windows' plans drawn over the active chart
    kEditCopy = 57634,       // Copy chart: the chart on the clipboard as an image
    kExportChart = 32840,    // Export chart...: the chart as a PNG, SVG or PDF file
    kViewFitChart = 32841,   // Fit chart to window, a check mark
};

// Resource ids of the main frame (menu, accelerators, toolbar, icon) and of the document type.
inline constexpr int kMainFrameResource = 128;
inline constexpr int kDocumentResource = 129;
inline constexpr int kAboutDialog = 100;
// The standard id of the main toolbar window.
inline constexpr int kToolbarWindowId = 0xE800;

// Help context numbers; the plan and search dialogs pass 1 to 16, the program opens 17 at
// start-up, the standard plan dialog passes 18, the plan report dialog 19, the lot record 20.
inline constexpr int kFirstHelpContext = 1;
inline constexpr int kLastHelpContext = 20;
inline constexpr int kStartupHelpContext = 17;
inline constexpr int kStandardPlanHelpContext = 18;
inline constexpr int kPlanReportHelpContext = 19;
inline constexpr int kLotRecordHelpContext = 20;

}  // namespace res
