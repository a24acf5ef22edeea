// The main window: menus built from the resource tables, the toolbar, the accelerators,
// command routing and enabling, the swap of menus 128 and 129, and the Window commands.
#include "app/main_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QIcon>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

#include "app/child_frame.h"
#include "app/display_settings.h"
#include "resources/command_ids.h"
#include "resources/menu_tables.h"
#include "view/plot9_view.h"

namespace app {

namespace {

constexpr int kMainMenuId = res::kMainFrameResource;
constexpr int kDocumentMenuId = res::kDocumentResource;
// How soon the frame tries again to close while a window's command is ending.
constexpr int kCloseRetryMs = 10;

// An id without a picture gives an empty path, hence a button with an empty icon.
QString ToolbarIcon(int id) {
    switch (id) {
        case res::kFileNew:
            return QStringLiteral(":/icons/new.png");
        case res::kFileOpen:
            return QStringLiteral(":/icons/open.png");
        case res::kFileSave:
            return QStringLiteral(":/icons/save.png");
        case res::kFilePrint:
            return QStringLiteral(":/icons/print.png");
        default:
            return {};
    }
}

QString ToolbarTip(int id) {
    switch (id) {
        case res::kFileNew:
            return QObject::tr("New");
        case res::kFileOpen:
            return QObject::tr("Open");
        case res::kFileSave:
            return QObject::tr("Save");
        case res::kFilePrint:
            return QObject::tr("Print");
        default:
            return {};
    }
}

bool IsRecentFileId(int id) {
    return id >= res::kFileMruFirst && id <= res::kFileMruLast;
}

// These entries are made checkable when the menus are built; UpdateCommandUi sets their marks, so
// an id added here needs a branch there as well.
bool IsCheckedCommand(int id) {
    return id == res::kViewToolbar || id == res::kViewGridLines || id == res::kViewFitChart;
}

}  // namespace

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("mainFrame"));
    setWindowTitle(QStringLiteral("Lotwise"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/lotwise.png")));
    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName(QStringLiteral("mdiClient"));
    m_mdiArea->setBackground(QColor(128, 128, 128));
    setCentralWidget(m_mdiArea);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this] { UpdateMenusForChildren(); });

    // Both menu sets are built once and kept; ShowMenu later swaps them in the menu bar. They and
    // the toolbar must exist before UpdateCommandUi can run, as it walks through all of them.
    BuildMenuSet(kMainMenuId, m_mainMenu);
    BuildMenuSet(kDocumentMenuId, m_documentMenu);
    BuildToolBar();
    BuildAccelerators();

    // The frame's own commands: the toolbar, the grid lines of every chart and the Window menu.
    m_gridLines = LoadGridLinesShown();
    m_frameCommands[res::kViewToolbar] = [this] { m_toolBar->setVisible(!m_toolBar->isVisible()); };
    m_frameCommands[res::kViewGridLines] = [this] { SetGridLinesShown(!m_gridLines); };
    m_fitChart = LoadFitChartToWindow();
    m_frameCommands[res::kViewFitChart] = [this] { SetFitChartToWindow(!m_fitChart); };
    m_frameCommands[res::kWindowCascade] = [this] { CascadeWindows(); };
    m_frameCommands[res::kWindowTile] = [this] { m_mdiArea->tileSubWindows(); };
    m_frameCommands[res::kWindowArrange] = [this] { ArrangeIcons(); };
    m_frameCommands[res::kWindowNext] = [this] { m_mdiArea->activateNextSubWindow(); };
    m_frameCommands[res::kWindowPrevious] = [this] { m_mdiArea->activatePreviousSubWindow(); };

    ShowMenu(kMainMenuId);
    resize(1024, 768);
}

// Child widgets are deleted by the base class after this class's members are gone. A document
// window's destroyed signal would then run ChildDestroyed on a vector that no longer exists, so
// the connections are cut while everything is still alive.
CMainFrame::~CMainFrame() {
    // What the base classes destroy later must not call back into this frame.
    for (CChildFrame* child : m_children) {
        disconnect(child, nullptr, this, nullptr);
    }
    m_children.clear();
    disconnect(m_mdiArea, nullptr, this, nullptr);
    disconnect(m_toolBar, nullptr, this, nullptr);
}

