// The multiple plan dialog: the grid of nine steps, the steps-changed handler that shows the
// rows in use, and OK over the multiple plan's ordered checks, which store as they go.
#include "dialogs/multiple_plan_dlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/dialog_controls.h"
#include "dialogs/dialog_help.h"
#include "dialogs/exact_optimum_buttons.h"
#include "dialogs/plan_dialog_blocks.h"
#include "dialogs/plan_search_buttons.h"
#include "dialogs/proposal_texts.h"
#include "document/field_checks_plans.h"
#include "document/plan_texts.h"
#include "document/plot9_doc.h"
#include "resources/plan_dialog_ids.h"

namespace dialogs {

CMultiplePlanDlg::CMultiplePlanDlg(doc::CPlot9Doc& document, bool groupPool, QWidget* parent)
    : PlanDialog(document, groupPool, res::kMultiplePlanDialog,
                 QStringLiteral("Multiple Steps Plan"), parent) {
    QGroupBox* general = NewGroupBox(QStringLiteral("General"), 0, this);
    m_stepCount = NewNumberEdit(res::kIdcStepCount, general, 1);
    m_stepCount->setMaximumWidth(
        m_stepCount->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 4 + 16);
    m_stepCount->setMinimumWidth(m_stepCount->maximumWidth());
    QLabel* stepCountLabel = NewLabel(QStringLiteral("Numbre of steps :"), 0, m_stepCount, general);
    QPushButton* findOptimal =
        NewLaterButton(QStringLiteral("Find optimal plan"), res::kIdcFindOptimalPlan, general);
    // Classical plans only; the plan found is shown by repeating the opening, not installed.
    findOptimal->setEnabled(!groupPool);
    // The record filled by a search is shown by repeating the opening, with the count it counted.
    const auto showFilled = [this] {
        const engine::CountKind count = CountKindShown();
        OnInitDialog();
        ShowCountKind(count);
        KeepProposedFields();
    };
    connect(findOptimal, &QPushButton::clicked, this, [this, showFilled] {
        if (OnFindOptimalPlanButton(*this, Document())) {
            showFilled();
        }
    });
    // The exact optimum, classical or by groups (for groups it asks the search objectives).
    QPushButton* exactOptimum = NewLaterButton(QString::fromLatin1(kExactOptimumButtonText),
                                               res::kIdcExactOptimum, general);
    exactOptimum->setEnabled(true);
    connect(exactOptimum, &QPushButton::clicked, this, [this, showFilled] {
        if (OnExactMultiplePlanButton(*this, Document(), GroupPool())) {
            showFilled();
        }
    });
    auto* top = new QHBoxLayout;
    top->addWidget(stepCountLabel);
    top->addWidget(m_stepCount);
    top->addStretch(1);
    top->addWidget(findOptimal);
    top->addWidget(exactOptimum);

    auto* grid = new QGridLayout;
    for (int k = 1; k <= doc::kMaxSteps; ++k) {
        StepRow& row = m_rows[k - 1];
        row.SampleSize = NewNumberEdit(res::IdcStepSampleSize(k), general);
        // Step 1 may start with a minus sign (-1: no acceptance after the first sample).
        row.Acceptance = k == 1 ? NewTextEdit(res::IdcStepAcceptance(k), general)
                                : NewNumberEdit(res::IdcStepAcceptance(k), general);
        row.Rejection = NewNumberEdit(res::IdcStepRejection(k), general);
        row.Label =
            NewLabel(QStringLiteral("step %1 :").arg(k), res::IdcStepLabel(k), nullptr, general);
        for (QWidget* w :
             {static_cast<QWidget*>(row.Label), static_cast<QWidget*>(row.SampleSize),
              static_cast<QWidget*>(row.Acceptance), static_cast<QWidget*>(row.Rejection)}) {
            // A hidden row keeps its place, so the grid does not move as the count changes.
            QSizePolicy policy = w->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            w->setSizePolicy(policy);
        }
        grid->addWidget(row.Label, k, 0);
        grid->addWidget(row.SampleSize, k, 1);
        grid->addWidget(row.Acceptance, k, 2);
        grid->addWidget(row.Rejection, k, 3);
    }
    m_columnLabels = {NewLabel(QStringLiteral("Sample size :"), res::kIdcSampleSizeLabel,
                               m_rows[0].SampleSize, general),
                      NewLabel(QStringLiteral("Acceptation value :"), res::kIdcAcceptanceLabel,
                               m_rows[0].Acceptance, general),
                      NewLabel(QStringLiteral("Rejection value :"), res::kIdcRejectionColumnLabel,
                               m_rows[0].Rejection, general)};
    for (int c = 0; c < 3; ++c) {
        grid->addWidget(m_columnLabels[c], 0, c + 1);
        grid->setColumnStretch(c + 1, 1);
    }

    QCheckBox* options = NewAdvancedOptions(general);
    auto* column = new QVBoxLayout(general);
    column->addLayout(top);
    column->addLayout(grid);
    column->addWidget(options);
    column->addStretch(1);

    connect(m_stepCount, &QLineEdit::textChanged, this, &CMultiplePlanDlg::OnStepsChanged);
    Assemble(general, options, QStringLiteral("Remove defects if reject :"),
             ListItems(doc::kStepTruncationLines),
             {res::kIdcMessageLine, 3,
              LongerText(
                  QStringLiteral("rejection value 9 should be between (acceptation value 9 )+1 the "
                                 "sum of sample sizes from sample 1 to 9. and should be greater "
                                 "than rejection value at previous step"),
                  QString::fromStdString(LongestMultipleSearchMessage())),
              false});
    OnInitDialog();
    std::vector<HelpEntry> help = {{res::kIdcLotKind, 1},        {res::kIdcLotSize, 2},
                                   {res::kIdcRemoval, 3},        {res::kIdcTruncation, 11},
                                   {res::kIdcStepCount, 10},     {res::kIdcFalsePositive, 16},
                                   {res::kIdcFalseNegative, 16}, {res::kIdcGroupSize, 16}};
    for (int k = 1; k <= doc::kMaxSteps; ++k) {
        help.push_back({res::IdcStepSampleSize(k), 12});
        help.push_back({res::IdcStepRejection(k), 12});
        if (k < doc::kMaxSteps) {
            help.push_back({res::IdcStepAcceptance(k), 12});  // step 9's (1051) has no entry
        }
    }
    m_help = new DialogHelp(*this, help);
}

void CMultiplePlanDlg::OnInitDialog() {
    const doc::MultiplePlanParams& plan = Document().MultiplePlan;
    // Writing the number of steps runs the handler, which shows the rows.
    m_stepCount->setText(IntegerText(plan.StepCount));
    if (GroupPool()) {
        m_columnLabels[0]->setText(QStringLiteral("Nb of groups :"));
    }
    for (int k = 1; k <= doc::kMaxSteps; ++k) {
        const engine::PlanStep& step = plan.Steps[k - 1];
        StepRow& row = m_rows[k - 1];
        row.SampleSize->setText(IntegerText(step.SampleSize));
        row.Acceptance->setText(IntegerText(step.AcceptanceNumber));
        row.Rejection->setText(IntegerText(step.RejectionNumber));
    }
    NameRows();
    OpenSharedBlocks(plan.LotKind, plan.LotSize, plan.Truncation, plan.DefectRemoval,
                     plan.GroupSize, plan.FalsePositive, plan.FalseNegative);
}

void CMultiplePlanDlg::NameRows() {
    // Step 1's edits are named by the column labels, their buddies; the others by their row
    // and column, as a reader of the grid hears them.
    for (int k = 2; k <= doc::kMaxSteps; ++k) {
        StepRow& row = m_rows[k - 1];
        const QString rowName = row.Label->text();
        row.SampleSize->setAccessibleName(rowName + QLatin1Char(' ') + m_columnLabels[0]->text());
        row.Acceptance->setAccessibleName(rowName + QLatin1Char(' ') + m_columnLabels[1]->text());
        row.Rejection->setAccessibleName(rowName + QLatin1Char(' ') + m_columnLabels[2]->text());
    }
}

void CMultiplePlanDlg::OnStepsChanged() {
    const doc::StepCountChange change =
        doc::ApplyStepCountText(FieldText(m_stepCount), Document().MultiplePlan);
    if (change.RewriteAsTwo) {
        m_stepCount->setText(QStringLiteral("2"));  // runs this handler again with 2
        return;
    }
    const int c = change.Count;
    for (int k = 1; k <= doc::kMaxSteps; ++k) {
        StepRow& row = m_rows[k - 1];
        const bool shown = k <= 2 || k <= c;
        row.Label->setVisible(shown);
        row.SampleSize->setVisible(shown);
        row.Rejection->setVisible(shown);
        // From step 3 on the last step's acceptance value is derived on OK, so not asked.
        row.Acceptance->setVisible(k <= 2 || k < c);
    }
}

void CMultiplePlanDlg::OnOK() {
    doc::MultiplePlanFields fields;
    fields.Lot = m_advanced->Read();
    fields.StepCount = FieldText(m_stepCount);
    for (int k = 1; k <= doc::kMaxSteps; ++k) {
        const StepRow& row = m_rows[k - 1];
        fields.Steps[k - 1] = {FieldText(row.SampleSize), FieldText(row.Acceptance),
                               FieldText(row.Rejection)};
    }
    fields.Group = m_group->Read();
    // The checks write into the document's record as they go.
    doc::MultiplePlanParams& plan = Document().MultiplePlan;
    if (Passed(doc::CheckMultiplePlanFields(fields, GroupPool(), plan))) {
        InstallAndClose(doc::PlanKind::Multiple);
    }
}

}  // namespace dialogs
