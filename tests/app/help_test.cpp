// The help window: every context number 1 to 20 has a topic, the dialogs' help calls reach the
// window, numbers without a topic are ignored, and "Help topics" (or F1 in the main window)
// brings the window back once it is closed.
#include <QAction>
#include <QTest>
#include <QTextBrowser>

#include "app/help_window.h"
#include "resources/command_ids.h"
#include "resources/help_context.h"
#include "shell_fixture.h"

namespace {

using shelltest::Shell;

TEST_F(Shell, EveryContextNumberHasATopic) {
    app::HelpWindow* help = m_app->Help();
    QString previous;
    for (int context = 1; context <= res::kLastHelpContext; ++context) {
        res::OpenHelpContext(context);
        EXPECT_EQ(help->CurrentContext(), context);
        const QString text = help->Browser()->toPlainText();
        EXPECT_GT(text.size(), 400) << context;  // a real topic, not a stub
        EXPECT_NE(text, previous) << context;
        previous = text;
    }
    res::OpenHelpContext(5);
    EXPECT_TRUE(help->Browser()->toPlainText().contains(QStringLiteral("sample size"),
                                                        Qt::CaseInsensitive));
    res::OpenHelpContext(0);
    res::OpenHelpContext(res::kLastHelpContext + 1);
    EXPECT_EQ(help->CurrentContext(), 5);
    res::OpenHelpContext(res::kPlanReportHelpContext);
    EXPECT_TRUE(help->Browser()->toPlainText().contains(QStringLiteral("SHA-256")));
    res::OpenHelpContext(res::kLotRecordHelpContext);
    EXPECT_TRUE(help->Browser()->toPlainText().contains(QStringLiteral("restart under tightened"),
                                                        Qt::CaseInsensitive));
    res::OpenHelpContext(18);
    EXPECT_TRUE(help->Browser()->toPlainText().contains(QStringLiteral("code letter")));
}

TEST_F(Shell, HelpTopicsBringsTheClosedWindowBack) {
    app::HelpWindow* help = m_app->Help();
    ASSERT_TRUE(help->isVisible());
    help->close();
    ASSERT_FALSE(help->isVisible());
    // From the "?" menu of either menu bar.
    for (int menu : {129, 128}) {
        if (menu == 128) {
            CloseWindow(Active());
            ASSERT_EQ(Frame().CurrentMenuId(), 128);
        }
        const auto items = Frame().MenuActions(menu, res::kHelpTopics);
        ASSERT_EQ(items.size(), 1u) << menu;
        Frame().UpdateCommandUi();
        ASSERT_TRUE(items.front()->isEnabled()) << menu;
        items.front()->trigger();
        EXPECT_TRUE(help->isVisible()) << menu;
        EXPECT_EQ(help->CurrentContext(), 17) << menu;
        help->close();
    }
    // F1 in the main window; the window comes back at the topic it showed last.
    res::OpenHelpContext(5);
    help->close();
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    QTest::keyClick(&Frame(), Qt::Key_F1);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->CurrentContext(), 5);
}

}  // namespace
