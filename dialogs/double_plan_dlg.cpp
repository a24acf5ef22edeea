// The double plan dialog: its controls and texts, its opening, and OK over the double plan's
// ordered checks, which write the record only once all of them have passed.
#include "dialogs/double_plan_dlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "dialogs/dialog_controls.h"
#include "dialogs/dialog_help.h"
#include "dialogs/plan_dialog_blocks.h"
#include "document/field_checks_plans.h"
#include "document/plan_texts.h"
#include "document/plot9_doc.h"
#include "resources/plan_dialog_ids.h"

namespace dialogs {

// The order matters: the controls are built first, OnInitDialog then fills them, the label columns
// are aligned once their texts are final, and the help is attached last. Both steps sit inside the
// General frame, which Assemble receives together with the options box.
CDoublePlanDlg::CDoublePlanDlg(doc::CPlot9Doc& document, bool groupPool, QWidget* parent)
    : PlanDialog(document, groupPool, res::kDoublePlanDialog, QStringLiteral("Double plan"),
                 parent) {
    QGroupBox* general = NewGroupBox(QStringLiteral("General"), 0, this);
    QGroupBox* step1 = NewGroupBox(QStringLiteral("Step 1 :"), 0, general);
    m_sampleSize1 = NewNumberEdit(res::kIdcDoubleSampleSize1, step1);
    // A plain text edit is used because the number style would refuse a minus sign typed into an
    // empty field.
    m_acceptance1 = NewTextEdit(res::kIdcDoubleAcceptance1, step1);  // may hold -1
    m_rejection1 = NewNumberEdit(res::kIdcDoubleRejection1, step1);
    // This label is kept as a member, unlike the others of the step, because OnInitDialog rewords
    // it for group pools.
    m_sampleSize1Label =
        NewLabel(QStringLiteral("Sample size :"), res::kIdcSampleSizeLabel, m_sampleSize1, step1);
    auto* grid1 = new QGridLayout(step1);
    grid1->addWidget(m_sampleSize1Label, 0, 0);
    grid1->addWidget(m_sampleSize1, 0, 1);
    grid1->addWidget(NewLabel(QStringLiteral("Acceptation value :"), res::kIdcAcceptanceLabel,
                              m_acceptance1, step1),
                     1, 0);
    grid1->addWidget(m_acceptance1, 1, 1);
    grid1->addWidget(NewLabel(QStringLiteral("Rejection value :"), res::kIdcRejection1Label,
                              m_rejection1, step1),
                     2, 0);
    grid1->addWidget(m_rejection1, 2, 1);

    // Step 2 has no acceptance field, and OnOK accordingly passes none for it.
    QGroupBox* step2 = NewGroupBox(QStringLiteral("Step 2 :"), 0, general);
    m_sampleSize2 = NewNumberEdit(res::kIdcDoubleSampleSize2, step2);
    m_rejection2 = NewNumberEdit(res::kIdcDoubleRejection2, step2);
    m_sampleSize2Label =
        NewLabel(QStringLiteral("Sample size :"), res::kIdcSampleSize2Label, m_sampleSize2, step2);
    auto* grid2 = new QGridLayout(step2);
    grid2->addWidget(m_sampleSize2Label, 0, 0);
    grid2->addWidget(m_sampleSize2, 0, 1);
    grid2->addWidget(NewLabel(QStringLiteral("Rejection value :"), res::kIdcRejection2Label,
                              m_rejection2, step2),
                     1, 0);
    grid2->addWidget(m_rejection2, 1, 1);

    QCheckBox* options = NewAdvancedOptions(general);
    auto* column = new QVBoxLayout(general);
    column->addWidget(step1);
    column->addWidget(step2);
    column->addWidget(options);
    // The stretch takes up spare height, so the two steps stay together at the top when the frame
    // is made taller.
    column->addStretch(1);

    Assemble(general, options, QStringLiteral("Remove defects if rejected :"),
             ListItems(doc::kDoubleTruncationItems),
             {res::kIdcMessageLine, 2,
              QStringLiteral("rejection value of sample 2 should be between rejection value at "
                             "step 1 and sample size"),
              false});
    // This has to run before the columns are aligned: for group pools it replaces "Sample size :"
    // with "Nb of groups :", and the column width must be measured on the final text.
    OnInitDialog();
    AlignLabelColumns({grid1, grid2});  // the fields of both steps in one column
    // DialogHelp watches only the controls that exist when it is built, so it is created after all
    // the others. The dialog is its parent and deletes it. Several controls may share a context,
    // as the three fields of step 1 do with 8; an id without a row here, such as a label's, opens
    // no help.
    m_help = new DialogHelp(*this, {{res::kIdcLotKind, 1},
                                    {res::kIdcLotSize, 2},
                                    {res::kIdcRemoval, 3},
                                    {res::kIdcTruncation, 7},
                                    {res::kIdcDoubleSampleSize1, 8},
                                    {res::kIdcDoubleRejection1, 8},
                                    {res::kIdcDoubleAcceptance1, 8},
                                    {res::kIdcDoubleSampleSize2, 9},
                                    {res::kIdcDoubleRejection2, 9},
                                    {res::kIdcFalsePositive, 16},
                                    {res::kIdcFalseNegative, 16},
                                    {res::kIdcGroupSize, 16}});
}

// Fills the fields from the document's double plan record, so the dialog opens with the plan last
// stored there. An acceptance number of -1 is written as "-1".
void CDoublePlanDlg::OnInitDialog() {
    const doc::DoublePlanParams& plan = Document().DoublePlan;
    m_sampleSize1->setText(IntegerText(plan.SampleSize1));
    m_acceptance1->setText(IntegerText(plan.AcceptanceNumber1));
    m_rejection1->setText(IntegerText(plan.RejectionNumber1));
    m_sampleSize2->setText(IntegerText(plan.SampleSize2));
    m_rejection2->setText(IntegerText(plan.RejectionNumber2));
    // Only the wording changes for group pools: the same two fields then hold numbers of groups,
    // and OnOK reads them in the same way.
    if (GroupPool()) {
        m_sampleSize1Label->setText(QStringLiteral("Nb of groups :"));
        m_sampleSize2Label->setText(QStringLiteral("Nb of groups :"));
    }
    // The lot, truncation, group size and false rate values go to the blocks this dialog shares
    // with the other plan dialogs; OnOK collects them again through m_advanced and m_group.
    OpenSharedBlocks(plan.LotKind, plan.LotSize, plan.Truncation, plan.DefectRemoval,
                     plan.GroupSize, plan.FalsePositive, plan.FalseNegative);
}

// The fields are gathered as raw text, with no conversion here, so an empty or malformed entry
// reaches the checks just as it was typed. Each text is cut to the field length by FieldText.
void CDoublePlanDlg::OnOK() {
    doc::DoublePlanFields fields;
    fields.Lot = m_advanced->Read();
    fields.SampleSize1 = FieldText(m_sampleSize1);
    fields.AcceptanceNumber1 = FieldText(m_acceptance1);
    fields.RejectionNumber1 = FieldText(m_rejection1);
    fields.SampleSize2 = FieldText(m_sampleSize2);
    fields.RejectionNumber2 = FieldText(m_rejection2);
    fields.Group = m_group->Read();
    // The check receives GroupPool() because the sample sizes may be counts of groups, and the
    // document's own record as the place for the accepted values. The plan is installed only after
    // that, so it is computed from the new record; if a check fails, the dialog stays open.
    if (Passed(doc::CheckDoublePlanFields(fields, GroupPool(), Document().DoublePlan))) {
        InstallAndClose(doc::PlanKind::Double);
    }
}

}  // namespace dialogs
