// The plan search commands of the "Find optimal classic plans" and "Find optimal groups/pools
// plans" popups: objectives, feasibility test, search, and the list of plans found or the plan
// dialog whose buttons search.
#pragma once

class QWidget;

namespace doc {
class CPlot9Doc;
}

namespace dialogs {

// True when commandId is one of the eight search commands (it then ran); false for any other
// id, which is left to other handlers.
bool RunSearchCommand(int commandId, doc::CPlot9Doc& document, QWidget* parent);

// Each command on its own, for a view's command table.
void OnSinglePlanSearch(doc::CPlot9Doc& document, QWidget* parent);    // 32775
void OnDoublePlanSearch(doc::CPlot9Doc& document, QWidget* parent);    // 32780
void OnMultiplePlanSearch(doc::CPlot9Doc& document, QWidget* parent);  // 32785
void OnProgressivePlanSearch(doc::CPlot9Doc& document, bool groupPool,
                             QWidget* parent);  // 32786, 32798
// 32795, 32796, 32797: planType 1 single, 2 double, 3 multiple.
void OnGroupPlanSearch(doc::CPlot9Doc& document, int planType, QWidget* parent);

}  // namespace dialogs
