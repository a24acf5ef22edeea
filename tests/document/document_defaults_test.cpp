// A new document holds the default records of every plan kind, no installed plan and empty
// curve storage; creating it computes nothing.
#include <gtest/gtest.h>

#include "document/plot9_doc.h"

namespace {

TEST(DocumentDefaults, PlanRecordsHoldTheDialogDefaults) {
    const doc::CPlot9Doc d;
    const doc::SinglePlanParams& s = d.SinglePlan;
    EXPECT_EQ(s.LotKind, 0);
    EXPECT_EQ(s.LotSize, 1000000);
    EXPECT_EQ(s.Truncation, 0);
    EXPECT_EQ(s.DefectRemoval, 1);
    EXPECT_EQ(s.SampleSize, 100);
    // A lot passes with fewer defectives than this number: 5 means it is accepted on 4 or fewer.
    EXPECT_EQ(s.RejectionNumber, 5);
    EXPECT_EQ(s.GroupSize, 50);
    EXPECT_EQ(s.FalsePositive, 0.0);
    EXPECT_EQ(s.FalseNegative, 0.0);

    const doc::DoublePlanParams& w = d.DoublePlan;
    EXPECT_EQ(w.LotKind, 0);
    EXPECT_EQ(w.LotSize, 1000000);
    EXPECT_EQ(w.Truncation, 0);
    EXPECT_EQ(w.DefectRemoval, 1);
    EXPECT_EQ(w.SampleSize1, 100);
    EXPECT_EQ(w.AcceptanceNumber1, 2);
    // With 2 and 4 a first sample of 3 defectives is the one count left undecided, and it leads to
    // the second sample of 200.
    EXPECT_EQ(w.RejectionNumber1, 4);
    EXPECT_EQ(w.SampleSize2, 200);
    // This limit applies to both samples together. After 3 defectives in the first, the second may
    // add at most 1, because 3 + 2 reaches 5.
    EXPECT_EQ(w.RejectionNumber2, 5);
    EXPECT_EQ(w.GroupSize, 50);
    EXPECT_EQ(w.FalsePositive, 0.0);
    EXPECT_EQ(w.FalseNegative, 0.0);

    const doc::ProgressivePlanParams& p = d.ProgressivePlan;
    EXPECT_EQ(p.LotKind, 0);
    EXPECT_EQ(p.LotSize, 1000000);
    EXPECT_EQ(p.DefectRemoval, 1);
    EXPECT_EQ(p.AcceptanceOrigin, -1.0);
    EXPECT_EQ(p.RejectionOrigin, 1.0);
    EXPECT_EQ(p.Slope, 0.5);
    EXPECT_EQ(p.NMax, 100000);
    EXPECT_EQ(p.RMax, 100000);
    EXPECT_EQ(p.GroupSize, 50);
    EXPECT_EQ(p.FalsePositive, 0.0);
    EXPECT_EQ(p.FalseNegative, 0.0);
}

TEST(DocumentDefaults, MultiplePlanHoldsNineStepsWhateverItsStepCount) {
    const doc::CPlot9Doc d;
    const doc::MultiplePlanParams& m = d.MultiplePlan;
    EXPECT_EQ(m.LotKind, 0);
    EXPECT_EQ(m.LotSize, 1000000);
    EXPECT_EQ(m.Truncation, 0);
    EXPECT_EQ(m.DefectRemoval, 1);
    EXPECT_EQ(m.StepCount, 3);
    EXPECT_EQ(m.GroupSize, 50);
    EXPECT_EQ(m.FalsePositive, 0.0);
    EXPECT_EQ(m.FalseNegative, 0.0);
    const int acceptance[9] = {1, 5, 10, 15, 20, 25, 30, 35, 40};
    // The ninth pair is 40 and 39, the one step here whose acceptance number is above its
    // rejection number. It lies beyond the default StepCount of 3.
    const int rejection[9] = {6, 8, 12, 17, 22, 27, 32, 37, 39};
    // The assertion ends the test on a wrong size, so the loop cannot index past the end of Steps.
    ASSERT_EQ(m.Steps.size(), 9u);
    for (int k = 0; k < 9; ++k) {
        SCOPED_TRACE(k + 1);
        EXPECT_EQ(m.Steps[k].SampleSize, 100);
        EXPECT_EQ(m.Steps[k].AcceptanceNumber, acceptance[k]);
        EXPECT_EQ(m.Steps[k].RejectionNumber, rejection[k]);
    }
}

TEST(DocumentDefaults, RangeSearchAndChartSettings) {
    const doc::CPlot9Doc d;
    EXPECT_EQ(d.Range.Maximum, 20.0);
    EXPECT_EQ(d.Range.Minimum, 0.0);
    // The count is of intervals. 100 of them give grid rows 0 to 100, which is why SeriesLength
    // below is 101.
    EXPECT_EQ(d.Range.PointCount, 100);
    EXPECT_EQ(d.Range.SpecificCount, 0);
    EXPECT_TRUE(d.Range.SpecificValues.empty());

    // The search objectives are fractions: 5 % is 0.05.
    EXPECT_EQ(d.GroupSearch.Alpha, 0.05);
    // The rates in the plan records are in percent, where 1.0 is 1 %, so values cannot be copied
    // between the two without a factor of 100.
    EXPECT_EQ(d.GroupSearch.Beta, 0.05);
    EXPECT_EQ(d.GroupSearch.Aql, 0.05);
    EXPECT_EQ(d.GroupSearch.Lql, 0.10);
    EXPECT_EQ(d.GroupSearch.FalsePositive, 0.0);
    EXPECT_EQ(d.GroupSearch.FalseNegative, 0.0);
    EXPECT_EQ(d.GroupSearch.PlanType, 1);
    EXPECT_EQ(d.GroupSearch.GroupSize, 13);
    EXPECT_EQ(d.GroupSearch.StepCount, 3);

    EXPECT_EQ(d.PlanKind, doc::PlanKind::None);
    EXPECT_EQ(d.CurveColor, 0x00FF0000u);  // pure blue in 0x00BBGGRR
    EXPECT_EQ(d.MaxOrdinate, 0.0);
    EXPECT_EQ(d.AdvancedShown, 0);
    EXPECT_EQ(d.ScrollX, 0);
    EXPECT_EQ(d.ViewLink, nullptr);
    // Before any plan: the selection InstallPlan would give, so that it can be stored.
    EXPECT_EQ(d.XSeries, 0);
    EXPECT_EQ(d.YSeries, 1);
    EXPECT_EQ(d.SeriesLength, 101);
    EXPECT_EQ(d.OrdinateKind, doc::OrdinateKind::Probability);
    EXPECT_EQ(d.CurveType, doc::CurveType::Acceptance);
    EXPECT_EQ(d.CurveStep, 0);
    EXPECT_TRUE(d.CurveResultPath.empty());
}

TEST(DocumentDefaults, CurveStorageIs38SlotsOf361ZeroValues) {
    const doc::CPlot9Doc d;
    ASSERT_EQ(d.Curves.size(), 38u);
    for (const doc::CurveSlot& slot : d.Curves) {
        ASSERT_EQ(slot.size(), 361u);
        for (double v : slot) {
            // ASSERT leaves the test at the first nonzero value. EXPECT could report 38 x 361 =
            // 13718 failures.
            ASSERT_EQ(v, 0.0);
        }
    }
}

TEST(DocumentDefaults, PlanKindCodesAndBaseKinds) {
    // The groups/pools variants 5..8 share the record and the slots of kinds 1..4.
    for (int kind = 0; kind <= 8; ++kind) {
        SCOPED_TRACE(kind);
        const auto planKind = static_cast<doc::PlanKind>(kind);
        // Kinds 0 to 4 are their own base and a group kind is its base plus 4: GroupDouble, 6,
        // gives 6 - 4 = 2, Double. These codes are stored in files, so renumbering the enum would
        // change what existing files mean.
        EXPECT_EQ(doc::StoredValue(doc::BaseKind(planKind)), kind > 4 ? kind - 4 : kind);
        EXPECT_EQ(doc::IsGroupKind(planKind), kind > 4);
    }
    EXPECT_EQ(doc::StoredValue(doc::PlanKind::GroupProgressive), 8);
}

}  // namespace
