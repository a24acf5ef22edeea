// The maximum on curve dialog: one free-text field, empty when the dialog opens, checked by
// the document's ordinate maximum check (a number above 0, no upper bound).
#include "dialogs/max_ordinate_dlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/dialog_controls.h"
#include "document/field_checks_curves.h"
#include "resources/curve_dialog_ids.h"

namespace dialogs {

// Asks for one number and keeps it for the caller. OK runs the overridden accept, which checks the
// text and closes the dialog when the check passes; otherwise the message line says why and the
// dialog stays open. The caller should read Maximum() after an accepted run, since it starts at 0,
// which is not an acceptable maximum.
CMaxOrdinateDlg::CMaxOrdinateDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Maximum on curve"));
    m_edit = NewTextEdit(res::kMaxOrdinateEdit, this);
    m_messageLine = NewMessageLine(
        res::kMaxOrdinateMessageLine, 2,
        QStringLiteral("le paramètre 'max value' contient des caractères invalides."), this);
    auto* row = new QHBoxLayout;
    row->addWidget(NewLabel(QStringLiteral("Maximum :"), 0, m_edit, this));
    row->addWidget(m_edit);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    SetControlId(buttons->button(QDialogButtonBox::Ok), res::kCurveDialogOk);
    SetControlId(buttons->button(QDialogButtonBox::Cancel), res::kCurveDialogCancel);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CMaxOrdinateDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CMaxOrdinateDlg::reject);

    auto* column = new QVBoxLayout(this);
    column->addLayout(row);
    column->addWidget(m_messageLine);
    column->addWidget(buttons);
}

// The check receives m_maximum to store the number it reads, so a successful OK leaves the value
// ready for Maximum().
void CMaxOrdinateDlg::accept() {
    const doc::FieldCheckResult result = doc::CheckMaxOrdinateField(FieldText(m_edit), m_maximum);
    if (!result.Ok) {
        m_messageLine->setText(QString::fromStdString(result.Message));
        return;
    }
    // The base class must be named here: a plain accept() would call this override again without
    // end.
    QDialog::accept();
}

}  // namespace dialogs
