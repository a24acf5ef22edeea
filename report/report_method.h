// The report's section "How these numbers are computed": the model of the installed plan in a
// few plain sentences with its formulas, and the accuracy the program's tests hold.
#pragma once

#include <string>
#include <vector>

#include "engine/characteristic_points.h"

namespace report {

std::vector<std::string> MethodParagraphs(const engine::SamplingPlan& plan);

}  // namespace report
