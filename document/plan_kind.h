// The codes of the installed plan: 0 none, 1 to 4 single, double, multiple and progressive plans
// for classical inspection, 5 to 8 the same plans inspected by groups (pools).
#pragma once

namespace doc {

inline constexpr int kNoPlan = 0;
inline constexpr int kSinglePlan = 1;
inline constexpr int kDoublePlan = 2;
inline constexpr int kMultiplePlan = 3;
inline constexpr int kProgressivePlan = 4;
inline constexpr int kGroupSinglePlan = 5;
inline constexpr int kGroupDoublePlan = 6;
inline constexpr int kGroupMultiplePlan = 7;
inline constexpr int kGroupProgressivePlan = 8;
inline constexpr int kLastPlanKind = 8;

// A groups/pools plan uses the record and the curve slots of its classical base kind.
inline constexpr int BaseKind(int planKind) {
    return planKind > 4 ? planKind - 4 : planKind;
}
inline constexpr bool IsGroupKind(int planKind) {
    return planKind > 4;
}

}  // namespace doc
