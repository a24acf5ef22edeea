// The standard sampling tables of MIL-STD-105E (the plans of ANSI/ASQ Z1.4) as compiled-in data:
// the sample size code letters and, for each severity, code letter and AQL, the single, double
// and multiple plan cells. standard_tables_data.cpp is generated from data/*.csv by
// generate_tables.py; the orders below are the orders of its arrays.
#pragma once

#include <array>
#include <cstdint>

namespace standards::tables {

// Inspection levels S-1, S-2, S-3, S-4, I, II, III (the columns of the code letter table).
inline constexpr int kLevelCount = 7;
// Code letters A to R, without I and O.
inline constexpr int kLetterCount = 16;
// AQLs 0.010 to 1000 percent.
inline constexpr int kAqlCount = 26;
// Normal, tightened, reduced inspection.
inline constexpr int kSeverityCount = 3;
inline constexpr int kCodeLetterRowCount = 15;
inline constexpr int kDoubleSamples = 2;
inline constexpr int kMultipleSamples = 7;

// One lot-size range of the code letter table; LotMax 0 stands for "and over".
struct CodeLetterRow {
    std::int32_t LotMin;
    std::int32_t LotMax;
    std::array<char, kLevelCount> Letters;
};

// A cell holds its own plan or sends to the plan of another kind for the same severity, code
// letter and AQL.
enum class CellKind : std::uint8_t { OwnPlan, UseSingle, UseDouble };

// Acceptance and rejection numbers on the cumulative count; an acceptance number of -1 means
// that the lot cannot be accepted at that sample.
struct Limits {
    std::int16_t Acceptance;
    std::int16_t Rejection;
};

struct SingleCell {
    std::int16_t SampleSize;
    Limits Step;
};

// Both samples of a double plan, and all seven of a multiple plan, have the same size.
struct DoubleCell {
    CellKind Kind;
    std::int16_t SampleSize;
    std::array<Limits, kDoubleSamples> Steps;
};

struct MultipleCell {
    CellKind Kind;
    std::int16_t SampleSize;
    std::array<Limits, kMultipleSamples> Steps;
};

struct AqlColumn {
    const char* Text;  // as the tables print it: "0.010", "1.0", "10"
    double Percent;
};

extern const std::array<char, kLetterCount> kLetters;
extern const std::array<const char*, kLevelCount> kLevelNames;
extern const std::array<const char*, kSeverityCount> kSeverityNames;
extern const std::array<AqlColumn, kAqlCount> kAqlColumns;
extern const std::array<CodeLetterRow, kCodeLetterRowCount> kCodeLetterRows;

template <class Cell>
using CellTable = std::array<std::array<std::array<Cell, kAqlCount>, kLetterCount>, kSeverityCount>;
// Indexed [severity][code letter][AQL] in the orders above.
extern const CellTable<SingleCell> kSinglePlans;
extern const CellTable<DoubleCell> kDoublePlans;
extern const CellTable<MultipleCell> kMultiplePlans;

}  // namespace standards::tables
