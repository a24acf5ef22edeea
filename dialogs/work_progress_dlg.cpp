// The progress dialog: a title line, a detail line, a bar and Cancel.
#include "dialogs/work_progress_dlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace dialogs {

namespace {
// Wide enough for the longest title without reflowing as the detail line changes.
constexpr int kMinimumWidthInCharacters = 48;
}  // namespace

WorkProgressDlg::WorkProgressDlg(const QString& title, QWidget* parent) : QDialog(parent) {
    setObjectName(QString::fromLatin1(kObjectName));
    setWindowTitle(QStringLiteral("Lotwise"));
    setModal(true);
    auto* heading = new QLabel(title, this);
    heading->setWordWrap(true);
    m_detail = new QLabel(this);
    m_detail->setObjectName(QString::fromLatin1(kDetailName));
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QString::fromLatin1(kBarName));
    // Equal bounds give the busy bar, which stays until the first ShowProgress with a positive
    // total.
    m_bar->setRange(0, 0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    m_cancel = buttons->button(QDialogButtonBox::Cancel);
    m_cancel->setObjectName(QString::fromLatin1(kCancelName));
    // The button goes through reject() like Escape does, so the m_cancelling check there covers
    // both.
    connect(m_cancel, &QPushButton::clicked, this, &WorkProgressDlg::reject);

    auto* column = new QVBoxLayout(this);
    column->addWidget(heading);
    column->addWidget(m_detail);
    column->addWidget(m_bar);
    column->addWidget(buttons);
    setMinimumWidth(kMinimumWidthInCharacters * fontMetrics().averageCharWidth());
}

void WorkProgressDlg::ShowProgress(const QString& detail, int done, int total) {
    // A late progress report must not overwrite the "Cancelling..." text.
    if (m_cancelling) {
        return;
    }
    m_detail->setText(detail);
    if (total > 0) {
        // The range goes first because setValue ignores a value outside the current one: with
        // 0..10 still set, 12 of 20 would be dropped.
        m_bar->setRange(0, total);
        m_bar->setValue(done);
    } else {
        m_bar->setRange(0, 0);
    }
}

void WorkProgressDlg::ShowCancelling() {
    // Nothing resets this flag, so a dialog serves one run.
    m_cancelling = true;
    m_detail->setText(QStringLiteral("Cancelling..."));
    m_cancel->setEnabled(false);
}

// QDialog::reject is deliberately not called, as it would hide the dialog. Until ShowCancelling is
// called, each further attempt emits the signal again.
void WorkProgressDlg::reject() {
    if (!m_cancelling) {
        emit CancelRequested();
    }
}

}  // namespace dialogs