// Turns one resource table into popups owned by the frame and records in the set the actions and
// menus that later updates need.
void CMainFrame::BuildMenuSet(int menuId, MenuSet& set) {
    const std::span<const res::MenuEntry> table =
        menuId == kMainMenuId ? res::MainFrameMenu() : res::DocumentMenu();
    // A std::function rather than auto, because the lambda calls itself for nested popups and
    // needs a name it can capture.
    std::function<void(QMenu*, std::span<const res::MenuEntry>)> fill =
        [&](QMenu* menu, std::span<const res::MenuEntry> entries) {
            for (const res::MenuEntry& entry : entries) {
                switch (entry.Kind) {
                    case res::MenuEntryKind::Separator:
                        menu->addSeparator();
                        break;
                    case res::MenuEntryKind::Popup:
                        fill(menu->addMenu(QString::fromUtf8(entry.Text)), entry.Children);
                        break;
                    case res::MenuEntryKind::Item: {
                        QAction* action = menu->addAction(QString::fromUtf8(entry.Text));
                        action->setData(entry.Id);
                        action->setObjectName(QString::number(entry.Id));
                        // The first recent-file id marks the place of the list. Its action stays
                        // disabled and is left out of set.Actions, so UpdateCommandUi cannot
                        // enable it and it runs no command.
                        if (entry.Id == res::kFileMruFirst) {
                            action->setEnabled(false);
                            set.RecentPlaceholder = action;
                            break;
                        }
                        if (IsCheckedCommand(entry.Id)) {
                            action->setCheckable(true);
                        }
                        // The Window menu is recognised by holding Cascade, not by its caption;
                        // UpdateWindowList appends the open windows to that menu.
                        if (entry.Id == res::kWindowCascade) {
                            set.WindowMenu = menu;
                        }
                        // Copied so that the handler holds the number itself and not a reference
                        // to the loop's entry.
                        const int id = entry.Id;
                        connect(action, &QAction::triggered, this,
                                [this, id] { ExecuteCommand(id); });
                        set.Actions.emplace(id, action);
                        break;
                    }
                }
            }
        };
    for (const res::MenuEntry& popup : table) {
        auto* menu = new QMenu(QString::fromUtf8(popup.Text), this);
        fill(menu, popup.Children);
        // States are worked out again just before a popup opens, so changes that sent no signal
        // still show. Submenus are covered too, since the update goes through all actions of the
        // set.
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUi);
        set.Popups.push_back(menu);
        // The first popup of the table is taken as the File menu, into which the recent files go,
        // so the order of the table matters.
        if (set.FileMenu == nullptr) {
            set.FileMenu = menu;
        }
    }
}

void CMainFrame::BuildToolBar() {
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QString::number(res::kToolbarWindowId));
    m_toolBar->setWindowTitle(tr("Toolbar"));
    m_toolBar->setIconSize(QSize(16, 15));
    m_toolBar->setMovable(true);
    m_toolBar->setFloatable(true);
    m_toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    for (const int id : res::ToolbarButtons()) {
        // An id of 0 in the button table stands for a separator.
        if (id == 0) {
            m_toolBar->addSeparator();
            continue;
        }
        QAction* action = m_toolBar->addAction(QIcon(ToolbarIcon(id)), ToolbarTip(id));
        action->setData(id);
        action->setObjectName(QString::number(id));
        connect(action, &QAction::triggered, this, [this, id] { ExecuteCommand(id); });
        m_toolbarActions.push_back(action);
    }
    addToolBar(Qt::TopToolBarArea, m_toolBar);
    // The toolbar can also be hidden without the menu command, for example from its context menu;
    // this keeps the check mark of the Toolbar entry right in that case.
    connect(m_toolBar, &QToolBar::visibilityChanged, this, [this] { UpdateCommandUi(); });
}

void CMainFrame::BuildAccelerators() {
    for (const res::Accelerator& accelerator : res::Accelerators()) {
        // These actions are separate from the menu entries and are not disabled by
        // UpdateCommandUi. A key pressed for an unavailable command still arrives, and
        // ExecuteCommand turns it away.
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence(QString::fromLatin1(accelerator.Key)));
        action->setShortcutContext(Qt::WindowShortcut);
        action->setData(accelerator.Id);
        const int id = accelerator.Id;
        connect(action, &QAction::triggered, this, [this, id] { ExecuteCommand(id); });
        // A shortcut works only once its action belongs to a widget; being a child object of the
        // frame is not enough.
        addAction(action);
        m_accelerators.push_back(action);
    }
}

void CMainFrame::ShowMenu(int menuId) {
    // Called at every window activation, so the bar is left alone when the right menu is already
    // up.
    if (m_currentMenu == menuId) {
        return;
    }
    m_currentMenu = menuId;
    // The popups are children of the frame, so clearing the bar takes them off without deleting
    // them and they can be put back later.
    menuBar()->clear();
    for (QMenu* popup : SetOf(menuId).Popups) {
        menuBar()->addMenu(popup);
    }
}

