// The curve driver: which slots and rows each plan kind fills, the values as the curve result
// file carries them, the optional result file, reading a result text back, and the groups/pools
// mappings done on copies.
#include "document/curve_driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "document/plot9_doc.h"
#include "document_test_support.h"
#include "engine/number_text.h"

namespace {

using doctest_support::kUntouched;
using doctest_support::MarkAllCells;
using doctest_support::ScratchDirectory;

doc::CPlot9Doc SinglePlanOver(double minimum, double maximum, int points) {
    doc::CPlot9Doc d;
    d.PlanKind = doc::PlanKind::Single;  // n = 100, acceptance number 4
    d.Range.Minimum = minimum;
    d.Range.Maximum = maximum;
    d.Range.PointCount = points;
    return d;
}

// Slots 0..lastSlot and rows 0..lastRow rewritten, every other cell as marked.
void ExpectFilled(const doc::CPlot9Doc& d, int lastSlot, int lastRow) {
    for (int s = 0; s < doc::kCurveSlots; ++s) {
        for (int r = 0; r < doc::kCurveRows; ++r) {
            const bool inside = s <= lastSlot && r <= lastRow;
            if (inside) {
                ASSERT_NE(d.Curves[s][r], kUntouched) << "slot " << s << " row " << r;
                ASSERT_TRUE(std::isfinite(d.Curves[s][r])) << "slot " << s << " row " << r;
            } else {
                ASSERT_EQ(d.Curves[s][r], kUntouched) << "slot " << s << " row " << r;
            }
        }
    }
}

TEST(ComputeCurves, NoPlanComputesNothingAndWritesNoFile) {
    ScratchDirectory dir;
    doc::CPlot9Doc d;
    d.CurveResultPath = dir.File("fic.res");
    MarkAllCells(d);
    EXPECT_TRUE(doc::ComputeCurves(d));
    ExpectFilled(d, -1, -1);
    EXPECT_FALSE(std::filesystem::exists(d.CurveResultPath));
}

TEST(ComputeCurves, SinglePlanFillsSlots0To13OfTheGridRows) {
    doc::CPlot9Doc d = SinglePlanOver(0.0, 20.0, 100);
    MarkAllCells(d);
    doc::ComputeCurves(d);
    ExpectFilled(d, 13, 100);
    // Row 25 is p = 0.05; P(Bin(100, 0.05) <= 4) = 0.4359813..., kept to six digits.
    EXPECT_EQ(d.Curves[0][25], 0.05);
    EXPECT_EQ(d.Curves[1][25], 0.435981);
    // One step: the plan accepts or rejects at it, never stays undecided.
    EXPECT_EQ(d.Curves[11][25], 0.435981);
    EXPECT_EQ(d.Curves[12][25], 0.0);
    EXPECT_EQ(d.Curves[13][25], 0.564019);
    // Without truncation 100 items are inspected whatever the quality.
    EXPECT_EQ(d.Curves[2][25], 100.0);
}

TEST(ComputeCurves, ValuesAreThoseTheResultFileCarries) {
    doc::CPlot9Doc d = SinglePlanOver(0.0, 20.0, 100);
    doc::ComputeCurves(d);
    for (int s = 0; s <= 13; ++s) {
        for (int r = 0; r <= 100; ++r) {
            ASSERT_EQ(d.Curves[s][r], engine::RoundToSignificant6(d.Curves[s][r]))
                << "slot " << s << " row " << r;
        }
    }
}

TEST(ComputeCurves, NineStepPlanFillsTheWholeStorage) {
    doc::CPlot9Doc d;
    d.PlanKind = doc::PlanKind::Multiple;
    d.MultiplePlan.StepCount = 9;
    d.MultiplePlan.Steps[8].AcceptanceNumber = 38;  // the last step decides: re - 1
    d.Range.Minimum = 0.0;
    d.Range.Maximum = 40.0;
    d.Range.PointCount = 350;
    d.Range.SetSpecificValues({0.01, 0.02, 0.03, 0.05, 0.08, 0.13, 0.21, 0.34, 0.35, 0.001});
    MarkAllCells(d);
    doc::ComputeCurves(d);
    ExpectFilled(d, 37, 360);
    // The specific values follow the grid, in their stored order.
    EXPECT_EQ(d.Curves[0][351], 0.01);
    EXPECT_EQ(d.Curves[0][360], 0.001);
}

TEST(ComputeCurves, ProgressivePlanFillsSlots0To6) {
    doc::CPlot9Doc d;
    d.PlanKind = doc::PlanKind::Progressive;  // hA = -1, hR = 1, slope 0.5, many lots
    d.Range.Minimum = 0.0;
    d.Range.Maximum = 50.0;
    d.Range.PointCount = 100;
    MarkAllCells(d);
    doc::ComputeCurves(d);
    ExpectFilled(d, 6, 100);
    // At p = 0 the first acceptance comes after the third item (a_3 = 0.5).
    const double atZero[7] = {0.0, 1.0, 0.0, 0.0, 3.0, 0.0, 3.0};
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(d.Curves[k][0], atZero[k]) << "value " << k;
    }
    // Six decimals: p = 0.1 accepts with 0.998626 after 3.402557 items on average.
    EXPECT_EQ(d.Curves[0][20], 0.1);
    EXPECT_EQ(d.Curves[1][20], 0.998626);
    EXPECT_EQ(d.Curves[4][20], 3.402557);
    EXPECT_EQ(d.Curves[5][20], 0.099862);
    EXPECT_EQ(d.Curves[6][20], 1369.130799);
    EXPECT_EQ(d.Curves[1][100], 0.574996);
    EXPECT_EQ(d.Curves[4][100], 6.749424);
}

