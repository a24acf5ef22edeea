// The exact optima of the plan dialogs' searches, run on the worker with the exact search's
// progress and Cancel; every plan filled is assessed as the dialog will install it (the lines
// as their fields hold them).
#include "dialogs/exact_optimum_buttons.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <optional>

#include "dialogs/dialog_controls.h"
#include "dialogs/group_plan_search_dlg.h"
#include "dialogs/plan_dialog.h"
#include "dialogs/proposal_texts.h"
#include "dialogs/quality_criteria_dlg.h"
#include "dialogs/search_lot_texts.h"
#include "dialogs/search_work.h"
#include "document/field_checks.h"
#include "document/plot9_doc.h"
#include "document/proposed_plan_check.h"
#include "document/step_count_range.h"
#include "resources/plan_dialog_ids.h"
#include "search/exact_multiple_plan.h"
#include "search/exact_single_lot_multiple_plan.h"
#include "search/exact_truncation.h"
#include "search/proposed_plan_risks.h"

namespace dialogs {

namespace {

std::string Str(const QString& text) {
    return text.toStdString();
}

// The groups/pools criteria's plan type of a multiple plan search.
constexpr std::uint8_t kMultiplePlanType = 3;

}  // namespace

// P1 and P2 arrive in percent and leave as fractions, so 2.5 becomes 0.025; the two truncation
// risks are passed on unscaled. The values fill RiskObjectives by position, so their order must
// follow its fields.
search::RiskObjectives TruncationObjectives(const ProgressiveObjectives& o) {
    return {o.P1 / 100.0, o.P2 / 100.0, o.TruncationAlpha, o.TruncationBeta, o.Count};
}

// Reads the field texts back as numbers, so that any rounding done in writing them is part of the
// lines assessed. A text that is absent leaves the default of ProgressiveLines in place.
engine::ProgressiveLines InstalledLines(const ProgressiveFill& fill) {
    engine::ProgressiveLines lines;
    const auto read = [](const std::optional<std::string>& text, double& value) {
        if (text) {
            value = doc::ReadRealNumber(*text);
        }
    };
    read(fill.AcceptanceOrigin, lines.AcceptanceOrigin);
    read(fill.RejectionOrigin, lines.RejectionOrigin);
    read(fill.Slope, lines.Slope);
    // The truncation is taken only as a pair; with one of the two texts missing, both keep their
    // defaults.
    if (fill.NMax && fill.RMax) {
        lines.NMax = doc::ReadWholeNumber(*fill.NMax);
        lines.RMax = doc::ReadWholeNumber(*fill.RMax);
    }
    return lines;
}

// The lot of a classical progressive plan's record; a groups/pools plan counts groups, for
// many lots.
search::SearchLot ProgressiveLot(const ProgressiveObjectives& objectives,
                                 const doc::ProgressivePlanParams& record) {
    return objectives.GroupPool ? search::kManyLotsSearch : RecordSearchLot(record);
}

// The fields returned are those of the chosen method. The exact search runs on the same lines and
// lot, but its result goes only into the message, as a comparison; ExactTruncationFill is the one
// that fills the exact truncation.
ProgressiveFill OptimalTruncationProposal(const ProgressiveObjectives& objectives,
                                          const doc::ProgressivePlanParams& record,
                                          const search::SearchProgressCallback& progress) {
    const search::ProgressiveTruncation method = OptimalTruncation(objectives);
    ProgressiveFill fill = TruncationFill(objectives, method, record);
    if (!fill.Slope) {
        // The lines cross, or the dialog would refuse the truncation: the method's message
        // says so, nothing to assess.
        return fill;
    }
    const search::RiskObjectives o = TruncationObjectives(objectives);
    // Read from the texts rather than from the method's own numbers, so the risks reported belong
    // to the plan the fields will hold.
    const engine::ProgressiveLines lines = InstalledLines(fill);
    const search::SearchLot lot = ProgressiveLot(objectives, record);
    const search::PlanRisks risks = search::AssessOptimalTruncation(method, lines, o, lot);
    const search::ExactTruncation exact = search::FindExactTruncation(lines, o, progress, lot);
    fill.Message =
        TruncationSearchMessage(fill.Message.value_or(std::string()), method, risks, exact, o);
    return fill;
}

// Computes the sequential test's lines, turns them into field texts, searches the exact truncation
// for the lines as read back and checks the whole plan. The result always carries a message; it
// carries fields only when a truncation was found and the check passed.
ProgressiveFill ExactTruncationFill(const ProgressiveObjectives& objectives,
                                    const doc::ProgressivePlanParams& record,
                                    const search::SearchProgressCallback& progress) {
    const search::RiskObjectives o = TruncationObjectives(objectives);
    // A scratch fill for the line texts alone. It is kept apart from the fill returned, so that an
    // early return cannot hand out lines without a truncation.
    ProgressiveFill lines;
    const engine::ProgressiveLines wald = search::SequentialTestLines(o);
    lines.AcceptanceOrigin = LineValueText(wald.AcceptanceOrigin);
    lines.RejectionOrigin = LineValueText(wald.RejectionOrigin);
    lines.Slope = LineValueText(wald.Slope);
    const search::ExactTruncation exact = search::FindExactTruncation(
        InstalledLines(lines), o, progress, ProgressiveLot(objectives, record));
    ProgressiveFill fill;
    fill.Message = ExactTruncationMessage(exact, o);
    // The plan checked starts as a copy of the record, so whatever the search does not decide is
    // checked with the document's present values.
    if (exact.Outcome == search::ExactOutcome::Found) {
        // A truncation the dialog's OK would refuse is no plan: nothing is filled.
        doc::ProgressivePlanParams plan = record;
        const engine::ProgressiveLines installed = InstalledLines(lines);
        plan.AcceptanceOrigin = installed.AcceptanceOrigin;
        plan.RejectionOrigin = installed.RejectionOrigin;
        plan.Slope = installed.Slope;
        plan.NMax = exact.NMAX;
        plan.RMax = exact.RMAX;
        // The group values come from the objectives just asked, since the record may still hold
        // those of an earlier plan.
        if (objectives.GroupPool) {
            plan.GroupSize = objectives.GroupSize;
            plan.FalsePositive = objectives.FalsePositive;
            plan.FalseNegative = objectives.FalseNegative;
        }
        if (const doc::FieldCheckResult check =
                doc::CheckProposedPlan(plan, objectives.GroupPool, objectives.Count);
            !check.Ok) {
            // The reason for the refusal replaces the search's message, which would announce a
            // plan that is not filled in.
            fill.Message = doc::NoPlanMessage(check);
            return fill;
        }
        // These are the very texts the search read its lines from, so the truncation found fits
        // the lines shown.
        fill.AcceptanceOrigin = lines.AcceptanceOrigin;
        fill.RejectionOrigin = lines.RejectionOrigin;
        fill.Slope = lines.Slope;
        fill.NMax = Str(IntegerText(exact.NMAX));
        fill.RMax = Str(IntegerText(exact.RMAX));
    }
    return fill;
}

// The caller's plan is written only at the very end; a bad step count, a cancel, a failed search
// or a refused plan leaves it as it was. Success sets no Outcome, so it rests on the initial value
// in MultipleButtonResult.
MultipleButtonResult ApplyExactMultiplePlan(const search::RiskObjectives& objectives, int stepCount,
                                            doc::MultiplePlanParams& plan, bool groupPool,
                                            QWidget* parent) {
    MultipleButtonResult result;
    if (!doc::StepCountInRange(stepCount)) {
        result.Outcome = MultipleButtonOutcome::BadStepCount;
        result.Message = kStepCountRangeMessage;
        return result;
    }
    const std::optional<search::ExactMultiplePlan> searched =
        RunPlanSearch<search::ExactMultiplePlan>(
            parent, QStringLiteral("Multiple plan search: searching for the exact optimum"),
            [stepCount, objectives,
             lot = groupPool ? search::kManyLotsSearch : RecordSearchLot(plan)](
                const search::SearchProgressCallback& progress) {
                // A single lot has a search of its own, which needs the lot; the other search
                // takes none. A groups/pools plan has been given the many-lots value in the
                // capture, whatever lot its record describes.
                return lot.Single()
                           ? search::FindExactSingleLotMultiplePlan(stepCount, objectives, lot,
                                                                    progress)
                           : search::FindExactMultiplePlan(stepCount, objectives, progress);
            },
            SearchParts::ExactOnly);
    // An empty result and an outcome of Cancelled are treated alike, and neither carries a
    // message.
    if (!searched || searched->Outcome == search::ExactOutcome::Cancelled) {
        result.Outcome = MultipleButtonOutcome::Cancelled;
        return result;
    }
    result.Message = ExactMultipleMessage(*searched, objectives);
    // The size test guards the copying loop below, which reads exactly stepCount entries: a result
    // of 2 steps for a count of 3 ends here as not found.
    if (searched->Outcome != search::ExactOutcome::Found ||
        static_cast<int>(searched->Steps.size()) != stepCount) {
        result.Outcome = MultipleButtonOutcome::NotFound;
        return result;
    }
    // Working on a copy keeps the record's other fields. With 3 steps found over a record of 5,
    // entries 3 and 4 of Steps keep their old values and StepCount, now 3, excludes them.
    doc::MultiplePlanParams filled = plan;
    filled.StepCount = static_cast<std::uint8_t>(stepCount);
    for (int k = 0; k < stepCount; ++k) {
        filled.Steps[static_cast<std::size_t>(k)] = searched->Steps[static_cast<std::size_t>(k)];
    }
    if (const doc::FieldCheckResult check =
            doc::CheckProposedPlan(filled, groupPool, objectives.Count);
        !check.Ok) {
        result.Outcome = MultipleButtonOutcome::NoPlan;
        result.Message = doc::NoPlanMessage(check);
        return result;
    }
    plan = filled;
    result.ProposedRow = doc::kExactOptimumRow;
    return result;
}

void OnExactTruncationButton(QDialog& dialog, doc::CPlot9Doc& document, bool groupPool) {
    ProgressiveObjectives objectives;
    if (!AskProgressiveObjectives(document, groupPool, &dialog, objectives,
                                  DialogCountKind(dialog))) {
        return;
    }
    FillExactTruncation(dialog, document, objectives);
}

void FillExactTruncation(QDialog& dialog, doc::CPlot9Doc& document,
                         const ProgressiveObjectives& objectives, const std::string& preface) {
    // The group refresh is applied before the search starts, so it stays in the dialog even when
    // the search is cancelled.
    ApplyProgressiveFill(dialog, GroupRefresh(objectives));
    std::optional<ProgressiveFill> fill = RunPlanSearch<ProgressiveFill>(
        &dialog, QStringLiteral("Progressive plan: searching for the exact optimal truncation"),
        [objectives,
         record = document.ProgressivePlan](const search::SearchProgressCallback& progress) {
            return ExactTruncationFill(objectives, record, progress);
        },
        SearchParts::ExactOnly);
    // No fill means the search was cancelled; the message and fields are then left alone.
    if (fill) {
        if (fill->Message) {
            fill->Message = preface + *fill->Message;
        }
        ApplyProgressiveFill(dialog, *fill);
        // NMax is set only for a truncation that was found and passed the check, so a message
        // alone never marks the plan as coming from the search.
        if (fill->NMax) {
            ProposeSearchOrigin(dialog, document, doc::PlanSearch::OptimalTruncation,
                                doc::kExactOptimumRow);
        }
    }
}

// Controls are looked up by object name, which is the id written as a number. True is returned
// only once document.MultiplePlan holds the new plan; each other way out returns false.
bool OnExactMultiplePlanButton(QDialog& dialog, doc::CPlot9Doc& document, bool groupPool) {
    const auto* steps = dialog.findChild<QLineEdit*>(QString::number(res::kIdcStepCount));
    // A dialog without the step count edit is read as if the field were empty.
    int stepCount = ButtonStepCount(steps == nullptr ? std::string() : FieldText(steps));
    auto* line = dialog.findChild<QLabel*>(QString::number(res::kIdcMessageLine));
    const auto say = [line](const std::string& text) {
        if (line != nullptr) {
            line->setText(QString::fromStdString(text));
        }
    };
    search::RiskObjectives objectives;
    if (!groupPool) {
        // A count the search cannot use is refused before the objectives are asked.
        if (!doc::StepCountInRange(stepCount)) {
            say(kStepCountRangeMessage);
            return false;
        }
        doc::QualityCriteria criteria;
        // The same count kind goes to the criteria dialog and into the objectives, so the question
        // and the search count alike.
        const engine::CountKind count = DialogCountKind(dialog);
        if (!AskQualityCriteria(document, false, &dialog, criteria, count,
                                RecordSearchLot(document.MultiplePlan))) {
            return false;
        }
        objectives = search::RiskObjectivesFromPercent(criteria.Aql, criteria.Lql, criteria.Alpha,
                                                       criteria.Beta);
        objectives.Count = count;
    } else {
        // The search dialog asks the number of steps; it opens with the dialog's count.
        engine::GroupSearchCriteria& group = document.GroupSearch;
        group.PlanType = kMultiplePlanType;
        // An unusable count in the field is not an error here: the search dialog then opens with
        // the count stored in GroupSearch.
        if (doc::StepCountInRange(stepCount)) {
            group.StepCount = static_cast<std::uint8_t>(stepCount);
        }
        if (!AskGroupObjectives(document, &dialog)) {
            return false;
        }
        // Read again because the user may have changed the count in the search dialog.
        stepCount = group.StepCount;
        objectives = search::GroupLevelObjectives(group);
    }
    // The plan goes into a copy of the record, with the search's group parameters, and from
    // there into the document once its dialog would accept it.
    doc::MultiplePlanParams plan = document.MultiplePlan;
    // The group values must be in the plan before ApplyExactMultiplePlan, which checks the filled
    // plan with them. GroupSearch holds the false rates as fractions and the plan in percent: 0.02
    // becomes 2.
    if (groupPool) {
        const engine::GroupSearchCriteria& group = document.GroupSearch;
        plan.GroupSize = group.GroupSize;
        plan.FalsePositive = 100.0 * group.FalsePositive;
        plan.FalseNegative = 100.0 * group.FalseNegative;
    }
    const MultipleButtonResult result =
        ApplyExactMultiplePlan(objectives, stepCount, plan, groupPool, &dialog);
    switch (result.Outcome) {
        case MultipleButtonOutcome::Filled:
            // The one place where the plan record changes; the origin is proposed after it, when
            // the record already holds the plan.
            document.MultiplePlan = plan;
            say(result.Message);
            ProposeSearchOrigin(dialog, document, doc::PlanSearch::MultiplePlan,
                                doc::kExactOptimumRow);
            return true;
        case MultipleButtonOutcome::NoPlan:
            ShowSearchMessage(&dialog, QString::fromStdString(result.Message), true);
            return false;
        case MultipleButtonOutcome::Cancelled:
            return false;
        default:
            // A step count out of range and a search without a result both end here, with their
            // text in the message line; a refused plan gets a message of its own above, and a
            // cancel leaves the line unchanged.
            say(result.Message);
            return false;
    }
}

}  // namespace dialogs
