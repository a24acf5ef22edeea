// The chart options of "document new" and "render", checked as the desktop's display commands
// check them: the curve types the type of curve dialog would offer, the maximum on curve
// dialog's check, and a colour given as #RRGGBB.
#include "cli/chart_options.h"

#include <cctype>
#include <string_view>

#include "cli/cli_support.h"
#include "document/curve_color.h"
#include "document/curve_type_offer.h"
#include "document/field_checks_curves.h"
#include "engine/number_text.h"

namespace cli {

namespace {

// The leading blank belongs to the suffix, so removing it leaves no trailing blank to become a
// "-".
constexpr std::string_view kCurveSuffix = " curve";
constexpr std::size_t kColorDigits = 6;  // RRGGBB
constexpr int kTextRedShift = 16;
constexpr int kTextGreenShift = 8;

// Compares with the output of CurveTypeOptionName for each type, so the accepted names are exactly
// those CurveTypeNames lists. The match is exact, so capitals are refused. The loop relies on the
// stored values running without gaps from the first type to the last.
doc::CurveType CurveTypeOfName(const std::string& name) {
    for (int t = doc::StoredValue(doc::kFirstCurveType); t <= doc::StoredValue(doc::kLastCurveType);
         ++t) {
        const auto type = static_cast<doc::CurveType>(t);
        if (CurveTypeOptionName(type) == name) {
            return type;
        }
    }
    RefuseOption("--curve-type",
                 "'" + name + "' is not a curve type; give one of " + CurveTypeNames());
}

// Returns 0 to 15, or -1 for any other character; "B" becomes "b" and gives 11. The cast to
// unsigned char is needed because tolower is undefined for negative char values.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// "#RRGGBB" as the document keeps a colour, 0x00BBGGRR.
std::uint32_t ColorValueOf(const std::string& text) {
    // The "#" is optional: "#FF8000" and "FF8000" give the same colour.
    const std::string digits = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    std::uint32_t rgb = 0;
    bool ok = digits.size() == kColorDigits;
    for (std::size_t i = 0; ok && i < digits.size(); ++i) {
        const int d = HexDigit(digits[i]);
        ok = d >= 0;
        // Each digit moves the earlier ones up by four bits, so six digits fill the low 24 bits. A
        // bad digit counts as 0 here, and ok then ends the loop.
        rgb = rgb << 4 | static_cast<std::uint32_t>(d < 0 ? 0 : d);
    }
    if (!ok) {
        RefuseOption("--color", "give the colour as #RRGGBB, red, green and blue in hexadecimal");
    }
    // The text reads 0xRRGGBB, the document's value the other way round.
    return doc::CurveColorValue(rgb >> kTextRedShift, rgb >> kTextGreenShift, rgb);
}

}  // namespace

std::string CurveTypeNames() {
    std::string names;
    for (int t = doc::StoredValue(doc::kFirstCurveType); t <= doc::StoredValue(doc::kLastCurveType);
         ++t) {
        names += (names.empty() ? "" : ", ") + CurveTypeOptionName(static_cast<doc::CurveType>(t));
    }
    return names;
}

std::string CurveTypeOptionName(doc::CurveType type) {
    std::string text = doc::CurveTypeText(type);
    // The suffix is matched before blanks are replaced, while it still starts with one. The strict
    // comparison keeps a text that is nothing but the suffix from becoming empty.
    if (text.size() > kCurveSuffix.size() &&
        text.compare(text.size() - kCurveSuffix.size(), kCurveSuffix.size(), kCurveSuffix) == 0) {
        text.erase(text.size() - kCurveSuffix.size());
    }
    for (char& c : text) {
        c = c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// With no option given the document stays as it is, even without a plan. The options are applied
// one after another, so when a later one is refused the earlier ones are already in the document;
// the exception must end its use.
void ApplyChartOptions(const ChartOptions& o, doc::CPlot9Doc& document) {
    const bool any =
        !(o.CurveType.empty() && o.CurveStep.empty() && o.MaxOrdinate.empty() && o.Color.empty());
    if (any && doc::BaseKind(document.PlanKind) == doc::PlanKind::None) {
        throw CommandFailure(kExitBadInput,
                             "the document holds no installed plan: its chart has no curve");
    }
    if (!o.CurveType.empty() || !o.CurveStep.empty()) {
        // A step alone moves the curve the document plots to that step.
        const doc::CurveType type =
            o.CurveType.empty() ? document.CurveType : CurveTypeOfName(o.CurveType);
        // The step count serves both the check of the type and the upper limit of the step below.
        const int steps = doc::OfferedStepCount(document);
        const std::string refused = doc::CurveTypeRefusalText(document, steps, type);
        if (!refused.empty()) {
            RefuseOption("--curve-type", CurveTypeOptionName(type) + ": " + refused);
        }
        // A type given without a step selects step 1, whatever step the document plotted before.
        int step = 1;
        if (!o.CurveStep.empty()) {
            if (!doc::IsPerStepCurve(type)) {
                RefuseOption("--curve-step",
                             "applies to the acceptance, indecision and rejection curves only");
            }
            // Refuses a text such as "2x" before ParseIntPrefix reads it as a number.
            RequireWholeNumberText("--curve-step", o.CurveStep);
            step = engine::ParseIntPrefix(o.CurveStep);
            // For a plan with 3 steps, 1 to 3 pass while 0 and 4 are refused.
            if (step < 1 || step > steps) {
                RefuseOption("--curve-step", "should be between 1 and " + std::to_string(steps) +
                                                 " (the steps of the plan)");
            }
        }
        document.SelectCurve(type, step);
    }
    if (!o.MaxOrdinate.empty()) {
        double maximum = 0.0;
        // The maximum goes into a local first, so a refused text leaves the document's own maximum
        // alone.
        const doc::FieldCheckResult result = doc::CheckMaxOrdinateField(o.MaxOrdinate, maximum);
        if (!result.Ok) {
            RefuseOption("--max-ordinate", result.Message);
        }
        document.MaxOrdinate = maximum;
    }
    if (!o.Color.empty()) {
        document.CurveColor = ColorValueOf(o.Color);
    }
}

}  // namespace cli