TEST(ComputeCurves, ResultFileIsWrittenWhenAskedAndReadsBackTheSameCurves) {
    ScratchDirectory dir;
    doc::CPlot9Doc d = SinglePlanOver(0.0, 20.0, 100);
    d.Range.SetSpecificValues({0.033, 0.0001});
    d.CurveResultPath = dir.File("fic.res");
    ASSERT_TRUE(doc::ComputeCurves(d));
    ASSERT_TRUE(std::filesystem::exists(d.CurveResultPath));

    doc::CPlot9Doc reader = SinglePlanOver(0.0, 20.0, 100);
    reader.Range.SetSpecificValues({0.033, 0.0001});
    MarkAllCells(reader);
    ASSERT_TRUE(doc::ReadCurveResultFile(reader, d.CurveResultPath));
    EXPECT_EQ(reader.Curves[0][101], 0.033);
    EXPECT_EQ(reader.Curves[0][102], 0.0001);
    for (int s = 0; s <= 13; ++s) {
        for (int r = 0; r <= 102; ++r) {
            ASSERT_EQ(reader.Curves[s][r], d.Curves[s][r]) << "slot " << s << " row " << r;
        }
    }
    EXPECT_EQ(reader.Curves[14][0], kUntouched);
}

TEST(ComputeCurves, AResultFileThatCannotBeWrittenChangesNothingInTheCurves) {
    ScratchDirectory dir;
    doc::CPlot9Doc withoutFile = SinglePlanOver(0.0, 20.0, 100);
    doc::ComputeCurves(withoutFile);
    doc::CPlot9Doc failing = SinglePlanOver(0.0, 20.0, 100);
    failing.CurveResultPath = dir.File("no-such-directory/fic.res");
    EXPECT_FALSE(doc::ComputeCurves(failing));
    EXPECT_EQ(failing.Curves, withoutFile.Curves);
}

TEST(ReadCurveResults, NumbersInSequenceAndMissingOnesLeaveTheirCells) {
    doc::CPlot9Doc d = SinglePlanOver(0.0, 20.0, 1);  // two grid rows of 14 values
    MarkAllCells(d);
    // Line breaks mean nothing; exponents of any width are read.
    doc::ReadCurveResults(d, "0 1 100 100\r\n100 100 100 0 0 0 0\n1 0 0\r\n0.2 1.5e-005 100 ");
    EXPECT_EQ(d.Curves[0][0], 0.0);
    EXPECT_EQ(d.Curves[1][0], 1.0);
    EXPECT_EQ(d.Curves[11][0], 1.0);
    EXPECT_EQ(d.Curves[13][0], 0.0);
    EXPECT_EQ(d.Curves[0][1], 0.2);
    EXPECT_EQ(d.Curves[1][1], 1.5e-5);
    EXPECT_EQ(d.Curves[2][1], 100.0);
    EXPECT_EQ(d.Curves[3][1], kUntouched);
    EXPECT_EQ(d.Curves[13][1], kUntouched);
    EXPECT_EQ(d.Curves[0][2], kUntouched);
}

TEST(ReadCurveResults, AMissingFileChangesNothing) {
    ScratchDirectory dir;
    doc::CPlot9Doc d = SinglePlanOver(0.0, 20.0, 100);
    MarkAllCells(d);
    EXPECT_FALSE(doc::ReadCurveResultFile(d, dir.File("absent.res")));
    ExpectFilled(d, -1, -1);
}

doc::CPlot9Doc GroupSinglePlan() {
    doc::CPlot9Doc d = SinglePlanOver(0.0, 5.0, 100);
    d.PlanKind = doc::PlanKind::GroupSingle;
    d.SinglePlan.SampleSize = 20;  // groups
    d.SinglePlan.RejectionNumber = 8;
    d.SinglePlan.GroupSize = 50;
    d.SinglePlan.FalseNegative = 5.0;
    d.SinglePlan.FalsePositive = 2.0;
    d.Range.SetSpecificValues({0.01, 0.002, 0.04});
    return d;
}

TEST(ComputeCurves, GroupPlansRecomputeToTheSameCurvesAndKeepTheEnteredValues) {
    doc::CPlot9Doc d = GroupSinglePlan();
    doc::ComputeCurves(d);
    const std::vector<doc::CurveSlot> first = d.Curves;
    doc::ComputeCurves(d);
    doc::ComputeCurves(d);
    EXPECT_EQ(d.Curves, first);
    EXPECT_EQ(d.Range.SpecificValues, (std::vector<double>{0.01, 0.002, 0.04}));
    EXPECT_EQ(d.Range.SpecificCount, 3);
    EXPECT_EQ(d.Range.Maximum, 5.0);
    EXPECT_EQ(d.Range.Minimum, 0.0);
}

