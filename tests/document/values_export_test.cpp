// The values export of a document: the column choice from the lot kind, the defect removal and
// the lot size, the header written as data, the "%g" fields joined by ";" and the CR LF ends,
// the rows of the last computation, and a file replaced only once completely written.
#include "document/values_export.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "document/curve_driver.h"
#include "document_test_support.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start) + "<no CR LF>");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// A document computed over its range, whose slots then hold known values: slot k, row r holds
// k + r / 1000.
class ValuesExportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        d.PlanKind = doc::PlanKind::Single;
        d.Range.PointCount = 2;
        Compute();
    }
    void Compute() {
        doc::ComputeCurves(d);
        for (int k = 0; k < doc::kCurveSlots; ++k) {
            for (int r = 0; r < doc::kCurveRows; ++r) {
                d.Curves[k][r] = k + r / 1000.0;
            }
        }
    }
    doc::CPlot9Doc d;
};

TEST_F(ValuesExportTest, ColumnCountFollowsLotKindRemovalAndLotSize) {
    struct Case {
        int lotKind, removal, lotSize, columns;
    };
    const Case cases[] = {
        {engine::kSingleLot, doc::kRemoveDefects, 1000, 3},
        {engine::kSingleLot, doc::kNoDefectRemoval, 1000001, 3},
        {engine::kManyLots, doc::kNoDefectRemoval, 1000, 3},
        {engine::kManyLots, doc::kRemoveDefects, 1000001, 3},
        {engine::kManyLots, doc::kRemoveDefects, 1000000, 5},
    };
    for (const Case& c : cases) {
        d.SinglePlan.LotKind = static_cast<std::uint8_t>(c.lotKind);
        d.SinglePlan.DefectRemoval = static_cast<std::uint8_t>(c.removal);
        d.SinglePlan.LotSize = c.lotSize;
        EXPECT_EQ(doc::ChooseValuesColumns(d).Count, c.columns) << c.lotSize;
        const auto lines = Lines(doc::FormatValuesExport(d));
        ASSERT_EQ(lines.size(), 4u);  // header + 3 grid rows
        for (const std::string& line : lines) {
            EXPECT_EQ(std::count(line.begin(), line.end(), ';'), c.columns - 1) << line;
        }
    }
}

TEST_F(ValuesExportTest, FiveColumnHeaderAndGeneralNumbers) {
    d.SinglePlan.DefectRemoval = doc::kRemoveDefects;
    d.SinglePlan.Truncation = 2;  // mean controlled number slot 4, mean quality control slot 7
    d.Curves[0][0] = 0.125;       // 12.5 %
    d.Curves[1][0] = 0.9999812;   // 99.99812 % -> 99.9981
    d.Curves[4][0] = 1234567.0;   // exponent form
    d.Curves[10][0] = 0.00000123456;
    const auto lines = Lines(doc::FormatValuesExport(d));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0],
              "% non conform;Efficiency;Mean Controlled Number;Mean Quality After Control;Mean "
              "Quality Control");
    EXPECT_EQ(lines[1], "12.5;99.9981;1.23457e+06;0.000123456;7");
    EXPECT_EQ(lines[2], "0.1;100.1;4.001;1000.1;7.001");
}

TEST_F(ValuesExportTest, SlotsOfProgressiveAndTruncatedPlans) {
    d.PlanKind = doc::PlanKind::GroupProgressive;  // groups/pools plans use their base kind's slots
    d.ProgressivePlan.DefectRemoval = doc::kRemoveDefects;
    doc::ValuesColumns c = doc::ChooseValuesColumns(d);
    EXPECT_EQ(c.Count, 5);
    EXPECT_EQ(c.CountSlot, 4);
    EXPECT_EQ(c.AfterControlSlot, 5);
    EXPECT_EQ(c.ControlSlot, 6);
    d.PlanKind = doc::PlanKind::Double;
    d.DoublePlan.Truncation = 4;  // rejected lots inspected completely: no truncation's control
    c = doc::ChooseValuesColumns(d);
    EXPECT_EQ(c.CountSlot, 6);
    EXPECT_EQ(c.ControlSlot, 7);
    d.DoublePlan.Truncation = 3;
    EXPECT_EQ(doc::ChooseValuesColumns(d).ControlSlot, 9);
    EXPECT_EQ(c.AfterControlSlot, 10);
}

TEST_F(ValuesExportTest, SpecificValuesFollowTheGrid) {
    d.Range.PointCount = 100;
    d.Range.SetSpecificValues({0.01, 0.02});
    Compute();
    EXPECT_EQ(doc::ValuesRowCount(d), 103);
    const auto lines = Lines(doc::FormatValuesExport(d));
    ASSERT_EQ(lines.size(), 104u);
    EXPECT_EQ(lines.back(), "10.2;110.2;2.102");  // row 102 of slots 0, 1, 2
}

TEST_F(ValuesExportTest, NoPlanExportsNothing) {
    d.PlanKind = doc::PlanKind::None;
    EXPECT_EQ(doc::ChooseValuesColumns(d).Count, 0);
    EXPECT_EQ(doc::FormatValuesExport(d), "");
    EXPECT_EQ(doc::ValuesRowCount(d), 0);
}

