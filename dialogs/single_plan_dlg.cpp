// The single plan dialog: its controls and texts, its opening, and OK over the single plan's
// ordered checks (which store as they go, as this dialog always has).
#include "dialogs/single_plan_dlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "dialogs/dialog_controls.h"
#include "dialogs/dialog_help.h"
#include "dialogs/plan_dialog_blocks.h"
#include "document/field_checks_plans.h"
#include "document/plan_texts.h"
#include "document/plot9_doc.h"
#include "resources/plan_dialog_ids.h"

namespace dialogs {

// Edits the document's single sampling plan and installs it once OK finds the fields acceptable.
// The constructor builds the plan's own fields, hands them to Assemble with the texts of the
// shared blocks, then has OnInitDialog fill the dialog from the document's record. OK goes the
// other way: it gathers the texts of the fields, and the check turns them into values in that same
// record before the plan is installed.
CSinglePlanDlg::CSinglePlanDlg(doc::CPlot9Doc& document, bool groupPool, QWidget* parent)
    : PlanDialog(document, groupPool, res::kSinglePlanDialog, QStringLiteral("Simple plan"),
                 parent) {
    QGroupBox* general = NewGroupBox(QStringLiteral("General"), 0, this);
    m_sampleSize = NewNumberEdit(res::kIdcSingleSampleSize, general);
    m_rejection = NewNumberEdit(res::kIdcSingleRejection, general);
    QCheckBox* options = NewAdvancedOptions(general);
    m_sampleSizeLabel =
        NewLabel(QStringLiteral("Sample size :"), res::kIdcSampleSizeLabel, m_sampleSize, general);
    QLabel* rejectionLabel = NewLabel(QStringLiteral("Rejection value :"),
                                      res::kIdcSingleRejectionLabel, m_rejection, general);
    auto* grid = new QGridLayout(general);
    grid->addWidget(m_sampleSizeLabel, 0, 0);
    grid->addWidget(m_sampleSize, 0, 1);
    grid->addWidget(rejectionLabel, 1, 0);
    grid->addWidget(m_rejection, 1, 1);
    grid->addWidget(options, 2, 0, 1, 2);
    grid->setRowStretch(3, 1);

    Assemble(general, options, QStringLiteral("Remove defects f rejected :"),
             ListItems(doc::kSingleTruncationItems),
             {res::kIdcMessageLine, 2, QString::fromLatin1(doc::kFalseRatesRangeMessage), false});
    // Comes after Assemble, because it goes on to OpenSharedBlocks, which needs the shared blocks
    // in place.
    OnInitDialog();
    m_help = new DialogHelp(*this, {{res::kIdcLotKind, 1},
                                    {res::kIdcLotSize, 2},
                                    {res::kIdcRemoval, 3},
                                    {res::kIdcTruncation, 4},
                                    {res::kIdcSingleSampleSize, 5},
                                    {res::kIdcSingleRejection, 6},
                                    {res::kIdcFalsePositive, 16},
                                    {res::kIdcFalseNegative, 16},
                                    {res::kIdcGroupSize, 16}});
}

void CSinglePlanDlg::OnInitDialog() {
    const doc::SinglePlanParams& plan = Document().SinglePlan;
    m_sampleSize->setText(IntegerText(plan.SampleSize));
    m_rejection->setText(IntegerText(plan.RejectionNumber));
    // Only the label differs for a groups/pools plan: the number still comes from SampleSize and
    // goes back there.
    if (GroupPool()) {
        m_sampleSizeLabel->setText(QStringLiteral("Nb of groups :"));
    }
    OpenSharedBlocks(plan.LotKind, plan.LotSize, plan.Truncation, plan.DefectRemoval,
                     plan.GroupSize, plan.FalsePositive, plan.FalseNegative);
}

// Nothing is parsed here. The fields are passed on as typed, so every range test and message
// belongs to CheckSinglePlanFields. The group block is read for a classical plan too, and
// GroupPool() tells the check which kind of plan the texts describe. InstallAndClose is reached
// only when the check passed.
void CSinglePlanDlg::OnOK() {
    doc::SinglePlanFields fields;
    fields.Lot = m_advanced->Read();
    fields.SampleSize = FieldText(m_sampleSize);
    fields.RejectionNumber = FieldText(m_rejection);
    fields.Group = m_group->Read();
    // The checks write into the document's record as they go.
    if (Passed(doc::CheckSinglePlanFields(fields, GroupPool(), Document().SinglePlan))) {
        InstallAndClose(doc::PlanKind::Single);
    }
}

}  // namespace dialogs
