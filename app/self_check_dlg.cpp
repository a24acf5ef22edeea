// The self-check dialog: the summary line with the date of the run, the table of every case in
// a fixed-width font, and an OK button (id 1).
#include "app/self_check_dlg.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "dialogs/background_work.h"
#include "report/plan_report.h"

namespace app {

namespace {

// Wide enough for a line of the table in most fonts; the text scrolls beyond.
constexpr int kTableWidth = 900;
constexpr int kTableHeight = 480;

}  // namespace

// The result and the date are turned into text here and no reference to them is kept, so both may
// go once the constructor returns.
CSelfCheckDlg::CSelfCheckDlg(const selfcheck::SelfCheckResult& result, const QString& date,
                             QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("selfCheck"));
    setWindowTitle(tr("Self-check"));
    auto* summary = new QLabel(
        QString::fromStdString(selfcheck::SummaryLine(result)) + tr(" (run %1)").arg(date), this);
    summary->setObjectName(QStringLiteral("selfCheckSummary"));
    auto* table = new QPlainTextEdit(this);
    table->setObjectName(QStringLiteral("selfCheckTable"));
    table->setReadOnly(true);
    // The table is plain text whose columns line up by character position. Wrapped lines or a
    // proportional font would break them, so long lines scroll sideways instead.
    table->setLineWrapMode(QPlainTextEdit::NoWrap);
    table->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    table->setPlainText(QString::fromStdString(selfcheck::FormatSelfCheckTable(result)));
    table->setMinimumSize(kTableWidth, kTableHeight);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary);
    // The stretch of 1 gives the table the extra height when the dialog grows; the summary and the
    // buttons keep theirs.
    layout->addWidget(table, 1);
    layout->addWidget(buttons);
}

// Two steps in turn: the cases run on the worker behind RunWork, then the dialog shows the
// finished result on the calling thread.
void RunSelfCheckCommand(QWidget* parent) {
    // Shared with the worker's lambda, so the place it writes to exists for as long as either side
    // needs it.
    auto result = std::make_shared<selfcheck::SelfCheckResult>();
    const dialogs::WorkDescription description{
        QObject::tr("Checking the program's numbers against their exact values"),
        dialogs::CancelMode::StopAndWait, [](const dialogs::WorkProgress::State& s) {
            return QObject::tr("Case %1 of %2").arg(s.Done).arg(s.Total);
        }};
    const dialogs::WorkEnd end =
        dialogs::RunWork(parent, description, [result](dialogs::WorkProgress& progress) {
            *result = selfcheck::RunShippedSelfCheck([&progress](int done, int total) {
                progress.Report({0, done, total});
                // False after a Cancel tells the run to stop at this case.
                return !progress.StopRequested();
            });
        });
    // A run that did not finish may hold only some of the cases, so its result is dropped without
    // being shown.
    if (end != dialogs::WorkEnd::Finished) {
        return;
    }
    // The date is read just after the run ends, in UTC, and not when the command was chosen.
    CSelfCheckDlg dialog(*result, QString::fromStdString(report::UtcNowText()), parent);
    dialog.exec();
}

}  // namespace app
