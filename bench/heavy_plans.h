// The heavy step plans the benchmarks time.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/plan_step.h"

namespace bench {

// Nine samples of n items; steps 1 to 8 leave undecided the 10,000 counts around 1.5 % of the
// items inspected so far (n = 100,000: 1500 k - 4999 to 1500 k + 5000), the last step decides.
inline std::vector<engine::PlanStep> TenThousandBands(int n) {
    std::vector<engine::PlanStep> plan;
    for (int k = 1; k <= 8; ++k) {
        plan.push_back({n, std::max(1500 * k - 5000, -1), 1500 * k + 5001});
    }
    plan.push_back({n, 18500, 18501});
    return plan;
}

// Nine samples of 9,999,999 items: no decision before the last step (the band of step k is its
// whole cumulative sample, as large as the dialog allows), the last step accepting every count
// below the smallest rejection number it may have.
inline std::vector<engine::PlanStep> CumulativeSampleBands() {
    constexpr int kLargestSample = 9999999;
    std::vector<engine::PlanStep> plan;
    for (int k = 1; k <= 8; ++k) {
        plan.push_back({kLargestSample, -1, kLargestSample * k});
    }
    plan.push_back({kLargestSample, kLargestSample * 8 - 1, kLargestSample * 8});
    return plan;
}

}  // namespace bench
