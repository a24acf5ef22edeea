// The exact optima of the plan dialogs' searches: "Optimal truncation" stating the risks of the
// truncation it fills beside the exact optimal truncation of the same lines, and the "Exact
// optimum" buttons of the progressive and multiple plan dialogs, which fill the exact optimal
// plan for the objectives.
#pragma once

#include "dialogs/plan_search_buttons.h"
#include "document/plan_records.h"
#include "engine/characteristic_points.h"
#include "search/exact_search.h"
#include "search/plan_risks.h"

class QDialog;
class QWidget;

namespace doc {
class CPlot9Doc;
}

namespace dialogs {

// The objectives of the progressive buttons at the level the plan samples, fractions.
search::RiskObjectives TruncationObjectives(const ProgressiveObjectives& objectives);

// The lines of a fill as the dialog's OK reads them back from the texts written; the NMax and
// RMax of the fill when it has them.
engine::ProgressiveLines InstalledLines(const ProgressiveFill& fill);

// "Optimal truncation": the method's fill (OptimalTruncationFill, in the lot of record), its
// message line stating the exact risks of the truncation filled with the lines as filled,
// whether they meet the objectives, and the exact optimal truncation of those lines; risks and
// optimum those of the record's lot (a single lot of a classical plan: its own counts).
ProgressiveFill OptimalTruncationProposal(const ProgressiveObjectives& objectives,
                                          const doc::ProgressivePlanParams& record = {},
                                          const search::SearchProgressCallback& progress = {});

// "Exact optimum" of the progressive plan dialog: the lines of Wald's test for the objectives
// and the exact optimal truncation of those lines as filled. When there is none, or the
// dialog's OK would refuse it in the lot of record, only the message line is written.
ProgressiveFill ExactTruncationFill(const ProgressiveObjectives& objectives,
                                    const doc::ProgressivePlanParams& record = {},
                                    const search::SearchProgressCallback& progress = {});

// "Exact optimum" of the multiple plan dialog once the objectives (at the level the plan
// samples) are known: the exact optimal plan of stepCount steps into the record's StepCount and
// steps (Filled), or NotFound with the record unchanged; Message for the message line. A plan
// the dialog's OK would refuse in this record (with its group block when groupPool) is NoPlan,
// the record unchanged, Message for the error box.
MultipleButtonResult ApplyExactMultiplePlan(const search::RiskObjectives& objectives, int stepCount,
                                            doc::MultiplePlanParams& plan, bool groupPool = false,
                                            QWidget* parent = nullptr);

// The handlers. The progressive one asks the objectives as "Optimal truncation" does; the
// multiple one asks the quality criteria (classical) or the groups/pools search objectives with
// PlanType 3 and their number of steps, whose plan also takes the search's group parameters. It
// returns true when the record now holds the plan: the dialog then repeats its opening.
void OnExactTruncationButton(QDialog& dialog, doc::CPlot9Doc& document, bool groupPool);
// The exact optimal truncation of the sequential test's lines for objectives already asked, run
// on the worker and filled into the dialog, its message after preface.
void FillExactTruncation(QDialog& dialog, doc::CPlot9Doc& document,
                         const ProgressiveObjectives& objectives, const std::string& preface = {});
bool OnExactMultiplePlanButton(QDialog& dialog, doc::CPlot9Doc& document, bool groupPool);

}  // namespace dialogs
