// The search buttons of the plan dialogs: "Find optimal plan" of the multiple plan dialog and
// "Find Plan", "Optimal truncation" and "Normalised truncation" of the progressive plan dialog,
// as what they compute (testable without a dialog) and as handlers a dialog connects.
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "document/field_checks_objectives.h"
#include "document/field_texts.h"
#include "document/plan_records.h"
#include "document/step_count_range.h"
#include "engine/count_law.h"
#include "engine/group_search_criteria.h"
#include "search/progressive_truncation.h"

class QDialog;
class QWidget;

namespace doc {
class CPlot9Doc;
}

namespace dialogs {

// The step count refusal the multiple plan dialog's own check also gives.
using doc::kStepCountRangeMessage;
// Messages of the buttons beyond the dialogs' own check lists.
inline constexpr const char* kTruncationLimitMessage =
    "the truncation found does not meet the risks: the search reached its limit of 5000 items";
inline constexpr const char* kNoTruncationMessage = "no truncation meets the risks";
inline constexpr const char* kTruncationRisksMessage =
    "no truncation meets the risks: alpha + beta should be below 100";

// The caption of every search message box.
inline constexpr const char* kSearchMessageCaption = "Error";

// A search message box: caption "Error", an OK button, no icon (impossible objectives) or the
// error icon (no plan found). A standard QMessageBox, run modally.
void ShowSearchMessage(QWidget* parent, const QString& text, bool errorIcon);

// Writes a side file of the process (side_files.h) when it can; a failure changes nothing.
void WriteResultFile(const char* name, const std::string& text);

// A value of a progressive plan's line as a field shows it.
using doc::LineValueText;

// The objectives of the progressive buttons, in percent at the level the plan samples (group
// level for a groups/pools plan), and the risks the truncation search takes, as fractions.
struct ProgressiveObjectives {
    double P1 = 0.0;
    double P2 = 0.0;
    double Alpha = 0.0;
    double Beta = 0.0;
    double TruncationAlpha = 0.0;
    double TruncationBeta = 0.0;
    bool GroupPool = false;
    int GroupSize = 0;           // groups/pools: the group edits refreshed from the search record
    double FalsePositive = 0.0;  // percent
    double FalseNegative = 0.0;  // percent
    // Nonconformities: the lines are those of the Poisson test, truncated by the exact search
    // alone (the method and the closed form model non-conforming items).
    engine::CountKind Count = engine::CountKind::Items;
};
ProgressiveObjectives ClassicalObjectives(const doc::QualityCriteria& criteria,
                                          engine::CountKind count = engine::CountKind::Items);
ProgressiveObjectives GroupObjectives(const engine::GroupSearchCriteria& criteria);

// What a button writes into the progressive plan dialog; a field left empty keeps its text.
struct ProgressiveFill {
    std::optional<std::string> AcceptanceOrigin;  // 1105
    std::optional<std::string> RejectionOrigin;   // 1106
    std::optional<std::string> Slope;             // 1107
    std::optional<std::string> NMax;              // 1108
    std::optional<std::string> RMax;              // 1109
    std::optional<std::string> GroupSize;         // 1125
    std::optional<std::string> FalsePositive;     // 1117
    std::optional<std::string> FalseNegative;     // 1118
    std::optional<std::string> Message;           // 1023
};

// The group edits of a groups/pools plan as the objectives refresh them ("%d", "%2.5f").
ProgressiveFill GroupRefresh(const ProgressiveObjectives& objectives);
// Wald's sequential test lines (common logarithms) from the objectives in percent; those of the
// Poisson law for nonconformities.
ProgressiveFill FindPlanFill(const ProgressiveObjectives& objectives);
// The optimal truncation search: lines, NMAX and RMAX, or what stood in the way. A truncation
// found that the dialog's OK would refuse (checked in the lot of record) fills nothing and
// says why it is no plan.
ProgressiveFill OptimalTruncationFill(const ProgressiveObjectives& objectives,
                                      const doc::ProgressivePlanParams& record = {});
// Its two parts: the search at the objectives, and the fill of its result.
search::ProgressiveTruncation OptimalTruncation(const ProgressiveObjectives& objectives);
ProgressiveFill TruncationFill(const ProgressiveObjectives& objectives,
                               const search::ProgressiveTruncation& truncation,
                               const doc::ProgressivePlanParams& record);
// NMAX and RMAX in closed form from the texts of the three line fields; a pair the dialog's OK
// would refuse with those lines fills nothing and says why it is no plan.
ProgressiveFill NormalisedTruncationFill(const std::string& acceptanceOrigin,
                                         const std::string& rejectionOrigin,
                                         const std::string& slope,
                                         const doc::ProgressivePlanParams& record = {});

// "Find optimal plan" once the objectives are known: the number of steps of 1053, then the search
// with the exact optimum (on the worker, with progress over parent); the plan found (zeros when
// the search found none) goes into the record's StepCount and steps, not installed, and Message
// states its risks and the exact optimum. Where the feasibility test refuses the search's method,
// the exact optimum is filled in its place.
enum class MultipleButtonOutcome {
    BadStepCount,  // Message for the message line; no search ran
    Infeasible,    // the method refused and no exact optimum: Message for the message box;
                   // nothing changed
    NoPlan,        // the plan found would be refused by the dialog: Message for the error box;
                   // nothing changed
    Filled,        // Message for the message line
    Cancelled,     // the search was cancelled; nothing changed
    NotFound,      // an exact search found no plan: Message for the message line; nothing changed
};
struct MultipleButtonResult {
    MultipleButtonOutcome Outcome = MultipleButtonOutcome::Filled;
    std::string Message;
    // Filled with a plan the search proposes: which, as an origin's row (doc::kExactOptimumRow,
    // or 1 for the method's plan); none for the zeros of a method that found none.
    std::optional<int> ProposedRow;
};
// The step count of 1053 for the search: its whole number, 0 when it holds none.
int ButtonStepCount(const std::string& stepCountText);
MultipleButtonResult ApplyMultiplePlanSearch(const doc::QualityCriteria& criteria, int stepCount,
                                             doc::MultiplePlanParams& plan,
                                             QWidget* parent = nullptr,
                                             engine::CountKind count = engine::CountKind::Items);

// The handlers a plan dialog connects to its buttons. They find the fields by their ids.
// Asks the objectives: the quality criteria dialog (classical, for plans of count) or the
// groups/pools search dialog with PlanType 4; false when cancelled.
bool AskProgressiveObjectives(doc::CPlot9Doc& document, bool groupPool, QWidget* parent,
                              ProgressiveObjectives& objectives,
                              engine::CountKind count = engine::CountKind::Items);
void ApplyProgressiveFill(QDialog& dialog, const ProgressiveFill& fill);
void OnFindPlanButton(QDialog& dialog, doc::CPlot9Doc& document, bool groupPool);
void OnOptimalTruncationButton(QDialog& dialog, doc::CPlot9Doc& document, bool groupPool);
// With the document, the message line also states the exact risks of the truncation filled
// against the objectives last entered in it (at the group level for a groups/pools plan), when
// it has some.
void OnNormalisedTruncationButton(QDialog& dialog, const doc::CPlot9Doc* document = nullptr,
                                  bool groupPool = false);
// True when the record now holds the plan found: the dialog then repeats its opening.
bool OnFindOptimalPlanButton(QDialog& dialog, doc::CPlot9Doc& document);

}  // namespace dialogs
