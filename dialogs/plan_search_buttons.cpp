// The plan dialogs' search buttons: Wald's sequential probability ratio test lines, the optimal
// and the normalised truncation of a progressive plan, and the optimal multiple plan, each from
// objectives asked in the quality criteria or groups/pools search dialog.
#include "dialogs/plan_search_buttons.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <cmath>
#include <fstream>

#include "dialogs/background_work.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/exact_optimum_buttons.h"
#include "dialogs/group_plan_search_dlg.h"
#include "dialogs/plan_dialog.h"
#include "dialogs/proposal_texts.h"
#include "dialogs/quality_criteria_dlg.h"
#include "dialogs/search_lot_texts.h"
#include "dialogs/search_work.h"
#include "dialogs/side_files.h"
#include "document/field_checks.h"
#include "document/field_checks_plans.h"
#include "document/plot9_doc.h"
#include "document/proposed_plan_check.h"
#include "engine/group_testing.h"
#include "engine/number_text.h"
#include "resources/plan_dialog_ids.h"
#include "search/group_plan_search.h"
#include "search/multiple_plan_search.h"
#include "search/normalised_truncation.h"
#include "search/plan_proposals.h"
#include "search/plan_risks.h"
#include "search/progressive_truncation.h"
#include "search/search_feasibility.h"

