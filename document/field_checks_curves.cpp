// The check lists of the curve parameters dialog and of the ordinate maximum dialog.
#include "document/field_checks_curves.h"

#include <cstdio>

#include "resources/curve_dialog_ids.h"

namespace doc {

namespace {

// Nonconformities per 100 units up to this, 10 per unit.
constexpr double kHighestNonconformities = 1000.0;

}  // namespace

// Agrees with the largest maximum that CheckCurveRangeFields can store: 1000 for nonconformities,
// and 99.999 for items, where a typed 100 is lowered to that value.
double HighestRangeValue(engine::CountKind count) {
    return count == engine::CountKind::Nonconformities ? kHighestNonconformities : 99.999;
}

// Stops at the first failing field and leaves what was already written in the range, so a caller
// that needs the old range after a failure must pass a copy.
FieldCheckResult CheckCurveRangeFields(const CurveRangeFields& fields, CurveRange& range) {
    std::string message;
    const bool nonconformities = fields.Count == engine::CountKind::Nonconformities;
    const std::string_view minText = ReadFieldText(fields.Minimum);
    if (!ValidateNumberText(minText, message, "min value")) {
        return FieldCheckResult::Failed(message, res::kCurveMinimumEdit);
    }
    const double m = ReadRealNumber(minText);
    // The negated form also refuses NaN, for which both comparisons are false. For nonconformities
    // 1000 itself is excluded, because the maximum has to be strictly greater and may not pass
    // 1000.
    if (nonconformities ? !(m >= 0.0 && m < kHighestNonconformities) : !(m >= 0.0 && m <= 99.999)) {
        return FieldCheckResult::Failed(
            nonconformities ? "minimum value should be at least 0 and below 1000 nonconformities "
                              "per 100 units"
                            : "minimum value should be between 0 and 99.999",
            res::kCurveMinimumEdit);
    }
    range.Minimum = m;
    const std::string_view maxText = ReadFieldText(fields.Maximum);
    if (!ValidateNumberText(maxText, message, "max value")) {
        return FieldCheckResult::Failed(message, res::kCurveMaximumEdit);
    }
    double big = ReadRealNumber(maxText);
    // For items the test admits values up to 100, so that a typed 100 is not refused but lowered
    // just below.
    if (!(m < big && big <= (nonconformities ? kHighestNonconformities : 100.0))) {
        return FieldCheckResult::Failed(
            nonconformities ? "max value should be between min and 1000 nonconformities per 100 "
                              "units"
                            : "max value should be between min and 99.999",
            res::kCurveMaximumEdit);
    }
    if (!nonconformities && big > 99.999) {
        big = 99.999;
    }
    range.Maximum = big;
    // There is no text check here: 12.7 reads as 12, and a field without a number reads as 0,
    // which the lower bound refuses.
    const int points = ReadWholeNumber(fields.PointCount);
    if (points < 1 || points > kMaxPointCount) {
        return FieldCheckResult::Failed("number of points should be between 1 and 350",
                                        res::kCurvePointCountEdit);
    }
    range.PointCount = points;
    // An empty field reads as 0, a valid count that means no specific values.
    const int count = ReadWholeNumber(fields.SpecificCount);
    if (count < 0 || count > kMaxSpecificCount) {
        return FieldCheckResult::Failed("number of specific points should be between 0 and 10",
                                        res::kCurveSpecificCountEdit);
    }
    // Done before the test for 0, so that a count of 0 also removes values stored earlier.
    range.ClearSpecificValues();
    if (count == 0) {
        return FieldCheckResult::Passed();
    }
    // Guarantees that the loop below stays within SpecificLines; lines beyond the count are
    // ignored.
    if (static_cast<int>(fields.SpecificLines.size()) < count) {
        return FieldCheckResult::Failed("more specific values are expected",
                                        res::kCurveSpecificValuesEdit);
    }
    std::vector<double> values;
    for (int i = 1; i <= count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "%s %d", "specific value", i);
        const std::string_view text = ReadFieldText(fields.SpecificLines[i - 1]);
        if (!ValidateNumberText(text, message, name)) {
            return FieldCheckResult::Failed(message, res::kCurveSpecificValuesEdit);
        }
        const double v = ReadRealNumber(text);
        // Compared in the typed unit and with the lowered maximum: after a typed maximum of 100, a
        // value of 99.9995 is refused.
        if (!(v >= m && v <= big)) {
            char buffer[96];
            std::snprintf(buffer, sizeof buffer, "%s %.2f %s", "specific value", v,
                          "should be between min and max");
            return FieldCheckResult::Failed(buffer, res::kCurveSpecificValuesEdit);
        }
        // Specific values are stored as fractions, 2.5 becoming 0.025, while Minimum and Maximum
        // keep the typed scale.
        values.push_back(v / 100.0);
    }
    range.SetSpecificValues(std::move(values));
    return FieldCheckResult::Passed();
}

// "1\r\n2\n" gives "1", "2" and an empty line; an empty text gives no line at all. A CR is dropped
// only when it stands directly before the LF.
std::vector<std::string> SplitFieldLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            lines.push_back(line);
            line.clear();
        } else {
            line.push_back(c);
        }
    }
    if (!text.empty()) {
        lines.push_back(line);  // the text after the last break, empty after a final break
    }
    return lines;
}

// A failed text check leaves the maximum untouched, but a number that is not positive has already
// been written to it when it is refused.
FieldCheckResult CheckMaxOrdinateField(const std::string& typed, double& maximum) {
    std::string message;
    const std::string_view text = ReadFieldText(typed);
    if (!ValidateNumberText(text, message, "max value")) {
        return FieldCheckResult::Failed(message, res::kMaxOrdinateEdit);
    }
    maximum = ReadRealNumber(text);
    if (!(maximum > 0.0)) {
        return FieldCheckResult::Failed("maximum value must be >0", res::kMaxOrdinateEdit);
    }
    return FieldCheckResult::Passed();
}

}  // namespace doc
