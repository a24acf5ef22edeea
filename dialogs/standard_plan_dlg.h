// CStandardPlanDlg, dialog 170 "Standard plan": the plan of the standard sampling tables for a
// lot size, inspection level, AQL, severity and plan type, shown with its code letter as the
// fields change and installed on OK as the document's plan of that kind.
#pragma once

#include <QDialog>

#include "standards/standard_plans.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

namespace doc {
class CPlot9Doc;
}

namespace dialogs {

class DialogHelp;

class CStandardPlanDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CStandardPlanDlg(doc::CPlot9Doc& document, QWidget* parent = nullptr);

    const DialogHelp& Help() const { return *m_help; }
    // The lookup of the fields as they stand.
    standards::StandardLookup Lookup() const;

    // OK (and Enter): installs the plan shown, or says in the message line why it cannot.
    void accept() override;

  private:
    void OnInitDialog();
    // Shows the code letter, the plan and its notes for the fields as they stand.
    void ShowPlan();

    doc::CPlot9Doc& m_document;
    QLineEdit* m_lotSize = nullptr;
    QComboBox* m_level = nullptr;
    QComboBox* m_aql = nullptr;
    QComboBox* m_severity = nullptr;
    QComboBox* m_type = nullptr;
    QLabel* m_codeLetter = nullptr;
    QTreeWidget* m_steps = nullptr;
    QLabel* m_notes = nullptr;
    QLabel* m_messageLine = nullptr;
    DialogHelp* m_help = nullptr;
};

// The "Standard plan" command: opens the dialog modally over the document (parent: the view);
// true when a plan was installed.
bool RunStandardPlanCommand(doc::CPlot9Doc& document, QWidget* parent);

}  // namespace dialogs