void CMainFrame::AddChild(CChildFrame* child) {
    m_children.push_back(child);
    // When destroyed is emitted the CChildFrame part of the object is already gone, so the pointer
    // may serve for comparison but must not be followed.
    connect(child, &QObject::destroyed, this, [this, child] { ChildDestroyed(child); });
    connect(child, &CChildFrame::DocumentTitleChanged, this, [this] {
        UpdateTitle();
        UpdateWindowList(m_documentMenu);
    });
    // The display choices are applied before the window is shown, so its first drawing already
    // follows them.
    child->GetView().SetGridLines(m_gridLines);
    child->GetView().SetFitToWindow(m_fitChart);
    m_mdiArea->addSubWindow(child);
    // Every document window opens maximised.
    child->showMaximized();
    m_mdiArea->setActiveSubWindow(child);
    UpdateMenusForChildren();
}

// The window leaves the list before the menus are updated, because the update reads names and
// states from every window still listed.
void CMainFrame::ChildDestroyed(CChildFrame* child) {
    m_children.erase(std::remove(m_children.begin(), m_children.end(), child), m_children.end());
    UpdateMenusForChildren();
}

CChildFrame* CMainFrame::ActiveChild() const {
    if (m_children.empty()) {
        return nullptr;
    }
    // The MDI area forgets its active window while the main window is inactive.
    QMdiSubWindow* current = m_mdiArea->currentSubWindow();
    for (CChildFrame* child : m_children) {
        if (child == current) {
            return child;
        }
    }
    // With no current window known, the most recently added one stands in, so commands and title
    // still have a target.
    return m_children.back();
}

// The menu is swapped first; the title, window list and enabled states are then derived from the
// windows that remain.
void CMainFrame::UpdateMenusForChildren() {
    ShowMenu(m_children.empty() ? kMainMenuId : kDocumentMenuId);
    UpdateTitle();
    UpdateWindowList(m_documentMenu);
    UpdateCommandUi();
}

void CMainFrame::UpdateWindowList(MenuSet& set) {
    // A menu set whose table has no Cascade entry has no Window menu to fill.
    if (set.WindowMenu == nullptr) {
        return;
    }
    for (QAction* action : set.WindowActions) {
        set.WindowMenu->removeAction(action);
        // This function also runs from the triggered signal of one of these actions. Deleting that
        // action at once would destroy the sender in the middle of its own signal.
        action->deleteLater();
    }
    set.WindowActions.clear();
    if (m_children.empty()) {
        return;
    }
    set.WindowActions.push_back(set.WindowMenu->addSeparator());
    const CChildFrame* active = ActiveChild();
    int number = 0;
    for (CChildFrame* child : m_children) {
        ++number;
        // The second window listed gets the text "&2 ..." and the id kWindowListFirst + 1. Folder
        // name and title are put in by a single arg call, so a "%1" or "%3" inside a file name is
        // not replaced.
        const QString text = QStringLiteral("&%1 %2 - %3")
                                 .arg(number)
                                 .arg(child->FolderName(), child->DocumentTitle());
        auto* action = new QAction(text, set.WindowMenu);
        action->setObjectName(QString::number(res::kWindowListFirst + number - 1));
        action->setData(res::kWindowListFirst + number - 1);
        action->setCheckable(true);
        action->setChecked(child == active);
        // The window may be destroyed while its entry still exists; the guarded pointer then reads
        // as null.
        const QPointer<CChildFrame> target(child);
        connect(action, &QAction::triggered, this, [this, target] {
            if (!target.isNull()) {
                m_mdiArea->setActiveSubWindow(target);
            }
            // Clicking the entry of the active window would clear its check mark without any
            // activation following, so the list is rebuilt here in every case.
            UpdateWindowList(m_documentMenu);
        });
        set.WindowMenu->addAction(action);
        set.WindowActions.push_back(action);
    }
}

void CMainFrame::UpdateTitle() {
    const CChildFrame* child = ActiveChild();
    setWindowTitle(child == nullptr
                       ? QStringLiteral("Lotwise")
                       : QStringLiteral("Lotwise - %1[*]").arg(child->DocumentTitle()));
    // "[*]" in the title shows the mark only while this flag is set; with no window open it is
    // cleared.
    setWindowModified(child != nullptr && child->isWindowModified());
}

// A second handler for the same id replaces the first.
void CMainFrame::SetApplicationCommand(int id, CommandHandler handler) {
    m_appCommands[id] = std::move(handler);
}