namespace dialogs {

namespace {

// Runs the searches behind the plan dialogs' buttons and puts their results into the open dialog.
// The progressive handlers gather objectives or line texts, compute a ProgressiveFill and pass it
// to ApplyProgressiveFill, which leaves a field alone when its member is unset. The multiple plan
// search writes into the document's record instead and reports a MultipleButtonResult. Where a
// progressive handler proposes an origin, it fills the fields first, because the proposal
// remembers them as they stand. Percentages and fractions both occur in the objectives, so the
// unit matters at each hand-over.
std::string Str(const QString& text) {
    return text.toStdString();
}

// The whole part of a value no 32-bit field holds, as "%.0f" writes it: the plan dialog's OK
// then reads it saturated and refuses it with its own message.
std::string WholePartText(double value) {
    // Formatting alone would round 2.7 up to 3; truncating first gives 2.
    return engine::FormatFixed(std::trunc(value), 0);
}

QLineEdit* Edit(QDialog& dialog, int id) {
    // Controls are found by object name, which is the decimal control id; the result is null when
    // the dialog has no such field.
    return dialog.findChild<QLineEdit*>(QString::number(id));
}

void SetEdit(QDialog& dialog, int id, const std::optional<std::string>& text) {
    QLineEdit* edit = Edit(dialog, id);
    // An unset text leaves the field as it is, whereas an empty string would clear it.
    if (text && edit != nullptr) {
        edit->setText(QString::fromStdString(*text));
    }
}

}  // namespace

void ShowSearchMessage(QWidget* parent, const QString& text, bool errorIcon) {
    QMessageBox box(errorIcon ? QMessageBox::Critical : QMessageBox::NoIcon,
                    QString::fromLatin1(kSearchMessageCaption), text, QMessageBox::Ok, parent);
    box.exec();
}

// Writes the file on a best-effort basis: without a path, or when the file cannot be opened,
// nothing is written and the caller is not told. An earlier file of the same name is replaced, and
// binary mode keeps the line ends of the text as they are.
void WriteResultFile(const char* name, const std::string& text) {
    const std::string path = SideFilePath(name);
    if (path.empty()) {
        return;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) {
        file << text;
    }
}

// The criteria are percentages. P1, P2, Alpha and Beta keep that unit for FindPlanFill, while the
// two truncation risks become fractions: an Alpha of 5 gives a TruncationAlpha of 0.05.
ProgressiveObjectives ClassicalObjectives(const doc::QualityCriteria& criteria,
                                          engine::CountKind count) {
    ProgressiveObjectives o;
    o.Count = count;
    o.P1 = criteria.Aql;
    o.P2 = criteria.Lql;
    o.Alpha = criteria.Alpha;
    o.Beta = criteria.Beta;
    o.TruncationAlpha = criteria.Alpha / 100.0;
    o.TruncationBeta = criteria.Beta / 100.0;
    return o;
}

// Here the criteria are fractions, the reverse of the classical case. The item qualities are
// turned into the chance that a whole group tests positive, so the plan searched afterwards counts
// groups rather than items. A stored Alpha of 0.05 becomes 5 in Alpha and stays 0.05 in
// TruncationAlpha.
ProgressiveObjectives GroupObjectives(const engine::GroupSearchCriteria& criteria) {
    ProgressiveObjectives o;
    const int g = criteria.GroupSize;
    o.P1 = 100.0 * engine::GroupPositiveProbability(criteria.Aql, g, criteria.FalseNegative,
                                                    criteria.FalsePositive);
    o.P2 = 100.0 * engine::GroupPositiveProbability(criteria.Lql, g, criteria.FalseNegative,
                                                    criteria.FalsePositive);
    o.Alpha = 100.0 * criteria.Alpha;
    o.Beta = 100.0 * criteria.Beta;
    // Copying the stored fraction spares it the rounding of a multiplication and a division by
    // 100.
    o.TruncationAlpha = criteria.Alpha;  // as stored
    o.TruncationBeta = criteria.Beta;
    o.GroupPool = true;
    o.GroupSize = g;
    o.FalsePositive = 100.0 * criteria.FalsePositive;
    o.FalseNegative = 100.0 * criteria.FalseNegative;
    return o;
}

// For a classical plan the fill comes back with nothing set, so the handlers can apply it without
// testing the kind of plan first.
ProgressiveFill GroupRefresh(const ProgressiveObjectives& objectives) {
    ProgressiveFill fill;
    if (objectives.GroupPool) {
        fill.GroupSize = Str(IntegerText(objectives.GroupSize));
        fill.FalsePositive = Str(RateText(objectives.FalsePositive));
        fill.FalseNegative = Str(RateText(objectives.FalseNegative));
    }
    return fill;
}

ProgressiveFill FindPlanFill(const ProgressiveObjectives& o) {
    // Nonconformities take their lines from the search module, since the formulas below hold for
    // items. NMax and RMax stay unset in both branches, so the truncation fields keep their texts.
    if (o.Count == engine::CountKind::Nonconformities) {
        const engine::ProgressiveLines wald = search::SequentialTestLines(TruncationObjectives(o));
        ProgressiveFill fill;
        fill.AcceptanceOrigin = LineValueText(wald.AcceptanceOrigin);
        fill.RejectionOrigin = LineValueText(wald.RejectionOrigin);
        fill.Slope = LineValueText(wald.Slope);
        return fill;
    }
    // Ratios of logarithms: any base gives the same lines.
    const double g2 = std::log10((100.0 - o.P1) / (100.0 - o.P2));
    // Needs 0 < P1 < P2 < 100; equal qualities would make d zero. With P1 = 1, P2 = 5, Alpha = 5
    // and Beta = 10, g2 is log10(99/95) = 0.0179 and d is 0.6990 + 0.0179 = 0.7169. The origins
    // are then -log10(9.5)/d = -1.364 and log10(18)/d = 1.751, and the slope is 0.0250.
    const double d = std::log10(o.P2 / o.P1) + g2;
    ProgressiveFill fill;
    fill.AcceptanceOrigin = LineValueText(-std::log10((100.0 - o.Alpha) / o.Beta) / d);
    fill.RejectionOrigin = LineValueText(std::log10((100.0 - o.Beta) / o.Alpha) / d);
    fill.Slope = LineValueText(g2 / d);
    return fill;
}

search::ProgressiveTruncation OptimalTruncation(const ProgressiveObjectives& o) {
    // The qualities are percentages and are divided here; the truncation risks are fractions
    // already.
    return search::OptimalProgressiveTruncation(o.P1 / 100.0, o.P2 / 100.0, o.TruncationAlpha,
                                                o.TruncationBeta);
}

ProgressiveFill OptimalTruncationFill(const ProgressiveObjectives& o,
                                      const doc::ProgressivePlanParams& record) {
    return TruncationFill(o, OptimalTruncation(o), record);
}

// Turns a search result into field texts. Unusable objectives and a plan refused by the check give
// only a message; a search that found no truncation gives the lines and a message; a plan found
// gives lines and limits.
ProgressiveFill TruncationFill(const ProgressiveObjectives& o,
                               const search::ProgressiveTruncation& t,
                               const doc::ProgressivePlanParams& record) {
    ProgressiveFill fill;
    if (t.Outcome == search::TruncationOutcome::UnusableObjectives) {
        fill.Message = kTruncationRisksMessage;  // the two lines cross: nothing to show
        return fill;
    }
    if (t.Found) {
        // A plan found that the dialog's OK would refuse is no plan: nothing is filled.
        doc::ProgressivePlanParams plan = record;
        // Working on a copy of the record brings its other settings into the check while the
        // record itself stays unchanged.
        plan.AcceptanceOrigin = t.hA;
        plan.RejectionOrigin = t.hR;
        plan.Slope = t.s;
        plan.NMax = t.NMAX;
        plan.RMax = t.RMAX;
        // The group values come from the objectives just asked, because the record may still hold
        // those of an earlier plan.
        if (o.GroupPool) {
            plan.GroupSize = o.GroupSize;
            plan.FalsePositive = o.FalsePositive;
            plan.FalseNegative = o.FalseNegative;
        }
        if (const doc::FieldCheckResult check = doc::CheckProposedPlan(plan, o.GroupPool);
            !check.Ok) {
            fill.Message = doc::NoPlanMessage(check);
            return fill;
        }
    }
    fill.AcceptanceOrigin = LineValueText(t.hA);
    fill.RejectionOrigin = LineValueText(t.hR);
    fill.Slope = LineValueText(t.s);
    if (!t.Found) {
        fill.Message = kNoTruncationMessage;  // NMAX and RMAX keep their texts
        return fill;
    }
    fill.NMax = Str(IntegerText(t.NMAX));
    fill.RMax = Str(IntegerText(t.RMAX));
    // Reaching the limit does not withdraw the plan: its numbers are filled and the message is
    // added to them.
    if (t.ReachedLimit) {
        fill.Message = kTruncationLimitMessage;
    }
    return fill;
}

// Starts from the three line texts rather than from objectives, and never sets the line members of
// the fill, so the lines the user typed stay untouched. Texts that do not read as lines end it
// with the reader's message.
ProgressiveFill NormalisedTruncationFill(const std::string& acceptanceOrigin,
                                         const std::string& rejectionOrigin,
                                         const std::string& slope,
                                         const doc::ProgressivePlanParams& record) {
    ProgressiveFill fill;
    double a = 0.0;
    double r = 0.0;
    double s = 0.0;
    const doc::FieldCheckResult lines =
        doc::ReadProgressiveLines(acceptanceOrigin, rejectionOrigin, slope, a, r, s);
    if (!lines.Ok) {
        fill.Message = lines.Message;
        return fill;
    }
    const search::NormalisedTruncation t = search::ComputeNormalisedTruncation(a, r, s);
    switch (t.Status) {
        case search::NormalisedTruncationStatus::Computed: {
            // A truncation the dialog's OK would refuse with these lines is no plan.
            doc::ProgressivePlanParams plan = record;
            plan.AcceptanceOrigin = a;
            plan.RejectionOrigin = r;
            plan.Slope = s;
            plan.NMax = t.NMAX;
            plan.RMax = t.RMAX;
            if (const doc::FieldCheckResult check = doc::CheckProposedPlan(plan, false);
                !check.Ok) {
                fill.Message = doc::NoPlanMessage(check);
                break;
            }
            fill.NMax = Str(IntegerText(t.NMAX));
            fill.RMax = Str(IntegerText(t.RMAX));
            break;
        }
        case search::NormalisedTruncationStatus::SlopeRefused:
            fill.Message = t.Message;
            break;
        case search::NormalisedTruncationStatus::OutOfRange:
            // A value that is not finite has no digits to show, so only the message is given. For
            // a finite 3000000000.7 with slope 0.02 the texts are "3000000000" and "60000001", the
            // second from 3000000000 * 0.02 + 1.
            if (std::isfinite(t.NMaxValue)) {
                fill.NMax = WholePartText(t.NMaxValue);
                fill.RMax = WholePartText(std::trunc(t.NMaxValue) * s + 1.0);
            }
            fill.Message = t.Message;
            break;
    }
    return fill;
}

int ButtonStepCount(const std::string& stepCountText) {
    return doc::ReadWholeNumber(stepCountText);
}

namespace {

// The method refused by its feasibility gate: the exact optimum goes into the record when there
// is one the dialog accepts; otherwise the gate's message, with why the exact search found none,
// is for the message box.
MultipleButtonResult FillExactBehindGate(const search::MultipleProposals& p, int stepCount,
                                         doc::MultiplePlanParams& plan) {
    MultipleButtonResult result;
    const search::ExactMultiplePlan& exact = p.Exact;
    // The size test also guards the loop below, which reads exactly stepCount steps from the exact
    // plan.
    if (exact.Outcome != search::ExactOutcome::Found ||
        static_cast<int>(exact.Steps.size()) != stepCount) {
        result.Outcome = MultipleButtonOutcome::Infeasible;
        result.Message = search::NoProposalMessage(p.Gate.Message, exact.Outcome);
        return result;
    }
    // The record is replaced only after the check, so both refusals leave plan as it was. Steps
    // beyond stepCount keep the record's values.
    doc::MultiplePlanParams filled = plan;
    filled.StepCount = static_cast<std::uint8_t>(stepCount);
    for (int k = 0; k < stepCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        filled.Steps[i] = exact.Steps[i];
    }
    if (const doc::FieldCheckResult check =
            doc::CheckProposedPlan(filled, false, p.Objectives.Count);
        !check.Ok) {
        result.Outcome = MultipleButtonOutcome::NoPlan;
        result.Message = doc::NoPlanMessage(check);
        return result;
    }
    plan = filled;
    // Outcome is not set on success: its initial value has to be Filled, which is what
    // OnFindOptimalPlanButton tests.
    result.ProposedRow = doc::kExactOptimumRow;
    result.Message = std::string(p.Gate.Message) + "; the exact optimum is filled. " +
                     ExactMultipleMessage(exact, p.Objectives);
    return result;
}

}  // namespace

// Searches a multiple plan and stores it in plan, which changes only on the two filling paths:
// here after the method, or in FillExactBehindGate when the gate refuses the objectives. A bad
// step count, a cancelled search and a refused plan leave it alone.
MultipleButtonResult ApplyMultiplePlanSearch(const doc::QualityCriteria& criteria, int stepCount,
                                             doc::MultiplePlanParams& plan, QWidget* parent,
                                             engine::CountKind count) {
    MultipleButtonResult result;
    // Tested before everything else, since stepCount is later narrowed to 8 bits and used as an
    // index into the steps.
    if (!doc::StepCountInRange(stepCount)) {
        result.Outcome = MultipleButtonOutcome::BadStepCount;
        result.Message = kStepCountRangeMessage;
        return result;
    }
    // The criteria hold percentages; the searches take fractions.
    const double p1Fraction = criteria.Aql / 100.0;
    const double p2Fraction = criteria.Lql / 100.0;
    const double alphaFraction = criteria.Alpha / 100.0;
    const double betaFraction = criteria.Beta / 100.0;
    // The lambda captures its inputs by value, and the lot is taken from the record before the
    // search starts, so the search does not touch plan while it runs.
    const std::optional<search::MultipleProposals> searched =
        RunPlanSearch<search::MultipleProposals>(
            parent, QStringLiteral("Multiple plan search: searching for the optimal plan"),
            [stepCount, p1Fraction, p2Fraction, alphaFraction, betaFraction,
             lot = RecordSearchLot(plan), count](const search::SearchProgressCallback& progress) {
                return search::ProposeMultiplePlan(stepCount, p1Fraction, p2Fraction, alphaFraction,
                                                   betaFraction, progress, lot, count);
            });
    // Cancelling shows in two ways, as no result at all or as a result marked cancelled.
    if (!searched || search::Cancelled(*searched)) {
        result.Outcome = MultipleButtonOutcome::Cancelled;
        return result;
    }
    if (!searched->Gate.Passed) {
        return FillExactBehindGate(*searched, stepCount, plan);
    }
    const search::MultipleSearchResult& found = searched->Method;
    // Written before the plan is checked, so the file also exists for a plan refused below or a
    // search that found none, but not after a cancelled search or a refused gate.
    WriteResultFile(search::kSearchResultFileName, found.FileText);
    doc::MultiplePlanParams filled = plan;
    filled.StepCount = static_cast<std::uint8_t>(stepCount);
    for (int k = 0; k < stepCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // Steps the search did not deliver become zeros: with stepCount 3 and two steps found, the
        // third is {0, 0, 0}.
        filled.Steps[i] = i < found.Steps.size() ? found.Steps[i] : engine::PlanStep{0, 0, 0};
    }
    // A plan found that the dialog's OK would refuse is no plan; the zeros of a search that
    // found none still go into the dialog, whose OK then says what is missing.
    if (found.Found) {
        if (const doc::FieldCheckResult check = doc::CheckProposedPlan(filled, false, count);
            !check.Ok) {
            result.Outcome = MultipleButtonOutcome::NoPlan;
            result.Message = doc::NoPlanMessage(check) + ". " + ExactMultipleSentence(*searched);
            return result;
        }
    }
    plan = filled;
    // Without a plan found no row is set, so the zeros are not proposed as the method's plan
    // although the outcome still counts as filled.
    if (found.Found) {
        result.ProposedRow = doc::kMethodPlanRow;
    }
    result.Message = MultipleSearchMessage(*searched);
    return result;
}

// Gets the objectives from the dialog that suits the kind of plan and converts them to one common
// form. On false, objectives is untouched and the caller has to stop. The count kind matters only
// for the classical branch.
bool AskProgressiveObjectives(doc::CPlot9Doc& document, bool groupPool, QWidget* parent,
                              ProgressiveObjectives& objectives, engine::CountKind count) {
    if (!groupPool) {
        doc::QualityCriteria criteria;
        if (!AskQualityCriteria(document, false, parent, criteria, count,
                                RecordSearchLot(document.ProgressivePlan))) {
            return false;
        }
        objectives = ClassicalObjectives(criteria, count);
        return true;
    }
    // Set before the objectives are asked, and it stays in the document even when they are not
    // given.
    document.GroupSearch.PlanType = 4;
    if (!AskGroupObjectives(document, parent)) {
        return false;
    }
    objectives = GroupObjectives(document.GroupSearch);
    return true;
}

// Can be applied several times in a row: a later fill overwrites only the fields it sets. The
// message line is likewise left alone when the fill carries no message.
void ApplyProgressiveFill(QDialog& dialog, const ProgressiveFill& fill) {
    SetEdit(dialog, res::kIdcAcceptanceOrigin, fill.AcceptanceOrigin);
    SetEdit(dialog, res::kIdcRejectionOrigin, fill.RejectionOrigin);
    SetEdit(dialog, res::kIdcSlope, fill.Slope);
    SetEdit(dialog, res::kIdcNMax, fill.NMax);
    SetEdit(dialog, res::kIdcRMax, fill.RMax);
    SetEdit(dialog, res::kIdcGroupSize, fill.GroupSize);
    SetEdit(dialog, res::kIdcFalsePositive, fill.FalsePositive);
    SetEdit(dialog, res::kIdcFalseNegative, fill.FalseNegative);
    auto* line = dialog.findChild<QLabel*>(QString::number(res::kIdcProgressiveMessageLine));
    if (fill.Message && line != nullptr) {
        line->setText(QString::fromStdString(*fill.Message));
    }
}

void OnFindPlanButton(QDialog& dialog, doc::CPlot9Doc& document, bool groupPool) {
    ProgressiveObjectives objectives;
    if (!AskProgressiveObjectives(document, groupPool, &dialog, objectives,
                                  DialogCountKind(dialog))) {
        return;
    }
    ApplyProgressiveFill(dialog, GroupRefresh(objectives));
    // This fill sets no group fields, so the values refreshed just before remain. No origin is
    // proposed for these lines.
    ApplyProgressiveFill(dialog, FindPlanFill(objectives));
}

void OnOptimalTruncationButton(QDialog& dialog, doc::CPlot9Doc& document, bool groupPool) {
    ProgressiveObjectives objectives;
    if (!AskProgressiveObjectives(document, groupPool, &dialog, objectives,
                                  DialogCountKind(dialog))) {
        return;
    }
    if (objectives.Count == engine::CountKind::Nonconformities) {
        // The method truncates lines of items: the Poisson lines get their exact truncation.
        FillExactTruncation(dialog, document, objectives,
                            std::string(search::kItemTruncationMessage) + ". ");
        return;
    }
    // Applied before the search, so the group fields show the new objectives even when the search
    // is then cancelled.
    ApplyProgressiveFill(dialog, GroupRefresh(objectives));
    // The record is copied here: the search runs on the worker, away from the document.
    const std::optional<ProgressiveFill> fill = RunPlanSearch<ProgressiveFill>(
        &dialog, QStringLiteral("Optimal truncation: searching for NMAX and RMAX"),
        [objectives,
         record = document.ProgressivePlan](const search::SearchProgressCallback& progress) {
            return OptimalTruncationProposal(objectives, record, progress);
        });
    if (fill) {
        ApplyProgressiveFill(dialog, *fill);
        // NMax is set only when a plan was filled. A fill holding just lines or a message proposes
        // no origin.
        if (fill->NMax) {
            ProposeSearchOrigin(dialog, document, doc::PlanSearch::OptimalTruncation,
                                doc::kMethodPlanRow);
        }
    }
}

// Fills NMAX and RMAX for the lines now in the dialog. The document may be null: the truncation is
// still computed, but without risks and without an origin.
void OnNormalisedTruncationButton(QDialog& dialog, const doc::CPlot9Doc* document, bool groupPool) {
    const auto text = [&dialog](int id) {
        const QLineEdit* edit = Edit(dialog, id);
        return edit == nullptr ? std::string() : FieldText(edit);
    };
    if (DialogCountKind(dialog) == engine::CountKind::Nonconformities) {
        // The closed form models the lines of items: nothing to fill for the Poisson lines.
        ProgressiveFill refused;
        refused.Message = search::kItemTruncationMessage;
        ApplyProgressiveFill(dialog, refused);
        return;
    }
    ProgressiveFill fill = NormalisedTruncationFill(
        text(res::kIdcAcceptanceOrigin), text(res::kIdcRejectionOrigin), text(res::kIdcSlope));
    // The risks need known objectives and a truncation that came without a message; otherwise the
    // fill is applied as it is.
    if (document != nullptr && document->Objectives && fill.NMax && !fill.Message) {
        const doc::QualityCriteria& c = *document->Objectives;
        const search::RiskObjectives objectives =
            groupPool ? search::GroupLevelObjectives(document->GroupSearch)
                      : search::RiskObjectivesFromPercent(c.Aql, c.Lql, c.Alpha, c.Beta);
        // The lines are added to a copy because InstalledLines needs a complete plan, while
        // applying them through fill would rewrite the user's line fields.
        ProgressiveFill read = fill;
        read.AcceptanceOrigin = text(res::kIdcAcceptanceOrigin);
        read.RejectionOrigin = text(res::kIdcRejectionOrigin);
        read.Slope = text(res::kIdcSlope);
        const engine::ProgressiveLines plan = InstalledLines(read);
        // Up to 100000 items of propagation: on the worker.
        const std::optional<search::PlanRisks> risks = RunSearch<search::PlanRisks>(
            &dialog, QStringLiteral("Normalised truncation: computing its risks"),
            [plan, objectives] { return search::ProgressivePlanRisks(plan, objectives); });
        if (!risks) {
            return;  // cancelled: nothing filled
        }
        // Risks that could not be computed only cost the message; the truncation is filled all the
        // same.
        if (risks->Computed) {
            fill.Message = TruncationRisksMessage(plan.NMax, plan.RMax, *risks, objectives);
        }
    }
    ApplyProgressiveFill(dialog, fill);
    if (document != nullptr && fill.NMax) {
        ProposeSearchOrigin(dialog, *document, doc::PlanSearch::NormalisedTruncation,
                            doc::kMethodPlanRow);
    }
}

// Returns true only when the document's record was filled, which tells the caller that its fields
// no longer match the record. A refusal or a cancelled search returns false with the record
// unchanged.
bool OnFindOptimalPlanButton(QDialog& dialog, doc::CPlot9Doc& document) {
    const QLineEdit* steps = Edit(dialog, res::kIdcStepCount);
    const int stepCount = ButtonStepCount(steps == nullptr ? std::string() : FieldText(steps));
    auto* line = dialog.findChild<QLabel*>(QString::number(res::kIdcMessageLine));
    // A count the search cannot use is refused before the objectives are asked.
    if (!doc::StepCountInRange(stepCount)) {
        if (line != nullptr) {
            line->setText(QString::fromLatin1(kStepCountRangeMessage));
        }
        return false;
    }
    doc::QualityCriteria criteria;
    // The count comes from the dialog's list as it stands, since the document does not receive it
    // before OK.
    const engine::CountKind count = DialogCountKind(dialog);
    if (!AskQualityCriteria(document, false, &dialog, criteria, count,
                            RecordSearchLot(document.MultiplePlan))) {
        return false;
    }
    const MultipleButtonResult result =
        ApplyMultiplePlanSearch(criteria, stepCount, document.MultiplePlan, &dialog, count);
    // Both refusals open a message box, with the error icon only for a plan that the check
    // refused. A cancelled search shows nothing.
    if (result.Outcome == MultipleButtonOutcome::Infeasible ||
        result.Outcome == MultipleButtonOutcome::NoPlan) {
        ShowSearchMessage(&dialog, QString::fromStdString(result.Message),
                          result.Outcome == MultipleButtonOutcome::NoPlan);
        return false;
    }
    if (result.Outcome == MultipleButtonOutcome::Filled && line != nullptr) {
        line->setText(QString::fromStdString(result.Message));
    }
    if (result.Outcome == MultipleButtonOutcome::Filled) {
        // Tested apart from the message so that the origin does not depend on the label being
        // present. The row may be unset, for the zeros of a search that found none.
        ProposeSearchOrigin(dialog, document, doc::PlanSearch::MultiplePlan, result.ProposedRow);
    }
    return result.Outcome == MultipleButtonOutcome::Filled;
}

}  // namespace dialogs
