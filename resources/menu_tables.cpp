// The menu, accelerator and toolbar tables of the main frame and of the document type.
#include "resources/menu_tables.h"

#include <array>

#include "resources/command_ids.h"

namespace res {
namespace {

// Builds constant menu, accelerator and toolbar tables that tie texts and key names to command
// ids, and hands them out as read-only spans. Three small helpers make the entries, and popups
// nest by pointing at other arrays, so each child array is defined before the menu that uses it. A
// reader starts at one of the four functions at the end and follows Children downwards, up to
// three levels in the document menu. Nothing is built or changed at run time.
constexpr MenuEntry Item(const char* text, int id, bool grayed = false) {
    return MenuEntry{MenuEntryKind::Item, text, id, {}, grayed};
}
// Separators and popups both carry id 0, so Kind, not the id, tells them apart.
constexpr MenuEntry Separator() {
    return MenuEntry{MenuEntryKind::Separator, "", 0, {}, false};
}
// Keeps a view of children, not a copy: the array has to outlive the entry, which the
// namespace-scope arrays below do. A temporary array here would leave the span dangling.
constexpr MenuEntry Popup(const char* text, std::span<const MenuEntry> children) {
    return MenuEntry{MenuEntryKind::Popup, text, 0, children, false};
}

// Menu 128.
constexpr std::array kMainFile = {
    Item("&New\tCtrl+N", kFileNew),
    Item("&Open...\tCtrl+O", kFileOpen),
    Separator(),
    Item("Print setup...", kFilePrintSetup),
    Separator(),
    Item("Recent Files", kFileMruFirst, true),
    Separator(),
    Item("Exit", kAppExit),
};
constexpr std::array kMainView = {Item("Toolbar", kViewToolbar)};
// Both menus point at this one array, so a change here shows in each of them.
constexpr std::array kHelp = {
    Item("Help topics\tF1", kHelpTopics),
    Item("Self-check", kHelpSelfCheck),
    Separator(),
    Item("About LOTWISE", kAppAbout),
};
constexpr std::array kMainMenu = {
    Popup("&File", kMainFile),
    Popup("&View", kMainView),
    Popup("&?", kHelp),
};

// Menu 129.
constexpr std::array kDocFile = {
    Item("&New\tCtrl+N", kFileNew),
    Item("&Open...\tCtrl+O", kFileOpen),
    Item("Close", kFileClose),
    Item("&Save\tCtrl+S", kFileSave),
    Item("Save As...", kFileSaveAs),
    Separator(),
    Item("&Print...\tCtrl+P", kFilePrint),
    Item("Print Preview", kFilePrintPreview),
    Item("Print Setup", kFilePrintSetup),
    Item("Plan report...", kFilePlanReport),
    Separator(),
    Item("Recent Files", kFileMruFirst, true),
    Separator(),
    Item("Exit", kAppExit),
};
constexpr std::array kDocCurve = {
    Item("Toolbar", kViewToolbar),
    Item("Grid lines", kViewGridLines),
    Item("Fit chart to window", kViewFitChart),
    Separator(),
    Item("Curve parameters", kCurveParameters),
    Item("Curve color", kCurveColor),
    Item("Type of curve", kCurveType),
    Item("Maximum ordonate", kMaximumOrdinate, true),
    Item("View/Export values", kViewExportValues),
    Item("Copy chart\tCtrl+C", kEditCopy),
    Item("Export chart...", kExportChart),
    Separator(),
    Item("Compare plans", kComparePlans),
};
// The tile entry's text is split after \xAF because a hex escape takes in every hex digit that
// follows: joined, the c would be read as part of the escape. The two bytes C3 AF are the UTF-8
// form of ï.
constexpr std::array kDocWindow = {
    Item("&Cascade", kWindowCascade),
    Item("&Mosa\xC3\xAF"
         "c",
         kWindowTile),
    Item("&Reorganise icons", kWindowArrange),
};
constexpr std::array kClassicalPlans = {
    Item("Single plan", kSinglePlan),
    Item("Double plan", kDoublePlan),
    Item("Multiple plan", kMultiplePlan),
    Item("Progressive plan", kProgressivePlan),
    Separator(),
    Item("Standard plan", kStandardPlan),
};
// The texts repeat those of the classical plans; only the ids differ, so a command can't be looked
// up by its text alone.
constexpr std::array kGroupPlans = {
    Item("Single plan", kGroupSinglePlan),
    Item("Double plan", kGroupDoublePlan),
    Item("Multiple plan", kGroupMultiplePlan),
    Item("Progressive plan", kGroupProgressivePlan),
};
constexpr std::array kClassicSearches = {
    Item("Single plan search", kSinglePlanSearch),
    Item("Double plan search", kDoublePlanSearch),
    Item("Multiple plan search", kMultiplePlanSearch),
    Item("Progressive plan search", kProgressivePlanSearch),
};
constexpr std::array kGroupSearches = {
    Item("Single plan search", kGroupSinglePlanSearch),
    Item("Double plan search", kGroupDoublePlanSearch),
    Item("Multiple plan search", kGroupMultiplePlanSearch),
    Item("Progressive plan search", kGroupProgressivePlanSearch),
};
constexpr std::array kDocLotwise = {
    Separator(),
    Popup("Classical plans", kClassicalPlans),
    Popup("Groups/pools plans", kGroupPlans),
    Separator(),
    Popup("Find optimal classic plans", kClassicSearches),
    Popup("Find optimal groups/pools plans", kGroupSearches),
    Separator(),
    Item("Lot record", kLotRecord),
};
constexpr std::array kDocMenu = {
    Popup("&File", kDocFile),     Popup("&Curve/Parameters/Export", kDocCurve),
    Popup("&Window", kDocWindow), Popup("&Lotwise", kDocLotwise),
    Popup("&?", kHelp),
};

// The key names after the tabs in the menu texts are separate strings, so a changed shortcut has
// to be edited in both places. The two Ctrl+Tab entries have no menu item.
constexpr std::array kAccelerators = {
    Accelerator{"Ctrl+N", kFileNew},
    Accelerator{"Ctrl+O", kFileOpen},
    Accelerator{"Ctrl+S", kFileSave},
    Accelerator{"Ctrl+P", kFilePrint},
    Accelerator{"F1", kHelpTopics},
    Accelerator{"Ctrl+Tab", kWindowNext},
    Accelerator{"Ctrl+Shift+Tab", kWindowPrevious},
    Accelerator{"Ctrl+C", kEditCopy},
};

// The casts give every element the type int, as the deduced std::array needs one common type with
// the plain 0. The separator takes a slot: five entries make four buttons.
constexpr std::array kToolbar = {static_cast<int>(kFileNew), static_cast<int>(kFileOpen),
                                 static_cast<int>(kFileSave), 0, static_cast<int>(kFilePrint)};

}  // namespace

// The span views a constant with static storage, so callers may keep it for the whole run.
std::span<const MenuEntry> MainFrameMenu() {
    return kMainMenu;
}
std::span<const MenuEntry> DocumentMenu() {
    return kDocMenu;
}
std::span<const Accelerator> Accelerators() {
    return kAccelerators;
}
std::span<const int> ToolbarButtons() {
    return kToolbar;
}

}  // namespace res
