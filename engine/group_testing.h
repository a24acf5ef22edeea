// Inspection by groups (pools): a group of g items tests positive with probability
// y = (1 - (1 - x)^g)(1 - FN) + (1 - x)^g FP, FN and FP the test's false negative and false
// positive rates; a groups/pools plan is the classical plan computed in y.
#pragma once

#include <span>

#include "engine/curve_table.h"
#include "engine/plan_step.h"

namespace engine {

double GroupPositiveProbability(double x, int g, double FN, double FP);

// The refusal of a group size whose group-level quality levels nqa and nql the classical
// searches' methods do not take: nqa below 1e-6 or above 0.985, nql above 0.999999, or nqa not
// below nql. Only the last leaves no plan at all.
inline constexpr const char* kGroupSizeTooHighMessage =
    "The size of groups is too high for the objectives. Use the button 'Find group size' for an "
    "optimal size.";
bool GroupLevelsSuitMethods(double nqa, double nql);
// Whether a plan can tell the levels apart at all: 0 < nqa < nql < 1.
bool GroupLevelsApart(double nqa, double nql);

// Replaces each of the first count values y by the item quality x whose group-positive
// probability is y (the inverse of GroupPositiveProbability).
void GroupToItemQuality(double* values, int count, double FP, double FN, int g);

// The group-level range a groups/pools step plan is computed over: xmin and xmax mapped, both
// kept below 1, where the binomial tables take no quality.
struct GroupLevelRange {
    double Minimum = 0.0;
    double Maximum = 0.0;
};
GroupLevelRange GroupLevelRangeOf(int g, double FN, double FP, double xmin, double xmax);

// A specific value mapped to group level the same way.
double GroupLevelSpecificValue(double x, int g, double FN, double FP);

// Maps xmin, xmax and the specific values (the caller's copy, transformed in place) to group
// level, keeps the mapped values below 1 and computes the step plan in positive groups.
CurveTable ComputeGroupPlanCurves(int g, double FN, double FP, std::span<const PlanStep> steps,
                                  int lotKind, int N, double xmin, double xmax, int G,
                                  std::span<double> specificValues);

}  // namespace engine
