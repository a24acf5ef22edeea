// CDoublePlanDlg, dialog 138 "Double plan": the double sampling plan of a document (two samples,
// their acceptance and rejection values, lot settings, group/pool block), installed on OK.
#pragma once

#include "dialogs/plan_dialog.h"

class QLabel;
class QLineEdit;

namespace dialogs {

class DialogHelp;

class CDoublePlanDlg : public PlanDialog {
    Q_OBJECT
  public:
    CDoublePlanDlg(doc::CPlot9Doc& document, bool groupPool, QWidget* parent = nullptr);

    const DialogHelp& Help() const { return *m_help; }

  protected:
    void OnInitDialog();
    void OnOK() override;

  private:
    QLineEdit* m_sampleSize1 = nullptr;
    QLineEdit* m_acceptance1 = nullptr;
    QLineEdit* m_rejection1 = nullptr;
    QLineEdit* m_sampleSize2 = nullptr;
    QLineEdit* m_rejection2 = nullptr;
    QLabel* m_sampleSize1Label = nullptr;
    QLabel* m_sampleSize2Label = nullptr;
    DialogHelp* m_help = nullptr;
};

}  // namespace dialogs
