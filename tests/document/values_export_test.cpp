// The values export of a document: the column choice from the lot kind, the defect removal and
// the lot size, the header written as data, the "%g" fields joined by ";" and the CR LF ends.
#include "document/values_export.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// A document whose slots hold known values: slot k, row r holds k + r / 1000.
class ValuesExportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        d.PlanKind = doc::kSinglePlan;
        d.Range.PointCount = 2;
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
        {doc::kSingleLot, doc::kRemoveDefects, 1000, 2},
        {doc::kManyLots, doc::kNoDefectRemoval, 1000, 3},
        {doc::kManyLots, doc::kRemoveDefects, 1000001, 3},
        {doc::kManyLots, doc::kRemoveDefects, 1000000, 5},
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
    d.SinglePlan.Truncation = 2;  // mean controlled number slot 4, mean quality control slot 8
    d.Curves[0][0] = 0.125;       // 12.5 %
    d.Curves[1][0] = 0.9999812;   // 99.99812 % -> 99.9981
    d.Curves[4][0] = 1234567.0;   // exponent form
    d.Curves[10][0] = 0.00000123456;
    const auto lines = Lines(doc::FormatValuesExport(d));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0],
              "% non conform;Efficiency;Mean Controlled Number;Mean Quality After Control;Mean "
              "Quality Control");
    EXPECT_EQ(lines[1], "12.5;99.9981;1.23457e+06;0.000123456;8");
    EXPECT_EQ(lines[2], "0.1;100.1;4.001;1000.1;8.001");
}

TEST_F(ValuesExportTest, SlotsOfProgressiveAndTruncatedPlans) {
    d.PlanKind = doc::kGroupProgressivePlan;  // groups/pools plans use their base kind's slots
    d.ProgressivePlan.DefectRemoval = doc::kRemoveDefects;
    doc::ValuesColumns c = doc::ChooseValuesColumns(d);
    EXPECT_EQ(c.Count, 5);
    EXPECT_EQ(c.CountSlot, 4);
    EXPECT_EQ(c.AfterControlSlot, 5);
    EXPECT_EQ(c.ControlSlot, 6);
    d.PlanKind = doc::kDoublePlan;
    d.DoublePlan.Truncation = 4;
    c = doc::ChooseValuesColumns(d);
    EXPECT_EQ(c.CountSlot, 6);
    EXPECT_EQ(c.ControlSlot, 9);
    EXPECT_EQ(c.AfterControlSlot, 10);
}

TEST_F(ValuesExportTest, SpecificValuesFollowTheGrid) {
    d.Range.PointCount = 100;
    d.Range.SetSpecificValues({0.01, 0.02});
    EXPECT_EQ(doc::ValuesRowCount(d), 103);
    const auto lines = Lines(doc::FormatValuesExport(d));
    ASSERT_EQ(lines.size(), 104u);
    EXPECT_EQ(lines.back(), "10.2;110.2;2.102");  // row 102 of slots 0, 1, 2
}

TEST_F(ValuesExportTest, NoPlanExportsNothing) {
    d.PlanKind = doc::kNoPlan;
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

TEST_F(ValuesExportTest, WritesTheFileByteForByte) {
    const std::string path = ::testing::TempDir() + "values_export_test.txt";
    ASSERT_TRUE(doc::WriteValuesExport(path, d));
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::string bytes(4096, '\0');
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    std::remove(path.c_str());
    EXPECT_EQ(bytes, doc::FormatValuesExport(d));
    EXPECT_FALSE(doc::WriteValuesExport("/nonexistent-dir/x/courbe.txt", d));
}

}  // namespace
