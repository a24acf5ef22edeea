// The eight plan search commands: the objectives dialog, the feasibility test of the normal
// approximation, the search in memory (its result files written when they can be), then the
// optimal plans list or the plan dialog of the kind.
#include "dialogs/search_commands.h"

#include <QDialog>
#include <QString>
#include <optional>
#include <vector>

#include "dialogs/background_work.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/group_plan_search_dlg.h"
#include "dialogs/multiple_plan_dlg.h"
#include "dialogs/optimal_plans_dlg.h"
#include "dialogs/plan_search_buttons.h"
#include "dialogs/progressive_plan_dlg.h"
#include "dialogs/quality_criteria_dlg.h"
#include "document/plot9_doc.h"
#include "document/proposed_plan_check.h"
#include "resources/command_ids.h"
#include "search/double_plan_search.h"
#include "search/group_plan_search.h"
#include "search/search_feasibility.h"
#include "search/single_plan_search.h"

namespace dialogs {

namespace {

void ShowNoPlans(QWidget* parent) {
    ShowSearchMessage(parent, QString::fromLatin1(search::kNoOptimalPlansMessage), true);
}

// The feasibility gate of the search on criteria in percent; shows the gate's message when
// the objectives fail it.
bool Feasible(search::GatedSearch kind, const doc::QualityCriteria& c, QWidget* parent) {
    const search::FeasibilityGate gate =
        search::CheckFeasibility(kind, c.Aql * 0.01, c.Lql * 0.01, c.Alpha * 0.01, c.Beta * 0.01);
    if (!gate.Passed) {
        ShowSearchMessage(parent, QString::fromLatin1(gate.Message), false);
    }
    return gate.Passed;
}

// The double search result as its file carries it: the plans read back from the text, or
// false when the search did not settle or found none.
bool ReadDoublePlans(const search::DoubleSearchResult& result,
                     std::vector<search::DoublePlanCandidate>& plans) {
    WriteResultFile(search::kSearchResultFileName, result.FileText);
    WriteResultFile(search::kSearchTraceFileName, result.TraceFileText);
    return result.Found &&
           search::ReadDoubleSearchResults(result.FileText, plans) == search::kDoubleReadPlans &&
           !plans.empty();
}

}  // namespace

void OnSinglePlanSearch(doc::CPlot9Doc& document, QWidget* parent) {
    doc::QualityCriteria criteria;
    if (!AskQualityCriteria(document, false, parent, criteria)) {
        return;
    }
    if (!Feasible(search::GatedSearch::Single, criteria, parent)) {
        return;
    }
    const std::optional<search::SinglePlanSearchResult> found =
        RunSearch<search::SinglePlanSearchResult>(
            parent, QStringLiteral("Single plan search: searching for the optimal plans"),
            [criteria] {
                return search::FindOptimalSinglePlans(criteria.Aql, criteria.Lql, criteria.Alpha,
                                                      criteria.Beta);
            });
    if (!found) {
        return;  // cancelled: nothing to show
    }
    const search::SinglePlanSearchResult& result = *found;
    if (!result.Found) {
        ShowNoPlans(parent);
        return;
    }
    COptimalPlansDlg list(result, document, false, parent);
    list.exec();
}

void OnDoublePlanSearch(doc::CPlot9Doc& document, QWidget* parent) {
    doc::QualityCriteria criteria;
    if (!AskQualityCriteria(document, true, parent, criteria)) {
        return;
    }
    if (!Feasible(search::GatedSearch::Double, criteria, parent)) {
        return;
    }
    const std::optional<search::DoubleSearchResult> found = RunSearch<search::DoubleSearchResult>(
        parent, QStringLiteral("Double plan search: searching for the optimal plans"), [criteria] {
            return search::FindOptimalDoublePlans(criteria.Aql * 0.01, criteria.Lql * 0.01,
                                                  criteria.Alpha * 0.01, criteria.Beta * 0.01,
                                                  criteria.OptQl * 0.01);
        });
    if (!found) {
        return;  // cancelled: nothing to show
    }
    std::vector<search::DoublePlanCandidate> plans;
    if (!ReadDoublePlans(*found, plans)) {
        ShowNoPlans(parent);
        return;
    }
    COptimalPlansDlg list(plans, document, false, parent);
    list.exec();
}

void OnMultiplePlanSearch(doc::CPlot9Doc& document, QWidget* parent) {
    CMultiplePlanDlg dialog(document, false, parent);
    dialog.exec();
}

void OnProgressivePlanSearch(doc::CPlot9Doc& document, bool groupPool, QWidget* parent) {
    CProgressivePlanDlg dialog(document, groupPool, parent);
    dialog.exec();
}

void OnGroupPlanSearch(doc::CPlot9Doc& document, int planType, QWidget* parent) {
    // Set before the dialog opens, and kept after a Cancel.
    document.GroupSearch.PlanType = static_cast<std::uint8_t>(planType);
    if (!AskGroupObjectives(document, parent)) {
        return;
    }
    const engine::GroupSearchCriteria criteria = document.GroupSearch;
    const std::optional<search::GroupSearchResult> found = RunSearch<search::GroupSearchResult>(
        parent, QStringLiteral("Groups/pools plan search: searching for the optimal plans"),
        [criteria] { return search::FindOptimalGroupPlans(criteria); });
    if (!found) {
        return;  // cancelled: nothing to show
    }
    const search::GroupSearchResult& result = *found;
    WriteResultFile(search::kGroupLevelsFileName, result.GroupLevelsText);
    if (result.Code == -1) {
        ShowSearchMessage(parent, QString::fromUtf8(result.Message), false);
        return;
    }
    const engine::GroupSearchCriteria& group = document.GroupSearch;
    if (planType == 1) {
        if (!result.Single.Found) {
            ShowNoPlans(parent);
            return;
        }
        COptimalPlansDlg list(result.Single, document, true, parent);
        list.exec();
        return;
    }
    if (planType == 2) {
        std::vector<search::DoublePlanCandidate> plans;
        if (!ReadDoublePlans(result.Double, plans)) {
            ShowNoPlans(parent);
            return;
        }
        COptimalPlansDlg list(plans, document, true, parent);
        list.exec();
        return;
    }
    WriteResultFile(search::kSearchResultFileName, result.Multiple.FileText);
    const int stepCount = group.StepCount;
    if (!result.Multiple.Found || stepCount < 2 || stepCount > doc::kMaxSteps ||
        static_cast<int>(result.Multiple.Steps.size()) < stepCount) {
        ShowNoPlans(parent);
        return;
    }
    doc::MultiplePlanParams plan = document.MultiplePlan;
    plan.StepCount = static_cast<std::uint8_t>(stepCount);
    for (int k = 0; k < stepCount; ++k) {
        plan.Steps[static_cast<std::size_t>(k)] =
            result.Multiple.Steps[static_cast<std::size_t>(k)];
    }
    plan.GroupSize = group.GroupSize;
    plan.FalsePositive = 100.0 * group.FalsePositive;
    plan.FalseNegative = 100.0 * group.FalseNegative;
    // A plan found that the multiple plan dialog would refuse is no plan.
    if (const doc::FieldCheckResult check = doc::CheckProposedPlan(plan, true); !check.Ok) {
        ShowSearchMessage(parent, QString::fromStdString(doc::NoPlanMessage(check)), true);
        return;
    }
    document.MultiplePlan = plan;
    CMultiplePlanDlg dialog(document, true, parent);
    dialog.exec();
}

bool RunSearchCommand(int commandId, doc::CPlot9Doc& document, QWidget* parent) {
    switch (commandId) {
        case res::kSinglePlanSearch:
            OnSinglePlanSearch(document, parent);
            return true;
        case res::kDoublePlanSearch:
            OnDoublePlanSearch(document, parent);
            return true;
        case res::kMultiplePlanSearch:
            OnMultiplePlanSearch(document, parent);
            return true;
        case res::kProgressivePlanSearch:
            OnProgressivePlanSearch(document, false, parent);
            return true;
        case res::kGroupSinglePlanSearch:
            OnGroupPlanSearch(document, 1, parent);
            return true;
        case res::kGroupDoublePlanSearch:
            OnGroupPlanSearch(document, 2, parent);
            return true;
        case res::kGroupMultiplePlanSearch:
            OnGroupPlanSearch(document, 3, parent);
            return true;
        case res::kGroupProgressivePlanSearch:
            OnProgressivePlanSearch(document, true, parent);
            return true;
        default:
            return false;
    }
}

}  // namespace dialogs
