/*
 * Turns a lot quality into display text, with fractions scaled to hundredths first so that both
 * entry points share one formatting path.
 */
#include "engine/quality_text.h"

#include "engine/number_text.h"

namespace engine {

namespace {
constexpr double kHundred = 100.0;  // percent, or units of the per-100 unit
}  // namespace

// The leading space belongs to the unit, so it is appended directly to the number.
const char* QualityUnitText(CountKind count) {
    return count == CountKind::Nonconformities ? " per 100 units" : " %";
}

std::string QualityText(double value, CountKind count) {
    return QualityHundredthsText(kHundred * value, count);
}

std::string QualityHundredthsText(double hundredths, CountKind count) {
    std::string text = FormatGeneral(hundredths);
    text += QualityUnitText(count);
    return text;
}

}  // namespace engine
