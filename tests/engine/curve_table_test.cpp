// The curve result file: its exact bytes on small fixtures, its record and line counts for real
// plans, the reading of its numbers, the C locale under a decimal-comma locale, and a file that
// cannot be created.
#include "engine/curve_table.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/number_text.h"
#include "engine/plan_step.h"
#include "engine/step_plan_curves.h"

namespace {

using engine::AsWritten;
using engine::CurveTable;
using engine::CurveTextForm;
using engine::FormatCurveResults;
using engine::ReadCurveResultNumbers;
using engine::WriteCurveResultFile;

// Builds curve tables by hand or with ComputeStepPlanCurves, turns them into text with
// FormatCurveResults, and compares that text with stored fixtures or splits it into lines and
// fields. ReadCurveResultNumbers takes the text back to numbers, which must equal AsWritten of the
// table, the values after rounding to the text's digits. Files are read in binary mode so that the
// CR LF line ends stay visible to the comparison. The last tests cover replacing a file, paths
// that cannot be written, and a locale with a decimal comma.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A fixture that cannot be opened reads as an empty string, so comparing it with formatted records
// fails instead of passing unnoticed.
std::string Fixture(const char* name) {
    return ReadBytes(std::string(LOTWISE_TEST_DATA) + "/curves/" + name);
}

// Two records of a double plan, with values that show every form of "%g": whole numbers,
// trailing zeros dropped, exponent notation below 1e-4 and from 1e6 on, rounding to six digits.
CurveTable TwoStepFixtureTable() {
    CurveTable t;
    t.StepCount = 2;
    // A step plan record has 11 values for its first line and 3 for each step, here 11 + 3 x 2 =
    // 17, so Values must hold 34 numbers for two records.
    t.ValuesPerRecord = 17;
    t.Form = CurveTextForm::Significant6;
    t.Values = {0.05, 0.920627, 100, 96.645, 97.7579, 100, 100, 79465.3, 79464.2, 79465.3,
                0.00920535, 0.279432, 0.480976, 0.239592, 0.0390319, 0, 0.441944,
                // second record
                0.99, 1.23456789e-5, 123456.75, 1234567, 0.0001, 0.000123456789, 1e-300, 2.5,
                0.1 + 0.2, 1.0 / 3.0, -0.5, 1, 0, 0, 1e21, 7, 0.5};
    return t;
}

CurveTable ProgressiveFixtureTable() {
    CurveTable t;
    // With no steps a record has no step lines: its seven values form a single line, and 14 values
    // make two records.
    t.StepCount = 0;
    t.ValuesPerRecord = 7;
    t.Form = CurveTextForm::Fixed6;
    t.Values = {0, 1, 0, 0, 3, 0, 3, 0.1, 0.99862551, 0, 0, 3.4025574, 0.0998625, 1369.1307989};
    return t;
}

TEST(CurveResultFile, StepPlanRecordsByteForByte) {
    EXPECT_EQ(FormatCurveResults(TwoStepFixtureTable()), Fixture("two_step_records.res"));
}

TEST(CurveResultFile, ProgressiveRecordsByteForByte) {
    EXPECT_EQ(FormatCurveResults(ProgressiveFixtureTable()), Fixture("progressive_records.res"));
}

// Lines of the text, each required to end with CR LF, split into their blank-separated fields.
std::vector<std::vector<std::string>> Lines(const std::string& text) {
    std::vector<std::vector<std::string>> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find("\r\n", pos);
        // This helper returns a value, so the fatal ASSERT macros cannot be used in it; the
        // failure is recorded here and the break below ends the loop, which could not advance
        // without a line end.
        EXPECT_NE(end, std::string::npos) << "line without CR LF at " << pos;
        if (end == std::string::npos) {
            break;
        }
        std::string line = text.substr(pos, end - pos);
        EXPECT_EQ(line.find('\n'), std::string::npos);
        std::vector<std::string> fields;
        std::size_t start = 0;
        while (true) {
            std::size_t blank = line.find(' ', start);
            // For the last field blank is npos, and the huge length that results is cut by substr
            // to the rest of the line.
            fields.push_back(line.substr(start, blank - start));
            // A leading or trailing blank, or an empty line, gives an empty field too and fails
            // here as well.
            EXPECT_FALSE(fields.back().empty()) << "double blank in " << line;
            if (blank == std::string::npos) {
                break;
            }
            start = blank + 1;
        }
        lines.push_back(fields);
        pos = end + 2;
    }
    return lines;
}

