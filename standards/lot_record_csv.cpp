// Reading a lot record from CSV text: each line split into fields (RFC 4180 quoting), the
// label and date checked as the record keeps them, each count read as a whole number.
#include "standards/lot_record_csv.h"

#include <cctype>
#include <vector>

#include "standards/lot_record_table.h"

namespace standards {

namespace {

// Field numbers start at 1, as the messages print them; an index into the vector of fields is one
// less.
constexpr int kLabelField = 1;
constexpr int kDateField = 2;
constexpr int kFirstCountField = 3;
// Counts longer than this are no count of a sample of the tables (at most 2000 items).
constexpr std::size_t kMaxCountDigits = 9;

// A line cut into fields; when Problem is set, ReadLine reports it and leaves the fields unused.
struct Line {
    std::vector<std::string> Fields;
    std::string Problem;  // an unbalanced quote
};

// Walks the line once, with quoted telling whether a comma separates or belongs to the text. At
// least one field comes back, even if it is empty. The line "B, 17",2024-01-05,1 gives the label
// B, 17, then the date and the count.
Line SplitCsvLine(std::string_view line) {
    Line result;
    std::string field;
    bool quoted = false;
    // Remembers that the field has already had its quoted part, so a later quote is plain text:
    // "a"b" reads as ab".
    bool wasQuoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // Two quotes inside a quoted field stand for one; the extra step skips the second,
            // which would otherwise close the field.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"' && !wasQuoted && field.find_first_not_of(' ') == std::string::npos) {
            field.clear();
            quoted = wasQuoted = true;
        } else if (c == ',') {
            result.Fields.push_back(std::move(field));
            // A moved-from string has no specified content, so it is cleared before the next field
            // is collected.
            field.clear();
            wasQuoted = false;
        } else {
            field += c;
        }
    }
    if (quoted) {
        // Fields holds the finished fields only, so the open one is the next number.
        result.Problem = "a quote opened in field " + std::to_string(result.Fields.size() + 1) +
                         " is not closed";
    }
    // The last field has no comma after it. A line ending in a comma therefore gets an empty last
    // field.
    result.Fields.push_back(std::move(field));
    return result;
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    // The first search found a character that is not blank, so the second finds one as well.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool StartsWithLetter(const std::string& text) {
    // isalpha is undefined for negative values other than EOF, hence the cast for bytes above 127.
    return !text.empty() && std::isalpha(static_cast<unsigned char>(text.front())) != 0;
}

// A first line naming the columns: some count column is a word, and not a restart.
bool IsHeader(const std::vector<std::string>& fields) {
    for (std::size_t i = kFirstCountField - 1; i < fields.size(); ++i) {
        const std::string field = Trimmed(fields[i]);
        // The restart word is let through so that a record opening with a restart entry does not
        // lose it as a header.
        if (StartsWithLetter(field) && field != kRestartWord) {
            return true;
        }
    }
    return false;
}

// The header the record's table export writes.
bool IsTableHeader(const std::vector<std::string>& fields) {
    // The exact count also keeps the index below within the fields.
    if (fields.size() != kRecordColumnCount) {
        return false;
    }
    for (std::size_t i = 0; i < kRecordColumnCount; ++i) {
        if (Trimmed(fields[i]) != kRecordColumnNames[i]) {
            return false;
        }
    }
    return true;
}

std::string FieldName(int field) {
    if (field == kLabelField) {
        return "label";
    }
    if (field == kDateField) {
        return "date";
    }
    // Field 3 is sample 1, field 4 is sample 2.
    return "sample " + std::to_string(field - kFirstCountField + 1);
}

// A count: digits, with an optional sign so that a negative count reaches the judgement, which
// names it with its lot and sample.
bool ReadCount(const std::string& text, int& count) {
    // The text must not be empty, since its first character is read here; both callers deal with
    // an empty count beforehand.
    std::size_t digitsFrom = text.front() == '-' || text.front() == '+' ? 1 : 0;
    // Refuses a sign standing alone. At most nine digits keep the value at 999999999 or below,
    // which fits a 32-bit int, so the sum below cannot overflow. Leading zeros count as digits.
    if (text.size() == digitsFrom || text.size() - digitsFrom > kMaxCountDigits) {
        return false;
    }
    int value = 0;
    for (std::size_t i = digitsFrom; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        value = value * 10 + (text[i] - '0');
    }
    count = text.front() == '-' ? -value : value;
    return true;
}