// Answers in the order in which ExecuteCommand routes: active window, frame, application. The two
// must agree, or an enabled entry could lead to a different handler or to none.
bool CMainFrame::HandlesCommand(int id) const {
    if (const CChildFrame* child = ActiveChild(); child != nullptr && child->HandlesCommand(id)) {
        return true;
    }
    if (m_frameCommands.count(id) != 0) {
        // The Window commands need document windows to arrange.
        const bool windowCommand = id == res::kWindowCascade || id == res::kWindowTile ||
                                   id == res::kWindowArrange || id == res::kWindowNext ||
                                   id == res::kWindowPrevious;
        return !windowCommand || !m_children.empty();
    }
    return m_appCommands.count(id) != 0;
}

// True means that the command was routed; what the window or handler made of it is not reported.
bool CMainFrame::ExecuteCommand(int id) {
    if (!HandlesCommand(id)) {
        return false;
    }
    if (CChildFrame* child = ActiveChild(); child != nullptr && child->HandlesCommand(id)) {
        child->OnCommand(id);
    } else if (const auto frame = m_frameCommands.find(id); frame != m_frameCommands.end()) {
        // Run from a copy, so the function stays alive even if its entry in the table is replaced
        // while it runs.
        const CommandHandler handler = frame->second;
        handler();
    } else if (const auto found = m_appCommands.find(id); found != m_appCommands.end()) {
        const CommandHandler handler = found->second;
        handler();
    }
    // A command may have changed what is available or checked, and toolbar buttons have no opening
    // popup to refresh them.
    UpdateCommandUi();
    return true;
}

void CMainFrame::UpdateCommandUi() {
    for (MenuSet* set : {&m_mainMenu, &m_documentMenu}) {
        for (const auto& [id, action] : set->Actions) {
            action->setEnabled(HandlesCommand(id));
            if (id == res::kViewToolbar) {
                // setChecked emits toggled but not triggered, so setting the mark does not run the
                // command again. It also corrects the flip Qt makes when a checkable entry is
                // clicked.
                action->setChecked(m_toolBar->isVisible());
            } else if (id == res::kViewGridLines) {
                action->setChecked(m_gridLines);
            } else if (id == res::kViewFitChart) {
                action->setChecked(m_fitChart);
            }
        }
    }
    for (QAction* action : m_toolbarActions) {
        action->setEnabled(HandlesCommand(action->data().toInt()));
    }
}

// Stored at once and passed to the open windows; windows opened later receive the value in
// AddChild.
void CMainFrame::SetGridLinesShown(bool shown) {
    m_gridLines = shown;
    StoreGridLinesShown(shown);
    for (CChildFrame* child : m_children) {
        child->GetView().SetGridLines(shown);
    }
    UpdateCommandUi();
}

void CMainFrame::SetFitChartToWindow(bool fit) {
    m_fitChart = fit;
    StoreFitChartToWindow(fit);
    for (CChildFrame* child : m_children) {
        child->GetView().SetFitToWindow(fit);
    }
    UpdateCommandUi();
}

std::vector<QAction*> CMainFrame::MenuActions(int menuId, int commandId) const {
    const MenuSet& set = menuId == kMainMenuId ? m_mainMenu : m_documentMenu;
    std::vector<QAction*> result;
    if (IsRecentFileId(commandId)) {
        const int index = commandId - res::kFileMruFirst;
        // With two recent files, kFileMruFirst + 1 gives the second action and kFileMruFirst + 2
        // gives an empty result. The first id falls back to the placeholder when the list is
        // empty.
        if (index < static_cast<int>(set.RecentActions.size())) {
            result.push_back(set.RecentActions[static_cast<std::size_t>(index)]);
        } else if (index == 0 && set.RecentPlaceholder != nullptr) {
            result.push_back(set.RecentPlaceholder);
        }
        return result;
    }
    // One id may appear several times in a menu set, so the whole range is returned.
    const auto [first, last] = set.Actions.equal_range(commandId);
    for (auto it = first; it != last; ++it) {
        result.push_back(it->second);
    }
    return result;
}

void CMainFrame::SetRecentFiles(const QStringList& paths) {
    m_recentFiles = paths;
    UpdateRecentMenu(m_mainMenu);
    UpdateRecentMenu(m_documentMenu);
}

