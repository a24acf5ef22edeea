// The groups/pools search dialog: the objectives shown as percentages ("%f"), read back by
// plain conversion, stored in GroupSearch by the reading step, then the test that the group size
// leaves the group-level quality levels apart (pooled testing's group-positive probability).
#include "dialogs/group_plan_search_dlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/dialog_controls.h"
#include "dialogs/dialog_help.h"
#include "document/plot9_doc.h"
#include "document/search_dialog_checks.h"
#include "engine/group_testing.h"
#include "engine/number_text.h"
#include "resources/search_dialog_ids.h"
#include "search/group_plan_search.h"

namespace dialogs {

namespace {

constexpr int kProgressivePlanType = 4;  // GroupSearchCriteria::PlanType of the lines' search

}  // namespace

// The constructor keeps a reference to the caller's record, builds the controls and fills them
// last, so opening the dialog changes nothing in the record. Fractions are multiplied by 100 for
// display: an Aql of 0.01 is shown as 1.
CGroupPlanSearchDlg::CGroupPlanSearchDlg(engine::GroupSearchCriteria& record, QWidget* parent)
    : QDialog(parent), m_record(record) {
    SetControlId(this, res::kGroupPlanSearchDialog);
    setWindowTitle(QStringLiteral("Find a plan with group/pools"));

    m_aql = NewTextEdit(res::kIdcGroupAql, this);
    m_lql = NewTextEdit(res::kIdcGroupLql, this);
    m_alpha = NewTextEdit(res::kIdcGroupAlpha, this);
    m_beta = NewTextEdit(res::kIdcGroupBeta, this);
    m_falsePositive = NewTextEdit(res::kIdcGroupFalsePositive, this);
    m_falseNegative = NewTextEdit(res::kIdcGroupFalseNegative, this);
    m_groupSize = NewNumberEdit(res::kIdcGroupGroupSize, this);
    m_stepCount = NewNumberEdit(res::kIdcGroupStepCount, this);
    auto* stepCountLabel = NewLabel(QStringLiteral("number of steps : "),
                                    res::kIdcGroupStepCountLabel, m_stepCount, this);
    auto* findGroupSize = new QPushButton(QStringLiteral("Find group size"), this);
    SetControlId(findGroupSize, res::kIdcFindGroupSize);
    // A push button inside a QDialog is auto-default unless told otherwise; turning that off
    // leaves Enter in a field to OK, made the default below.
    findGroupSize->setAutoDefault(false);
    connect(findGroupSize, &QPushButton::clicked, this, &CGroupPlanSearchDlg::OnFindGroupSize);

    auto* grid = new QGridLayout;
    // Places a label and its edit side by side: row 2, column 2 puts the label in column 2 and the
    // edit in column 3, which leaves cell (3, 3) for the button right under the group size.
    const auto addRow = [this, grid](int row, int column, const QString& text, QLineEdit* edit) {
        grid->addWidget(NewLabel(text, 0, edit, this), row, column);
        grid->addWidget(edit, row, column + 1);
    };
    addRow(0, 0, QStringLiteral("AQL : "), m_aql);
    addRow(1, 0, QStringLiteral("LQL : "), m_lql);
    addRow(2, 0, QStringLiteral("Alpha : "), m_alpha);
    addRow(3, 0, QStringLiteral("Beta : "), m_beta);
    addRow(0, 2, QStringLiteral("False positive :"), m_falsePositive);
    addRow(1, 2, QStringLiteral("False negative :"), m_falseNegative);
    addRow(2, 2, QStringLiteral("group/pool size :"), m_groupSize);
    grid->addWidget(findGroupSize, 3, 3);
    grid->addWidget(stepCountLabel, 4, 0);
    grid->addWidget(m_stepCount, 4, 1);

    m_message = NewMessageLine(res::kIdcSearchMessageLine, 3,
                               QString::fromLatin1(engine::kGroupSizeTooHighMessage), this);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    SetControlId(buttons->button(QDialogButtonBox::Ok), 1);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    SetControlId(buttons->button(QDialogButtonBox::Cancel), 2);
    // OK goes through OnOK and not straight to accept, so the dialog closes only once the checks
    // pass.
    connect(buttons, &QDialogButtonBox::accepted, this, &CGroupPlanSearchDlg::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_message);
    layout->addWidget(buttons);

    // Opening: the record's fractions as percentages.
    m_aql->setText(RealText(100.0 * m_record.Aql));
    m_lql->setText(RealText(100.0 * m_record.Lql));
    m_alpha->setText(RealText(100.0 * m_record.Alpha));
    m_beta->setText(RealText(100.0 * m_record.Beta));
    // The rates with more decimals only where "%f" would show 100 for a rate below it.
    m_falsePositive->setText(
        QString::fromStdString(engine::FormatRateFixed(100.0 * m_record.FalsePositive, 6)));
    m_falseNegative->setText(
        QString::fromStdString(engine::FormatRateFixed(100.0 * m_record.FalseNegative, 6)));
    m_groupSize->setText(IntegerText(m_record.GroupSize));
    m_stepCount->setText(IntegerText(m_record.StepCount));
    // When the steps are not asked, the field is hidden but keeps the record's number, because
    // ReadFields takes its text in either case.
    const bool multiple = m_record.PlanType == 3;
    m_stepCount->setVisible(multiple);
    stepCountLabel->setVisible(multiple);
    new DialogHelp(*this, {{res::kIdcGroupAql, 15},
                           {res::kIdcGroupLql, 15},
                           {res::kIdcGroupAlpha, 15},
                           {res::kIdcGroupBeta, 15},
                           {res::kIdcGroupFalsePositive, 16},
                           {res::kIdcGroupFalseNegative, 16},
                           {res::kIdcGroupGroupSize, 16},
                           {res::kIdcGroupStepCount, 10}});
}

// Gathers the raw texts without converting them; ReadAndCheck turns them into values, and OnOK
// hands the same texts to the risk check.
doc::GroupSearchFields CGroupPlanSearchDlg::ReadFields() const {
    doc::GroupSearchFields fields;
    fields.Aql = FieldText(m_aql);
    fields.Lql = FieldText(m_lql);
    fields.Alpha = FieldText(m_alpha);
    fields.Beta = FieldText(m_beta);
    fields.FalsePositive = FieldText(m_falsePositive);
    fields.FalseNegative = FieldText(m_falseNegative);
    fields.GroupSize = FieldText(m_groupSize);
    fields.StepCount = FieldText(m_stepCount);
    return fields;
}

void CGroupPlanSearchDlg::ShowMessage(const std::string& text) {
    m_message->setText(QString::fromStdString(text));
}

bool CGroupPlanSearchDlg::ReadAndCheck() {
    // The check receives m_record itself, so the values are in the caller's record as soon as it
    // passes, before the further tests of OnOK or the search of OnFindGroupSize, which read them
    // from there.
    const doc::FieldCheckResult result = doc::CheckGroupSearchFields(ReadFields(), m_record);
    if (!result.Ok) {
        ShowMessage(result.Message);
    }
    return result.Ok;
}

void CGroupPlanSearchDlg::OnOK() {
    // This has to come first: the group-size tests below look at m_record, which holds the typed
    // values only after a successful reading.
    if (!ReadAndCheck()) {
        return;
    }
    // The single, double and multiple searches take any levels a plan can tell apart (their
    // methods' own limits are the methods' gate); the progressive search keeps the full test.
    doc::FieldCheckResult result = m_record.PlanType == kProgressivePlanType
                                       ? doc::CheckGroupSizeForObjectives(m_record)
                                       : doc::CheckGroupSizeLeavesAPlan(m_record);
    if (result.Ok) {
        // The risks were never checked here before: an emptied field would reach the search.
        result = doc::CheckGroupSearchRiskFields(ReadFields());
    }
    // One message is shown at a time: the risks are looked at only when the group size passes, and
    // result carries the outcome of the last test run.
    if (!result.Ok) {
        ShowMessage(result.Message);
        return;
    }
    accept();
}

void CGroupPlanSearchDlg::OnFindGroupSize() {
    if (!ReadAndCheck()) {
        return;
    }
    // The search takes the two quality levels and the two error rates, not Alpha, Beta or the size
    // typed. Its result must go to the field as well as to the record, since OK reads the field
    // again and would otherwise put the old size back.
    m_record.GroupSize = search::FindGroupSize(m_record.Aql, m_record.Lql, m_record.FalsePositive,
                                               m_record.FalseNegative);
    m_groupSize->setText(IntegerText(m_record.GroupSize));
}

bool AskGroupObjectives(doc::CPlot9Doc& document, QWidget* parent) {
    CGroupPlanSearchDlg dialog(document.GroupSearch, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    // The dialog worked on this same record by reference, so it already holds the accepted values
    // as fractions; the objectives are in percent, so a Beta of 0.1 becomes 10.
    const engine::GroupSearchCriteria& record = document.GroupSearch;
    doc::QualityCriteria objectives;
    objectives.Aql = record.Aql * 100.0;
    objectives.Lql = record.Lql * 100.0;
    objectives.Alpha = record.Alpha * 100.0;
    objectives.Beta = record.Beta * 100.0;
    // The dialog does not ask OptQl, so it is carried over from the present objectives, or 0 when
    // there are none; it must be read before the next line replaces them.
    objectives.OptQl = document.Objectives ? document.Objectives->OptQl : 0.0;
    document.Objectives = objectives;
    return true;
}

}  // namespace dialogs