// Holds the state of reading one text: the record so far, whether a line with content has been
// seen, and the layout its header announced. A reader serves a single text, since nothing resets
// these members.
class RecordReader {
  public:
    LotRecordText Read(std::string_view text) {
        int lineNumber = 0;
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            std::string_view line = text.substr(0, end);
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
            // Blank lines are counted too, so the number in a message matches the line in the
            // text.
            ++lineNumber;
            // Lines ending in CR LF leave the CR behind after the split at the newline; kept, it
            // would end up in the last field.
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            // Skipped before ReadLine sees it, so blank lines above a header do not take its place
            // as the first line.
            if (line.find_first_not_of(" \t") == std::string_view::npos) {
                continue;
            }
            if (!ReadLine(lineNumber, line)) {
                return m_result;
            }
        }
        // Reached only when every line was read; a failure returns earlier, with the message set.
        m_result.Ok = true;
        return m_result;
    }

  private:
    bool Fail(int line, int field, const std::string& why) {
        return Fail(line, field, why, field > 0 ? FieldName(field) : std::string());
    }
    bool Fail(int line, int field, const std::string& why, const std::string& fieldName) {
        m_result.Line = line;
        m_result.Field = field;
        m_result.Message = "line " + std::to_string(line);
        if (field > 0) {
            m_result.Message += ", field " + std::to_string(field) + " (" + fieldName + ")";
        }
        m_result.Message += ": " + why;
        // The entries read so far are dropped, so a failed read does not hand over part of a
        // record.
        m_result.Record = {};
        // Returning false lets a caller report and stop in one statement, return Fail(...).
        return false;
    }

    bool ReadLine(int lineNumber, std::string_view text) {
        Line line = SplitCsvLine(text);
        if (!line.Problem.empty()) {
            return Fail(lineNumber, 0, line.Problem);
        }
        std::vector<std::string>& fields = line.Fields;
        const bool first = !m_sawLine;
        // Set for a header as well, so that only the first line with content can be one; a later
        // header is read as an entry.
        m_sawLine = true;
        // The export's header has to be tested before the general one, which may match it too and
        // would skip the line without switching to the table layout.
        if (first && IsTableHeader(fields)) {
            m_tableLayout = true;
            return true;
        }
        if (first && IsHeader(fields)) {
            return true;
        }
        if (m_tableLayout) {
            return ReadTableLine(lineNumber, fields);
        }
        // Rows padded with empty columns lose the padding: A,2024-01-05,1,, has one count. An
        // empty field between two counts stays and is refused below. The label and date columns
        // are never removed.
        while (fields.size() > kFirstCountField - 1 && Trimmed(fields.back()).empty()) {
            fields.pop_back();
        }
        // Tested before the entry is built; restarts count towards the limit as lots do.
        if (m_result.Record.Entries.size() == kMaxRecordLots) {
            return Fail(lineNumber, 0,
                        "a record holds at most " + std::to_string(kMaxRecordLots) + " lots");
        }
        LotEntry entry;
        // The label is kept with its blanks, while the date is trimmed before it is checked.
        entry.Label = fields.size() >= kLabelField ? fields[kLabelField - 1] : std::string();
        entry.Date = fields.size() >= kDateField ? Trimmed(fields[kDateField - 1]) : std::string();
        if (std::string problem = LabelProblem(entry.Label); !problem.empty()) {
            return Fail(lineNumber, kLabelField, problem);
        }
        if (std::string problem = DateProblem(entry.Date); !problem.empty()) {
            return Fail(lineNumber, kDateField, problem);
        }
        // A count column that was present but blank has been removed above, so it is reported here
        // as missing.
        if (fields.size() < kFirstCountField) {
            return Fail(lineNumber, kFirstCountField,
                        "no count: a lot needs the count of sample 1");
        }
        // The word must be the only field after the date. With another field behind it, the line
        // is read as counts and the word is refused as not a number.
        if (fields.size() == kFirstCountField && Trimmed(fields.back()) == kRestartWord) {
            entry.Kind = EntryKind::Restart;
            m_result.Record.Entries.push_back(std::move(entry));
            return true;
        }
        for (std::size_t i = kFirstCountField - 1; i < fields.size(); ++i) {
            const int field = static_cast<int>(i) + 1;
            const std::string value = Trimmed(fields[i]);
            // Stops at the first field beyond the allowed samples, before its content is looked
            // at.
            if (entry.Counts.size() == kMaxLotSamples) {
                return Fail(lineNumber, field,
                            "a lot takes at most " + std::to_string(kMaxLotSamples) + " samples");
            }
            int count = 0;
            if (value.empty()) {
                return Fail(lineNumber, field, "empty; every sample taken needs its count");
            }
            if (!ReadCount(value, count)) {
                return Fail(lineNumber, field,
                            "'" + value + "' is not a whole number of non-conforming items");
            }
            entry.Counts.push_back(count);
        }
        m_result.Record.Entries.push_back(std::move(entry));
        return true;
    }

    // A line of the record's table as exported: label, date, the counts in one field, then the
    // severity and outcome, which are judged again rather than read.
    bool ReadTableLine(int lineNumber, std::vector<std::string>& fields) {
        // Short lines are filled up with empty fields and long ones cut, so the three columns read
        // below exist. A missing counts column becomes empty and is refused further down.
        fields.resize(kRecordColumnCount);
        if (m_result.Record.Entries.size() == kMaxRecordLots) {
            return Fail(lineNumber, 0,
                        "a record holds at most " + std::to_string(kMaxRecordLots) + " lots");
        }
        TypedLot typed = ReadTypedLot(fields[kLabelField - 1], fields[kDateField - 1],
                                      fields[kFirstCountField - 1]);
        if (!typed.Ok) {
            // ReadTypedLot writes its problems as "column: reason", and the first ": " separates
            // the two. The prefixes there and the column names compared here must stay in step;
            // anything but the first two names is taken as the counts column.
            const std::size_t colon = typed.Problem.find(": ");
            const std::string column = typed.Problem.substr(0, colon);
            const int field = column == kRecordColumnNames[0]   ? kLabelField
                              : column == kRecordColumnNames[1] ? kDateField
                                                                : kFirstCountField;
            // The column name is passed along because FieldName would call the third field "sample
            // 1", while in this layout it holds all the counts.
            return Fail(lineNumber, field, typed.Problem.substr(colon + 2), column);
        }
        // ReadTypedLot accepts a lot without counts, so a line of the text needs this check of its
        // own.
        if (typed.Entry.Kind == EntryKind::Lot && typed.Entry.Counts.empty()) {
            return Fail(lineNumber, kFirstCountField,
                        "no count: a lot needs the count of sample 1");
        }
        m_result.Record.Entries.push_back(std::move(typed.Entry));
        return true;
    }

    LotRecordText m_result;
    bool m_sawLine = false;
    bool m_tableLayout = false;
};

}  // namespace

