// The terms of the standard sampling tables: inspection levels, severities, plan types, code
// letters and AQLs, with the names the tables and the program print and read.
#pragma once

#include <optional>
#include <string_view>

#include "standards/standard_tables.h"

namespace standards {

// The columns of the code letter table, in its order.
enum class InspectionLevel { S1, S2, S3, S4, I, II, III };
inline constexpr InspectionLevel kDefaultLevel = InspectionLevel::II;

enum class Severity { Normal, Tightened, Reduced };

// The plan types of the tables; the number of samples is 1, 2 and 7.
enum class PlanType { Single, Double, Multiple };

inline constexpr int kPlanTypeCount = 3;

// "S-1" .. "III".
std::string_view LevelName(InspectionLevel level);
std::optional<InspectionLevel> ParseLevel(std::string_view name);

// "normal", "tightened", "reduced".
std::string_view SeverityName(Severity severity);
std::optional<Severity> ParseSeverity(std::string_view name);

// "single", "double", "multiple".
std::string_view PlanTypeName(PlanType type);
std::optional<PlanType> ParsePlanType(std::string_view name);
int SampleCount(PlanType type);

// The AQLs of the tables, in percent, ascending; an AQL is named by its column index.
inline constexpr int kAqlCount = tables::kAqlCount;
// The AQL as the tables print it ("0.010", "1.0", "10").
std::string_view AqlText(int aql);
double AqlPercent(int aql);
// The column of an AQL given in percent: 1, 1.0 and 1.00 all name the column "1.0". Empty for a
// value that is not in the tables.
std::optional<int> FindAql(double percent);
// The column 1.0, which contracts name most often.
int DefaultAql();

// Above 10 the tables' AQLs are nonconformities per hundred units: the counts are
// nonconformities, not nonconforming items, and can exceed the sample size.
bool CountsNonconformities(int aql);

// The code letter's index in the tables (A = 0 .. R = 15), empty for a letter not in them.
std::optional<int> LetterIndex(char letter);

}  // namespace standards
