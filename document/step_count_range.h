// The numbers of steps a multiple plan may have, and the message that refuses any other count:
// the multiple plan dialog, its search button and the command-line search share them.
#pragma once

#include "document/plan_records.h"

namespace doc {

inline constexpr int kMinSteps = 2;
inline constexpr const char* kStepCountRangeMessage = "number of steps should be between 2 and 9";

inline constexpr bool StepCountInRange(int count) {
    return count >= kMinSteps && count <= kMaxSteps;
}

}  // namespace doc
