// Names and columns of the standard tables' terms, read from the compiled-in tables so that
// each name is written once.
#include "standards/standard_terms.h"

#include <array>
#include <cmath>

namespace standards {

namespace {

// Translates between the terms of the sampling tables and their array positions. An enum's numeric
// value is its subscript in the matching name array, so reordering one side alone would change
// what a name means. The parsing and finding functions scan from the front and return empty when
// nothing matches; the others use their argument directly as a subscript, so it must be in range.
constexpr std::array<std::string_view, kPlanTypeCount> kPlanTypeNames = {"single", "double",
                                                                         "multiple"};
constexpr std::array<int, kPlanTypeCount> kSampleCounts = {1, tables::kDoubleSamples,
                                                           tables::kMultipleSamples};
// The largest AQL, in percent, whose counts may be read as nonconforming items.
constexpr double kLargestItemAql = 10.0;
// AQLs given as decimal text (1.0, 0.65) read back within rounding of the nearest column.
constexpr double kAqlRelativeTolerance = 1e-9;

// Matches the whole name, case included: "II" is found, "ii" is not. Converting each element to a
// string_view compares characters, not pointers, for the tables' C strings.
template <class Names>
std::optional<int> IndexOfName(const Names& names, std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (name == std::string_view(names[i])) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

}  // namespace

std::string_view LevelName(InspectionLevel level) {
    return tables::kLevelNames[static_cast<std::size_t>(level)];
}

std::optional<InspectionLevel> ParseLevel(std::string_view name) {
    const std::optional<int> i = IndexOfName(tables::kLevelNames, name);
    return i ? std::optional(static_cast<InspectionLevel>(*i)) : std::nullopt;
}

std::string_view SeverityName(Severity severity) {
    return tables::kSeverityNames[static_cast<std::size_t>(severity)];
}

std::optional<Severity> ParseSeverity(std::string_view name) {
    const std::optional<int> i = IndexOfName(tables::kSeverityNames, name);
    return i ? std::optional(static_cast<Severity>(*i)) : std::nullopt;
}

std::string_view PlanTypeName(PlanType type) {
    return kPlanTypeNames[static_cast<std::size_t>(type)];
}

std::optional<PlanType> ParsePlanType(std::string_view name) {
    const std::optional<int> i = IndexOfName(kPlanTypeNames, name);
    return i ? std::optional(static_cast<PlanType>(*i)) : std::nullopt;
}

int SampleCount(PlanType type) {
    return kSampleCounts[static_cast<std::size_t>(type)];
}

std::string_view AqlText(int aql) {
    return tables::kAqlColumns[static_cast<std::size_t>(aql)].Text;
}

double AqlPercent(int aql) {
    return tables::kAqlColumns[static_cast<std::size_t>(aql)].Percent;
}

std::optional<int> FindAql(double percent) {
    for (int i = 0; i < kAqlCount; ++i) {
        const double column = AqlPercent(i);
        // The tolerance scales with the column, from 1e-11 at 0.010 to 1e-6 at 1000, so small AQLs
        // are not matched more loosely than large ones. A NaN fails each comparison and ends as
        // empty.
        if (std::fabs(percent - column) <= kAqlRelativeTolerance * column) {
            return i;
        }
    }
    return std::nullopt;
}

int DefaultAql() {
    // Dereferenced directly, so the tables must keep a 1.0 column.
    return *FindAql(1.0);
}

bool CountsNonconformities(int aql) {
    // Strictly greater, so the column "10" itself still counts nonconforming items.
    return AqlPercent(aql) > kLargestItemAql;
}

std::optional<int> LetterIndex(char letter) {
    for (int i = 0; i < tables::kLetterCount; ++i) {
        if (tables::kLetters[static_cast<std::size_t>(i)] == letter) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace standards
