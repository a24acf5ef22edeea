// CSinglePlanDlg, dialog 130 "Simple plan": the single sampling plan of a document (sample size,
// rejection value, lot settings, group/pool block), checked and installed on OK.
#pragma once

#include "dialogs/plan_dialog.h"

class QLabel;
class QLineEdit;

namespace dialogs {

class DialogHelp;

class CSinglePlanDlg : public PlanDialog {
    Q_OBJECT
  public:
    // groupPool: 0 classical plan, 1 groups/pools plan.
    CSinglePlanDlg(doc::CPlot9Doc& document, bool groupPool, QWidget* parent = nullptr);

    const DialogHelp& Help() const { return *m_help; }

  protected:
    void OnInitDialog();
    void OnOK() override;

  private:
    QLineEdit* m_sampleSize = nullptr;
    QLineEdit* m_rejection = nullptr;
    QLabel* m_sampleSizeLabel = nullptr;
    DialogHelp* m_help = nullptr;
};

}  // namespace dialogs
