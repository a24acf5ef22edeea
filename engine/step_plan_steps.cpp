// Normalisation of stored plan steps and the non-conforming count of a single lot.
#include "engine/step_plan_steps.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Bound on table counts, leaving room for the count + 1 that the tables are read at.
constexpr std::int64_t kIntCeiling = std::numeric_limits<int>::max() / 2;
// N x within this distance of a whole number is that number.
constexpr double kWholeTolerance = 1e-9;

}  // namespace

std::vector<WorkStep> NormaliseSteps(std::span<const PlanStep> steps, bool singleLot, int N,
                                     bool countsBoundedBySample) {
    std::vector<WorkStep> work(steps.size());
    std::int64_t cumulative = 0;
    for (std::size_t s = 0; s < steps.size(); ++s) {
        WorkStep& w = work[s];
        w.n = std::max(steps[s].SampleSize, 0);
        if (singleLot) {
            const std::int64_t left = std::max<std::int64_t>(N - cumulative, 0);
            w.n = static_cast<int>(std::min<std::int64_t>(w.n, left));
        }
        cumulative += w.n;
        w.cumulative = cumulative;
        // Beyond cumulative + 1 every table reads exactly 0 or 1 already, so the cap changes
        // no value while it keeps the tables of a huge stored number small.
        const std::int64_t ceiling = countsBoundedBySample
                                         ? std::min<std::int64_t>(cumulative + 2, kIntCeiling)
                                         : kIntCeiling;
        w.re = static_cast<int>(std::clamp<std::int64_t>(steps[s].RejectionNumber, 0, ceiling));
        const bool last = s + 1 == steps.size();
        w.ac = last ? w.re - 1
                    : static_cast<int>(
                          std::clamp<std::int64_t>(steps[s].AcceptanceNumber, -1, w.re - 1));
        w.band = last ? 0 : w.re - w.ac - 1;
        // Step 1 reads its tables up to re_1, a later step up to re_s - ac_(s-1); a rejection
        // number below the previous acceptance number reads nothing above 0.
        w.cmax = s == 0 ? w.re : std::max(w.re - work[s - 1].ac, 0);
    }
    return work;
}

int DefectiveCount(int N, double x) {
    const double product = static_cast<double>(N) * x;
    const double nearest = std::round(product);
    const double whole =
        std::fabs(product - nearest) < kWholeTolerance ? nearest : std::floor(product);
    return static_cast<int>(std::clamp(whole, 0.0, static_cast<double>(std::max(N, 0))));
}

}  // namespace engine
