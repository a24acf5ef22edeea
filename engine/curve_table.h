// The records of one curve computation, one per lot quality (the regular grid first, then the
// specific values), and their text form, the curve result file "fic.res".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/curve_record_layout.h"

namespace engine {

inline constexpr const char* kCurveResultFileName = "fic.res";

// Step plans write every number with six significant digits ("%g"), progressive plans with six
// decimals ("%f").
enum class CurveTextForm { Significant6, Fixed6 };

struct CurveTable {
    int ValuesPerRecord = 0;  // 11 + 3 S for a plan of S steps, 7 for a progressive plan
    int StepCount = 0;        // S; 0 for a progressive plan
    CurveTextForm Form = CurveTextForm::Significant6;
    std::vector<double> Values;  // record r, value k at r * ValuesPerRecord + k; full precision

    int RecordCount() const {
        return ValuesPerRecord > 0 ? static_cast<int>(Values.size()) / ValuesPerRecord : 0;
    }
    double At(int record, int k) const { return Values[record * ValuesPerRecord + k]; }
    double& At(int record, int k) { return Values[record * ValuesPerRecord + k]; }
};

// The exact text of the curve result file: a step-plan record is one line of 11 numbers and
// one line of 3 numbers per step, a progressive record one line of 7; numbers separated by one
// blank, every line ended by CR LF.
std::string FormatCurveResults(const CurveTable& table);

// Writes the text to path, replacing any earlier file. Returns false, leaving the computation
// untouched, when the file cannot be created or written.
bool WriteCurveResultFile(const std::string& path, const CurveTable& table);

// The table as a reader of its text receives it: every value rounded to the digits the file
// carries.
CurveTable AsWritten(const CurveTable& table);

// Reads whitespace-separated numbers in sequence, line breaks meaning nothing, into values
// (which keeps its size); stops at the first token that is not a number or at the end of the
// text. Returns how many values were read.
int ReadCurveResultNumbers(std::string_view text, std::vector<double>& values);

}  // namespace engine
