// Lot records read from CSV text: labels and dates may be empty, a header line is skipped, the
// restart entry is a word, and a bad line is refused naming its line and field.
#include "standards/lot_record_csv.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using standards::LotOf;
using standards::ReadLotRecordCsv;

TEST(LotRecordCsv, ReadsLotsWithOrWithoutLabelsDatesAndHeader) {
    // The lines mix CRLF and LF endings, and the last has none. Empty fields after the last count
    // are dropped, so ",,1,2,,," has two samples, and the blank line adds no lot. Quotes protect
    // the comma in "Lot 3, night shift", a doubled quote inside them stands for one, and the
    // spaces around 3 are ignored.
    const standards::LotRecordText read = ReadLotRecordCsv(
        "label,date,sample 1,sample 2\r\n"
        "A-1,2027-01-04,0\r\n"
        ",,1,2,,,\r\n"
        "\r\n"
        "\"Lot 3, night shift\",2024-02-29, 3 \n"
        "CAR-7,,restart\n"
        "\"say \"\"hi\"\"\",,0");
    ASSERT_TRUE(read.Ok) << read.Message;
    standards::LotRecord expected;
    expected.Entries = {LotOf({0}, "A-1", "2027-01-04"), LotOf({1, 2}),
                        LotOf({3}, "Lot 3, night shift", "2024-02-29"),
                        standards::RestartEntry("CAR-7"), LotOf({0}, "say \"hi\"")};
    EXPECT_EQ(read.Record, expected);
}

// The reader only asks for a whole number. Whether the count fits the plan is left to JudgeRecord,
// which can name the lot and the sample in its refusal.
TEST(LotRecordCsv, ANegativeCountIsReadForTheJudgementToRefuse) {
    const standards::LotRecordText read = ReadLotRecordCsv("x,,1,-1\n");
    ASSERT_TRUE(read.Ok);
    EXPECT_EQ(read.Record.Entries.front().Counts, (std::vector<int>{1, -1}));
}

// Lines and fields count from 1. Field 0 means that the fault belongs to the line as a whole, as
// with a quote that is never closed.
struct BadLine {
    const char* text;
    int line;
    int field;
    const char* message;
};

TEST(LotRecordCsv, ABadLineIsRefusedNamingItsLineAndField) {
    // Without a header the sample number is the field number less 2, so field 10 is sample 8, one
    // more than allowed. An empty field is refused only when a count follows it. 2027 is not a
    // leap year, so 29 February fails although its form is right. "restart" must stand alone, and
    // 12345678901 is too large for a 32-bit int.
    const BadLine cases[] = {
        {"a,,0\nb,,1x\n", 2, 3,
         "line 2, field 3 (sample 1): '1x' is not a whole number of "
         "non-conforming items"},
        {"a,,0,,1\n", 1, 4,
         "line 1, field 4 (sample 2): empty; every sample taken needs its count"},
        {"a,2027-02-29,0\n", 1, 2,
         "line 1, field 2 (date): '2027-02-29' is not a date written YYYY-MM-DD"},
        {"a,4 Jan,0\n", 1, 2, "line 1, field 2 (date): '4 Jan' is not a date written YYYY-MM-DD"},
        {"a,\n", 1, 3, "line 1, field 3 (sample 1): no count: a lot needs the count of sample 1"},
        {"a,,0,0,0,0,0,0,0,0\n", 1, 10,
         "line 1, field 10 (sample 8): a lot takes at most 7 samples"},
        {"\"a,,0\n", 1, 0, "line 1: a quote opened in field 1 is not closed"},
        {"a\tb,,0\n", 1, 1, "line 1, field 1 (label): a label holds no control characters"},
        {"a,,restart,0\n", 1, 3,
         "line 1, field 3 (sample 1): 'restart' is not a whole number of non-conforming items"},
        {"a,,12345678901\n", 1, 3,
         "line 1, field 3 (sample 1): '12345678901' is not a whole number of non-conforming "
         "items"},
    };
    for (const BadLine& c : cases) {
        SCOPED_TRACE(c.text);
        const standards::LotRecordText read = ReadLotRecordCsv(c.text);
        EXPECT_FALSE(read.Ok);
        EXPECT_EQ(read.Line, c.line);
        EXPECT_EQ(read.Field, c.field);
        EXPECT_EQ(read.Message, c.message);
        EXPECT_TRUE(read.Record.Entries.empty());
    }
}

