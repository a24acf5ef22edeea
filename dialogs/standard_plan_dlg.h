// CStandardPlanDlg, dialog 170 "Standard plan (MIL-STD-105E)": the plan of the standard sampling
// tables for a lot size, inspection level, AQL, severity and plan type, shown with its code letter
// as the fields change and installed on OK as the document's plan of that kind. "Compare plan
// types" and "Compare severities" install it as OK does and draw the other plans of its cell over
// it. "Scheme performance" installs the cell's normal plan with its inspection scheme under the
// switching rules of the rules box, and plots the scheme's acceptance over the three plans' OC
// curves.
#pragma once

#include <QDialog>
#include <QString>
#include <optional>

#include "standards/standard_comparison.h"
#include "standards/standard_plans.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace doc {
class CPlot9Doc;
}

namespace dialogs {

class DialogHelp;
class SchemeRulesBox;

class CStandardPlanDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CStandardPlanDlg(doc::CPlot9Doc& document, QWidget* parent = nullptr);

    const DialogHelp& Help() const { return *m_help; }
    // The query and the lookup of the fields as they stand.
    standards::StandardQuery Query() const;
    standards::StandardLookup Lookup() const;

    // OK (and Enter): installs the plan shown, or says in the message line why it cannot.
    void accept() override;
    // A Compare button: installs the plan shown as OK does, with the other plan types of its
    // severity or its plan type under the other severities as the chart's overlays (those
    // without a plan of their own to draw are named on the message line, and the dialog then
    // stays open, its Cancel turned into Close).
    void Compare(standards::CompareBy by);
    // Scheme performance: the cell's normal plan installed as OK installs it, the scheme and its
    // rules kept with the document, its curves computed on the worker and its acceptance plotted
    // with the normal, tightened and reduced plans as overlays.
    void SchemePerformance();
    // Cancel, or Close once a comparison was installed (which counts as accepted).
    void reject() override;

  private:
    void OnInitDialog();
    // Shows the code letter, the plan and its notes for the fields as they stand.
    void ShowPlan();
    // Installs the plan shown on the worker as OK does; false when refused or cancelled.
    // With `by`, the overlays are the other plans of the cell and m_skipped names those not drawn.
    bool Install(std::optional<standards::CompareBy> by);

    doc::CPlot9Doc& m_document;
    QLineEdit* m_lotSize = nullptr;
    QComboBox* m_level = nullptr;
    QComboBox* m_aql = nullptr;
    QComboBox* m_severity = nullptr;
    QComboBox* m_type = nullptr;
    QComboBox* m_count = nullptr;
    QLabel* m_codeLetter = nullptr;
    QTreeWidget* m_steps = nullptr;
    QLabel* m_notes = nullptr;
    QLabel* m_messageLine = nullptr;
    QPushButton* m_cancel = nullptr;
    QString m_skipped;
    bool m_installed = false;  // a comparison was installed and the dialog left open
    DialogHelp* m_help = nullptr;
    SchemeRulesBox* m_rules = nullptr;
};

// The "Standard plan" command: opens the dialog modally over the document (parent: the view);
// true when a plan was installed.
bool RunStandardPlanCommand(doc::CPlot9Doc& document, QWidget* parent);

}  // namespace dialogs
