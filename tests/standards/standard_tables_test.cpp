// Every row of the data files against the compiled-in tables: each code letter range at both
// ends and each level, each plan cell through the lookup, the cells that send to another plan
// kind resolved here from the files themselves, and every cell reached from a lot size.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "standards/standard_plans.h"

namespace {

using standards::PlanType;
using standards::Severity;

using Row = std::vector<std::string>;

// The rows of a data file after its header; the files hold no quoted fields.
std::vector<Row> ReadRows(const std::string& name, Row& header) {
    // LOTWISE_STANDARDS_DATA has to be a macro that expands to the data directory. A file that
    // cannot be opened yields no rows and leaves the header as it was, so the size checks of the
    // callers fail as well.
    std::ifstream file(std::string(LOTWISE_STANDARDS_DATA) + "/" + name);
    EXPECT_TRUE(file) << name;
    std::vector<Row> rows;
    std::string line;
    bool first = true;
    while (std::getline(file, line)) {
        Row row;
        std::stringstream fields(line);
        std::string field;
        // An empty field between two commas is kept as an empty string, which the code letter test
        // relies on for a range without an upper end. Only an empty field at the end of the line
        // needs the extra step below: "a,b," splits into two fields and gets its third there.
        while (std::getline(fields, field, ',')) {
            row.push_back(field);
        }
        if (!line.empty() && line.back() == ',') {
            row.emplace_back();  // getline drops a trailing empty field
        }
        if (first) {
            header = row;
            first = false;
        } else {
            rows.push_back(row);
        }
    }
    return rows;
}

using Key = std::tuple<std::string, std::string, std::string>;  // severity, letter, AQL
using Steps = std::vector<std::tuple<int, int, int>>;

// One row's content without its key. Plan stays empty when Size is a word, since such a cell holds
// no numbers of its own.
struct Cell {
    std::string Size;  // a number, "single" or "double"
    Steps Plan;        // when Size is a number
};

// Columns 0 to 2 are the key, column 3 the sample size, then one acceptance and rejection pair for
// each sample. With two samples that makes 4 + 2 * 2 = 8 columns, and k = 1 reads columns 6 and 7.
// The size in column 3 is repeated in every step, as the files give it once per row.
std::map<Key, Cell> ReadCells(const std::string& name, int samples, std::size_t& rowCount) {
    Row header;
    const std::vector<Row> rows = ReadRows(name, header);
    EXPECT_EQ(header.size(), 4u + 2u * static_cast<std::size_t>(samples)) << name;
    std::map<Key, Cell> cells;
    for (const Row& row : rows) {
        EXPECT_EQ(row.size(), header.size()) << name;
        Cell cell{row[3], {}};
        if (cell.Size != "single" && cell.Size != "double") {
            for (int k = 0; k < samples; ++k) {
                cell.Plan.emplace_back(std::stoi(row[3]), std::stoi(row[4 + 2 * k]),
                                       std::stoi(row[5 + 2 * k]));
            }
        }
        // emplace refuses a key that is already there, so a duplicate row fails here instead of
        // silently replacing the first one.
        EXPECT_TRUE(cells.emplace(Key{row[0], row[1], row[2]}, cell).second) << name;
    }
    // Counts rows, not map entries, so that duplicates still show in the total.
    rowCount = rows.size();
    return cells;
}

// Brings a compiled-in plan into the same tuples as Cell::Plan, so the two compare with ==.
Steps StepsOf(const standards::StandardPlan& plan) {
    Steps steps;
    for (const engine::PlanStep& s : plan.Steps) {
        steps.emplace_back(s.SampleSize, s.AcceptanceNumber, s.RejectionNumber);
    }
    return steps;
}

// Reads the three plan files afresh before each test and follows their cross references without
// using the lookup under test.
class StandardTables : public ::testing::Test {
  protected:
    void SetUp() override {
        m_single = ReadCells("single_plans.csv", 1, m_singleRows);
        m_double = ReadCells("double_plans.csv", 2, m_doubleRows);
        m_multiple = ReadCells("multiple_plans.csv", 7, m_multipleRows);
    }

    // The plan a cell of the files leads to, and its kind.
    std::pair<PlanType, Steps> Resolve(const Key& key, PlanType type) const {
        // The recursion ends after at most two hops: multiple may lead to double or single, double
        // only to single, and single returns at once. The key stays the same on the way. A key
        // missing from a file makes at() throw, which gtest reports as a failure.
        if (type == PlanType::Multiple) {
            const Cell& cell = m_multiple.at(key);
            if (cell.Size == "single") {
                return Resolve(key, PlanType::Single);
            }
            if (cell.Size == "double") {
                return Resolve(key, PlanType::Double);
            }
            return {PlanType::Multiple, cell.Plan};
        }
        if (type == PlanType::Double) {
            const Cell& cell = m_double.at(key);
            if (cell.Size == "single") {
                return Resolve(key, PlanType::Single);
            }
            return {PlanType::Double, cell.Plan};
        }
        return {PlanType::Single, m_single.at(key).Plan};
    }

