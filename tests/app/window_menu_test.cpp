// The everyday conventions of the shell: the Window menu lists the open windows (numbered, the
// active one checked), Ctrl+Tab and Ctrl+Shift+Tab go round all of them, Cascade leaves every
// title bar in sight, and every top-level menu has its keyboard mnemonic.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStyle>
#include <QTest>

#include "resources/command_ids.h"
#include "shell_fixture.h"

namespace {

using shelltest::Shell;

// Separators are skipped before the row is counted, so the index in checked matches the returned
// texts and not the raw action list. It stays -1 when nothing is checked, and the last one wins if
// several are.
QStringList ListedWindows(const app::CMainFrame& frame, int* checked) {
    QStringList texts;
    *checked = -1;
    int row = 0;
    for (QAction* action : frame.WindowListActions()) {
        if (action->isSeparator()) {
            continue;
        }
        texts << action->text();
        if (action->isChecked()) {
            *checked = row;
        }
        ++row;
    }
    return texts;
}

TEST_F(Shell, TheWindowMenuListsTheOpenWindowsWithTheActiveOneChecked) {
    // Two new windows join the one the fixture already has, which gives the three entries expected
    // below.
    Run(res::kFileNew);
    Run(res::kFileNew);
    int checked = -1;
    EXPECT_EQ(
        ListedWindows(Frame(), &checked),
        (QStringList{"&1 Folder 1 - Plot91", "&2 Folder 2 - Plot92", "&3 Folder 3 - Plot93"}));
    EXPECT_EQ(checked, 2);
    // The entries sit in the Window popup, after its commands.
    QMenu* window = shelltest::Popup(Frame().menuBar(), 2);
    ASSERT_TRUE(window->actions().contains(Frame().WindowListActions().back()));

    // Choosing an entry activates its window.
    QAction* first = Frame().WindowListActions()[1];
    first->trigger();
    EXPECT_EQ(Active(), Frame().Children().front());
    ListedWindows(Frame(), &checked);
    EXPECT_EQ(checked, 0);

    // Closing the middle window renumbers the entries after it: Folder 3 moves from &3 to &2 but
    // keeps its own title.
    CloseWindow(Frame().Children()[1]);
    EXPECT_EQ(ListedWindows(Frame(), &checked),
              (QStringList{"&1 Folder 1 - Plot91", "&2 Folder 3 - Plot93"}));
}

TEST_F(Shell, CtrlTabAndCtrlShiftTabGoRoundEveryWindow) {
    Run(res::kFileNew);
    Run(res::kFileNew);
    const auto children = Frame().Children();
    // The window created last would be active here, so the starting point is set explicitly.
    Frame().MdiArea()->setActiveSubWindow(children[0]);
    QApplication::setActiveWindow(&Frame());
    std::vector<app::CChildFrame*> forward;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(&Frame(), Qt::Key_Tab, Qt::ControlModifier);
        forward.push_back(Active());
    }
    // From window 0 three steps reach 1, 2 and then 0 again, which proves the wrap at the end.
    EXPECT_EQ(forward, (std::vector<app::CChildFrame*>{children[1], children[2], children[0]}));
    std::vector<app::CChildFrame*> backward;
    for (int i = 0; i < 3; ++i) {
        // Qt reports Shift+Tab as Key_Backtab, so Key_Tab with Shift would not be the key a user
        // sends.
        QTest::keyClick(&Frame(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        backward.push_back(Active());
    }
    // The forward round ended on window 0, so the first step back wraps to window 2.
    EXPECT_EQ(backward, (std::vector<app::CChildFrame*>{children[2], children[1], children[0]}));
}

TEST_F(Shell, CascadeLeavesEveryTitleBarInSight) {
    for (int i = 0; i < 7; ++i) {
        Run(res::kFileNew);
    }
    Run(res::kWindowCascade);
    // StackingOrder runs from the bottom window to the top one, so only windows at a higher index
    // can cover window i.
    const QList<QMdiSubWindow*> stacked = Frame().MdiArea()->subWindowList(QMdiArea::StackingOrder);
    ASSERT_EQ(stacked.size(), 8);
    const QRect area = Frame().MdiArea()->viewport()->rect();
    for (int i = 0; i < stacked.size(); ++i) {
        QMdiSubWindow* window = stacked[i];
        const int titleHeight =
            window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
        const QRect titleBar(window->geometry().topLeft(),
                             QSize(window->geometry().width(), titleHeight));
        // Only the left end of the title bar must lie in the area; its right end may run past the
        // edge.
        EXPECT_TRUE(area.contains(titleBar.topLeft())) << i;
        for (int j = i + 1; j < stacked.size(); ++j) {
            EXPECT_FALSE(stacked[j]->geometry().intersects(titleBar))
                << qPrintable(shelltest::ShownTitle(window)) << " under "
                << qPrintable(shelltest::ShownTitle(stacked[j]));
        }
    }
}

TEST_F(Shell, EveryTopLevelMenuHasAMnemonic) {
    // The order matters: menu 129 shows while a window is open, and 128 once the second pass has
    // closed it.
    for (int menu : {129, 128}) {
        if (menu == 128) {
            CloseWindow(Active());
        }
        ASSERT_EQ(Frame().CurrentMenuId(), menu);
        QSet<QChar> letters;
        for (const QString& title : shelltest::MenuBarTitles(Frame().menuBar())) {
            const qsizetype amp = title.indexOf(QLatin1Char('&'));
            ASSERT_TRUE(amp >= 0 && amp + 1 < title.size()) << qPrintable(title);
            // Lower case makes the comparison ignore case, since Alt+F and Alt+f are the same
            // mnemonic.
            const QChar letter = title.at(amp + 1).toLower();
            EXPECT_FALSE(letters.contains(letter)) << qPrintable(title);
            letters.insert(letter);
        }
    }
}

}  // namespace
