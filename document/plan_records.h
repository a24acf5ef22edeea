// The parameter records of the four plan kinds and the curve range of a plan document. Rates
// in the plan records are percentages; the specific values of the range are fractions.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/plan_step.h"

namespace doc {

inline constexpr int kMaxSteps = engine::kMaxPlanSteps;

// Lot kinds (LotKind): engine::kManyLots, a stream of many lots ("Batch of lots"), or
// engine::kSingleLot, one finite lot ("Single lot").
// DefectRemoval: 0 the defects of rejected lots are removed, 1 they are not.
inline constexpr std::uint8_t kRemoveDefects = 0;
inline constexpr std::uint8_t kNoDefectRemoval = 1;

// The settings every plan record holds, whatever its kind.
struct PlanRecordSettings {
    int LotKind = engine::kManyLots;
    int LotSize = 1000000;
    int Truncation = 0;
    int DefectRemoval = kNoDefectRemoval;
    int GroupSize = 50;
    double FalsePositive = 0.0;  // percent
    double FalseNegative = 0.0;  // percent
};

struct SinglePlanParams {
    std::uint8_t LotKind = engine::kManyLots;
    std::int32_t LotSize = 1000000;
    std::uint8_t Truncation = 0;  // 0 none, 1 complete, 2 if reject
    std::uint8_t DefectRemoval = kNoDefectRemoval;
    std::int32_t SampleSize = 100;
    std::int32_t RejectionNumber = 5;  // the acceptance number is RejectionNumber - 1
    std::int32_t GroupSize = 50;
    double FalsePositive = 0.0;  // percent
    double FalseNegative = 0.0;  // percent
};

struct DoublePlanParams {
    std::uint8_t LotKind = engine::kManyLots;
    std::int32_t LotSize = 1000000;
    // 0 none, 1 complete, 2 if reject, 3 complete for the 2nd sample only, 4 if reject for the
    // 2nd sample only
    std::uint8_t Truncation = 0;
    std::uint8_t DefectRemoval = kNoDefectRemoval;
    std::int32_t SampleSize1 = 100;
    std::int32_t AcceptanceNumber1 = 2;
    std::int32_t RejectionNumber1 = 4;
    std::int32_t SampleSize2 = 200;
    std::int32_t RejectionNumber2 = 5;  // the second acceptance number is RejectionNumber2 - 1
    std::int32_t GroupSize = 50;
    double FalsePositive = 0.0;
    double FalseNegative = 0.0;
};

struct MultiplePlanParams {
    std::uint8_t LotKind = engine::kManyLots;
    std::int32_t LotSize = 1000000;
    // 0 none, 1 complete at first step, 2 incomplete at first step, 3 complete at further step,
    // 4 incomplete at further step
    std::uint8_t Truncation = 0;
    std::uint8_t DefectRemoval = kNoDefectRemoval;
    std::uint8_t StepCount = 3;  // only the first StepCount steps are used
    std::array<engine::PlanStep, kMaxSteps> Steps = {{{100, 1, 6},
                                                      {100, 5, 8},
                                                      {100, 10, 12},
                                                      {100, 15, 17},
                                                      {100, 20, 22},
                                                      {100, 25, 27},
                                                      {100, 30, 32},
                                                      {100, 35, 37},
                                                      {100, 40, 39}}};
    std::int32_t GroupSize = 50;
    double FalsePositive = 0.0;
    double FalseNegative = 0.0;
};

struct ProgressivePlanParams {
    std::uint8_t LotKind = engine::kManyLots;
    std::int32_t LotSize = 1000000;
    std::uint8_t DefectRemoval = kNoDefectRemoval;
    double AcceptanceOrigin = -1.0;
    double RejectionOrigin = 1.0;
    double Slope = 0.5;
    std::int32_t NMax = 100000;
    std::int32_t RMax = 100000;
    std::int32_t GroupSize = 50;
    double FalsePositive = 0.0;
    double FalseNegative = 0.0;
};

inline constexpr int kMaxPointCount = 350;
inline constexpr int kMaxSpecificCount = 10;

// Minimum and Maximum in percent; SpecificValues as fractions, SpecificCount of them, in the
// order the user gave them. Keep the two in step through SetSpecificValues.
struct CurveRange {
    double Maximum = 20.0;
    double Minimum = 0.0;
    std::int32_t PointCount = 100;  // grid intervals; the grid has PointCount + 1 points
    std::int32_t SpecificCount = 0;
    std::vector<double> SpecificValues;

    void SetSpecificValues(std::vector<double> values) {
        SpecificValues = std::move(values);
        SpecificCount = static_cast<std::int32_t>(SpecificValues.size());
    }
    void ClearSpecificValues() {
        SpecificValues.clear();
        SpecificCount = 0;
    }
    // The number of specific values that can be used: never more than are held, nor than the
    // curve storage has rows for.
    int UsableSpecificCount() const {
        int count = SpecificCount < 0 ? 0 : SpecificCount;
        if (count > static_cast<int>(SpecificValues.size())) {
            count = static_cast<int>(SpecificValues.size());
        }
        return count > kMaxSpecificCount ? kMaxSpecificCount : count;
    }
};

}  // namespace doc