    std::map<Key, Cell> m_single, m_double, m_multiple;
    std::size_t m_singleRows = 0, m_doubleRows = 0, m_multipleRows = 0;
};

const std::vector<std::pair<std::string, Severity>> kSeverities = {
    {"normal", Severity::Normal},
    {"tightened", Severity::Tightened},
    {"reduced", Severity::Reduced}};
const std::vector<PlanType> kTypes = {PlanType::Single, PlanType::Double, PlanType::Multiple};

TEST_F(StandardTables, EveryCellOfEveryFileRoundTripsThroughTheLookup) {
    // Literal numbers, 3 * 16 * 26 = 1248, so the expected total does not shift along with the
    // compiled-in constants.
    const std::size_t cellCount = 3u * 16u * 26u;
    EXPECT_EQ(m_singleRows, cellCount);
    EXPECT_EQ(m_doubleRows, cellCount);
    EXPECT_EQ(m_multipleRows, cellCount);
    int followed = 0;
    for (const auto& [severityName, severity] : kSeverities) {
        for (char letter : standards::tables::kLetters) {
            for (int aql = 0; aql < standards::kAqlCount; ++aql) {
                const Key key{severityName, std::string(1, letter),
                              std::string(standards::AqlText(aql))};
                // Stops here with the AQL text, before at() in Resolve would throw on the missing
                // key.
                ASSERT_TRUE(m_single.count(key)) << std::get<2>(key);
                for (PlanType type : kTypes) {
                    const standards::StandardPlan plan =
                        standards::PlanOf(severity, letter, aql, type);
                    const auto [kind, steps] = Resolve(key, type);
                    EXPECT_EQ(plan.Type, kind)
                        << severityName << " " << letter << " " << std::get<2>(key);
                    EXPECT_EQ(StepsOf(plan), steps)
                        << severityName << " " << letter << " " << std::get<2>(key) << " "
                        << standards::PlanTypeName(type);
                    // Type is the kind finally arrived at, whereas Requested must still be the
                    // kind asked for.
                    EXPECT_EQ(plan.Requested, type);
                    followed += plan.Type != type ? 1 : 0;
                }
            }
        }
    }
    // Guards the test itself: at least one cell must have led to another plan kind, or the
    // redirections were never exercised.
    EXPECT_GT(followed, 0);
}

TEST_F(StandardTables, AqlColumnsAreTheFilesColumnsAndReadBackFromTheirText) {
    std::vector<std::string> columns;
    // One severity and one letter are enough to see each AQL once. The map sorts them as text, not
    // by value, which does no harm because each is checked on its own.
    for (const auto& [key, cell] : m_single) {
        if (std::get<0>(key) == "normal" && std::get<1>(key) == "A") {
            columns.push_back(std::get<2>(key));
        }
    }
    EXPECT_EQ(columns.size(), static_cast<std::size_t>(standards::kAqlCount));
    for (const std::string& text : columns) {
        const std::optional<int> aql = standards::FindAql(std::stod(text));
        ASSERT_TRUE(aql) << text;
        EXPECT_EQ(standards::AqlText(*aql), text);
    }
}

TEST_F(StandardTables, EveryCodeLetterRangeAtBothEndsAndEveryLevel) {
    Row header;
    const std::vector<Row> rows = ReadRows("code_letters.csv", header);
    ASSERT_EQ(header.size(), 9u);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(standards::tables::kCodeLetterRowCount));
    // The level number serves as both enum value and column offset, so the enum must keep the
    // order of the file's columns.
    for (std::size_t level = 0; level < 7; ++level) {
        EXPECT_EQ(standards::LevelName(static_cast<standards::InspectionLevel>(level)),
                  header[2 + level]);
    }
    for (const Row& row : rows) {
        const long long low = std::stoll(row[0]);
        // An empty upper bound means the range is open; 2^40, about 1.1 trillion, is then tried as
        // its far end.
        const long long high = row[1].empty() ? 1LL << 40 : std::stoll(row[1]);
        for (std::size_t level = 0; level < 7; ++level) {
            const auto l = static_cast<standards::InspectionLevel>(level);
            for (long long lot : {low, high}) {
                EXPECT_EQ(standards::CodeLetterOf(lot, l), row[2 + level][0])
                    << lot << " " << header[2 + level];
            }
        }
    }
}

// Every cell is reached from a lot size: each code letter comes from some lot size and level,
// and the lookup by lot size gives the plan of that letter's cells.
TEST_F(StandardTables, EveryCellIsReachedFromALotSize) {
    Row header;
    const std::vector<Row> rows = ReadRows("code_letters.csv", header);
    // emplace keeps the first entry, so each letter is paired with the low end of the first range
    // and level that give it.
    std::map<char, std::pair<long long, std::string>> lotOfLetter;
    for (const Row& row : rows) {
        for (std::size_t level = 0; level < 7; ++level) {
            lotOfLetter.emplace(row[2 + level][0],
                                std::pair{std::stoll(row[0]), header[2 + level]});
        }
    }
    ASSERT_EQ(lotOfLetter.size(), static_cast<std::size_t>(standards::tables::kLetterCount));
    for (const auto& [letter, where] : lotOfLetter) {
        for (const auto& [severityName, severity] : kSeverities) {
            for (int aql = 0; aql < standards::kAqlCount; ++aql) {
                for (PlanType type : kTypes) {
                    // Goes in by level name and AQL percentage, unlike the first test, which
                    // passes the letter and AQL index directly.
                    const standards::StandardLookup lookup = standards::LookUpStandardPlan(
                        {where.first, where.second, standards::AqlPercent(aql), severity, type});
                    ASSERT_TRUE(lookup.Ok) << lookup.Message;
                    EXPECT_EQ(lookup.Plan.CodeLetter, letter);
                    const Key key{severityName, std::string(1, letter),
                                  std::string(standards::AqlText(aql))};
                    // Compares the steps only; the kind that goes with them is checked in the
                    // first test.
                    EXPECT_EQ(StepsOf(lookup.Plan), Resolve(key, type).second);
                }
            }
        }
    }
}

}  // namespace
