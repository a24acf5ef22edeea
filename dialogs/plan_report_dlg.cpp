// The plan report dialog, built in code: labelled fields in a grid, the message line, OK and
// Cancel. The qualities are read by the report's own reader, so the dialog refuses what
// lotwise-cli refuses, with the same reason.
#include "dialogs/plan_report_dlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/dialog_controls.h"
#include "dialogs/dialog_help.h"
#include "report/plan_report.h"
#include "resources/command_ids.h"
#include "resources/report_dialog_ids.h"

namespace dialogs {

namespace {

// Lays out the report form, keeps its file name in step with the chosen format and turns the
// fields into a PlanReportChoice. The constructor proposes a title and a path, OnFormChanged and
// OnBrowse edit the path, and accept checks the fields and fills m_choice, which holds the user's
// entries only once the dialog has been accepted. This array translates rows of the format list
// into forms, so its order has to equal that of the texts given to NewList.
constexpr ReportForm kForms[] = {ReportForm::Pdf, ReportForm::Html, ReportForm::Markdown};

}  // namespace

QString ReportSuffix(ReportForm form) {
    // Markdown is the default branch, so a form added to the enum gets ".md" until it has a case
    // of its own.
    switch (form) {
        case ReportForm::Pdf:
            return QStringLiteral(".pdf");
        case ReportForm::Html:
            return QStringLiteral(".html");
        default:
            return QStringLiteral(".md");
    }
}

CPlanReportDlg::CPlanReportDlg(const QString& documentName, const QString& folder, QWidget* parent)
    : QDialog(parent) {
    SetControlId(this, res::kReportDialog);
    setWindowTitle(tr("Plan report"));
    m_title = NewTextEdit(res::kReportTitleEdit, this);
    m_title->setText(documentName);
    m_qualities = NewTextEdit(res::kReportQualitiesEdit, this);
    m_qualities->setPlaceholderText(tr("AQL, LQL and 10 evenly spaced over the curve range"));
    m_form =
        NewList(res::kReportFormatList,
                {QStringLiteral("PDF"), QStringLiteral("HTML"), QStringLiteral("Markdown")}, this);
    m_page =
        NewList(res::kReportPageSizeList, {QStringLiteral("A4"), QStringLiteral("Letter")}, this);
    m_file = NewTextEdit(res::kReportFileEdit, this);
    // completeBaseName cuts at the last dot only: "lot.v2.dat" proposes "lot.v2.pdf". A name such
    // as ".dat" has an empty base, and the whole name is used instead, giving ".dat.pdf".
    const QString base = QFileInfo(documentName).completeBaseName();
    m_file->setText(QDir(folder).filePath((base.isEmpty() ? documentName : base) +
                                          ReportSuffix(ReportForm::Pdf)));
    auto* browse = new QPushButton(tr("Browse..."), this);
    SetControlId(browse, res::kReportBrowseButton);
    m_message = new QLabel(this);
    SetControlId(m_message, res::kReportMessageLine);

    auto* grid = new QGridLayout;
    grid->addWidget(NewLabel(tr("Title :"), 0, m_title, this), 0, 0);
    grid->addWidget(m_title, 0, 1, 1, 2);
    grid->addWidget(NewLabel(tr("Lot qualities (%) :"), 0, m_qualities, this), 1, 0);
    grid->addWidget(m_qualities, 1, 1, 1, 2);
    grid->addWidget(NewLabel(tr("Format :"), 0, m_form, this), 2, 0);
    grid->addWidget(m_form, 2, 1, 1, 2);
    grid->addWidget(NewLabel(tr("Page size :"), 0, m_page, this), 3, 0);
    grid->addWidget(m_page, 3, 1, 1, 2);
    grid->addWidget(NewLabel(tr("File :"), 0, m_file, this), 4, 0);
    grid->addWidget(m_file, 4, 1);
    grid->addWidget(browse, 4, 2);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    SetControlId(buttons->button(QDialogButtonBox::Ok), res::kReportDialogOk);
    SetControlId(buttons->button(QDialogButtonBox::Cancel), res::kReportDialogCancel);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPlanReportDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPlanReportDlg::reject);
    // Connected after the path and the lists are filled, so building the dialog does not run
    // OnFormChanged; the path was given ".pdf" above to match the first row.
    connect(m_form, &QComboBox::currentIndexChanged, this, &CPlanReportDlg::OnFormChanged);
    connect(browse, &QPushButton::clicked, this, &CPlanReportDlg::OnBrowse);

    auto* column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addWidget(m_message);
    column->addWidget(buttons);

    std::vector<HelpEntry> help;
    for (int id : {res::kReportTitleEdit, res::kReportQualitiesEdit, res::kReportFormatList,
                   res::kReportPageSizeList, res::kReportFileEdit}) {
        help.push_back({id, res::kPlanReportHelpContext});
    }
    new DialogHelp(*this, help);
}

void CPlanReportDlg::OnFormChanged(int index) {
    // Qt reports -1 when nothing is selected; clamping turns that into the first row instead of an
    // index outside the array.
    const ReportForm form = kForms[std::clamp(index, 0, 2)];
    m_page->setEnabled(form == ReportForm::Pdf);
    QString path = m_file->text();
    // Only a known report suffix is replaced, in any letter case: "Plan.HTML" switched to Markdown
    // loses five characters and becomes "Plan.md". A path such as "plan.txt" matches none and
    // stays as typed.
    for (ReportForm f : kForms) {
        if (path.endsWith(ReportSuffix(f), Qt::CaseInsensitive)) {
            path.chop(ReportSuffix(f).size());
            m_file->setText(path + ReportSuffix(form));
            return;
        }
    }
}

void CPlanReportDlg::OnBrowse() {
    const QString chosen = QFileDialog::getSaveFileName(this, tr("Plan report"), m_file->text());
    // A cancelled file dialog returns an empty string, and the path already entered is kept.
    if (!chosen.isEmpty()) {
        m_file->setText(chosen);
    }
}

void CPlanReportDlg::accept() {
    // The qualities are read into a local vector, so m_choice stays untouched until both checks
    // have passed.
    std::vector<double> qualities;
    if (const std::optional<std::string> refused =
            report::ReadQualitiesText(m_qualities->text().toStdString(), qualities)) {
        m_message->setText(tr("Lot qualities: %1").arg(QString::fromStdString(*refused)));
        return;
    }
    if (m_file->text().trimmed().isEmpty()) {
        m_message->setText(tr("Give the file to write the report to."));
        return;
    }
    m_choice.Title = m_title->text();
    m_choice.QualitiesPercent = std::move(qualities);
    m_choice.Form = kForms[std::clamp(m_form->currentIndex(), 0, 2)];
    // The page size is stored for every form, although its list is enabled only for PDF.
    m_choice.Page = m_page->currentIndex() == 1 ? ReportPage::Letter : ReportPage::A4;
    m_choice.Path = m_file->text().trimmed();
    // The base class closes the dialog with the accepted result; an unqualified call would enter
    // this override again.
    QDialog::accept();
}

}  // namespace dialogs
