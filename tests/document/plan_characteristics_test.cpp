// The installed plan as the characteristic points see it: the record of the installed kind, its
// settings and group block in fractions, and the points the engine gives for that plan.
#include "document/plan_characteristics.h"

#include <gtest/gtest.h>

#include "document/curve_driver.h"

namespace {

TEST(PlanCharacteristics, TheInstalledRecordWithItsSettings) {
    doc::CPlot9Doc d;
    EXPECT_FALSE(doc::InstalledSamplingPlan(d).has_value());  // no plan installed
    EXPECT_FALSE(doc::InstalledPlanCharacteristics(d).has_value());

    // A groups/pools multiple plan of four steps; the other records hold their defaults.
    d.PlanKind = doc::PlanKind::GroupMultiple;
    d.MultiplePlan.StepCount = 4;
    d.MultiplePlan.Truncation = 3;
    d.MultiplePlan.LotKind = engine::kManyLots;
    d.MultiplePlan.LotSize = 5000;
    d.MultiplePlan.DefectRemoval = doc::kRemoveDefects;
    d.MultiplePlan.GroupSize = 13;
    d.MultiplePlan.FalsePositive = 2.0;
    d.MultiplePlan.FalseNegative = 5.0;
    std::optional<engine::SamplingPlan> plan = doc::InstalledSamplingPlan(d);
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(plan->Structure, engine::PlanStructure::Steps);
    ASSERT_EQ(plan->Steps.size(), 4u);
    EXPECT_EQ(plan->Steps[3].AcceptanceNumber, 15);
    EXPECT_EQ(plan->Steps[3].RejectionNumber, 17);
    EXPECT_EQ(plan->LotSize, 5000);
    EXPECT_EQ(plan->Truncation, 3);
    EXPECT_TRUE(plan->DefectsRemoved);
    EXPECT_TRUE(plan->Groups);
    EXPECT_EQ(plan->GroupSize, 13);
    EXPECT_DOUBLE_EQ(plan->FalsePositive, 0.02);
    EXPECT_DOUBLE_EQ(plan->FalseNegative, 0.05);

    // The classical single plan: acceptance number one below the rejection number, no group
    // block even though the record holds one.
    d.PlanKind = doc::PlanKind::Single;
    plan = doc::InstalledSamplingPlan(d);
    ASSERT_TRUE(plan.has_value());
    ASSERT_EQ(plan->Steps.size(), 1u);
    EXPECT_EQ(plan->Steps[0].SampleSize, 100);
    EXPECT_EQ(plan->Steps[0].AcceptanceNumber, 4);
    EXPECT_FALSE(plan->DefectsRemoved);  // a new record keeps the defects
    EXPECT_FALSE(plan->Groups);

    d.PlanKind = doc::PlanKind::GroupProgressive;
    d.ProgressivePlan.LotKind = engine::kSingleLot;
    d.ProgressivePlan.LotSize = 400;
    plan = doc::InstalledSamplingPlan(d);
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(plan->Structure, engine::PlanStructure::Progressive);
    EXPECT_DOUBLE_EQ(plan->Lines.AcceptanceOrigin, -1.0);
    EXPECT_EQ(plan->Lines.NMax, 100000);
    EXPECT_EQ(plan->LotKind, engine::kSingleLot);
    EXPECT_EQ(plan->LotSize, 400);
    EXPECT_EQ(plan->GroupSize, 50);

    d.PlanKind = doc::PlanKind::Multiple;
    d.MultiplePlan.StepCount = 0;  // a record no dialog writes: nothing to compute
    EXPECT_FALSE(doc::InstalledSamplingPlan(d).has_value());
}

TEST(PlanCharacteristics, PointsOfTheInstalledPlanWhateverTheRange) {
    doc::CPlot9Doc d;
    d.SinglePlan.SampleSize = 89;
    d.SinglePlan.RejectionNumber = 3;
    d.SinglePlan.LotSize = 10000;
    d.SinglePlan.DefectRemoval = doc::kRemoveDefects;
    ASSERT_TRUE(d.InstallPlan(doc::PlanKind::Single, false, true));
    d.Range.Maximum = 1.0;  // a range that shows none of the points
    doc::ComputeCurves(d);
    const std::optional<engine::PlanCharacteristics> c =
        doc::InstalledPlanCharacteristics(d, {0.01, 0.05});
    ASSERT_TRUE(c.has_value());
    // Pa(x) = 0.50 and the AOQL of n = 89, c = 2 on lots of 10000 (binomial sums).
    EXPECT_NEAR(c->P50.Quality, 0.029932121077179792, engine::kQualityTolerance);
    ASSERT_TRUE(c->Aoql && c->Alpha && c->Beta);
    EXPECT_NEAR(c->Aoql->Value, 0.015246342929140842, 1e-13);
    EXPECT_NEAR(*c->Alpha, 0.0603100817, 1e-10);
    EXPECT_NEAR(*c->Beta, 0.1720768642, 1e-10);
}

TEST(PlanCharacteristics, TheDocumentsObjectivesAsFractions) {
    doc::CPlot9Doc d;
    EXPECT_EQ(doc::DocumentObjectives(d), engine::QualityObjectives{});  // none entered yet
    d.Objectives = doc::QualityCriteria{1.5, 6.0, 5.0, 10.0, 0.0};
    const engine::QualityObjectives o = doc::DocumentObjectives(d);
    ASSERT_TRUE(o.Aql && o.Lql);
    EXPECT_DOUBLE_EQ(*o.Aql, 0.015);
    EXPECT_DOUBLE_EQ(*o.Lql, 0.06);
    // Levels no dialog accepts (a damaged file, say) count as unknown.
    d.Objectives = doc::QualityCriteria{0.0, 100.0, 5.0, 10.0, 0.0};
    EXPECT_EQ(doc::DocumentObjectives(d), engine::QualityObjectives{});
}

}  // namespace
