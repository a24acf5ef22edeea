// The progressive plan dialog: its controls and texts, its opening, and OK over the progressive
// plan's checks, which read every field first and write the record only once all have passed.
#include "dialogs/progressive_plan_dlg.h"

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
#include "document/plot9_doc.h"
#include "resources/plan_dialog_ids.h"

namespace dialogs {

namespace {
// The message line under the group block: tall enough for the longest search message on
// lines about as wide as that block.
constexpr int kMessageLines = 8;
}  // namespace

// Builds the General block first, passes it to Assemble with the options box and the message line,
// then fills the fields and sets up the help. The order matters: OnInitDialog writes through the
// five edit pointers without a null test, so they must exist before it runs.
CProgressivePlanDlg::CProgressivePlanDlg(doc::CPlot9Doc& document, bool groupPool, QWidget* parent)
    : PlanDialog(document, groupPool, res::kProgressivePlanDialog,
                 QStringLiteral("Progressive plan"), parent) {
    QGroupBox* general = NewGroupBox(QStringLiteral("General"), 0, this);
    m_acceptanceOrigin = NewTextEdit(res::kIdcAcceptanceOrigin, general);
    m_rejectionOrigin = NewTextEdit(res::kIdcRejectionOrigin, general);
    m_slope = NewTextEdit(res::kIdcSlope, general);
    m_nmax = NewNumberEdit(res::kIdcNMax, general);
    m_rmax = NewNumberEdit(res::kIdcRMax, general);
    QPushButton* findPlan = NewLaterButton(QStringLiteral("Find Plan"), res::kIdcFindPlan, general);
    QPushButton* optimal =
        NewLaterButton(QStringLiteral("Optimal truncation"), res::kIdcOptimalTruncation, general);
    QPushButton* normalised = NewLaterButton(QStringLiteral("Normalised truncation"),
                                             res::kIdcNormalisedTruncation, general);
    QPushButton* exactOptimum = NewLaterButton(QString::fromLatin1(kExactOptimumButtonText),
                                               res::kIdcExactOptimum, general);
    // The four buttons are enabled together here, so none of them depends on the state
    // NewLaterButton leaves it in.
    for (QPushButton* button : {findPlan, optimal, normalised, exactOptimum}) {
        button->setEnabled(true);
    }
    // Document() and GroupPool() are evaluated at each click, not when the connection is made.
    // Passing this as the context object makes Qt drop the connection when the dialog is
    // destroyed.
    connect(exactOptimum, &QPushButton::clicked, this,
            [this] { OnExactTruncationButton(*this, Document(), GroupPool()); });
    connect(findPlan, &QPushButton::clicked, this,
            [this] { OnFindPlanButton(*this, Document(), GroupPool()); });
    connect(optimal, &QPushButton::clicked, this,
            [this] { OnOptimalTruncationButton(*this, Document(), GroupPool()); });
    connect(normalised, &QPushButton::clicked, this,
            [this] { OnNormalisedTruncationButton(*this, &Document(), GroupPool()); });
    QCheckBox* options = NewAdvancedOptions(general);

    auto* grid = new QGridLayout;
    grid->addWidget(
        NewLabel(QStringLiteral("Origine of acceptation line :"), 0, m_acceptanceOrigin, general),
        0, 0);
    grid->addWidget(m_acceptanceOrigin, 0, 1);
    grid->addWidget(
        NewLabel(QStringLiteral("Origine of rejection line :"), 0, m_rejectionOrigin, general), 1,
        0);
    grid->addWidget(m_rejectionOrigin, 1, 1);
    grid->addWidget(NewLabel(QStringLiteral("Slope :"), 0, m_slope, general), 2, 0);
    grid->addWidget(m_slope, 2, 1);
    grid->addWidget(NewLabel(QStringLiteral("NMAX :"), 0, m_nmax, general), 3, 0);
    grid->addWidget(m_nmax, 3, 1);
    grid->addWidget(NewLabel(QStringLiteral("RMAX :"), 0, m_rmax, general), 4, 0);
    grid->addWidget(m_rmax, 4, 1);
    // Column 2 sets each button beside a field row: Find Plan at row 0, the exact optimum at row
    // 2, and the two truncation buttons beside NMAX and RMAX. Row 1 has no button.
    grid->addWidget(findPlan, 0, 2);
    grid->addWidget(optimal, 3, 2);
    grid->addWidget(normalised, 4, 2);
    grid->addWidget(exactOptimum, 2, 2);
    // Constructing the layout with general installs it there, and its widgets become children of
    // general. The final stretch takes up spare height, so the fields stay together at the top.
    auto* column = new QVBoxLayout(general);
    column->addLayout(grid);
    column->addWidget(options);
    column->addStretch(1);

    // The message line is sized from the longer of two texts. A message added to this dialog that
    // is longer than both should be covered here or in LongestTruncationSearchMessage, or it may
    // not fit.
    Assemble(general, options, QStringLiteral("Remove defects if rejected :"), {},
             {res::kIdcProgressiveMessageLine, kMessageLines,
              LongerText(QString::fromLatin1(kTruncationLimitMessage),
                         QString::fromStdString(LongestTruncationSearchMessage())),
              true});
    // Called from the constructor, so this class's version runs even if a derived class declares
    // its own.
    OnInitDialog();
    // Pairs control ids with help numbers, and related fields share one: 14 for the two origins
    // and the slope, 13 for NMAX and RMAX. Help() dereferences m_help, so it may be called only
    // after this assignment.
    m_help = new DialogHelp(*this, {{res::kIdcLotKind, 1},
                                    {res::kIdcLotSize, 2},
                                    {res::kIdcRemoval, 3},
                                    {res::kIdcAcceptanceOrigin, 14},
                                    {res::kIdcRejectionOrigin, 14},
                                    {res::kIdcSlope, 14},
                                    {res::kIdcNMax, 13},
                                    {res::kIdcRMax, 13},
                                    {res::kIdcFalsePositive, 16},
                                    {res::kIdcFalseNegative, 16},
                                    {res::kIdcGroupSize, 16}});
}

// Copies the document's progressive plan into the controls and only reads the record.
void CProgressivePlanDlg::OnInitDialog() {
    const doc::ProgressivePlanParams& plan = Document().ProgressivePlan;
    m_acceptanceOrigin->setText(RealText(plan.AcceptanceOrigin));
    m_rejectionOrigin->setText(RealText(plan.RejectionOrigin));
    m_slope->setText(RealText(plan.Slope));
    m_nmax->setText(IntegerText(plan.NMax));
    m_rmax->setText(IntegerText(plan.RMax));
    // Lot, removal and group values go to the shared blocks of the base class. OnOK therefore
    // collects those parts through m_advanced and m_group, not through this class's own edits.
    OpenSharedBlocks(plan.LotKind, plan.LotSize, 0, plan.DefectRemoval, plan.GroupSize,
                     plan.FalsePositive, plan.FalseNegative);
}

// Gathers the fields as text without parsing them here, so number formats and ranges are left to
// CheckProgressivePlanFields. A new field has to be added here as well as in the constructor and
// OnInitDialog.
void CProgressivePlanDlg::OnOK() {
    doc::ProgressivePlanFields fields;
    fields.Lot = m_advanced->Read();
    fields.AcceptanceOrigin = FieldText(m_acceptanceOrigin);
    fields.RejectionOrigin = FieldText(m_rejectionOrigin);
    fields.Slope = FieldText(m_slope);
    fields.NMax = FieldText(m_nmax);
    fields.RMax = FieldText(m_rmax);
    fields.Group = m_group->Read();
    // The check receives the document's own record, not a copy. When Passed returns false,
    // InstallAndClose is not reached, so the plan is not installed and OnOK does not close the
    // dialog.
    if (Passed(doc::CheckProgressivePlanFields(fields, GroupPool(), Document().ProgressivePlan))) {
        InstallAndClose(doc::PlanKind::Progressive);
    }
}

}  // namespace dialogs
