// CCurveTypeDlg, "Type of curve choice": which of the seven curves to plot and, for the
// acceptance, indecision and rejection curves, at which step, or the acceptance curves of all
// steps at once. It writes nothing; the caller passes the choice to the document's SelectCurve
// (or SelectAllStepAcceptance). A document keeping an inspection scheme is offered the scheme's
// curves too, passed to SelectSchemeCurve.
#pragma once

#include <QDialog>
#include <array>

#include "document/curve_choice.h"
#include "document/scheme_record.h"

class QComboBox;
class QRadioButton;

namespace doc {
class CPlot9Doc;
}

namespace dialogs {

class CCurveTypeDlg : public QDialog {
    Q_OBJECT

  public:
    // stepCount: the steps the plan's curves were computed for (read as 1 to 9).
    CCurveTypeDlg(int stepCount, const doc::CPlot9Doc& document, QWidget* parent = nullptr);

    void accept() override;

    // The choice: a curve type and step 1 to the step count.
    doc::CurveType CurveType() const { return m_curveType; }
    int Step() const { return m_step; }
    // The acceptance curves of every step (CurveType() is then the acceptance curve, step 1).
    bool AllSteps() const { return m_allSteps; }
    // A scheme curve chosen in place of the plan's curves; None otherwise.
    doc::SchemeCurve SchemeCurve() const { return m_schemeCurve; }

  private:
    void OnInitDialog();
    void OnCurveButton(doc::CurveType curveType);
    QRadioButton* Button(doc::CurveType curveType) const;

    const doc::CPlot9Doc& m_document;
    int m_stepCount = 1;
    doc::CurveType m_curveType = doc::CurveType::Acceptance;
    int m_step = 1;
    bool m_allSteps = false;
    QRadioButton* m_allStepsButton = nullptr;
    std::array<QRadioButton*, doc::StoredValue(doc::kLastCurveType)> m_buttons{};
    QComboBox* m_steps = nullptr;
    doc::SchemeCurve m_schemeCurve = doc::SchemeCurve::None;
};

}  // namespace dialogs
