// The caption of a plan of nonconformities names the abscissa's unit.
#include <gtest/gtest.h>

#include "document/plot9_doc.h"
#include "view/plot_drawing.h"
#include "view/recording_surface.h"

namespace {

TEST(NonconformitiesCaption, TheAbscissaIsNonconformitiesPer100Units) {
    doc::CPlot9Doc d;
    d.CountKind = engine::CountKind::Nonconformities;
    d.InstallPlan(doc::PlanKind::Single, false, false);
    view::RecordingSurface dc(false);
    view::DrawPlotView(d, dc, {800, 600});
    const view::DrawOp* axis = dc.FindText("X-axis : Nonconformities per 100 units");
    ASSERT_NE(axis, nullptr);
    // In the place of the items' line.
    EXPECT_EQ(axis->X1, 610);
    EXPECT_EQ(axis->Y1, 200);
    EXPECT_EQ(dc.FindText("X-axis : % of  nonconforming items/groups"), nullptr);
}

}  // namespace
