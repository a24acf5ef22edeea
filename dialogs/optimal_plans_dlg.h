// COptimalPlansDlg: dialog 133 "Optimal Plans", the plans an optimal single or double plan search
// found, one row each; OK copies the chosen plan into the document's plan record and opens the
// plan dialog of its kind on it for review and installing.
#pragma once

#include <QDialog>
#include <array>
#include <vector>

#include "search/double_plan_search.h"
#include "search/single_plan_search.h"

class QTreeWidget;

namespace doc {
class CPlot9Doc;
}

namespace dialogs {

class COptimalPlansDlg : public QDialog {
    Q_OBJECT

  public:
    // Single-plan mode: the four candidates of the search, copied.
    COptimalPlansDlg(const search::SinglePlanSearchResult& result, doc::CPlot9Doc& document,
                     bool groupPool, QWidget* parent = nullptr);
    // Double-plan mode: the plans read from the search result (the vector stays the caller's).
    COptimalPlansDlg(const std::vector<search::DoublePlanCandidate>& plans,
                     doc::CPlot9Doc& document, bool groupPool, QWidget* parent = nullptr);

    // OK: stores the row of the selection mark (the first row unless the user chose another),
    // closes, then runs the plan dialog of the mode on the document. An empty list only closes.
    // A plan the plan dialog would refuse is reported as no plan (an error box with the
    // reason); nothing is stored and the list stays open.
    void OnOK();

    QTreeWidget* List() const { return m_list; }

  private:
    COptimalPlansDlg(doc::CPlot9Doc& document, bool groupPool, bool singleMode, QWidget* parent);
    void Build(const QStringList& columns, int columnWidth);
    void AddRow(const QStringList& cells);
    void MarkFirstRow();

    doc::CPlot9Doc& m_document;
    bool m_groupPool;
    bool m_singleMode;
    std::array<search::SinglePlanCandidate, 4> m_singles{};
    const std::vector<search::DoublePlanCandidate>* m_doubles = nullptr;
    QTreeWidget* m_list = nullptr;
};

}  // namespace dialogs
