// CMainFrame: the main window "Lotwise", maximised, with its menus (128 while no document is
// open, 129 while a document window is), toolbar 128 (New, Open, Save, Print), the
// accelerators and the MDI area of the document windows. It routes every command id along
// the chain active view, its document window, the frame, the application.
#pragma once

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

class QAction;
class QMdiArea;
class QMenu;
class QToolBar;

namespace app {

class CChildFrame;

class CMainFrame : public QMainWindow {
    Q_OBJECT

  public:
    using CommandHandler = std::function<void()>;

    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    QMdiArea* MdiArea() const { return m_mdiArea; }
    QToolBar* ToolBar() const { return m_toolBar; }

    // Adds a document window, maximised, and makes it active.
    void AddChild(CChildFrame* child);
    CChildFrame* ActiveChild() const;
    std::vector<CChildFrame*> Children() const { return m_children; }

    // The handlers of the application object, at the end of the routing chain.
    void SetApplicationCommand(int id, CommandHandler handler);
    // True when some object of the chain handles the id: its menu items are then enabled.
    bool HandlesCommand(int id) const;
    // Runs the command if it is handled; false otherwise.
    bool ExecuteCommand(int id);

    // Grid lines on every chart window: the display setting, kept in the settings.
    bool GridLinesShown() const { return m_gridLines; }
    void SetGridLinesShown(bool shown);
    // Fit chart to window on every chart window: the display setting, kept in the settings.
    bool FitChartToWindow() const { return m_fitChart; }
    void SetFitChartToWindow(bool fit);

    // Enables the menu items and buttons, checks "Toolbar" and "Grid lines", fills the recent
    // files.
    void UpdateCommandUi();
    // 128 or 129: the menu now in the menu bar.
    int CurrentMenuId() const { return m_currentMenu; }
    // The actions of a command id in menu 128 or 129, and on the toolbar.
    std::vector<QAction*> MenuActions(int menuId, int commandId) const;
    std::vector<QAction*> ToolbarActions() const { return m_toolbarActions; }
    // The numbered entries of the open windows in the Window menu, in the order they opened.
    std::vector<QAction*> WindowListActions() const { return m_documentMenu.WindowActions; }
    // The recent-file entries shown in the File menus, most recent first.
    void SetRecentFiles(const QStringList& paths);
    std::function<void(int index)> OnOpenRecentFile;
    // Called when the frame has closed every window and closes itself.
    std::function<void()> OnClosed;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    struct MenuSet {
        std::vector<QMenu*> Popups;
        std::multimap<int, QAction*> Actions;  // command id -> menu items
        QMenu* FileMenu = nullptr;
        QMenu* WindowMenu = nullptr;          // the popup of the Window commands, if any
        std::vector<QAction*> WindowActions;  // its numbered list of the open windows
        QAction* RecentPlaceholder = nullptr;
        std::vector<QAction*> RecentActions;
    };

    void BuildMenuSet(int menuId, MenuSet& set);
    void BuildToolBar();
    void BuildAccelerators();
    void ShowMenu(int menuId);
    void UpdateMenusForChildren();
    void UpdateTitle();
    void UpdateRecentMenu(MenuSet& set);
    void UpdateWindowList(MenuSet& set);
    void CascadeWindows();
    void ArrangeIcons();
    void ChildDestroyed(CChildFrame* child);
    MenuSet& SetOf(int menuId) { return menuId == 128 ? m_mainMenu : m_documentMenu; }

    QMdiArea* m_mdiArea = nullptr;
    QToolBar* m_toolBar = nullptr;
    MenuSet m_mainMenu;
    MenuSet m_documentMenu;
    std::vector<QAction*> m_toolbarActions;
    std::vector<QAction*> m_accelerators;
    int m_currentMenu = 0;
    std::map<int, CommandHandler> m_frameCommands;
    std::map<int, CommandHandler> m_appCommands;
    std::vector<CChildFrame*> m_children;
    QStringList m_recentFiles;
    bool m_gridLines = true;
    bool m_fitChart = false;
};

}  // namespace app