TEST(CurveResultFile, RecordAndLineCountsOfRealPlans) {
    struct Case {
        const char* what;
        std::vector<engine::PlanStep> steps;
        int intervals;
        std::vector<double> specific;
    } cases[] = {
        {"single plan over 100 intervals", {{100, 2, 3}}, 100, {}},
        {"nine-step plan over 350 intervals and 10 specific values",
         {{100, 1, 6},
          {100, 5, 8},
          {100, 10, 12},
          {100, 15, 17},
          {100, 20, 22},
          {100, 25, 27},
          {100, 30, 32},
          {100, 35, 37},
          {100, 39, 40}},
         350,
         {0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.07, 0.08, 0.09, 0.1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int S = static_cast<int>(c.steps.size());
        CurveTable t = engine::ComputeStepPlanCurves(c.steps, engine::kManyLots, 1000000, 0.0, 0.3,
                                                     c.intervals + 1, c.specific);
        // Both ends of the range are grid points, hence the 1 added to the intervals: 101 records
        // for the first case and 350 + 1 + 10 = 361 for the second. With S + 1 lines each, that
        // makes 202 and 3610 lines.
        const int records = c.intervals + 1 + static_cast<int>(c.specific.size());
        ASSERT_EQ(t.RecordCount(), records);
        ASSERT_EQ(t.ValuesPerRecord, 11 + 3 * S);
        const std::string text = FormatCurveResults(t);
        auto lines = Lines(text);
        ASSERT_EQ(static_cast<int>(lines.size()), records * (S + 1));
        for (int r = 0; r < records; ++r) {
            EXPECT_EQ(lines[static_cast<std::size_t>(r * (S + 1))].size(), 11u);
            for (int s = 1; s <= S; ++s) {
                EXPECT_EQ(lines[static_cast<std::size_t>(r * (S + 1) + s)].size(), 3u);
            }
        }
        // The reader sees exactly V numbers per record, and those are the values as written.
        std::vector<double> read(t.Values.size() + 5, -7.0);
        EXPECT_EQ(ReadCurveResultNumbers(text, read), static_cast<int>(t.Values.size()));
        CurveTable written = AsWritten(t);
        for (std::size_t i = 0; i < t.Values.size(); ++i) {
            // Exact equality is right here because the comparison is with the rounded values; the
            // computed ones can have more digits than the text keeps.
            ASSERT_EQ(read[i], written.Values[i]) << i;
        }
        EXPECT_EQ(read[t.Values.size()], -7.0);
    }
}

TEST(CurveResultFile, ProgressiveRecordsAreOneLineOfSevenFixedNumbers) {
    const std::string text = FormatCurveResults(ProgressiveFixtureTable());
    auto lines = Lines(text);
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& fields : lines) {
        ASSERT_EQ(fields.size(), 7u);
        for (const std::string& f : fields) {
            // Whole numbers are written with their zeros too, 3 as 3.000000, so a field without a
            // point means the wrong text form was used.
            const std::size_t point = f.find('.');
            ASSERT_NE(point, std::string::npos) << f;
            EXPECT_EQ(f.size() - point - 1, 6u) << f;
        }
    }
}

TEST(CurveResultFile, SmallValuesTakeExponentNotationAndReadBackToSixDigits) {
    CurveTable t;
    t.ValuesPerRecord = 14;
    t.StepCount = 1;
    // The fifth value, 0.00009999996, lies below 1e-4 but rounds to 0.0001 at six digits, and "%g"
    // chooses its notation after rounding, so it is written without an exponent. The next value,
    // 1e-5, stays below the limit and keeps one.
    t.Values = {0.01, 79465.3, 0.0000314159265, 0.0001, 0.00009999996, 1e-5, 100, 0, 0, 0, 0, 1,
                0,    0};
    const std::string text = FormatCurveResults(t);
    EXPECT_EQ(text,
              "0.01 79465.3 3.14159e-05 0.0001 0.0001 1e-05 100 0 0 0 0\r\n"
              "1 0 0\r\n");
    std::vector<double> read(14, 0.0);
    ASSERT_EQ(ReadCurveResultNumbers(text, read), 14);
    EXPECT_EQ(read[2], 3.14159e-05);
    EXPECT_EQ(read[2], AsWritten(t).Values[2]);
    EXPECT_EQ(read[1], 79465.3);
}

TEST(CurveResultFile, ReaderTakesNumbersInSequence) {
    struct Case {
        const char* what;
        const char* text;
        std::size_t size;
        int count;
        std::vector<double> values;
    } cases[] = {
        {"line breaks and blanks mean nothing", " 1\r\n2\t3\n\n 4 ", 4, 4, {1, 2, 3, 4}},
        {"any exponent width", "1e-005 2.5E+0003 -3e-7", 3, 3, {1e-5, 2500, -3e-7}},
        {"fewer numbers than asked leave the rest", "0.5 0.25", 4, 2, {0.5, 0.25, 9, 9}},
        {"a token that is no number stops the reading", "1 2 x 4", 4, 2, {1, 2, 9, 9}},
        {"a number glued to text is no number", "1 2,5 3", 3, 1, {1, 9, 9}},
        {"no more than the values hold", "1 2 3 4 5", 2, 2, {1, 2}},
        {"empty text", "", 2, 0, {9, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Places the reader does not fill keep the 9, so the expected lists also show where it
        // stopped. In "1 2,5 3" the token "2,5" is refused whole: its leading 2 is not stored, and
        // the 3 after it is not reached.
        std::vector<double> values(c.size, 9.0);
        EXPECT_EQ(ReadCurveResultNumbers(c.text, values), c.count);
        EXPECT_EQ(values, c.values);
    }
}

TEST(CurveResultFile, WritesTheTextAndReplacesAnEarlierFile) {
    const std::string path = ::testing::TempDir() + "curve_table_test_fic.res";
    CurveTable big = engine::ComputeStepPlanCurves(std::vector<engine::PlanStep>{{100, 2, 3}},
                                                   engine::kManyLots, 1000000, 0, 0.1, 51, {});
    ASSERT_TRUE(WriteCurveResultFile(path, big));
    EXPECT_EQ(ReadBytes(path), FormatCurveResults(big));
    // The second table is much shorter, two records after 51, so bytes left over from the first
    // file would show in the comparison.
    const CurveTable small = ProgressiveFixtureTable();
    ASSERT_TRUE(WriteCurveResultFile(path, small));
    EXPECT_EQ(ReadBytes(path), Fixture("progressive_records.res"));
    std::remove(path.c_str());
}

TEST(CurveResultFile, FileThatCannotBeCreatedReportsFalseAndKeepsTheRecords) {
    const CurveTable table = TwoStepFixtureTable();
    const CurveTable before = table;
    EXPECT_FALSE(WriteCurveResultFile("/nonexistent-lotwise-dir/fic.res", table));
    EXPECT_FALSE(WriteCurveResultFile(::testing::TempDir(), table));  // a directory
    EXPECT_EQ(table.Values, before.Values);
    EXPECT_EQ(FormatCurveResults(table), Fixture("two_step_records.res"));
}

TEST(CurveResultFile, DecimalCommaLocaleChangesNothing) {
    // The name is copied because a later setlocale call may overwrite the string the returned
    // pointer refers to.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "fr_FR.UTF-8") == nullptr) {
        GTEST_SKIP() << "fr_FR.UTF-8 is not installed";
    }
    char probe[16];
    // snprintf follows the current locale, so this text proves that the comma was in force while
    // the calls below ran.
    std::snprintf(probe, sizeof probe, "%g", 0.5);
    const std::string localeHalf = probe;
    // The results are collected first and checked only after the locale is restored: it belongs to
    // the whole process, and a change left behind would reach the other tests.
    const std::string steps = FormatCurveResults(TwoStepFixtureTable());
    const std::string progressive = FormatCurveResults(ProgressiveFixtureTable());
    std::vector<double> read(3, 0.0);
    // A reader that followed the locale would stop at the point in "0.5", and the count would not
    // be 3.
    const int count = ReadCurveResultNumbers("0.5 79465.3 3.14159e-05", read);
    std::setlocale(LC_ALL, saved.c_str());

    EXPECT_EQ(localeHalf, "0,5");  // the locale is really in force
    EXPECT_EQ(steps, Fixture("two_step_records.res"));
    EXPECT_EQ(progressive, Fixture("progressive_records.res"));
    EXPECT_EQ(steps.find(','), std::string::npos);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(read, (std::vector<double>{0.5, 79465.3, 3.14159e-05}));
}

}  // namespace
