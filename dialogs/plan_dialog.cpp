// The frame of the plan dialogs: layout of the shared blocks, the message line, OK and Cancel,
// and the installing of a checked plan.
#include "dialogs/plan_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/dialog_controls.h"
#include "dialogs/document_computation.h"
#include "dialogs/plan_dialog_blocks.h"
#include "document/plot9_doc.h"
#include "resources/plan_dialog_ids.h"

namespace dialogs {

PlanDialog::PlanDialog(doc::CPlot9Doc& document, bool groupPool, int templateId,
                       const QString& caption, QWidget* parent)
    : QDialog(parent), m_document(document), m_groupPool(groupPool) {
    SetControlId(this, templateId);
    setWindowTitle(caption);
    setModal(true);
}

PlanDialog::~PlanDialog() = default;

void PlanDialog::accept() {
    m_beforeOk = std::make_unique<doc::CPlot9Doc>(m_document);
    OnOK();
    m_beforeOk.reset();
}

void PlanDialog::Assemble(QWidget* general, QCheckBox* options, const QString& removalLabel,
                          const QStringList& truncationItems, const MessageLineShape& message) {
    m_options = options;
    m_group = new GroupBlock(this);
    m_advanced = new AdvancedBlock(removalLabel, truncationItems, this);
    m_advanced->BindOptions(options);
    m_messageLine = NewMessageLine(message.Id, message.Lines, message.Longest, this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    SetControlId(ok, res::kIdOk);
    SetControlId(cancel, res::kIdCancel);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &PlanDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PlanDialog::reject);

    // Beside the general part: the group/pool block and, for a message line beside, the
    // message in the room the general part leaves below that block. An empty message line
    // then takes no column of its own.
    auto* side = new QVBoxLayout;
    side->addWidget(m_group);
    if (message.Beside) {
        side->addWidget(m_messageLine, 1);
    } else {
        side->addStretch(1);
    }
    auto* grid = new QGridLayout;
    grid->addWidget(general, 0, 0);
    grid->addLayout(side, 0, 1);
    grid->addWidget(m_advanced, 1, 0, 1, 2);
    if (!message.Beside) {
        grid->addWidget(m_messageLine, 2, 0, 1, 2);
    }
    auto* column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addWidget(buttons);
}

void PlanDialog::OpenSharedBlocks(int lotKind, int lotSize, int truncation, int defectRemoval,
                                  int groupSize, double falsePositive, double falseNegative) {
    m_advanced->ShowValues(lotKind, lotSize, truncation, defectRemoval);
    m_advanced->ShowCount(m_document.CountKind, m_groupPool);
    m_group->Open(m_groupPool, groupSize, falsePositive, falseNegative);
    m_advanced->ApplyShown(m_document.AdvancedShown != 0);
}

void PlanDialog::ShowMessage(const QString& text) {
    m_messageLine->setText(text);
}

bool PlanDialog::Passed(const doc::FieldCheckResult& result) {
    if (!result.Ok) {
        m_messageLine->setText(QString::fromStdString(result.Message));
    }
    return result.Ok;
}

void PlanDialog::ProposeOrigin(const doc::OriginSource& source) {
    m_proposedOrigin = source;
    m_proposedFields = FieldState();
}

void PlanDialog::WithdrawOrigin() {
    m_proposedOrigin.reset();
}

void PlanDialog::KeepProposedFields() {
    if (m_proposedOrigin) {
        m_proposedFields = FieldState();
    }
}

QStringList PlanDialog::FieldState() const {
    QStringList state;
    for (const QLineEdit* edit : findChildren<QLineEdit*>()) {
        state << edit->objectName() + QLatin1Char('=') + edit->text();
    }
    for (const QComboBox* box : findChildren<QComboBox*>()) {
        state << box->objectName() + QLatin1Char('#') + QString::number(box->currentIndex());
    }
    for (const QAbstractButton* button : findChildren<QAbstractButton*>()) {
        if (button->isCheckable() && button != m_options) {
            state << button->objectName() +
                         (button->isChecked() ? QStringLiteral("+") : QStringLiteral("-"));
        }
    }
    return state;
}

engine::CountKind PlanDialog::CountKindShown() const {
    return m_advanced->Read().Count;
}

void PlanDialog::ShowCountKind(engine::CountKind count) {
    m_advanced->ShowCount(count, m_groupPool);
}

engine::CountKind DialogCountKind(const QDialog& dialog) {
    const auto* plan = qobject_cast<const PlanDialog*>(&dialog);
    return plan == nullptr ? engine::CountKind::Items : plan->CountKindShown();
}

void ProposeSearchOrigin(QDialog& dialog, const doc::CPlot9Doc& document, doc::PlanSearch search,
                         std::optional<int> methodRow) {
    auto* plan = qobject_cast<PlanDialog*>(&dialog);
    if (plan == nullptr) {
        return;
    }
    if (methodRow && document.Objectives) {
        plan->ProposeOrigin(doc::SearchOriginOf(*document.Objectives, search, *methodRow));
    } else {
        plan->WithdrawOrigin();
    }
}

void PlanDialog::InstallAndClose(doc::PlanKind baseKind) {
    // The checks have written the plan into the document: it is installed on a copy, while the
    // window goes on showing the previous plan and curves.
    doc::CPlot9Doc planned = m_document;
    const engine::CountKind count = m_advanced->Read().Count;
    if (planned.CountKind != count) {
        // The chart's plans count one kind on one abscissa: the plans drawn over it counted
        // the other.
        planned.Overlays.clear();
        planned.CountKind = count;
    }
    // The plan a search proposed carries its origin when it is installed as proposed; any
    // other plan keeps the document's origin, which then describes it only while its numbers
    // are those the origin was recorded with.
    if (m_proposedOrigin && FieldState() == m_proposedFields) {
        planned.Origin = doc::OriginOfRecord(planned, doc::InstalledKind(baseKind, m_groupPool),
                                             *m_proposedOrigin);
    }
    if (m_beforeOk) {
        m_document = *m_beforeOk;
    }
    const bool groupPool = m_groupPool;
    const bool advanced = m_options->isChecked();
    const bool installed = ComputeDocument(
        this, m_document, planned, QStringLiteral("%1: computing the curves").arg(windowTitle()),
        [baseKind, groupPool, advanced](doc::CPlot9Doc& copy, const doc::CurveMonitor& monitor) {
            return copy.InstallPlan(baseKind, groupPool, advanced, monitor);
        });
    if (installed) {
        QDialog::accept();
    }
}

QPushButton* PlanDialog::NewLaterButton(const QString& text, int id, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    SetControlId(button, id);
    button->setAutoDefault(false);
    // Never narrower than its text with a little room, whatever the scale.
    button->setMinimumWidth(button->sizeHint().width() +
                            2 * button->fontMetrics().averageCharWidth());
    button->setEnabled(false);
    return button;
}

}  // namespace dialogs
