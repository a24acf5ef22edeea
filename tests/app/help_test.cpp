// The help window: every context number 1 to 18 has a topic, the dialogs' help calls reach the
// window, numbers without a topic are ignored.
#include <QTextBrowser>

#include "app/help_window.h"
#include "resources/help_context.h"
#include "shell_fixture.h"

namespace {

using shelltest::Shell;

TEST_F(Shell, EveryContextNumberHasATopic) {
    app::HelpWindow* help = m_app->Help();
    QString previous;
    for (int context = 1; context <= 18; ++context) {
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
    res::OpenHelpContext(19);
    EXPECT_EQ(help->CurrentContext(), 5);
    res::OpenHelpContext(18);
    EXPECT_TRUE(help->Browser()->toPlainText().contains(QStringLiteral("code letter")));
}

}  // namespace
