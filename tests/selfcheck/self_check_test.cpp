// The self-check passes on the shipped exact values, covers every kind of case, and fails a case
// whose reference value is altered, malformed or unknown to the program.
#include "selfcheck/self_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "selfcheck/reference_cases.h"

namespace {

using namespace selfcheck;

// Each case is checked with EXPECT, so one run lists every failing case with its expected and
// obtained values. The floor of 60 passes guards against a reference set that came back empty or
// cut short, which would otherwise show zero failures and pass.
TEST(SelfCheck, EveryShippedCasePasses) {
    const SelfCheckResult result = RunShippedSelfCheck();
    for (const CaseResult& r : result.Cases) {
        EXPECT_TRUE(r.Passed) << r.Case.Name << ": " << r.Case.Quantity << " expected "
                              << r.Case.Expected << ", obtained " << r.Obtained;
    }
    EXPECT_EQ(result.Failed, 0);
    EXPECT_GE(result.Passed, 60);
    EXPECT_EQ(SummaryLine(result), std::to_string(result.Passed) + " passed, 0 failed");
}

TEST(SelfCheck, ShippedCasesCoverEveryKind) {
    std::set<std::string> kinds;
    for (const ReferenceCase& c : ParseReferences(ShippedReferences())) {
        const std::string kind = c.Computation.substr(0, c.Computation.find(' '));
        // Takes the second word of the computation. For "step many 1000000 ..." the kind is 4
        // long, the next space is at 9, and 9 - 4 - 1 = 4 characters give "many". A computation of
        // a single word would make substr throw, so every shipped one needs at least two words.
        const std::string lot = c.Computation.substr(
            kind.size() + 1, c.Computation.find(' ', kind.size() + 1) - kind.size() - 1);
        // Only step and progressive are keyed together with their second word, because both must
        // appear for many lots and for a single lot; the other kinds count by their first word
        // alone.
        kinds.insert(kind == "step" || kind == "progressive" ? kind + " " + lot : kind);
        if (kind == "step") {
            kinds.insert(c.Quantity);  // the truncation types: ASN0..ASN4
        }
    }
    for (const char* k :
         {"step many", "step single", "progressive many", "progressive single", "groups",
          "exact-single", "exact-double", "exact-group-single", "exact-truncation", "code-letter",
          "standard", "ASN0", "ASN1", "ASN2", "ASN3", "ASN4"}) {
        EXPECT_TRUE(kinds.count(k)) << k;
    }
}

// Fields go in the order name, computation, quantity, expected, tolerance. The last two stay text,
// so a test can hand over exactly what a reference line would hold.
std::vector<ReferenceCase> OneCase(const std::string& expected, const std::string& tolerance) {
    return {{"single 100/2/3, many lots, p 0.01", "step many 1000000 100 2 3 @ 0.01", "Pa",
             expected, tolerance}};
}

TEST(SelfCheck, AnAlteredReferenceValueFails) {
    std::vector<ReferenceCase> cases = ParseReferences(ShippedReferences());
    ASSERT_FALSE(cases.empty());
    // The exact Pa of n = 100, c = 2 at 1 % is 0.92062679774781964; alter its tenth digit.
    bool altered = false;
    for (ReferenceCase& c : cases) {
        if (c.Computation == "step many 1000000 100 2 3 @ 0.01" && c.Quantity == "Pa") {
            // Pins the shipped text before it is changed. If the reference were ever rewritten,
            // the test would stop here instead of altering some other digit.
            ASSERT_EQ(c.Expected, "0.92062679774781964");
            // The new value is 1e-10 higher. The case's own tolerance is kept, so it must be
            // tighter than that for the failure to appear.
            c.Expected = "0.92062679784781964";
            altered = true;
        }
    }
    ASSERT_TRUE(altered);
    const SelfCheckResult result = RunSelfCheck(cases);
    // Exactly one failure also shows that a single case matched the search above and that the
    // alteration did not disturb its neighbours.
    EXPECT_EQ(result.Failed, 1);
    EXPECT_EQ(result.Passed, static_cast<int>(cases.size()) - 1);
    const std::string table = FormatSelfCheckTable(result);
    const std::size_t row = table.find("single 100/2/3, many lots, p 0.01: Pa ");
    ASSERT_NE(row, std::string::npos) << table;
    const std::string line = table.substr(row, table.find('\n', row) - row);
    EXPECT_NE(line.find(" 0.92062679784781964 "), std::string::npos) << line;
    // Only 15 digits of the obtained value are compared, which leaves its last printed digits free
    // to differ by rounding. The leading space ties the match to the start of a column.
    EXPECT_NE(line.find(" 0.920626797747818"), std::string::npos) << line;
    EXPECT_EQ(line.substr(line.size() - 4), "FAIL") << line;
    EXPECT_NE(table.find(std::to_string(result.Passed) + " passed, 1 failed\n"), std::string::npos);
}

TEST(SelfCheck, TableLinesCarryCaseExpectedObtainedToleranceAndResult) {
    const SelfCheckResult result = RunSelfCheck(OneCase("0.92062679774781964", "1e-12"));
    ASSERT_EQ(result.Cases.size(), 1u);
    EXPECT_TRUE(result.Cases[0].Passed);
    const std::string table = FormatSelfCheckTable(result);
    const std::string name = "single 100/2/3, many lots, p 0.01: Pa";
    // The first column is as wide as the longest case label, here 37 characters, so "case" is
    // padded by 33. The value columns are 19 wide, the length of the expected text, with two
    // spaces between columns.
    EXPECT_EQ(table.substr(0, table.find('\n')),
              "case" + std::string(name.size() - 4, ' ') +
                  "  expected             obtained             tolerance  result");
    EXPECT_NE(table.find(name + "  0.92062679774781964  0.92062679774781"), std::string::npos)
        << table;
    EXPECT_NE(table.find("  1e-12      PASS\n1 passed, 0 failed\n"), std::string::npos) << table;
}

TEST(SelfCheck, UnreadableOrUnknownCasesFail) {
    // Each entry breaks one thing. The unreadable plan lacks its fourth number, and the code
    // letter K is held to a numeric tolerance although it is text. All must count as failures, not
    // be skipped or throw.
    const std::vector<ReferenceCase> cases = {
        {"no fields", "", "", "", ""},
        {"unknown kind", "spline 3", "Pa", "1", "1e-12"},
        {"unknown quantity", "step many 1000000 100 2 3 @ 0.01", "Pz", "1", "1e-12"},
        {"unreadable plan", "step many 1000000 100 2 @ 0.01", "Pa", "1", "1e-12"},
        {"unreadable tolerance", "step many 1000000 100 2 3 @ 0.01", "Pa", "0.92", "tight"},
        {"text held to a number", "code-letter 2000 II", "letter", "K", "1e-12"},
        {"wrong letter", "code-letter 2000 II", "letter", "L", kExactTolerance},
    };
    const SelfCheckResult result = RunSelfCheck(cases);
    EXPECT_EQ(result.Passed, 0);
    EXPECT_EQ(result.Failed, static_cast<int>(cases.size()));
    // The comment and the blank line are skipped, but the line with too few fields still yields a
    // case, so a damaged reference cannot vanish from the count.
    EXPECT_EQ(ParseReferences("# comment\n\nonly|three|fields\n").size(), 1u);
}

TEST(SelfCheck, ToleranceIsRelativeAboveTheRangeAndAbsoluteBelow) {
    struct Row {
        double obtained, expected, tolerance;
        bool within;
    };
    // 100 + 5e-11 passes because the error is 5e-13 of the expected value. 5e-13 against 1e-13
    // fails although the two differ by only 4e-13: the error is four times the expected value, so
    // the tolerance is still relative at that size. NaN must fail, and since every ordered
    // comparison with it is false, a check written as "not greater than the limit" would let it
    // through.
    const Row rows[] = {
        {1.0 + 1e-13, 1.0, 1e-12, true},     {1.0 + 3e-12, 1.0, 1e-12, false},
        {100.0 + 5e-11, 100.0, 1e-12, true}, {5e-13, 1e-13, 1e-12, false},
        {1e-13 + 1e-25, 1e-13, 1e-12, true}, {0.0, 0.0, 1e-12, true},
        {std::nan(""), 0.5, 1e-12, false},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(WithinTolerance(r.obtained, r.expected, r.tolerance), r.within)
            << r.obtained << " " << r.expected;
    }
}

TEST(SelfCheck, ProgressCanStopTheRun) {
    int calls = 0;
    // The callback returns true for 1 and 2 and false for 3, so the run ends with three calls and
    // keeps the three results already obtained. The total stays that of the whole set, not of the
    // cases run.
    const SelfCheckResult result = RunShippedSelfCheck([&](int done, int total) {
        ++calls;
        EXPECT_GT(total, 60);
        return done < 3;
    });
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(result.Cases.size(), 3u);
}

}  // namespace
