// The lot record as the table the desktop shows, the CSV export writes and lotwise-cli prints:
// one row per entry (label, date, counts, severity, outcome), the same columns everywhere.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "standards/lot_judging.h"

namespace standards {

inline constexpr std::size_t kRecordColumnCount = 5;
// "label", "date", "counts", "severity", "outcome".
extern const std::array<std::string_view, kRecordColumnCount> kRecordColumnNames;

using RecordRow = std::array<std::string, kRecordColumnCount>;

// The counts as typed: "1 0".
std::string CountsText(const std::vector<int>& counts);

// The row of entry i of the record; the severity and outcome are empty for an entry the
// judgement did not reach (after a refused one).
RecordRow RowOf(const LotRecord& record, const RecordJudgement& judged, std::size_t i);

// The whole table as CSV, a header line naming the columns first, CRLF-free.
std::string RecordTableCsv(const LotRecord& record, const RecordJudgement& judged);

}  // namespace standards
