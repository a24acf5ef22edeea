// CMultiplePlanDlg, dialog 140 "Multiple Steps Plan": the multiple sampling plan of a document
// (2 to 9 steps, rows shown as the number of steps changes), installed on OK.
#pragma once

#include <array>

#include "dialogs/plan_dialog.h"
#include "document/plan_records.h"

class QLabel;
class QLineEdit;

namespace dialogs {

class DialogHelp;

class CMultiplePlanDlg : public PlanDialog {
    Q_OBJECT
  public:
    CMultiplePlanDlg(doc::CPlot9Doc& document, bool groupPool, QWidget* parent = nullptr);

    const DialogHelp& Help() const { return *m_help; }

  protected:
    void OnInitDialog();
    void OnOK() override;
    // Runs on every change of the number of steps, typed or written by the dialog.
    void OnStepsChanged();

  private:
    struct StepRow {
        QLabel* Label = nullptr;
        QLineEdit* SampleSize = nullptr;
        QLineEdit* Acceptance = nullptr;
        QLineEdit* Rejection = nullptr;
    };
    void NameRows();

    QLineEdit* m_stepCount = nullptr;
    std::array<StepRow, doc::kMaxSteps> m_rows;
    std::array<QLabel*, 3> m_columnLabels{};
    DialogHelp* m_help = nullptr;
};

}  // namespace dialogs