LotRecordText ReadLotRecordCsv(std::string_view text) {
    return RecordReader().Read(text);
}

TypedLot ReadTypedLot(const std::string& label, const std::string& date,
                      const std::string& counts) {
    // Checks label, date and counts in that order and stops at the first problem, returning before
    // Ok is set to true.
    TypedLot typed;
    typed.Entry.Label = label;
    typed.Entry.Date = Trimmed(date);
    if (std::string problem = LabelProblem(label); !problem.empty()) {
        typed.Problem = "label: " + problem;
        return typed;
    }
    if (std::string problem = DateProblem(typed.Entry.Date); !problem.empty()) {
        typed.Problem = "date: " + problem;
        return typed;
    }
    if (Trimmed(counts) == kRestartWord) {
        typed.Entry.Kind = EntryKind::Restart;
        typed.Ok = true;
        return typed;
    }
    std::string item;
    const auto take = [&typed, &item]() {
        // Nothing collected is no error: in "0, 2" the comma ends the 0 and the space after it
        // finds an empty item. Empty counts thus give a lot with none.
        if (item.empty()) {
            return true;
        }
        int count = 0;
        if (typed.Entry.Counts.size() == kMaxLotSamples) {
            typed.Problem =
                "counts: a lot takes at most " + std::to_string(kMaxLotSamples) + " samples";
            return false;
        }
        if (!ReadCount(item, count)) {
            typed.Problem = "counts: '" + item + "' is not a whole number of non-conforming items";
            return false;
        }
        // Reached for valid items only. The item is then emptied so that the next count starts
        // afresh.
        typed.Entry.Counts.push_back(count);
        item.clear();
        return true;
    };
    for (const char c : counts) {
        if (c == ' ' || c == ',' || c == '\t') {
            if (!take()) {
                return typed;
            }
        } else {
            item += c;
        }
    }
    // The last count has no separator after it and is taken here; its result settles whether the
    // whole entry stands.
    typed.Ok = take();
    return typed;
}

std::string CsvField(const std::string& text) {
    // Quotes what would not survive as a bare field: the separator, a quote, a newline, or a space
    // at either end.
    const bool quote = text.find_first_of(",\"\n") != std::string::npos ||
                       (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        // An inner quote is doubled, which SplitCsvLine turns back into one: B "17" is written as
        // "B ""17""".
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

}  // namespace standards
