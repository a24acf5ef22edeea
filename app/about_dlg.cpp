// The About box: the program's name, what it does and an OK button (id 1).
#include "app/about_dlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

// Builds the whole dialog in its constructor: an icon and the credits side by side, the button box
// below, with the OK button wired to accept() and every widget owned by the dialog through its Qt
// parent.
CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("100"));
    setWindowTitle(tr("About LOTWISE"));
    auto* icon = new QLabel(this);
    icon->setPixmap(QPixmap(QStringLiteral(":/icons/lotwise_48.png")));
    auto* credits =
        new QLabel(tr("<b>LOTWISE</b> version 0.1<br>"
                      "Acceptance sampling by attributes: single, double, multiple and progressive "
                      "plans,<br>classical or by groups/pools, their curves and optimal plans."),
                   this);
    credits->setObjectName(QStringLiteral("credits"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(credits, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    // Comes last because the size hint counts only what the layout already holds. The size is then
    // frozen, so text changed later would not enlarge the dialog.
    setFixedSize(sizeHint());
}

}  // namespace app
