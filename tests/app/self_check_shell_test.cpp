// Help > "Self-check" from either menu bar: the cases run on a worker, then the dialog shows the
// summary with its date and one line per case, every one passing.
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>

#include "app/self_check_dlg.h"
#include "resources/command_ids.h"
#include "shell_fixture.h"

namespace {

using shelltest::Shell;

struct Shown {
    QString Summary;
    QString Table;
};

// Reads and closes the self-check dialog once it is the modal window (the run before it goes
// through the worker's event loop, so the dialog comes some time after the command starts).
void ReadSelfCheckDialogWhenShown(Shown& shown) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, &shown] {
        auto* dialog = qobject_cast<app::CSelfCheckDlg*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            return;
        }
        shown.Summary = dialog->findChild<QLabel*>(QStringLiteral("selfCheckSummary"))->text();
        shown.Table =
            dialog->findChild<QPlainTextEdit*>(QStringLiteral("selfCheckTable"))->toPlainText();
        dialog->accept();
        poll->stop();
        poll->deleteLater();
    });
    poll->start(10);
}

TEST_F(Shell, SelfCheckShowsEveryCasePassing) {
    for (int menu : {129, 128}) {
        if (menu == 128) {
            CloseWindow(Active());
            ASSERT_EQ(Frame().CurrentMenuId(), 128);
        }
        const auto items = Frame().MenuActions(menu, res::kHelpSelfCheck);
        ASSERT_EQ(items.size(), 1u) << menu;
        EXPECT_EQ(items.front()->text(), QStringLiteral("Self-check"));
        Frame().UpdateCommandUi();
        ASSERT_TRUE(items.front()->isEnabled()) << menu;
        Shown shown;
        ReadSelfCheckDialogWhenShown(shown);
        items.front()->trigger();
        EXPECT_TRUE(shown.Summary.contains(QStringLiteral(" passed, 0 failed (run ")))
            << shown.Summary.toStdString();
        const QStringList lines = shown.Table.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_GE(lines.size(), 62) << menu;
        EXPECT_TRUE(lines.front().startsWith(QStringLiteral("case ")));
        for (int i = 1; i + 1 < lines.size(); ++i) {
            EXPECT_TRUE(lines[i].endsWith(QStringLiteral("  PASS"))) << lines[i].toStdString();
        }
        EXPECT_TRUE(shown.Summary.startsWith(lines.back())) << lines.back().toStdString();
    }
}

}  // namespace
