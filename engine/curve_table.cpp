// The curve result file: one record per lot quality, step-plan numbers written as printf "%g"
// (six significant digits), progressive ones as "%f" (six decimals), CR LF line ends as the
// text-mode file always had them; always in the C locale.
#include "engine/curve_table.h"

#include <cstdio>

#include "engine/number_text.h"

namespace engine {

namespace {

constexpr int kStepPlanHeadValues = kStepFirstPerStepValue;  // the first line of a step-plan record
constexpr int kValuesPerStepLine = kStepOutcomeCount;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Where a record's lines end: after value 11 and after every 3 values for a step plan, after
// the last value for a progressive plan.
bool EndsLine(const CurveTable& table, int k) {
    if (k == table.ValuesPerRecord - 1) {
        return true;
    }
    if (table.Form != CurveTextForm::Significant6) {
        return false;
    }
    return k + 1 >= kStepPlanHeadValues && (k + 1 - kStepPlanHeadValues) % kValuesPerStepLine == 0;
}

}  // namespace

std::string FormatCurveResults(const CurveTable& table) {
    std::string text;
    const int records = table.RecordCount();
    if (records == 0) {
        return text;
    }
    // About 10 characters a number; one reservation for the whole text.
    text.reserve(static_cast<std::size_t>(records) *
                 static_cast<std::size_t>(table.ValuesPerRecord) * 12);
    for (int r = 0; r < records; ++r) {
        for (int k = 0; k < table.ValuesPerRecord; ++k) {
            const double v = table.At(r, k);
            text +=
                table.Form == CurveTextForm::Significant6 ? FormatGeneral(v, 6) : FormatFixed(v, 6);
            text += EndsLine(table, k) ? "\r\n" : " ";
        }
    }
    return text;
}

bool WriteCurveResultFile(const std::string& path, const CurveTable& table) {
    const std::string text = FormatCurveResults(table);
    // Binary mode: the text already carries its CR LF line ends.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}

CurveTable AsWritten(const CurveTable& table) {
    CurveTable rounded = table;
    for (double& v : rounded.Values) {
        v = table.Form == CurveTextForm::Significant6 ? RoundToSignificant6(v)
                                                      : RoundToDecimals6(v);
    }
    return rounded;
}

int ReadCurveResultNumbers(std::string_view text, std::vector<double>& values) {
    std::size_t pos = 0;
    int count = 0;
    while (static_cast<std::size_t>(count) < values.size()) {
        while (pos < text.size() && IsSpace(text[pos])) {
            ++pos;
        }
        if (pos == text.size()) {
            break;
        }
        std::size_t end = pos;
        while (end < text.size() && !IsSpace(text[end])) {
            ++end;
        }
        double value = 0.0;
        if (!ParseDouble(text.substr(pos, end - pos), value)) {
            break;
        }
        values[static_cast<std::size_t>(count)] = value;
        ++count;
        pos = end;
    }
    return count;
}

}  // namespace engine
