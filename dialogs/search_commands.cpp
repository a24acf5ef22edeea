// The eight plan search commands: the objectives dialog, the feasibility test of the normal
// approximation, the search in memory (its result files written when they can be), then the
// optimal plans list or the plan dialog of the kind.
#include "dialogs/search_commands.h"

#include <QDialog>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/background_work.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/group_plan_search_dlg.h"
#include "dialogs/multiple_plan_dlg.h"
#include "dialogs/optimal_plans_dlg.h"
#include "dialogs/plan_search_buttons.h"
#include "dialogs/progressive_plan_dlg.h"
#include "dialogs/proposal_texts.h"
#include "dialogs/quality_criteria_dlg.h"
#include "dialogs/search_work.h"
#include "document/plot9_doc.h"
#include "document/proposed_plan_check.h"
#include "document/step_count_range.h"
#include "resources/command_ids.h"
#include "search/double_plan_search.h"
#include "search/group_plan_search.h"
#include "search/plan_proposals.h"
#include "search/search_feasibility.h"
#include "search/single_plan_search.h"

namespace dialogs {

namespace {

// Neither the search's method nor the exact search found a plan: the method's own message (for
// the double search it tells a search that did not settle from one whose plans all failed).
void ShowNoPlans(QWidget* parent, const std::string& message) {
    ShowSearchMessage(
        parent, QString::fromStdString(message.empty() ? search::kNoOptimalPlansMessage : message),
        true);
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

// The double search's result files, written when they can be.
void WriteDoubleResultFiles(const search::DoubleSearchResult& result) {
    WriteResultFile(search::kSearchResultFileName, result.FileText);
    WriteResultFile(search::kSearchTraceFileName, result.TraceFileText);
}

bool Found(search::ExactOutcome outcome) {
    return outcome == search::ExactOutcome::Found;
}

// Whether the list has a row to show: the method's plans, or the exact optimum.
bool AnySingle(const search::SingleProposals& p) {
    return p.Method.Found || Found(p.Exact.Outcome);
}

bool AnyDouble(const search::DoubleProposals& p) {
    return (p.Method.Found && !p.Method.Plans.empty()) || Found(p.Exact.Outcome);
}

// A message for the no-plan box of a double search: its own, or the refusal text when it had
// none.
std::string DoubleMessage(const search::DoubleSearchResult& result) {
    return result.Message.empty() ? std::string(search::kNoOptimalPlansMessage) : result.Message;
}

// The groups/pools multiple plan into the document's record with the search's group
// parameters, then its dialog for review, its message line stating the plan's risks and the
// exact optimum. When the method found no plan, or one the dialog would refuse, the exact
// optimum is filled; when neither can be, the no-plan box shows why.
void OpenGroupMultiplePlan(const search::MultipleProposals& p, doc::CPlot9Doc& document,
                           QWidget* parent) {
    const engine::GroupSearchCriteria& group = document.GroupSearch;
    const int stepCount = group.StepCount;
    const auto record = [&](const std::vector<engine::PlanStep>& steps) {
        doc::MultiplePlanParams plan = document.MultiplePlan;
        plan.StepCount = static_cast<std::uint8_t>(stepCount);
        for (int k = 0; k < stepCount; ++k) {
            plan.Steps[static_cast<std::size_t>(k)] = steps[static_cast<std::size_t>(k)];
        }
        plan.GroupSize = group.GroupSize;
        plan.FalsePositive = 100.0 * group.FalsePositive;
        plan.FalseNegative = 100.0 * group.FalseNegative;
        return plan;
    };
    if (!doc::StepCountInRange(stepCount)) {
        ShowNoPlans(parent, search::kNoOptimalPlansMessage);
        return;
    }
    const bool methodFound = p.Method.Found && static_cast<int>(p.Method.Steps.size()) >= stepCount;
    const bool exactFound =
        Found(p.Exact.Outcome) && static_cast<int>(p.Exact.Steps.size()) == stepCount;
    // A plan found that the multiple plan dialog would refuse is no plan.
    doc::FieldCheckResult methodCheck;
    if (methodFound) {
        methodCheck = doc::CheckProposedPlan(record(p.Method.Steps), true);
    }
    const bool methodOk = methodFound && methodCheck.Ok;
    const bool exactOk = exactFound && doc::CheckProposedPlan(record(p.Exact.Steps), true).Ok;
    if (!methodOk && !exactOk) {
        if (methodFound) {
            ShowSearchMessage(parent, QString::fromStdString(doc::NoPlanMessage(methodCheck)),
                              true);
        } else {
            ShowNoPlans(parent, search::kNoOptimalPlansMessage);
        }
        return;
    }
    document.MultiplePlan = record(methodOk ? p.Method.Steps : p.Exact.Steps);
    std::string message;
    if (methodOk) {
        message = MultipleSearchMessage(p);
    } else {
        message = (methodFound ? doc::NoPlanMessage(methodCheck) + "; the exact optimum is filled."
                               : std::string(kExactFilledMessage)) +
                  " " + ExactMultipleMessage(p.Exact, p.Objectives);
    }
    CMultiplePlanDlg dialog(document, true, parent);
    dialog.ShowMessage(QString::fromStdString(message));
    dialog.exec();
}

}  // namespace

void OnSinglePlanSearch(doc::CPlot9Doc& document, QWidget* parent) {
    doc::QualityCriteria criteria;
    if (!AskQualityCriteria(document, false, parent, criteria)) {
        return;
    }
    // The gate is the method's, for items: a chart of nonconformities goes to its exact optimum.
    const engine::CountKind count = document.CountKind;
    if (count == engine::CountKind::Items &&
        !Feasible(search::GatedSearch::Single, criteria, parent)) {
        return;
    }
    const std::optional<search::SingleProposals> found = RunPlanSearch<search::SingleProposals>(
        parent, QStringLiteral("Single plan search: searching for the optimal plans"),
        [criteria, count](const search::SearchProgressCallback&) {
            return search::ProposeSinglePlans(criteria.Aql, criteria.Lql, criteria.Alpha,
                                              criteria.Beta, count);
        });
    if (!found) {
        return;  // cancelled: nothing to show
    }
    if (!AnySingle(*found)) {
        ShowNoPlans(parent, search::kNoOptimalPlansMessage);
        return;
    }
    COptimalPlansDlg list(*found, document, false, parent);
    list.exec();
}

void OnDoublePlanSearch(doc::CPlot9Doc& document, QWidget* parent) {
    doc::QualityCriteria criteria;
    if (!AskQualityCriteria(document, true, parent, criteria)) {
        return;
    }
    const engine::CountKind count = document.CountKind;
    if (count == engine::CountKind::Items &&
        !Feasible(search::GatedSearch::Double, criteria, parent)) {
        return;
    }
    const std::optional<search::DoubleProposals> found = RunPlanSearch<search::DoubleProposals>(
        parent, QStringLiteral("Double plan search: searching for the optimal plans"),
        [criteria, count](const search::SearchProgressCallback& progress) {
            return search::ProposeDoublePlans(criteria.Aql * 0.01, criteria.Lql * 0.01,
                                              criteria.Alpha * 0.01, criteria.Beta * 0.01,
                                              criteria.OptQl * 0.01, progress, count);
        });
    if (!found || search::Cancelled(*found)) {
        return;  // cancelled: nothing to show
    }
    WriteDoubleResultFiles(found->Method);
    if (!AnyDouble(*found)) {
        ShowNoPlans(parent, DoubleMessage(found->Method));
        return;
    }
    COptimalPlansDlg list(*found, document, false, parent);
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
    const std::optional<search::GroupProposals> found = RunPlanSearch<search::GroupProposals>(
        parent, QStringLiteral("Groups/pools plan search: searching for the optimal plans"),
        [criteria](const search::SearchProgressCallback& progress) {
            return search::ProposeGroupPlans(criteria, progress);
        });
    if (!found || search::Cancelled(*found)) {
        return;  // cancelled: nothing to show
    }
    const search::GroupSearchResult& result = found->Method;
    WriteResultFile(search::kGroupLevelsFileName, result.GroupLevelsText);
    if (result.Code == -1) {
        ShowSearchMessage(parent, QString::fromUtf8(result.Message), false);
        return;
    }
    if (planType == 1) {
        if (!AnySingle(found->Single)) {
            ShowNoPlans(parent, search::kNoOptimalPlansMessage);
            return;
        }
        COptimalPlansDlg list(found->Single, document, true, parent);
        list.exec();
        return;
    }
    if (planType == 2) {
        WriteDoubleResultFiles(result.Double);
        if (!AnyDouble(found->Double)) {
            ShowNoPlans(parent, DoubleMessage(result.Double));
            return;
        }
        COptimalPlansDlg list(found->Double, document, true, parent);
        list.exec();
        return;
    }
    WriteResultFile(search::kSearchResultFileName, result.Multiple.FileText);
    OpenGroupMultiplePlan(found->Multiple, document, parent);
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