void CMainFrame::UpdateRecentMenu(MenuSet& set) {
    for (QAction* action : set.RecentActions) {
        set.FileMenu->removeAction(action);
        // Deferred because choosing a recent file can lead back here while that entry's own signal
        // is still being delivered.
        action->deleteLater();
    }
    set.RecentActions.clear();
    // The grayed placeholder stands in for an empty list.
    set.RecentPlaceholder->setVisible(m_recentFiles.isEmpty());
    // At most four files are listed, however long the list is. The handler passes the position,
    // not the path, so OnOpenRecentFile must count in the same order as the list given to
    // SetRecentFiles.
    for (int i = 0; i < m_recentFiles.size() && i < 4; ++i) {
        const QString text = QStringLiteral("&%1 %2").arg(i + 1).arg(m_recentFiles[i]);
        auto* action = new QAction(text, set.FileMenu);
        action->setData(res::kFileMruFirst + i);
        action->setObjectName(QString::number(res::kFileMruFirst + i));
        action->setToolTip(m_recentFiles[i]);
        connect(action, &QAction::triggered, this, [this, i] {
            if (OnOpenRecentFile) {
                OnOpenRecentFile(i);
            }
        });
        // Inserting before the placeholder each time keeps the entries in list order at the place
        // the table reserved for them.
        set.FileMenu->insertAction(set.RecentPlaceholder, action);
        set.RecentActions.push_back(action);
    }
}

void CMainFrame::CascadeWindows() {
    // Each window one title bar (and its frame) below and right of the one before, the active
    // one last and on top, all as large as the area leaves them, so that every title bar stays
    // in sight; the windows are never made smaller than their minimum.
    const QList<QMdiSubWindow*> windows =
        m_mdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
    std::vector<QMdiSubWindow*> shown;
    for (QMdiSubWindow* window : windows) {
        if (!window->isMinimized() && !window->isHidden()) {
            shown.push_back(window);
        }
    }
    if (shown.empty()) {
        return;
    }
    QMdiSubWindow* first = shown.front();
    const int step = first->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, first) +
                     first->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, first);
    const QSize area = m_mdiArea->viewport()->size();
    // With a step of 30 and three windows, offsets is 60. In an area of 1000 by 700 each becomes
    // 940 by 640, placed at 0, 30 and 60, so the last ends exactly at the area's edge.
    const int offsets = step * static_cast<int>(shown.size() - 1);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        QMdiSubWindow* window = shown[i];
        // Restored first, because a maximised window would not keep the geometry set below.
        if (window->isMaximized()) {
            window->showNormal();
        }
        // The larger of hint and set minimum, taken separately for width and height. In a small
        // area this wins, and windows may then reach past the edge.
        const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
        const QSize size(std::max(area.width() - offsets, least.width()),
                         std::max(area.height() - offsets, least.height()));
        const int offset = step * static_cast<int>(i);
        window->setGeometry(QRect(QPoint(offset, offset), size));
        window->raise();
    }
    m_mdiArea->setActiveSubWindow(shown.back());
}

void CMainFrame::ArrangeIcons() {
    // Minimised windows in a row along the bottom of the area, left to right.
    int x = 0;
    const int bottom = m_mdiArea->viewport()->height();
    for (QMdiSubWindow* window : m_mdiArea->subWindowList()) {
        if (!window->isMinimized()) {
            continue;
        }
        const QSize size = window->size();
        // In an area 700 high, a minimised window of 160 by 30 lands at y 670, and the next one
        // starts at x 160.
        window->move(x, bottom - size.height());
        x += size.width();
    }
}

// Works in two stages: end running commands and come back later, then close the windows. The
// program's own close goes through only when neither stage has refused.
void CMainFrame::closeEvent(QCloseEvent* event) {
    // Every running command is ended first (its computation cancelled, its dialogs closed);
    // the frame tries again once they have returned, so that the program never ends under a
    // running command nor asks a question over one.
    const bool running =
        std::any_of(m_children.begin(), m_children.end(),
                    [](const CChildFrame* child) { return child->GetView().CommandRunning(); });
    if (running) {
        for (CChildFrame* child : m_children) {
            child->EndCommand();
        }
        event->ignore();
        QTimer::singleShot(kCloseRetryMs, this, [this] { close(); });
        return;
    }
    // Then the windows close one at a time, each modified document asking whether to save it;
    // a Cancel keeps that window and the program open.
    for (const QPointer<CChildFrame>& child :
         std::vector<QPointer<CChildFrame>>(m_children.begin(), m_children.end())) {
        // Closing windows can remove them from m_children, so the loop runs over a copy of guarded
        // pointers, and one already deleted reads as null. Windows closed before a Cancel stay
        // closed.
        if (!child.isNull() && !child->isHidden() && !child->close()) {
            event->ignore();
            return;
        }
    }
    // Reached only when no window has refused, so the callback is not run for a close that was
    // called off.
    if (OnClosed) {
        OnClosed();
    }
    QMainWindow::closeEvent(event);
}

}  // namespace app
