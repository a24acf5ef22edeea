// The type of curve dialog: the seven radio buttons, the step list enabled only for the
// per-step curves, and the buttons the installed plan cannot offer disabled by its lot kind,
// its number of steps and its removal of defects, each with a tooltip saying why.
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
#include "document/curve_type_offer.h"
#include "document/plot9_doc.h"
#include "document/scheme_curve.h"
#include "resources/curve_dialog_ids.h"

namespace dialogs {

namespace {

constexpr int kCurveTypeCount = doc::StoredValue(doc::kLastCurveType);

}  // namespace

CCurveTypeDlg::CCurveTypeDlg(int stepCount, const doc::CPlot9Doc& document, QWidget* parent)
    : QDialog(parent), m_document(document), m_stepCount(std::clamp(stepCount, 1, doc::kMaxSteps)) {
    setWindowTitle(QStringLiteral("Type of curve choice"));
    auto* column = new QVBoxLayout(this);
    for (int i = 0; i < kCurveTypeCount; ++i) {
        // Button i chooses curve type i + 1.
        auto* button = new QRadioButton(
            QString::fromUtf8(doc::kCurveTypeTexts[static_cast<std::size_t>(i)]), this);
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
    m_allStepsButton = new QRadioButton(QStringLiteral("Acceptance curves of all steps"), this);
    SetControlId(m_allStepsButton, res::kAllStepsAcceptanceButton);
    connect(m_allStepsButton, &QRadioButton::toggled, this, [this](bool checked) {
        m_allSteps = checked;
        if (checked) {
            m_curveType = doc::CurveType::StepAcceptance;
            m_steps->setEnabled(false);
        }
    });
    column->addWidget(m_allStepsButton);
    if (document.Scheme) {
        for (int k = 1; k <= doc::kSchemeCurveCount; ++k) {
            const auto curve = static_cast<doc::SchemeCurve>(k);
            auto* button = new QRadioButton(QString::fromStdString(doc::SchemeCurveText(
                                                curve, document.Scheme->Settings.HorizonLots)),
                                            this);
            SetControlId(button, res::kSchemeCurveButtons[k - 1]);
            connect(button, &QRadioButton::toggled, this, [this, curve](bool checked) {
                m_schemeCurve = checked ? curve : doc::SchemeCurve::None;
                if (checked) {
                    m_steps->setEnabled(false);
                }
            });
            column->addWidget(button);
        }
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

    // A curve the plan does not offer is disabled, its tooltip (and accessible description)
    // saying why.
    for (int i = 0; i < kCurveTypeCount; ++i) {
        const auto curveType = static_cast<doc::CurveType>(i + 1);
        const std::string why = doc::CurveTypeRefusalText(m_document, m_stepCount, curveType);
        if (!why.empty()) {
            Button(curveType)->setEnabled(false);
            Button(curveType)->setToolTip(QString::fromStdString(why));
        }
    }
    // The acceptance curves of all steps need steps, as the per-step curves do.
    const std::string why =
        doc::CurveTypeRefusalText(m_document, m_stepCount, doc::CurveType::StepAcceptance);
    if (!why.empty()) {
        m_allStepsButton->setEnabled(false);
        m_allStepsButton->setToolTip(QString::fromStdString(why));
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
    m_step = m_allSteps ? 1 : Selection(m_steps) + 1;
    QDialog::accept();
}

}  // namespace dialogs