TEST(LotRecordCsv, ALabelTooLongIsRefused) {
    // One character over the limit, the shortest label that must be refused.
    const std::string label(standards::kMaxLotLabelLength + 1, 'x');
    const standards::LotRecordText read = ReadLotRecordCsv(label + ",,0\n");
    EXPECT_EQ(read.Field, 1);
    EXPECT_EQ(read.Message,
              "line 1, field 1 (label): a label has at most 64 characters, '" + label + "' has 65");
}

TEST(LotRecordCsv, AtMostTenThousandLots) {
    std::string text;
    for (std::size_t i = 0; i < standards::kMaxRecordLots; ++i) {
        text += ",,0\n";
    }
    EXPECT_TRUE(ReadLotRecordCsv(text).Ok);
    const standards::LotRecordText over = ReadLotRecordCsv(text + ",,0\n");
    EXPECT_EQ(over.Message, "line 10001: a record holds at most 10000 lots");
}

// A comma, a quote or a leading space calls for quoting, and quotes inside are doubled, the form
// the reader undoes in the first test.
TEST(LotRecordCsv, FieldsQuotedOnlyWhenTheyMustBe) {
    EXPECT_EQ(standards::CsvField("A-1"), "A-1");
    EXPECT_EQ(standards::CsvField("a, b"), "\"a, b\"");
    EXPECT_EQ(standards::CsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(standards::CsvField(" padded"), "\" padded\"");
}

}  // namespace

namespace {

TEST(LotRecordCsv, ALotTypedInARow) {
    const standards::TypedLot lot = standards::ReadTypedLot("A-1", " 2027-01-04", "1 0");
    ASSERT_TRUE(lot.Ok) << lot.Problem;
    EXPECT_EQ(lot.Entry, LotOf({1, 0}, "A-1", "2027-01-04"));
    // Typed counts may be separated by commas as well as by spaces.
    EXPECT_EQ(standards::ReadTypedLot("", "", "2,1").Entry.Counts, (std::vector<int>{2, 1}));
    // Unlike a CSV line, a typed lot may have no counts yet: it is then a lot waiting for its
    // first sample.
    EXPECT_TRUE(standards::ReadTypedLot("", "", "").Entry.Counts.empty());
    EXPECT_EQ(standards::ReadTypedLot("", "", " restart ").Entry.Kind,
              standards::EntryKind::Restart);
    // A typed lot has no line or field number, so the problem names the input it came from, counts
    // or date.
    EXPECT_EQ(standards::ReadTypedLot("", "", "1 x").Problem,
              "counts: 'x' is not a whole number of non-conforming items");
    EXPECT_EQ(standards::ReadTypedLot("", "04/01", "1").Problem,
              "date: '04/01' is not a date written YYYY-MM-DD");
    EXPECT_EQ(standards::ReadTypedLot("", "", "0 0 0 0 0 0 0 0").Problem,
              "counts: a lot takes at most 7 samples");
}

}  // namespace

namespace {

// The desktop's export (label, date, counts, severity, outcome) reads back as the record it
// came from: the counts of a lot in one field, the judgement's columns judged again.
TEST(LotRecordCsv, TheTableExportReadsBack) {
    // The header decides how the rows are read. With a "counts" column, field 3 holds all counts
    // of a lot, separated by spaces, and the two columns after it are passed over. Read as sample
    // columns, "normal" would be refused as a count.
    const standards::LotRecordText read = ReadLotRecordCsv(
        "label,date,counts,severity,outcome\n"
        "\"A, 1\",2027-01-04,1 0,normal,accepted\n"
        ",,restart,,restart under tightened inspection\n"
        ",,2,tightened,not accepted\n");
    ASSERT_TRUE(read.Ok) << read.Message;
    standards::LotRecord expected;
    // The severities and outcomes leave no trace in the record, so judging it again cannot be
    // swayed by what an earlier export said.
    expected.Entries = {LotOf({1, 0}, "A, 1", "2027-01-04"), standards::RestartEntry(), LotOf({2})};
    EXPECT_EQ(read.Record, expected);
    const standards::LotRecordText bad =
        ReadLotRecordCsv("label,date,counts,severity,outcome\nA,,1 x,normal,accepted\n");
    EXPECT_EQ(bad.Field, 3);
    EXPECT_EQ(bad.Message,
              "line 2, field 3 (counts): 'x' is not a whole number of non-conforming items");
    // The columns after the counts may be missing: this row ends at field 3, and it is the date
    // that is refused.
    EXPECT_EQ(ReadLotRecordCsv("label,date,counts,severity,outcome\nA,13/01,1\n").Message,
              "line 2, field 2 (date): '13/01' is not a date written YYYY-MM-DD");
}

}  // namespace
