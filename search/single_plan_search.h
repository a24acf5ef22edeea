// Optimal single sampling plans for AQL/alpha and LQL/beta objectives: a continuous solution
// from the normal approximation refined on the Camp-Paulson approximation, a descent over whole
// acceptance numbers, and an exact binomial evaluation of four neighbouring plans.
#pragma once

#include <array>
#include <cstdint>

namespace search {

// A single plan (acceptance number RejectionNumber - 1) with its exact risks in percent.
struct SinglePlanCandidate {
    std::int32_t SampleSize = 0;
    std::int32_t RejectionNumber = 0;
    double Alpha = 0.0;
    double Beta = 0.0;
};

// Why a search found no plan. The quality criteria dialog keeps its objectives away from all of
// these; other callers (the groups/pools search, the command-line tool) may not.
inline constexpr const char* kSingleLevelsMessage =
    "No simple plan exists for the case proposed: AQL and LQL must lie between 0 and 100 % "
    "with AQL below LQL";
inline constexpr const char* kSingleRisksMessage =
    "No simple plan exists for the case proposed: alpha and beta must lie between 0 and 100 %";
inline constexpr const char* kSingleRiskSumMessage =
    "No simple plan exists for the case proposed: alpha + beta must be below 100 %";
inline constexpr const char* kSingleSizeMessage =
    "No simple plan exists for the case proposed: the sample size would exceed 9999999, "
    "the largest lot size";

// The largest sample a plan dialog accepts: every sample lies within a lot of at most this size.
inline constexpr std::int32_t kLargestSingleSampleSize = 9999999;

struct SinglePlanSearchResult {
    bool Found = false;  // false when the objectives admit no plan; Message then says why
    const char* Message = "";
    std::array<SinglePlanCandidate, 4> Candidates{};
};

// The objectives in percent (5 for 5 %), unlike the other searches. Four candidates, in the order
// (nA, c + 1), (nA + 1, c + 1), (nD - 1, c + 2), (nD, c + 2), c the acceptance number where the
// descent ended.
SinglePlanSearchResult FindOptimalSinglePlans(double aqlPercent, double lqlPercent,
                                              double alphaPercent, double betaPercent);

}  // namespace search
