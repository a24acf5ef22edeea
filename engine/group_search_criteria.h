// The objectives of a groups/pools plan search, held by the document and read by the search.
#pragma once

#include <cstdint>

namespace engine {

// Rates and quality levels are fractions (0.05 for 5 %).
struct GroupSearchCriteria {
    double Alpha = 0.05;
    double Beta = 0.05;
    double Aql = 0.05;
    double Lql = 0.10;
    double FalsePositive = 0.0;
    double FalseNegative = 0.0;
    std::uint8_t PlanType = 1;  // 1 single, 2 double, 3 multiple, 4 progressive
    std::int32_t GroupSize = 13;
    std::int32_t StepCount = 3;
};

}  // namespace engine