TEST_F(ValuesExportTest, ListCellsUseTheListFormats) {
    d.SinglePlan.DefectRemoval = doc::kRemoveDefects;
    d.Curves[0][0] = 0.05;
    d.Curves[1][0] = 0.920627;
    d.Curves[2][0] = 79465.34;
    const auto cells = doc::ValuesListRow(d, doc::ChooseValuesColumns(d), 0);
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_EQ(cells[0], " 5.000");
    EXPECT_EQ(cells[1], "92.06270");
    EXPECT_EQ(cells[2], "  79465.3");
    EXPECT_EQ(cells[3], "1000.000");
    EXPECT_EQ(cells[4], "      7.0");
}

TEST_F(ValuesExportTest, RowsAreThoseOfTheLastComputation) {
    // A refused curve parameters dialog writes a new point count and drops the specific values
    // without recomputing: the rows computed stay the rows listed.
    d.Range.PointCount = 100;
    d.Range.SetSpecificValues({0.01, 0.02});
    Compute();
    d.Range.PointCount = 350;
    d.Range.ClearSpecificValues();
    EXPECT_EQ(doc::ValuesRowCount(d), 103);
    EXPECT_EQ(Lines(doc::FormatValuesExport(d)).size(), 104u);
    doc::CPlot9Doc fresh;
    fresh.PlanKind = doc::PlanKind::Single;  // installed but never computed: nothing to list
    EXPECT_EQ(doc::ValuesRowCount(fresh), 0);
}

class ValuesExportFileTest : public ValuesExportTest {
  protected:
    std::string Read(const std::string& path) const {
        const auto bytes = doctest_support::ReadBytes(path);
        return {bytes.begin(), bytes.end()};
    }
    // Files in the scratch directory: a failed or finished export leaves no temporary behind.
    int FileCount() const {
        int count = 0;
        for ([[maybe_unused]] const auto& entry :
             std::filesystem::directory_iterator(scratch.Path())) {
            ++count;
        }
        return count;
    }
    doctest_support::ScratchDirectory scratch;
};

TEST_F(ValuesExportFileTest, WritesNewAndReplacesEarlierFiles) {
    const std::string path = scratch.File("courbe.txt");
    const doc::FileResult created = doc::WriteValuesExport(path, d);
    ASSERT_TRUE(created.Ok) << created.Message;
    EXPECT_EQ(Read(path), doc::FormatValuesExport(d));
    EXPECT_EQ(FileCount(), 1);

    // Replacing keeps the access rights of the earlier file.
    doctest_support::WriteBytes(path, std::vector<std::uint8_t>(10000, 'x'));
    std::filesystem::permissions(
        path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_TRUE(doc::WriteValuesExport(path, d).Ok);
    EXPECT_EQ(Read(path), doc::FormatValuesExport(d));
    EXPECT_EQ(std::filesystem::status(path).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(FileCount(), 1);

    // Through a link the file it names is replaced and the link stays.
    const std::string link = scratch.File("link.txt");
    std::filesystem::create_symlink(path, link);
    doctest_support::WriteBytes(path, {'o', 'l', 'd'});
    ASSERT_TRUE(doc::WriteValuesExport(link, d).Ok);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(Read(path), doc::FormatValuesExport(d));
    EXPECT_EQ(FileCount(), 2);
}

TEST_F(ValuesExportFileTest, FailuresNameTheFileAndTheReason) {
    const std::string plain = scratch.File("plain.txt");
    doctest_support::WriteBytes(plain, {'o', 'l', 'd'});
    struct Case {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        // A directory that is a regular file cannot hold the export.
        {plain + "/courbe.txt", "Cannot create " + plain + "/courbe.txt: Not a directory."},
        {scratch.File("missing") + "/courbe.txt",
         "Cannot create " + scratch.File("missing") + "/courbe.txt: No such file or directory."},
        // A device is written in place, never renamed over; this one is always full.
        {"/dev/full", "Cannot write /dev/full: No space left on device."},
    };
    for (const Case& c : cases) {
        const doc::FileResult result = doc::WriteValuesExport(c.path, d);
        EXPECT_FALSE(result.Ok) << c.path;
        EXPECT_EQ(result.Message, c.message);
    }
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
    EXPECT_EQ(Read(plain), "old");
    EXPECT_EQ(FileCount(), 1);
}

TEST_F(ValuesExportFileTest, AWriteThatFailsHalfWayKeepsTheEarlierFile) {
    // A file size limit makes the write fail after its first bytes, as a full disk does; the
    // tests run as root, which writes through permission bits.
    const std::string path = scratch.File("courbe.txt");
    doctest_support::WriteBytes(path, {'o', 'l', 'd'});
    d.SinglePlan.DefectRemoval = doc::kRemoveDefects;  // five columns: a long header line
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 40;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const doc::FileResult result = doc::WriteValuesExport(path, d);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Message, "Cannot write " + path + ": File too large.");
    EXPECT_EQ(Read(path), "old");
    EXPECT_EQ(FileCount(), 1);
}

}  // namespace
