// Curves of progressive (item-by-item sequential) plans bounded by an acceptance line and a
// rejection line of common slope, truncated at NMAX items and at a count of RMAX.
#pragma once

#include <span>

#include "engine/count_law.h"
#include "engine/curve_table.h"
#include "engine/progressive_lines.h"  // the bounds after each item

namespace engine {

// Evaluates the plan at x_j = min/100 + (j - 1)(max/100 - min/100)/(G - 1), j = 1..G (max and
// min in percent), then at each specific value (fractions). lotKind kSingleLot is a single lot
// of N items drawn without replacement, any other value many lots. Returns records laid out as
// ProgressivePlanValue (engine/curve_record_layout.h). Form Fixed6, StepCount 0. On a single
// lot the mean quality after control counts the non-conforming items an accepted lot still
// holds, and a lot inspected to its last item without a decision counts its N items as
// inspected.
// A G of 1 evaluates min alone, a G below 1 no grid value; NMAX 0 inspects nothing, an RMAX
// of 0 or less rejects at the first item every lot not accepted there, and a lot size of 0 or
// less leaves no quality after control and adds no full inspection of rejected lots. A single
// lot of no items gives the records of EmptyLotProgressivePlanCurves (engine/empty_lot_curves.h).
// With nonconformities the lot qualities are nonconformities per unit (the range in
// nonconformities per 100 units) and each unit adds a Poisson count, on a single lot too.
CurveTable ComputeProgressivePlanCurves(double hA, double hR, double s, int N, int lotKind,
                                        int NMAX, int RMAX, double max, double min, int G,
                                        std::span<const double> specificValues,
                                        CountKind countKind = CountKind::Items);

}  // namespace engine
