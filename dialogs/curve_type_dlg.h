// CCurveTypeDlg, "Type of curve choice": which of the seven curves to plot and, for the
// acceptance, indecision and rejection curves, at which step. It writes nothing; the caller
// passes the choice to the document's SelectCurve.
#pragma once

#include <QDialog>
#include <array>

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

    // The choice: curve type 1 to 7 and step 1 to the step count.
    int CurveType() const { return m_curveType; }
    int Step() const { return m_step; }

  private:
    void OnInitDialog();
    void OnCurveButton(int curveType);

    const doc::CPlot9Doc& m_document;
    int m_stepCount = 1;
    int m_curveType = 1;
    int m_step = 1;
    std::array<QRadioButton*, 7> m_buttons{};
    QComboBox* m_steps = nullptr;
};

}  // namespace dialogs
