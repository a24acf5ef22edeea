// The curves a plan offers: the curve type codes and ordinate kinds the document file stores
// (32-bit integers), and the curve slot each curve type reads. Slot k holds value k of the
// engine's curve records (engine/curve_record_layout.h).
#pragma once

#include <cstdint>

#include "document/plan_kind.h"

namespace doc {

enum class CurveType : std::int32_t {
    Acceptance = 1,           // the OC curve
    ControlledNumber = 2,     // mean controlled number
    QualityAfterControl = 3,  // mean quality after control
    QualityControl = 4,       // mean quality control
    StepAcceptance = 5,       // acceptance at one step (double and multiple plans)
    StepIndecision = 6,       // indecision at one step
    StepRejection = 7,        // rejection at one step
};
inline constexpr CurveType kFirstCurveType = CurveType::Acceptance;
inline constexpr CurveType kLastCurveType = CurveType::StepRejection;

// What the ordinate of a curve measures.
enum class OrdinateKind : std::int32_t {
    Probability = 1,
    Count = 2,
    QualityPercentage = 3,
};
inline constexpr OrdinateKind kFirstOrdinateKind = OrdinateKind::Probability;
inline constexpr OrdinateKind kLastOrdinateKind = OrdinateKind::QualityPercentage;

constexpr std::int32_t StoredValue(CurveType type) {
    return static_cast<std::int32_t>(type);
}
constexpr std::int32_t StoredValue(OrdinateKind kind) {
    return static_cast<std::int32_t>(kind);
}

// The per-step curve types, plotted at one step of a double or multiple plan.
constexpr bool IsPerStepCurve(CurveType type) {
    return StoredValue(type) >= StoredValue(CurveType::StepAcceptance);
}

OrdinateKind OrdinateKindOf(CurveType type);

// Returned by CurveSlotOf for a curve the plan does not offer.
inline constexpr int kNoCurveSlot = -1;

// The slot of curve `type` (at step 1..9 for the per-step types) for a plan of base kind
// `baseKind` whose record holds truncation code `truncation`; kNoCurveSlot for a curve the plan
// does not offer or a slot outside the curve storage.
int CurveSlotOf(PlanKind baseKind, int truncation, CurveType type, int step);

}  // namespace doc
