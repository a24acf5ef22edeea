// The eight plan search commands: the objectives dialog, the search in memory (the method behind
// its feasibility test, the exact search for every objectives; the method's result files written
// when it ran and they can be), then the optimal plans list or the plan dialog of the kind.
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

// Neither the search's method nor the exact search found a plan: the method's message (its
// gate's refusal, or for the double search one that tells a search that did not settle from one
// whose plans all failed), then why the exact search found none. A refusal by the gate keeps
// its plain box.
void ShowNoPlans(QWidget* parent, const search::FeasibilityGate& gate,
                 const std::string& methodMessage, search::ExactOutcome exact) {
    ShowSearchMessage(parent,
                      QString::fromStdString(search::NoProposalMessage(methodMessage, exact)),
                      gate.Passed);
}

// The single search's part of a no-plan box: its gate's refusal, else the list's own message.
std::string SingleMethodMessage(const search::SingleProposals& p) {
    return p.Gate.Passed ? search::kNoOptimalPlansMessage : p.Gate.Message;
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
        ShowSearchMessage(parent, QString::fromLatin1(search::kNoOptimalPlansMessage), true);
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
            ShowNoPlans(parent, p.Gate, p.Gate.Passed ? "" : p.Gate.Message, p.Exact.Outcome);
        }
        return;
    }
    document.MultiplePlan = record(methodOk ? p.Method.Steps : p.Exact.Steps);
    std::string message;
    if (methodOk) {
        message = MultipleSearchMessage(p);
    } else {
        std::string why = kExactFilledMessage;
        if (methodFound) {
            why = doc::NoPlanMessage(methodCheck) + "; the exact optimum is filled.";
        } else if (!p.Gate.Passed) {
            why = std::string(p.Gate.Message) + "; the exact optimum is filled.";
        }
        message = why + " " + ExactMultipleMessage(p.Exact, p.Objectives);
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
    // The gate governs the method alone; the search counts what the chart counts.
    const engine::CountKind count = document.CountKind;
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
        ShowNoPlans(parent, found->Gate, SingleMethodMessage(*found), found->Exact.Outcome);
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
    // The gate governs the method alone; the search counts what the chart counts.
    const engine::CountKind count = document.CountKind;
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
    if (found->Gate.Passed) {
        WriteDoubleResultFiles(found->Method);  // the method ran
    }
    if (!AnyDouble(*found)) {
        ShowNoPlans(parent, found->Gate, found->Method.Message, found->Exact.Outcome);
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
    if (planType == 1) {
        const search::SingleProposals& single = found->Single;
        if (!AnySingle(single)) {
            // The single search's own refusal (risks it cannot take) says why in its place.
            ShowNoPlans(
                parent, single.Gate,
                result.Code == -1 ? std::string(result.Message) : SingleMethodMessage(single),
                single.Exact.Outcome);
            return;
        }
        COptimalPlansDlg list(found->Single, document, true, parent);
        list.exec();
        return;
    }
    if (planType == 2) {
        const search::DoubleProposals& twoStage = found->Double;
        if (twoStage.Gate.Passed) {
            WriteDoubleResultFiles(result.Double);
        }
        if (!AnyDouble(twoStage)) {
            ShowNoPlans(parent, twoStage.Gate, twoStage.Method.Message, twoStage.Exact.Outcome);
            return;
        }
        COptimalPlansDlg list(found->Double, document, true, parent);
        list.exec();
        return;
    }
    if (found->Multiple.Gate.Passed) {
        WriteResultFile(search::kSearchResultFileName, result.Multiple.FileText);
    }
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
