// CGroupPlanSearchDlg: dialog 156 "Find a plan with group/pools", the objectives of a
// groups/pools plan search, edited in the document's GroupSearch record, with the group-size
// test of OK and the "Find group size" button.
#pragma once

#include <QDialog>

#include "document/field_checks_objectives.h"
#include "engine/group_search_criteria.h"

namespace doc {
class CPlot9Doc;
}

class QLabel;
class QLineEdit;

namespace dialogs {

class CGroupPlanSearchDlg : public QDialog {
    Q_OBJECT

  public:
    // record is the document's GroupSearch; its PlanType (set by the caller) decides whether the
    // number of steps is asked.
    explicit CGroupPlanSearchDlg(engine::GroupSearchCriteria& record, QWidget* parent = nullptr);

    // Reading and checking, then the group-size test and the risks; closes when all pass.
    void OnOK();
    // Reading and checking, then the best group size into the record and into 1125.
    void OnFindGroupSize();

  private:
    doc::GroupSearchFields ReadFields() const;
    // The reading step shared by OK and "Find group size": stores all eight values when the
    // checks pass; false (message shown) otherwise.
    bool ReadAndCheck();
    void ShowMessage(const std::string& text);

    engine::GroupSearchCriteria& m_record;
    QLineEdit* m_aql = nullptr;
    QLineEdit* m_lql = nullptr;
    QLineEdit* m_alpha = nullptr;
    QLineEdit* m_beta = nullptr;
    QLineEdit* m_falsePositive = nullptr;
    QLineEdit* m_falseNegative = nullptr;
    QLineEdit* m_groupSize = nullptr;
    QLineEdit* m_stepCount = nullptr;
    QLabel* m_message = nullptr;
};

// Runs the dialog over the document's GroupSearch; on OK its item-level objectives become the
// document's objectives (percent), as the quality criteria dialog's do.
bool AskGroupObjectives(doc::CPlot9Doc& document, QWidget* parent);

}  // namespace dialogs
