// CProgressivePlanDlg, dialog 148 "Progressive plan": the acceptance and rejection lines of a
// progressive plan, its truncation NMAX and RMAX, lot settings and group/pool block.
#pragma once

#include "dialogs/plan_dialog.h"

class QLineEdit;

namespace dialogs {

class DialogHelp;

class CProgressivePlanDlg : public PlanDialog {
    Q_OBJECT
  public:
    CProgressivePlanDlg(doc::CPlot9Doc& document, bool groupPool, QWidget* parent = nullptr);

    const DialogHelp& Help() const { return *m_help; }

  protected:
    void OnInitDialog();
    void OnOK() override;

  private:
    QLineEdit* m_acceptanceOrigin = nullptr;
    QLineEdit* m_rejectionOrigin = nullptr;
    QLineEdit* m_slope = nullptr;
    QLineEdit* m_nmax = nullptr;
    QLineEdit* m_rmax = nullptr;
    DialogHelp* m_help = nullptr;
};

}  // namespace dialogs
