// The steps of a single, double or multiple plan as the curve computations read them, and the
// number of non-conforming items a single lot holds at a lot quality.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/plan_step.h"

namespace engine {

struct WorkStep {
    int n = 0;     // sample size
    int ac = 0;    // acceptance number, -1..re - 1
    int re = 0;    // rejection number, 0 or more
    int cmax = 0;  // highest count the tables of this step are read at
    int band = 0;  // undecided counts ac + 1..re - 1 carried to the next step (0 for the last)
    std::int64_t cumulative = 0;  // n_1 + ... + n_s
};

// Plans the dialogs refuse but a document can still hold are brought to the nearest plan that
// means something: counts are never negative and never exceed the cumulative sample size, so
// every acceptance number below -1 means -1 and every number far above the samples means "never
// reached" (for non-conforming items; a count of nonconformities has no such bound, so there only
// the int range caps it); the last step decides everything by its rejection number, as the plan
// dialogs store it. On a single lot a sample takes at most the items the earlier samples left, so
// the whole lot is inspected once the samples reach its size. None of this changes a plan the
// dialogs accept on many lots, and it keeps every table bound and band length small and
// non-negative.
std::vector<WorkStep> NormaliseSteps(std::span<const PlanStep> steps, bool singleLot, int N,
                                     bool countsBoundedBySample = true);

// D = integer part of N x, 0..N; a product within 1e-9 of a whole number is that number, since
// N x carries the rounding of x (0.29 x 100 = 28.999999999999996).
int DefectiveCount(int N, double x);

}  // namespace engine
