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
    d.CurveType = 7;
    d.OrdinateKind = 3;

    d.InstallPlan(doc::kSinglePlan, false, true);

    EXPECT_EQ(d.PlanKind, 1);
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
    EXPECT_EQ(d.OrdinateKind, 1);
    EXPECT_EQ(d.CurveType, 1);
    EXPECT_EQ(d.MaxOrdinate, 0.0);
    EXPECT_EQ(d.CurveColor, 0x000000FFu);
    EXPECT_EQ(d.CurveStep, 2);
    EXPECT_EQ(d.ScrollX, 120);
    EXPECT_EQ(view.redraws, 1);
}

TEST(InstallPlan, GroupPoolFlagAddsFourToTheKind) {
    struct Case {
        int kind;
        bool group;
        int planKind;
    } const cases[] = {{1, false, 1}, {2, false, 2}, {3, false, 3}, {4, false, 4},
                       {1, true, 5},  {2, true, 6},  {3, true, 7},  {4, true, 8}};
    for (const Case& c : cases) {
        doc::CPlot9Doc d;
        d.MultiplePlan.Steps[2].AcceptanceNumber = 11;  // last of three steps decides: re - 1
        d.InstallPlan(c.kind, c.group, false);
        EXPECT_EQ(d.PlanKind, c.planKind);
        EXPECT_EQ(d.AdvancedShown, 0);
        EXPECT_EQ(d.Range.PointCount, 100);
        EXPECT_GE(d.Range.Maximum, 1.0);
        EXPECT_LE(d.Range.Maximum, 99.0);
        EXPECT_EQ(d.YSeries, 1);
    }
}

TEST(InstallPlan, WithoutAViewNothingIsRedrawnAndNothingFails) {
    doc::CPlot9Doc d;
    EXPECT_TRUE(d.InstallPlan(doc::kDoublePlan, false, false));
    EXPECT_EQ(d.PlanKind, 2);
}

TEST(InstallPlan, ReportsAResultFileThatCannotBeWritten) {
    doc::CPlot9Doc d;
    d.CurveResultPath = "/nonexistent-lotwise-directory/fic.res";
    EXPECT_FALSE(d.InstallPlan(doc::kSinglePlan, false, false));
    EXPECT_EQ(d.Range.Maximum, 14.0);  // the curves were computed all the same
}

}  // namespace
