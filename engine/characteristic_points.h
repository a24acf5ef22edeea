// The characteristic points of a sampling plan, read from its exact curves: the lot qualities
// at which the acceptance probability is 0.95, 0.50 and 0.10, the plan's values at the AQL and
// the LQL, and the AOQL (the highest mean quality after control) with the quality where it lies.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/count_law.h"
#include "engine/plan_step.h"

namespace engine {

// Lot qualities are searched from 0 to this fraction, the highest the curve range reaches; for
// nonconformities to this many per unit (1000 per 100 units).
inline constexpr double kHighestLotQuality = 0.99999;
inline constexpr double kHighestNonconformityRate = 10.0;
// Every characteristic lot quality is located to within this distance (a fraction).
inline constexpr double kQualityTolerance = 1e-9;

// The acceptance probabilities whose lot qualities characterise a plan.
inline constexpr double kHighAcceptance = 0.95;
inline constexpr double kIndifferenceAcceptance = 0.50;
inline constexpr double kLowAcceptance = 0.10;

enum class PlanStructure { Steps, Progressive };

struct ProgressiveLines {
    double AcceptanceOrigin = -1.0;
    double RejectionOrigin = 1.0;
    double Slope = 0.5;
    int NMax = 100000;
    int RMax = 100000;
    bool operator==(const ProgressiveLines&) const = default;
};

// Everything the curve functions need to evaluate one plan at one lot quality, plus the
// inspection settings that choose which of its curves apply.
struct SamplingPlan {
    PlanStructure Structure = PlanStructure::Steps;
    std::vector<PlanStep> Steps;  // 1..9 steps (step plans)
    ProgressiveLines Lines;       // progressive plans
    int LotKind = kManyLots;
    int LotSize = 1000000;
    // Nonconformities: lot qualities are nonconformities per unit and counts Poisson (never
    // with groups/pools, whose tests say only positive or negative).
    CountKind Count = CountKind::Items;
    // Step plans: the truncation type 0..4 that picks the mean controlled number and the mean
    // quality control among the computed variants.
    int Truncation = 0;
    bool DefectsRemoved = false;
    // Inspection by groups (pools): samples count groups of GroupSize items.
    bool Groups = false;
    int GroupSize = 1;
    double FalsePositive = 0.0;  // fractions
    double FalseNegative = 0.0;
    bool operator==(const SamplingPlan&) const = default;
};

// The curves of a plan at one item-level lot quality. For a groups/pools plan the counts are
// numbers of groups and the mean quality after control a share of positive groups.
struct PlanValues {
    double Quality = 0.0;  // item-level lot quality, fraction
    double Acceptance = 0.0;
    // 1 - Pa summed from the rejections of the steps' own tails, so that it keeps its digits
    // when it is small; 1 - Pa itself for a progressive plan, whose records hold no rejection.
    double Rejection = 0.0;
    double MeanControlledNumber = 0.0;
    double MeanQualityAfterControl = 0.0;
    double MeanQualityControl = 0.0;
};

// The highest lot quality the searches below reach for the plan's count kind.
double HighestLotQuality(const SamplingPlan& plan);

// Evaluates the plan at each item-level lot quality through the engine's curve functions
// (groups/pools plans through the group-positive probability).
std::vector<PlanValues> EvaluatePlan(const SamplingPlan& plan, std::span<const double> qualities);
PlanValues EvaluatePlanAt(const SamplingPlan& plan, double quality);

// The mean quality after control and the mean quality control apply to many lots whose
// rejected lots have their defects removed (the mean controlled number to every plan).
bool HasRectifyingCurves(const SamplingPlan& plan);

enum class LevelCrossing {
    Crossed,      // Quality holds the lot quality where the acceptance falls to the level
    StaysAbove,   // acceptance above the level up to kHighestLotQuality
    StartsBelow,  // acceptance below the level already at quality 0
};

struct AcceptanceLevelQuality {
    LevelCrossing Crossing = LevelCrossing::Crossed;
    double Quality = 0.0;  // fraction; meaningful when Crossed
    bool Found() const { return Crossing == LevelCrossing::Crossed; }
};

// The lot quality at which the acceptance probability, which falls as the quality worsens,
// passes the level: located to kQualityTolerance by Brent's method on the exact acceptance.
AcceptanceLevelQuality FindAcceptanceQuality(const SamplingPlan& plan, double level);

struct QualityMaximum {
    double Quality = 0.0;  // fraction
    double Value = 0.0;
};

// The highest mean quality after control over 0..kHighestLotQuality and where it lies; none
// when the plan has no mean quality after control (see HasRectifyingCurves).
std::optional<QualityMaximum> FindAoql(const SamplingPlan& plan);

// The plan at an objective quality level.
struct ObjectiveValues {
    double Quality = 0.0;  // fraction
    double Acceptance = 0.0;
    std::optional<double> MeanControlledNumber;
    std::optional<double> MeanQualityControl;
};

// Quality objectives, fractions; either may be unknown.
struct QualityObjectives {
    std::optional<double> Aql;
    std::optional<double> Lql;
    bool operator==(const QualityObjectives&) const = default;
};

struct PlanCharacteristics {
    AcceptanceLevelQuality P95;  // acceptance 0.95
    AcceptanceLevelQuality P50;  // acceptance 0.50, the indifference quality
    AcceptanceLevelQuality P10;  // acceptance 0.10
    std::optional<ObjectiveValues> AtAql;
    std::optional<ObjectiveValues> AtLql;
    std::optional<double> Alpha;  // producer's risk 1 - Pa(AQL), as PlanValues::Rejection
    std::optional<double> Beta;   // consumer's risk Pa(LQL)
    std::optional<QualityMaximum> Aoql;
};

PlanCharacteristics ComputePlanCharacteristics(const SamplingPlan& plan,
                                               const QualityObjectives& objectives = {});

// Asked before each lot quality the computation evaluates; false abandons it.
using KeepComputing = std::function<bool()>;

// The same, one lot quality at a time with keepComputing asked before each (an empty one never
// stops it); none when it was abandoned.
std::optional<PlanCharacteristics> ComputePlanCharacteristics(const SamplingPlan& plan,
                                                              const QualityObjectives& objectives,
                                                              const KeepComputing& keepComputing);

// The same for a caller whose flag says when the points are no longer wanted: checked between
// lot qualities and inside each (interruption.h), so that even a lot quality that lasts
// seconds stops at once. None when the flag was raised.
std::optional<PlanCharacteristics> ComputePlanCharacteristicsWhileWanted(
    const SamplingPlan& plan, const QualityObjectives& objectives,
    const std::atomic<bool>& abandoned);

}  // namespace engine
