// The shell at start-up and in use: the first window and its invitation, the Folder numbers,
// the swap of menus 128 and 129 with their items, enabling by command routing, the toolbar,
// the accelerators and the Window commands.
#include <QApplication>
#include <QMdiArea>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "app/help_window.h"
#include "document/plot9_doc.h"
#include "document/scheme_install.h"
#include "resources/command_ids.h"
#include "shell_fixture.h"
#include "view/chart_frame.h"
#include "view/plot9_view.h"
#include "view/recording_surface.h"

namespace {

using shelltest::MenuBarTitles;
using shelltest::Popup;
using shelltest::PopupItems;
using shelltest::Shell;

// SetUp has already started the program with no file argument, so these checks read the state
// InitInstance leaves behind, before any command has run.
TEST_F(Shell, StartsWithFolderOneInvitingToTheLotwiseMenu) {
    ASSERT_EQ(WindowCount(), 1u);
    app::CChildFrame* child = Active();
    ASSERT_NE(child, nullptr);
    // ShownTitle resolves the "[*]" placeholder from the window's modified flag, so a fresh
    // document wrongly marked as modified would show a star and fail here.
    EXPECT_EQ(shelltest::ShownTitle(child), QStringLiteral("Folder 1"));
    EXPECT_TRUE(child->isMaximized());
    EXPECT_TRUE(Frame().windowState() & Qt::WindowMaximized);
    EXPECT_EQ(Frame().CurrentMenuId(), 129);
    EXPECT_TRUE(Frame().windowTitle().startsWith(QStringLiteral("Lotwise - Plot91")));
    EXPECT_EQ(child->GetDocument().PlanKind, doc::PlanKind::None);
    EXPECT_EQ(child->GetDocument().ViewLink, &child->GetView());

    // The recording surface keeps the drawing operations in a list, so the text and its position
    // can be compared without looking at pixels. With no plan installed the view must issue
    // exactly one operation, the invitation.
    view::RecordingSurface dc(false);
    child->GetView().OnDraw(dc);
    ASSERT_EQ(dc.Ops().size(), 1u);
    EXPECT_EQ(dc.Ops()[0].Text, "Go in the menu 'Lotwise'");
    EXPECT_EQ(dc.Ops()[0].X1, 5);
    EXPECT_EQ(dc.Ops()[0].Y1, 5);

    // The help window opened at its start-up topic, and it never keeps the program running.
    ASSERT_NE(m_app->Help(), nullptr);
    EXPECT_TRUE(m_app->Help()->isVisible());
    EXPECT_EQ(m_app->Help()->CurrentContext(), 17);
    EXPECT_FALSE(m_app->Help()->testAttribute(Qt::WA_QuitOnClose));
}

// The number comes from a running count and not from the windows still open: with Folders 1 to 3
// open, closing Folder 2 leaves two windows, yet the next one is Folder 4, neither a second Folder
// 3 nor the freed 2.
TEST_F(Shell, FolderNumbersOnlyGoUp) {
    Run(res::kFileNew);
    Run(res::kFileNew);
    ASSERT_EQ(WindowCount(), 3u);
    const auto children = Frame().Children();
    EXPECT_EQ(shelltest::ShownTitle(children[0]), QStringLiteral("Folder 1"));
    EXPECT_EQ(shelltest::ShownTitle(children[1]), QStringLiteral("Folder 2"));
    EXPECT_EQ(shelltest::ShownTitle(children[2]), QStringLiteral("Folder 3"));
    EXPECT_TRUE(Frame().windowTitle().startsWith(QStringLiteral("Lotwise - Plot93")));
    // File > Close acts on the active window, which after two New commands is Folder 3, so Folder
    // 2 has to be made active first.
    Frame().MdiArea()->setActiveSubWindow(children[1]);
    Run(res::kFileClose);
    // A widget given up with deleteLater goes only when its deferred delete event is delivered. No
    // event loop runs between these statements, so the event is sent by hand before the windows
    // are counted; CloseWindow does the same for the other tests.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(WindowCount(), 2u);
    Run(res::kFileNew);
    EXPECT_EQ(shelltest::ShownTitle(Active()), QStringLiteral("Folder 4"));
    EXPECT_TRUE(Active()->isMaximized());
}

TEST_F(Shell, MenusSwapWithTheDocumentWindows) {
    // The same list is compared twice, at the start and after the last window has been closed and
    // a new one opened, so the swap has to restore the whole bar.
    const QStringList documentMenus = {
        QStringLiteral("&File"), QStringLiteral("&Curve/Parameters/Export"),
        QStringLiteral("&Window"), QStringLiteral("&Lotwise"), QStringLiteral("&?")};
    EXPECT_EQ(MenuBarTitles(Frame().menuBar()), documentMenus);
    CloseWindow(Active());
    EXPECT_EQ(WindowCount(), 0u);
    EXPECT_EQ(Frame().CurrentMenuId(), 128);
    // The extra parentheses around the braced lists are needed: the preprocessor splits macro
    // arguments at commas that stand inside braces only, and would see too many arguments.
    EXPECT_EQ(
        MenuBarTitles(Frame().menuBar()),
        (QStringList{QStringLiteral("&File"), QStringLiteral("&View"), QStringLiteral("&?")}));
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Lotwise"));
    // Popups are found by position, so the help popup is index 2 on this three-popup bar and index
    // 4 on the document bar. Adding a popup to either bar shifts these numbers.
    EXPECT_EQ(
        PopupItems(Popup(Frame().menuBar(), 2)),
        (QStringList{QStringLiteral("Help topics\tF1=57667"), QStringLiteral("Self-check=32830"),
                     QStringLiteral("-"), QStringLiteral("About LOTWISE=57664")}));
    // Shortcuts are part of the item text, after a tab, so changing a shortcut's label breaks
    // these comparisons as well as changing a name or an id.
    EXPECT_EQ(
        PopupItems(Popup(Frame().menuBar(), 0)),
        (QStringList{QStringLiteral("&New\tCtrl+N=57600"), QStringLiteral("&Open...\tCtrl+O=57601"),
                     QStringLiteral("-"), QStringLiteral("Print setup...=57606"),
                     QStringLiteral("-"), QStringLiteral("Recent Files=57616"), QStringLiteral("-"),
                     QStringLiteral("Exit=57665")}));
    Run(res::kFileNew);
    EXPECT_EQ(Frame().CurrentMenuId(), 129);
    EXPECT_EQ(MenuBarTitles(Frame().menuBar()), documentMenus);
}

// The ids are written here as plain numbers, not through the res constants, so a renumbered
// command fails this test even where the code still compiles. PopupItems skips invisible actions,
// so a hidden item counts as missing.
TEST_F(Shell, DocumentMenuItemsAndTheirIds) {
    QMenuBar* bar = Frame().menuBar();
    EXPECT_EQ(PopupItems(Popup(bar, 0)),
              (QStringList{
                  QStringLiteral("&New\tCtrl+N=57600"), QStringLiteral("&Open...\tCtrl+O=57601"),
                  QStringLiteral("Close=57602"), QStringLiteral("&Save\tCtrl+S=57603"),
                  QStringLiteral("Save As...=57604"), QStringLiteral("-"),
                  QStringLiteral("&Print...\tCtrl+P=57607"), QStringLiteral("Print Preview=57609"),
                  QStringLiteral("Print Setup=57606"), QStringLiteral("Plan report...=32831"),
                  QStringLiteral("-"), QStringLiteral("Recent Files=57616"), QStringLiteral("-"),
                  QStringLiteral("Exit=57665")}));
    EXPECT_EQ(
        PopupItems(Popup(bar, 1)),
        (QStringList{
            QStringLiteral("Toolbar=59392"), QStringLiteral("Grid lines=32801"),
            QStringLiteral("Fit chart to window=32841"), QStringLiteral("-"),
            QStringLiteral("Curve parameters=32794"), QStringLiteral("Curve color=32776"),
            QStringLiteral("Type of curve=32777"), QStringLiteral("Maximum ordonate=32783"),
            QStringLiteral("View/Export values=32781"), QStringLiteral("Copy chart\tCtrl+C=57634"),
            QStringLiteral("Export chart...=32840"), QStringLiteral("-"),
            QStringLiteral("Compare plans=32810")}));
    // The literal is split after the two UTF-8 bytes of the accented letter because a hex escape
    // takes every hex digit that follows, and "c" is one. The last entry is the open window
    // itself; with a second window the list would differ.
    EXPECT_EQ(PopupItems(Popup(bar, 2)),
              (QStringList{QStringLiteral("&Cascade=57650"),
                           QString::fromUtf8("&Mosa\xC3\xAF"
                                             "c=57651"),
                           QStringLiteral("&Reorganise icons=57649"), QStringLiteral("-"),
                           QStringLiteral("&1 Folder 1 - Plot91=65280")}));
    QMenu* lotwise = Popup(bar, 3);
    EXPECT_EQ(PopupItems(lotwise),
              (QStringList{QStringLiteral("-"), QStringLiteral("[Classical plans]"),
                           QStringLiteral("[Groups/pools plans]"), QStringLiteral("-"),
                           QStringLiteral("[Find optimal classic plans]"),
                           QStringLiteral("[Find optimal groups/pools plans]"), QStringLiteral("-"),
                           QStringLiteral("Lot record=32815")}));
    // Positions here count separators too: 0 is the leading separator, 1 the classical plans, 2
    // the groups/pools plans, 3 a separator, 4 and 5 the two search popups. Inserting an item
    // above them means changing the indexes used below.
    EXPECT_EQ(PopupItems(lotwise->actions().at(1)->menu()),
              (QStringList{QStringLiteral("Single plan=32771"), QStringLiteral("Double plan=32772"),
                           QStringLiteral("Multiple plan=32773"),
                           QStringLiteral("Progressive plan=32779"), QStringLiteral("-"),
                           QStringLiteral("Standard plan=32799")}));
    EXPECT_EQ(PopupItems(lotwise->actions().at(2)->menu()),
              (QStringList{QStringLiteral("Single plan=32787"), QStringLiteral("Double plan=32791"),
                           QStringLiteral("Multiple plan=32793"),
                           QStringLiteral("Progressive plan=32792")}));
    EXPECT_EQ(PopupItems(lotwise->actions().at(5)->menu()),
              (QStringList{QStringLiteral("Single plan search=32795"),
                           QStringLiteral("Double plan search=32796"),
                           QStringLiteral("Multiple plan search=32797"),
                           QStringLiteral("Progressive plan search=32798")}));
    EXPECT_EQ(
        PopupItems(Popup(bar, 4)),
        (QStringList{QStringLiteral("Help topics\tF1=57667"), QStringLiteral("Self-check=32830"),
                     QStringLiteral("-"), QStringLiteral("About LOTWISE=57664")}));
}

TEST_F(Shell, ItemsAreEnabledWhenSomethingHandlesThem) {
    // Enabled states are worked out when this is called, so it has to come before they are read.
    Frame().UpdateCommandUi();
    struct Case {
        int Id;
        bool Enabled;
    };
    // All rows expect an enabled item; the disabled cases are checked after the loop, as they
    // depend on the recent files and on whether a window is open.
    const Case cases[] = {
        {res::kFileNew, true},
        {res::kFileSave, true},
        {res::kFilePrint, true},
        {res::kFilePrintPreview, true},
        {res::kWindowTile, true},
        {res::kAppAbout, true},
        {res::kHelpTopics, true},
        // The chart window handles the plan, search and display commands.
        {res::kSinglePlan, true},
        {res::kStandardPlan, true},
        {res::kGroupProgressivePlan, true},
        {res::kDoublePlanSearch, true},
        {res::kCurveParameters, true},
        {res::kMaximumOrdinate, true},
        {res::kViewExportValues, true},
        {res::kComparePlans, true},
    };
    for (const Case& c : cases) {
        const auto actions = Frame().MenuActions(129, c.Id);
        // One id may belong to several menu actions, and all of them must agree. An empty list
        // would let the inner loop pass without checking anything, hence the assertion first.
        ASSERT_FALSE(actions.empty()) << c.Id;
        for (QAction* action : actions) {
            EXPECT_EQ(action->isEnabled(), c.Enabled) << c.Id;
        }
    }
    // SetUp clears the stored settings before the start, so there is no recent file for this entry
    // to open.
    EXPECT_FALSE(Frame().MenuActions(129, res::kFileMruFirst).front()->isEnabled());
    // Save and Print on the toolbar act only while a document window is active.
    CloseWindow(Active());
    // UpdateCommandUi is not called after the close: the toolbar has to follow the loss of the
    // last window by itself. New and Open stay enabled, everything else listed goes grey.
    for (QAction* action : Frame().ToolbarActions()) {
        const int id = action->data().toInt();
        EXPECT_EQ(action->isEnabled(), id == res::kFileNew || id == res::kFileOpen) << id;
    }
    // With no document window left nothing handles Save, and the command reports that by returning
    // false.
    EXPECT_FALSE(Run(res::kFileSave));
}

// The lot record is offered only while the active document keeps an inspection scheme.
TEST_F(Shell, LotRecordIsOfferedWithASchemeOnly) {
    Frame().UpdateCommandUi();
    QAction* lotRecord = Frame().MenuActions(129, res::kLotRecord).front();
    EXPECT_FALSE(lotRecord->isEnabled());
    standards::StandardQuery cell;
    cell.LotSize = 500;
    cell.AqlPercent = 1.0;
    Active()->GetDocument().Scheme = doc::SchemeRecordOf(cell, standards::SchemeSettings{});
    // The scheme was put straight into the document without a command, so the item's state is
    // refreshed explicitly before it is read again.
    Frame().UpdateCommandUi();
    EXPECT_TRUE(lotRecord->isEnabled());
}

TEST_F(Shell, ToolbarCommandShowsAndHidesItWithACheckMark) {
    QToolBar* toolbar = Frame().ToolBar();
    ASSERT_TRUE(toolbar->isVisible());
    EXPECT_EQ(toolbar->iconSize(), QSize(16, 15));
    QStringList buttons;
    // Each button is identified by the command id kept in its action's data, which ties the
    // toolbar to the same numbers as the menus.
    for (QAction* action : toolbar->actions()) {
        buttons.append(action->isSeparator() ? QStringLiteral("-") : action->data().toString());
    }
    EXPECT_EQ(buttons,
              (QStringList{QStringLiteral("57600"), QStringLiteral("57601"),
                           QStringLiteral("57603"), QStringLiteral("-"), QStringLiteral("57607")}));
    QAction* item = Frame().MenuActions(129, res::kViewToolbar).front();
    Frame().UpdateCommandUi();
    EXPECT_TRUE(item->isChecked());
    // From here on the check mark is read without another UpdateCommandUi, so the command itself
    // must keep it in step with the toolbar, whether it comes from the item or from Run.
    item->trigger();
    EXPECT_FALSE(toolbar->isVisible());
    EXPECT_FALSE(item->isChecked());
    Run(res::kViewToolbar);
    EXPECT_TRUE(toolbar->isVisible());
    EXPECT_TRUE(item->isChecked());
}

TEST_F(Shell, ToolbarNewButtonAndAcceleratorOpenWindows) {
    Frame().ToolbarActions().front()->trigger();
    EXPECT_EQ(WindowCount(), 2u);
    // Key events trigger shortcuts only in an active window, so the frame is activated and waited
    // for; otherwise Ctrl+N could be lost and the count stay at 2.
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    QTest::keyClick(&Frame(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(WindowCount(), 3u);
    EXPECT_EQ(shelltest::ShownTitle(Active()), QStringLiteral("Folder 3"));
}

TEST_F(Shell, WindowCommandsArrangeTheDocumentWindows) {
    Run(res::kFileNew);
    Run(res::kWindowTile);
    const auto children = Frame().Children();
    // Windows start maximised, so tiling has to restore them first; only then can their rectangles
    // lie side by side without overlapping.
    EXPECT_FALSE(children[0]->isMaximized());
    EXPECT_FALSE(children[0]->geometry().intersects(children[1]->geometry()));
    Run(res::kWindowCascade);
    EXPECT_NE(children[0]->pos(), children[1]->pos());
    children[0]->showMinimized();
    children[1]->showMinimized();
    Run(res::kWindowArrange);
    // Arranged icons form a row: the same height, different horizontal positions.
    EXPECT_EQ(children[0]->y(), children[1]->y());
    EXPECT_NE(children[0]->x(), children[1]->x());
}

// Window > Cascade sizes the windows by their size hints; a chart window never gets smaller than
// a chart that reads (it used to shrink to 120 x 90 pixels, labels over one another).
TEST_F(Shell, CascadeKeepsEveryChartReadable) {
    Run(res::kFileNew);
    Run(res::kFileNew);
    Run(res::kWindowCascade);
    for (app::CChildFrame* child : Frame().Children()) {
        EXPECT_FALSE(child->isMaximized());
        // The size compared is the chart's own area inside the window, without title bar and
        // borders, since that is what the labels have to fit into.
        const view::ClientArea client = child->GetView().ClientSize();
        EXPECT_GE(client.Width, view::kSmallestReadableChart.Width)
            << qPrintable(child->windowTitle());
        EXPECT_GE(client.Height, view::kSmallestReadableChart.Height)
            << qPrintable(child->windowTitle());
    }
}

// "Grid lines" in the display menu: checked while on, applied to every chart window, kept in
// the settings for the next start.
TEST_F(Shell, FitChartToWindowIsOffByDefaultTogglesEveryWindowAndIsRemembered) {
    // A second window is opened so that the test can tell a setting applied to every window from
    // one applied to the active window only.
    Run(res::kFileNew);
    const std::vector<QAction*> items = Frame().MenuActions(129, res::kViewFitChart);
    ASSERT_EQ(items.size(), 1u);
    QAction* item = items.front();
    EXPECT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isChecked());
    for (app::CChildFrame* child : Frame().Children()) {
        EXPECT_FALSE(child->GetView().FitToWindow());
    }
    item->trigger();
    EXPECT_TRUE(item->isChecked());
    for (app::CChildFrame* child : Frame().Children()) {
        EXPECT_TRUE(child->GetView().FitToWindow());
    }
    // The fallback is the opposite of the expected value, so a key that was never written fails
    // the check instead of passing by default.
    EXPECT_TRUE(QSettings(QStringLiteral("Local AppWizard-Generated Applications"),
                          QStringLiteral("lotwise"))
                    .value(QStringLiteral("Settings/FitChartToWindow"), false)
                    .toBool());
    // Start destroys the running program before making the next one, and unlike SetUp it leaves
    // the settings alone, so the stored value is what the new program reads. The item and window
    // pointers taken above are dead after this call; everything is fetched again through Frame and
    // Active.
    ASSERT_TRUE(Start({QStringLiteral("lotwise")}));
    EXPECT_TRUE(Frame().FitChartToWindow());
    EXPECT_TRUE(Active()->GetView().FitToWindow());
}

TEST_F(Shell, GridLinesToggleForEveryWindowAndIsRemembered) {
    Run(res::kFileNew);
    const std::vector<QAction*> items = Frame().MenuActions(129, res::kViewGridLines);
    ASSERT_EQ(items.size(), 1u);
    QAction* item = items.front();
    EXPECT_TRUE(item->isCheckable());
    EXPECT_TRUE(item->isEnabled());
    // Grid lines start switched on, the reverse of the fit setting, so the first trigger turns
    // them off and the stored value is read with true as its fallback.
    EXPECT_TRUE(item->isChecked());
    for (app::CChildFrame* child : Frame().Children()) {
        EXPECT_TRUE(child->GetView().GridLines());
    }
    item->trigger();
    EXPECT_FALSE(item->isChecked());
    for (app::CChildFrame* child : Frame().Children()) {
        EXPECT_FALSE(child->GetView().GridLines());
    }
    EXPECT_FALSE(QSettings(QStringLiteral("Local AppWizard-Generated Applications"),
                           QStringLiteral("lotwise"))
                     .value(QStringLiteral("Settings/GridLines"), true)
                     .toBool());

    // The next start opens its windows without grid lines; a new window follows the setting.
    ASSERT_TRUE(Start({QStringLiteral("lotwise")}));
    EXPECT_FALSE(Frame().GridLinesShown());
    EXPECT_FALSE(Active()->GetView().GridLines());
    // Switching the lines on again before opening a window shows that a new window takes the
    // current setting, not the one the program started with.
    Run(res::kViewGridLines);
    Run(res::kFileNew);
    EXPECT_TRUE(Active()->GetView().GridLines());
    EXPECT_TRUE(Frame().MenuActions(129, res::kViewGridLines).front()->isChecked());
}

TEST_F(Shell, AboutBoxShowsItsTitle) {
    QString title;
    // The box is modal, so Run does not return until it is closed. The timer is therefore set
    // beforehand and fires inside the box's own event loop, where it copies the title and closes
    // the box. If no modal window is up at that moment, the title stays empty.
    QTimer::singleShot(0, [&title] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            title = box->windowTitle();
            box->close();
        }
    });
    Run(res::kAppAbout);
    EXPECT_EQ(title, QStringLiteral("About LOTWISE"));
}

TEST_F(Shell, ExitClosesEverything) {
    Run(res::kFileNew);
    Run(res::kAppExit);
    // The closed windows are really let go only once their deferred deletes are delivered. The
    // program object itself lives until TearDown, which is why Frame and Help can still be asked
    // about their visibility after Exit.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(WindowCount(), 0u);
    EXPECT_FALSE(Frame().isVisible());
    EXPECT_FALSE(m_app->Help()->isVisible());
}

}  // namespace
