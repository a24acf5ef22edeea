// The type of curve dialog: the seven radio buttons, the step list enabled only for the
// per-step curves, and the buttons the installed plan cannot offer disabled by its lot kind,
// its number of steps and its removal of defects.
#include "dialogs/curve_type_dlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/dialog_controls.h"
#include "document/plan_kind.h"
#include "document/plot9_doc.h"
#include "engine/plan_step.h"
#include "resources/curve_dialog_ids.h"

namespace dialogs {

namespace {

constexpr int kCurveTypeCount = doc::StoredValue(doc::kLastCurveType);

// Button i chooses curve type i + 1.
const char* const kButtonTexts[kCurveTypeCount] = {
    "Efficiency curve",     "Mean controlled number", "Mean quality after control",
    "Mean quality control", "Acceptance curve",       "Indecision curve",
    "Rejection curve"};

// The lot kind and defect removal of the installed plan's record; many lots whose defects are
// removed without a plan.
doc::PlanRecordSettings LotSettingsOf(const doc::CPlot9Doc& d) {
    doc::PlanRecordSettings settings = d.InstalledPlanSettings();
    if (doc::BaseKind(d.PlanKind) == doc::PlanKind::None) {
        settings.DefectRemoval = doc::kRemoveDefects;
    }
    return settings;
}

}  // namespace

CCurveTypeDlg::CCurveTypeDlg(int stepCount, const doc::CPlot9Doc& document, QWidget* parent)
    : QDialog(parent), m_document(document), m_stepCount(std::clamp(stepCount, 1, doc::kMaxSteps)) {
    setWindowTitle(QStringLiteral("Type of curve choice"));
    auto* column = new QVBoxLayout(this);
    for (int i = 0; i < kCurveTypeCount; ++i) {
        auto* button = new QRadioButton(QString::fromUtf8(kButtonTexts[i]), this);
        SetControlId(button, res::kCurveTypeButtons[i]);
        const auto curveType = static_cast<doc::CurveType>(i + 1);
        // Checked by a click or by the arrow keys alike.
        connect(button, &QRadioButton::toggled, this, [this, curveType](bool checked) {
            if (checked) {
                OnCurveButton(curveType);
            }
        });
        m_buttons[static_cast<std::size_t>(i)] = button;
        column->addWidget(button);
    }
    m_steps = new QComboBox(this);
    SetControlId(m_steps, res::kCurveStepList);
    auto* stepRow = new QHBoxLayout;
    stepRow->addWidget(NewLabel(QStringLiteral("Steps in plan : "), 0, m_steps, this));
    stepRow->addWidget(m_steps);
    stepRow->addStretch();
    column->addLayout(stepRow);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    SetControlId(buttons->button(QDialogButtonBox::Ok), res::kCurveDialogOk);
    SetControlId(buttons->button(QDialogButtonBox::Cancel), res::kCurveDialogCancel);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CCurveTypeDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CCurveTypeDlg::reject);
    column->addWidget(buttons);
    OnInitDialog();
}

void CCurveTypeDlg::OnInitDialog() {
    m_steps->setEnabled(false);
    for (int k = 1; k <= m_stepCount; ++k) {
        m_steps->addItem(IntegerText(k));
    }
    m_steps->setCurrentIndex(0);
    // Always opens on the efficiency curve, whatever is plotted.
    Button(doc::CurveType::Acceptance)->setChecked(true);
    m_curveType = doc::CurveType::Acceptance;

    using doc::CurveType;
    const doc::PlanRecordSettings lot = LotSettingsOf(m_document);
    if (lot.LotKind == engine::kSingleLot) {
        // A single lot offers its mean controlled number, not its mean quality values.
        Button(CurveType::QualityAfterControl)->setEnabled(false);
        Button(CurveType::QualityControl)->setEnabled(false);
    }
    if (m_stepCount == 1) {
        Button(CurveType::StepAcceptance)->setEnabled(false);
        Button(CurveType::StepIndecision)->setEnabled(false);
        Button(CurveType::StepRejection)->setEnabled(false);
    }
    if (lot.DefectRemoval == doc::kNoDefectRemoval) {
        Button(CurveType::QualityAfterControl)->setEnabled(false);
        Button(CurveType::QualityControl)->setEnabled(false);
    }
}

QRadioButton* CCurveTypeDlg::Button(doc::CurveType curveType) const {
    return m_buttons[static_cast<std::size_t>(doc::StoredValue(curveType) - 1)];
}

void CCurveTypeDlg::OnCurveButton(doc::CurveType curveType) {
    m_curveType = curveType;
    m_steps->setEnabled(doc::IsPerStepCurve(curveType));
}

void CCurveTypeDlg::accept() {
    m_step = Selection(m_steps) + 1;
    QDialog::accept();
}

}  // namespace dialogs