TEST(ComputeCurves, GroupPlanAbscissasAreItemQualitiesUnevenlySpaced) {
    doc::CPlot9Doc d = GroupSinglePlan();
    doc::ComputeCurves(d);
    // x = 0 gives y = FP, which maps back to 0; the grid ends at the item-level maximum.
    EXPECT_NEAR(d.Curves[0][0], 0.0, 1e-6);
    EXPECT_NEAR(d.Curves[0][100], 0.05, 1e-5);
    for (int r = 0; r < 100; ++r) {
        ASSERT_LT(d.Curves[0][r], d.Curves[0][r + 1]);
        ASSERT_GE(d.Curves[0][r], 0.0);
        ASSERT_LE(d.Curves[0][r], 0.05 + 1e-5);
    }
    // Regular in y, so the item-level steps grow along the grid.
    EXPECT_LT(d.Curves[0][1] - d.Curves[0][0], d.Curves[0][100] - d.Curves[0][99]);
    // x = 0.01 with g = 50, FN = 0.05, FP = 0.02: y = 0.387344, mapped back to 0.01.
    EXPECT_NEAR(d.Curves[0][101], 0.01, 1e-6);
    EXPECT_NEAR(d.Curves[0][102], 0.002, 1e-6);
    EXPECT_NEAR(d.Curves[0][103], 0.04, 1e-5);
}

TEST(ComputeCurves, GroupProgressivePlanMapsTheRangeOnCopies) {
    doc::CPlot9Doc d;
    d.PlanKind = doc::PlanKind::GroupProgressive;
    d.ProgressivePlan.GroupSize = 13;
    d.ProgressivePlan.FalseNegative = 1.0;
    d.ProgressivePlan.FalsePositive = 0.5;
    d.Range.Minimum = 0.5;
    d.Range.Maximum = 4.0;
    d.Range.PointCount = 50;
    d.Range.SetSpecificValues({0.01, 0.03});
    MarkAllCells(d);
    doc::ComputeCurves(d);
    ExpectFilled(d, 6, 52);
    const std::vector<doc::CurveSlot> first = d.Curves;
    for (int i = 0; i < 3; ++i) {
        doc::ComputeCurves(d);
    }
    // Writing the mapped ends back into the range would move them on every computation.
    EXPECT_EQ(d.Range.Maximum, 4.0);
    EXPECT_EQ(d.Range.Minimum, 0.5);
    EXPECT_EQ(d.Range.SpecificValues, (std::vector<double>{0.01, 0.03}));
    EXPECT_EQ(d.Curves, first);
    // Six decimals of y carried back through the inverse: about 1e-6 / (g (1 - x)^(g-1)).
    EXPECT_NEAR(d.Curves[0][0], 0.005, 1e-6);
    EXPECT_NEAR(d.Curves[0][50], 0.04, 1e-6);
    EXPECT_NEAR(d.Curves[0][51], 0.01, 1e-6);
    EXPECT_NEAR(d.Curves[0][52], 0.03, 1e-6);
}

TEST(ComputeCurves, EmptyStepListOfAMultiplePlanComputesNothing) {
    // A cleared step count left by a cancelled entry.
    doc::CPlot9Doc d;
    d.PlanKind = doc::PlanKind::Multiple;
    d.MultiplePlan.StepCount = 0;
    MarkAllCells(d);
    EXPECT_TRUE(doc::ComputeCurves(d));
    ExpectFilled(d, -1, -1);
}

}  // namespace

namespace {

TEST(CurveDriver, ASingleLotOfNoItemsIsAcceptedByEveryPlanKind) {
    // A document may hold a single lot of 0 items; such a lot inspects nothing, so every plan
    // kind, classical or by groups, shows an OC curve of 1 and no item inspected.
    for (int kind = 1; kind <= doc::StoredValue(doc::kLastPlanKind); ++kind) {
        SCOPED_TRACE(kind);
        doc::CPlot9Doc d;
        d.PlanKind = static_cast<doc::PlanKind>(kind);
        d.SinglePlan.LotKind = d.DoublePlan.LotKind = d.MultiplePlan.LotKind =
            d.ProgressivePlan.LotKind = engine::kSingleLot;
        d.SinglePlan.LotSize = d.DoublePlan.LotSize = d.MultiplePlan.LotSize =
            d.ProgressivePlan.LotSize = 0;
        ASSERT_TRUE(doc::ComputeCurves(d));
        const int countSlot = d.CurveSlotFor(doc::CurveType::ControlledNumber, 0);
        for (int r = 0; r <= d.Range.PointCount; ++r) {
            ASSERT_EQ(d.Curves[engine::kStepAcceptance][r], 1.0) << "row " << r;
            ASSERT_EQ(d.Curves[countSlot][r], 0.0) << "row " << r;
        }
    }
}

}  // namespace
