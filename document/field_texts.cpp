// Field texts in the C locale through the one number-text module.
#include "document/field_texts.h"

#include <cmath>

#include "document/field_checks.h"
#include "engine/number_text.h"

namespace doc {

namespace {

constexpr int kRateDecimals = 5;
constexpr int kRateWidth = 2;
constexpr int kLineDecimals = 6;
// A line value shown with fewer significant digits than this gets more decimals.
constexpr int kLineSignificantDigits = 4;
constexpr double kLineRelativeTolerance = 1e-6;

// Digits from the first non-zero one on: what a "%f" text shows of its value.
int SignificantDigits(const std::string& text) {
    int count = 0;
    bool started = false;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            continue;
        }
        started = started || c != '0';
        count += started ? 1 : 0;
    }
    return count;
}

}  // namespace

std::string WholeNumberFieldText(long long value) {
    return engine::FormatInteger(value);
}

std::string RateFieldText(double percent) {
    return engine::FormatRateFixed(percent, kRateDecimals, kRateWidth);
}

std::string LineValueText(double value) {
    std::string text = engine::FormatFixed(value, kLineDecimals);
    if (!std::isfinite(value) || value == 0.0 ||
        SignificantDigits(text) >= kLineSignificantDigits) {
        return text;
    }
    for (int decimals = kLineDecimals + 1;; ++decimals) {
        const std::string longer = engine::FormatFixed(value, decimals);
        if (longer.size() > kFieldTextLength) {
            return text;  // the most a field reads
        }
        text = longer;
        if (std::fabs(engine::ParseDoublePrefix(text) - value) <=
            kLineRelativeTolerance * std::fabs(value)) {
            return text;
        }
    }
}

}  // namespace doc
