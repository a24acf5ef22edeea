// A lot quality written in its unit: percent non-conforming for a plan that counts non-conforming
// items, nonconformities per 100 units for one that counts nonconformities (Poisson law), with
// six significant digits as every quality is shown.
#pragma once

#include <string>

#include "engine/count_law.h"

namespace engine {

// The unit after a quality: " %" or " per 100 units".
const char* QualityUnitText(CountKind count);
// A quality given as a fraction (items) or per unit (nonconformities): "1.5 %" or
// "1.5 per 100 units".
std::string QualityText(double value, CountKind count);
// A quality already in percent or per 100 units, as the objectives hold it.
std::string QualityHundredthsText(double hundredths, CountKind count);

}  // namespace engine
