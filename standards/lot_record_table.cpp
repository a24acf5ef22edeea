// The rows of a judged lot record, the one text of each entry every front end shows.
#include "standards/lot_record_table.h"

#include "standards/lot_record_csv.h"

namespace standards {

// The order must match the one RowOf fills its array in, since RecordTableCsv pairs names and
// cells by index alone.
const std::array<std::string_view, kRecordColumnCount> kRecordColumnNames = {
    "label", "date", "counts", "severity", "outcome"};

std::string CountsText(const std::vector<int>& counts) {
    std::string text;
    for (const int c : counts) {
        if (!text.empty()) {
            text += ' ';
        }
        text += std::to_string(c);
    }
    return text;
}

RecordRow RowOf(const LotRecord& record, const RecordJudgement& judged, std::size_t i) {
    const LotEntry& entry = record.Entries[i];
    RecordRow row{
        entry.Label, entry.Date,
        entry.Kind == EntryKind::Restart ? std::string(kRestartWord) : CountsText(entry.Counts), "",
        ""};
    // Entry i and judged lot i share an index. The bound keeps a judgement shorter than the record
    // from being read past its end.
    if (i < judged.Lots.size()) {
        row[3] = SeverityText(judged.Lots[i]);
        row[4] = VerdictText(judged.Lots[i]);
    }
    return row;
}

std::string RecordTableCsv(const LotRecord& record, const RecordJudgement& judged) {
    std::string text;
    for (std::size_t c = 0; c < kRecordColumnCount; ++c) {
        if (c > 0) {
            text += ',';
        }
        text += kRecordColumnNames[c];
    }
    text += '\n';
    for (std::size_t i = 0; i < record.Entries.size(); ++i) {
        const RecordRow row = RowOf(record, judged, i);
        for (std::size_t c = 0; c < kRecordColumnCount; ++c) {
            if (c > 0) {
                text += ',';
            }
            // Counts are joined by blanks and so stay one field, while a label such as a,b has to
            // be quoted or the row would gain a sixth column.
            text += CsvField(row[c]);
        }
        text += '\n';
    }
    return text;
}

}  // namespace standards
