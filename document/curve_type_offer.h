// The curve types the installed plan offers, as the type of curve dialog shows them and
// lotwise-cli accepts them: their names, the steps offered for the per-step curves, and why a
// curve type is not offered (a tooltip on the dialog's disabled button, a refusal in the CLI).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "document/curve_choice.h"

namespace doc {

class CPlot9Doc;

// The type of curve dialog's button texts, indexed by the stored curve type minus 1.
inline constexpr std::array<const char*, StoredValue(kLastCurveType)> kCurveTypeTexts = {
    "Efficiency curve",     "Mean controlled number", "Mean quality after control",
    "Mean quality control", "Acceptance curve",       "Indecision curve",
    "Rejection curve"};

const char* CurveTypeText(CurveType type);

// Why a curve type is not offered.
// The mean quality after control and the mean quality control average over a stream of lots;
// a single lot is judged once.
inline constexpr const char* kNeedsManyLotsReason =
    "Needs a plan for many lots: a single lot has no mean over a stream of lots";
// The inspected rejected lots return without defects only when they are removed.
inline constexpr const char* kNeedsDefectRemovalReason =
    "Needs the defects found in rejected lots removed (Advanced: remove defects YES)";
inline constexpr const char* kNeedsStepsReason = "Needs a double or multiple plan";

// The number of steps the per-step curves can be plotted at: those of the last computation
// of a double or multiple plan, 1 otherwise (never a count the curves were not computed for).
int OfferedStepCount(const CPlot9Doc& document);

// The reasons curve `type` is not offered for the installed plan, with per-step curves
// computed for stepCount steps; none when it is offered. Without a plan, the defaults of many
// lots whose defects are removed.
std::vector<const char*> CurveTypeRefusals(const CPlot9Doc& document, int stepCount,
                                           CurveType type);
// The reasons one per line; empty when the type is offered.
std::string CurveTypeRefusalText(const CPlot9Doc& document, int stepCount, CurveType type);

}  // namespace doc
