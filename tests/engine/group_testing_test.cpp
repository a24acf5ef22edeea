// Inspection by groups (pools): the group-positive probability against hand calculations, its
// inverse on values read back with six significant digits, and the wrapper that computes a
// step plan in positive groups.
#include "engine/group_testing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/number_text.h"
#include "engine/step_plan_curves.h"

namespace {

using engine::ComputeGroupPlanCurves;
using engine::CurveTable;
using engine::FormatGeneral;
using engine::GroupPositiveProbability;
using engine::GroupToItemQuality;
using engine::PlanStep;
using engine::RoundToSignificant6;

TEST(GroupPositiveProbability, HandCalculations) {
    struct Case {
        const char* what;
        double x;
        int g;
        double FN, FP;
        const char* y;
    } cases[] = {
        {"(1 - 0.99^50) 0.95 + 0.99^50 0.02", 0.01, 50, 0.05, 0.02, "0.387344"},
        {"a perfect lot tests positive only falsely", 0.0, 50, 0.05, 0.02, "0.02"},
        {"a poor lot: nearly every group positive, short of the false negatives", 0.2, 50, 0.05,
         0.02, "0.949987"},
        {"1 - 0.99^13 with a perfect test", 0.01, 13, 0.0, 0.0, "0.122479"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FormatGeneral(GroupPositiveProbability(c.x, c.g, c.FN, c.FP), 6), c.y);
    }
    EXPECT_EQ(GroupPositiveProbability(0.0, 50, 0.05, 0.02), 0.02);
}

TEST(GroupPositiveProbability, GroupsOfOneWithAPerfectTestAreItems) {
    for (double x : {0.0, 0.001, 0.05, 0.37, 0.9}) {
        EXPECT_NEAR(GroupPositiveProbability(x, 1, 0.0, 0.0), x, 1e-15);
    }
}

TEST(GroupPositiveProbability, PoorLotWithAPerfectTestIsExactlyOne) {
    EXPECT_EQ(GroupPositiveProbability(0.99, 50, 0.0, 0.0), 1.0);
}

TEST(GroupToItemQuality, InvertsTheMapping) {
    // The inverse takes (FP, FN, g), the forward mapping (g, FN, FP): with FN != FP a swap
    // would show.
    struct Case {
        double x;
        int g;
        double FN, FP;
    } cases[] = {{0.01, 50, 0.05, 0.02}, {0.2, 50, 0.05, 0.02}, {0.01, 13, 0.0, 0.0},
                 {0.003, 7, 0.1, 0.001}, {0.3, 2, 0.0, 0.04},   {0.05, 1, 0.0, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        double value = GroupPositiveProbability(c.x, c.g, c.FN, c.FP);
        GroupToItemQuality(&value, 1, c.FP, c.FN, c.g);
        EXPECT_NEAR(value, c.x, 1e-12);
    }
}

TEST(GroupToItemQuality, ValuesReadBackWithSixDigitsGiveTheQualityToThatPrecision) {
    // y of 1 % in groups of 50 is 0.38734436, which the result file carries as 0.387344: the
    // item quality comes back as 0.00999999, that is 0.010000 to six decimals.
    double read = 0.387344;
    GroupToItemQuality(&read, 1, 0.02, 0.05, 50);
    EXPECT_EQ(engine::FormatFixed(read, 6), "0.010000");
    EXPECT_NEAR(read, 0.01, 2e-8);
}

TEST(GroupToItemQuality, ChangesOnlyTheFirstCountValues) {
    std::vector<double> values{0.387344, 0.387344, 0.387344};
    GroupToItemQuality(values.data(), 2, 0.02, 0.05, 50);
    EXPECT_NEAR(values[1], 0.01, 1e-6);
    EXPECT_EQ(values[2], 0.387344);
}

TEST(GroupToItemQuality, RoundedValuesBeyondTheRangeOfTheTestGiveNoNaN) {
    // FN = 0.33333 %: every poor lot has y close to 1 - FN = 0.9966667, which six digits write
    // as 0.996667, above 1 - FN: the base of the power would be negative.
    const double FN = 0.0033333;
    double y = RoundToSignificant6(GroupPositiveProbability(0.4, 50, FN, 0.0));
    ASSERT_GT(y, 1.0 - FN);
    double values[2] = {y, 0.0001};  // and a rounded y below FP = 0.001
    GroupToItemQuality(values, 1, 0.0, FN, 50);
    EXPECT_EQ(values[0], 1.0);
    GroupToItemQuality(values + 1, 1, 0.001, FN, 50);
    EXPECT_EQ(values[1], 0.0);
}

TEST(GroupToItemQuality, GroupSizeBelowOneGivesNoNaNOrInfinity) {
    // A document may hold a group size of 0 or less; it computes as items tested one by one.
    for (int g : {0, -3}) {
        SCOPED_TRACE(g);
        for (double x : {0.0, 0.2, 0.99, 1.0}) {
            double y = GroupPositiveProbability(x, g, 0.05, 0.02);
            ASSERT_TRUE(std::isfinite(y));
            EXPECT_EQ(y, GroupPositiveProbability(x, 1, 0.05, 0.02));
        }
        double values[3] = {0.02, 0.5, 0.95};
        GroupToItemQuality(values, 3, 0.02, 0.05, g);
        double items[3] = {0.02, 0.5, 0.95};
        GroupToItemQuality(items, 3, 0.02, 0.05, 1);
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(std::isfinite(values[i]));
            EXPECT_EQ(values[i], items[i]);
        }
    }
}

const std::vector<PlanStep> kSingle{{100, 2, 3}};

TEST(ComputeGroupPlanCurves, IsTheStepPlanInGroupPositiveProbabilities) {
    std::vector<double> specific{0.01, 0.004};
    CurveTable t = ComputeGroupPlanCurves(13, 0.01, 0.005, kSingle, engine::kManyLots, 1000000, 0.0,
                                          0.05, 11, specific);
    // The caller's copy now holds the group-level values.
    EXPECT_EQ(specific[0], GroupPositiveProbability(0.01, 13, 0.01, 0.005));
    EXPECT_EQ(specific[1], GroupPositiveProbability(0.004, 13, 0.01, 0.005));
    const double ymin = GroupPositiveProbability(0.0, 13, 0.01, 0.005);
    const double ymax = GroupPositiveProbability(0.05, 13, 0.01, 0.005);
    CurveTable direct = engine::ComputeStepPlanCurves(kSingle, engine::kManyLots, 1000000, ymin,
                                                      ymax, 11, specific);
    EXPECT_EQ(t.Values, direct.Values);
    EXPECT_EQ(t.At(0, 0), 0.005);
}

TEST(ComputeGroupPlanCurves, GroupQualityOfOneIsCappedBelowOne) {
    // Groups of 50 from lots 99 % non-conforming all test positive with a perfect test.
    std::vector<double> specific{0.99, 0.5};
    CurveTable t = ComputeGroupPlanCurves(50, 0.0, 0.0, kSingle, engine::kManyLots, 1000000, 0.99,
                                          0.99, 2, specific);
    ASSERT_EQ(t.RecordCount(), 4);
    EXPECT_EQ(t.At(0, 0), 0.99999);
    EXPECT_EQ(t.At(1, 0), 0.99999);
    EXPECT_EQ(t.At(2, 0), 0.99999);
    EXPECT_EQ(specific[0], 0.99999);
    for (double v : t.Values) {
        ASSERT_TRUE(std::isfinite(v));
    }
    // The maximum is capped whenever it lies above the cap, the minimum only when it is 1.
    std::vector<double> none;
    CurveTable u = ComputeGroupPlanCurves(50, 0.0, 0.0, kSingle, engine::kManyLots, 1000000, 0.3,
                                          0.4, 2, none);
    EXPECT_EQ(u.At(1, 0), 0.99999);
    EXPECT_EQ(u.At(0, 0), GroupPositiveProbability(0.3, 50, 0.0, 0.0));
    EXPECT_GT(u.At(0, 0), 0.99999);
}

TEST(ComputeGroupPlanCurves, RepeatedOnFreshCopiesGivesTheSameCurves) {
    const std::vector<double> stored{0.01, 0.03};
    std::vector<double> first = stored, second = stored;
    CurveTable a = ComputeGroupPlanCurves(50, 0.05, 0.02, kSingle, engine::kSingleLot, 5000, 0.0,
                                          0.05, 21, first);
    CurveTable b = ComputeGroupPlanCurves(50, 0.05, 0.02, kSingle, engine::kSingleLot, 5000, 0.0,
                                          0.05, 21, second);
    EXPECT_EQ(a.Values, b.Values);
    EXPECT_EQ(first, second);
}

}  // namespace
