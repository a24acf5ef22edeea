// The codes of the installed plan as the document file stores them (32-bit integers): none,
// the single, double, multiple and progressive plans for classical inspection, then the same
// plans inspected by groups (pools).
#pragma once

#include <cstdint>

namespace doc {

enum class PlanKind : std::int32_t {
    None = 0,
    Single = 1,
    Double = 2,
    Multiple = 3,
    Progressive = 4,
    GroupSingle = 5,
    GroupDouble = 6,
    GroupMultiple = 7,
    GroupProgressive = 8,
};

inline constexpr PlanKind kLastPlanKind = PlanKind::GroupProgressive;
// A groups/pools kind is its classical base kind plus this offset.
inline constexpr std::int32_t kGroupKindOffset = 4;

// The stored value of a kind.
constexpr std::int32_t StoredValue(PlanKind kind) {
    return static_cast<std::int32_t>(kind);
}

constexpr bool IsGroupKind(PlanKind kind) {
    return StoredValue(kind) > kGroupKindOffset;
}

// A groups/pools plan uses the record and the curve slots of its classical base kind.
constexpr PlanKind BaseKind(PlanKind kind) {
    return IsGroupKind(kind) ? static_cast<PlanKind>(StoredValue(kind) - kGroupKindOffset) : kind;
}

// The kind installed for base kind `base`, inspected by groups or classically.
constexpr PlanKind InstalledKind(PlanKind base, bool groupPool) {
    return groupPool ? static_cast<PlanKind>(StoredValue(base) + kGroupKindOffset) : base;
}

}  // namespace doc
