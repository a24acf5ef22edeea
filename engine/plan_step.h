// One inspection step of a single, double or multiple attribute sampling plan, and the codes of
// the two lot kinds the engine models.
#pragma once

#include <cstdint>

namespace engine {

// Acceptance and rejection numbers compare with the cumulative count of non-conforming items
// over every sample drawn so far; an acceptance number of -1 means no acceptance at this step.
struct PlanStep {
    std::int32_t SampleSize = 0;
    std::int32_t AcceptanceNumber = 0;
    std::int32_t RejectionNumber = 0;
    bool operator==(const PlanStep&) const = default;
};

// A single, double or multiple plan has at most this many steps.
inline constexpr int kMaxPlanSteps = 9;

// A stream of many lots is computed with the binomial model, one finite lot with the
// hypergeometric model (items drawn without replacement).
inline constexpr int kManyLots = 0;
inline constexpr int kSingleLot = 1;

}  // namespace engine
