// A lot record as comma-separated text, one lot a line: the label, the date, then the count of
// every sample taken ("restart" in place of the counts: the restart under tightened
// inspection). Label and date may be empty, a label holding commas or quotes is quoted as CSV
// quotes it, trailing empty fields are ignored, and a first line naming the columns is skipped.
// The record's table as exported (label, date, counts, severity, outcome, under that header) is
// read too: the counts of a lot in one field, blank-separated, the other two judged again.
#pragma once

#include <string>
#include <string_view>

#include "standards/lot_record.h"

namespace standards {

// The word of a restart entry in a record's text.
inline constexpr std::string_view kRestartWord = "restart";

struct LotRecordText {
    bool Ok = false;
    // "line 4, field 3 (sample 1): '1x' is not a whole number of non-conforming items".
    std::string Message;
    int Line = 0;   // 1-based, of the refused line
    int Field = 0;  // 1-based, of the refused field
    LotRecord Record;
};

LotRecordText ReadLotRecordCsv(std::string_view text);

// A lot as typed in a row of the desktop's record: the counts separated by blanks or commas,
// or "restart". Problem names the column: "counts: '1x' is not a whole number ...".
struct TypedLot {
    bool Ok = false;
    std::string Problem;
    LotEntry Entry;
};
TypedLot ReadTypedLot(const std::string& label, const std::string& date, const std::string& counts);

// One field of a CSV line, quoted when it holds a comma, a quote or surrounding blanks.
std::string CsvField(const std::string& text);

}  // namespace standards
