// COptimalPlansDlg: dialog 133 "Optimal Plans", the plans an optimal single or double plan search
// proposes, one row each: the exact optimum first, labelled so, then the plans the search's
// method found, each with its exact risks and a mark for those that meet both objectives. OK
// copies the chosen plan into the document's plan record and opens the plan dialog of its kind
// on it for review and installing.
#pragma once

#include <QDialog>
#include <vector>

#include "search/double_plan_search.h"
#include "search/plan_proposals.h"
#include "search/single_plan_search.h"

class QLabel;
class QTreeWidget;

namespace doc {
class CPlot9Doc;
}

namespace dialogs {

// The first column's labels and the mark column's texts.
inline constexpr const char* kExactOptimumLabel = "exact optimum";
inline constexpr const char* kMethodPlanLabel = "method";
inline constexpr const char* kObjectivesMetMark = "met";
inline constexpr const char* kObjectivesNotMetMark = "not met";

class COptimalPlansDlg : public QDialog {
    Q_OBJECT

  public:
    // Single-plan mode: the exact optimum (when found) and the four candidates of the search.
    COptimalPlansDlg(const search::SingleProposals& proposals, doc::CPlot9Doc& document,
                     bool groupPool, QWidget* parent = nullptr);
    // Double-plan mode: the exact optimum (when found) and the plans of the search as its result
    // text reads back.
    COptimalPlansDlg(const search::DoubleProposals& proposals, doc::CPlot9Doc& document,
                     bool groupPool, QWidget* parent = nullptr);

    // OK: stores the row of the selection mark (the first row that meets both objectives, or
    // the first row, unless the user chose another), closes, then runs the plan dialog of the
    // mode on the document. An empty list only closes. A plan the plan dialog would refuse is
    // reported as no plan (an error box with the reason); nothing is stored and the list stays
    // open.
    void OnOK();

    QTreeWidget* List() const { return m_list; }
    QLabel* Note() const { return m_note; }

  private:
    COptimalPlansDlg(doc::CPlot9Doc& document, bool groupPool, bool singleMode, QWidget* parent);
    struct Column {
        QString Title;
        int Width;
    };
    void Build(const std::vector<Column>& columns);
    void AddRow(const QString& label, QStringList cells, const search::PlanRisks& risks);
    void SelectFirstMeetingRow();

    doc::CPlot9Doc& m_document;
    bool m_groupPool;
    bool m_singleMode;
    // The plans of the rows, in row order (the one of the mode).
    std::vector<search::SinglePlanCandidate> m_singles;
    std::vector<search::DoublePlanCandidate> m_doubles;
    std::vector<bool> m_meets;
    // Each row's origin row: the exact optimum's, or its row among the method's plans.
    std::vector<int> m_originRows;
    QTreeWidget* m_list = nullptr;
    QLabel* m_note = nullptr;
};

}  // namespace dialogs
