// Curves of single, double and multiple attribute plans (1 to 9 steps): efficiency, mean
// controlled numbers of the five truncation types, mean quality control, mean quality after
// control, and the acceptance, indecision and rejection probabilities of every step.
#pragma once

#include <span>

#include "engine/count_law.h"
#include "engine/curve_table.h"
#include "engine/plan_step.h"

namespace engine {

// Evaluates the plan at the lot qualities x_j = xmin + (xmax - xmin)(j - 1)/(G - 1), j = 1..G,
// then at each specific value (fractions). lotKind is kManyLots (binomial) or kSingleLot
// (hypergeometric on a lot of N items). With nonconformities the lot qualities are
// nonconformities per unit and every count is Poisson, on a single lot too (its size still
// bounds the samples and counts for the quality after control and the quality control). Returns one
// record per lot quality, laid out as StepPlanValue and StepOutcomeValue
// (engine/curve_record_layout.h). A single lot of no items gives the records of
// EmptyLotStepPlanCurves (engine/empty_lot_curves.h).
CurveTable ComputeStepPlanCurves(std::span<const PlanStep> steps, int lotKind, int N, double xmin,
                                 double xmax, int G, std::span<const double> specificValues,
                                 CountKind countKind = CountKind::Items);

}  // namespace engine
