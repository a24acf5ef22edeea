// Installing a plan: the range reset and fitted to the OC curve, the curves computed over the
// fitted range, the OC curve selected, and the chart redrawn through the view link.
#include <gtest/gtest.h>

#include "document/plot9_doc.h"

namespace {

class RecordingView : public doc::DocumentViewLink {
  public:
    void RedrawChart() override { ++redraws; }
    int redraws = 0;
};

TEST(InstallPlan, SinglePlanFitsTheRangeAndPlotsTheOcCurve) {
    RecordingView view;
    doc::CPlot9Doc d;
    d.ViewLink = &view;
    d.Range.Minimum = 3.0;
    d.Range.Maximum = 7.0;
    d.Range.PointCount = 250;
    d.Range.SetSpecificValues({0.04, 0.05});
    d.CurveColor = 0x000000FF;
    d.CurveStep = 2;
    d.ScrollX = 120;
    d.MaxOrdinate = 0.7;
    d.YSeries = 16;
    d.CurveType = doc::CurveType::StepRejection;
    d.OrdinateKind = doc::OrdinateKind::QualityPercentage;

    d.InstallPlan(doc::PlanKind::Single, false, true);

    EXPECT_EQ(d.PlanKind, doc::PlanKind::Single);
    EXPECT_EQ(d.AdvancedShown, 1);
    // n = 100, c = 4: P(Bin(100, p) <= 4) first falls below 0.002 at p = 0.1386 (0.00114),
    // so the maximum is 14 %.
    EXPECT_EQ(d.Range.Maximum, 14.0);
    EXPECT_EQ(d.Range.Minimum, 0.0);
    EXPECT_EQ(d.Range.PointCount, 100);
    EXPECT_EQ(d.Range.SpecificCount, 0);
    EXPECT_TRUE(d.Range.SpecificValues.empty());
    // Computed again over 0..14 %.
    EXPECT_EQ(d.Curves[0][100], 0.14);
    EXPECT_EQ(d.Curves[0][50], 0.07);
    EXPECT_EQ(d.XSeries, 0);
    EXPECT_EQ(d.YSeries, 1);
    EXPECT_EQ(d.SeriesLength, 101);
    EXPECT_EQ(d.OrdinateKind, doc::OrdinateKind::Probability);
    EXPECT_EQ(d.CurveType, doc::CurveType::Acceptance);
    EXPECT_EQ(d.MaxOrdinate, 0.0);
    EXPECT_EQ(d.CurveColor, 0x000000FFu);
    EXPECT_EQ(d.CurveStep, 2);
    EXPECT_EQ(d.ScrollX, 120);
    EXPECT_EQ(view.redraws, 1);
}

TEST(InstallPlan, GroupPoolFlagAddsFourToTheKind) {
    using doc::PlanKind;
    struct Case {
        PlanKind kind;
        bool group;
        int planKind;  // as stored
    } const cases[] = {{PlanKind::Single, false, 1},   {PlanKind::Double, false, 2},
                       {PlanKind::Multiple, false, 3}, {PlanKind::Progressive, false, 4},
                       {PlanKind::Single, true, 5},    {PlanKind::Double, true, 6},
                       {PlanKind::Multiple, true, 7},  {PlanKind::Progressive, true, 8}};
    for (const Case& c : cases) {
        doc::CPlot9Doc d;
        d.MultiplePlan.Steps[2].AcceptanceNumber = 11;  // last of three steps decides: re - 1
        d.InstallPlan(c.kind, c.group, false);
        EXPECT_EQ(doc::StoredValue(d.PlanKind), c.planKind);
        EXPECT_EQ(d.AdvancedShown, 0);
        EXPECT_EQ(d.Range.PointCount, 100);
        EXPECT_GE(d.Range.Maximum, 1.0);
        EXPECT_LE(d.Range.Maximum, 99.0);
        EXPECT_EQ(d.YSeries, 1);
    }
}

// A groups/pools plan's range is fitted on its OC curve at item level, the abscissa its chart
// shows, at the rows 0, 0.99 %, ..., 98.01 % a classical plan's fit walks.
TEST(InstallPlan, GroupsPoolsRangeFittedOnTheItemLevelCurve) {
    struct Case {
        const char* What;
        int SampleSize;
        int Rejection;
        double FalseNegative;  // percent
        double Maximum;
    } const cases[] = {
        // Groups of 50, n = 20, c = 19: Pa = 1 - y^20 with y = 1 - (1 - p)^50 the share of
        // positive groups, below 0.002 once p > 16.82 %: the row 16.83 % gives 17 (the grid even
        // in y reached it only at its last row, 99 %).
        {"a plan accepting up to 19 positive groups of 20", 20, 20, 0.0, 17.0},
        // With 5 % false negatives the share of positive groups stays below 0.95, and the OC
        // levels off at P(Bin(20, 0.95) <= 15) = 0.0159: the first row within 0.002 of that
        // level is 9.9 %, fitted to 10 (never below 0.002, this used to span 0..99 %).
        {"an OC curve levelling off above 0.002", 20, 16, 5.0, 10.0},
        // The default plan (n = 100, c = 4) has Pa = 0 already at 0.99 % (y = 0.392): 1 %.
        {"the default plan", 100, 5, 0.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        doc::CPlot9Doc d;
        d.SinglePlan.SampleSize = c.SampleSize;
        d.SinglePlan.RejectionNumber = c.Rejection;
        d.SinglePlan.FalseNegative = c.FalseNegative;
        d.InstallPlan(doc::PlanKind::Single, true, false);
        EXPECT_EQ(d.Range.Maximum, c.Maximum);
        EXPECT_EQ(d.Range.PointCount, 100);
        // The chart's last abscissa, mapped back to item level, is the fitted maximum (to the
        // six figures of the share of positive groups near 1 that the curve values keep).
        EXPECT_NEAR(d.XValues()[100], c.Maximum / 100.0, 1e-4);
    }
}

TEST(InstallPlan, WithoutAViewNothingIsRedrawnAndNothingFails) {
    doc::CPlot9Doc d;
    EXPECT_TRUE(d.InstallPlan(doc::PlanKind::Double, false, false));
    EXPECT_EQ(d.PlanKind, doc::PlanKind::Double);
}

TEST(InstallPlan, ReportsAResultFileThatCannotBeWritten) {
    doc::CPlot9Doc d;
    d.CurveResultPath = "/nonexistent-lotwise-directory/fic.res";
    EXPECT_FALSE(d.InstallPlan(doc::PlanKind::Single, false, false));
    EXPECT_EQ(d.Range.Maximum, 14.0);  // the curves were computed all the same
}

}  // namespace
