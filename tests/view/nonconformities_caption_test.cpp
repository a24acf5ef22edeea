// The caption and the characteristics panel of a plan of nonconformities name the abscissa's unit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/plan_characteristics.h"
#include "document/plot9_doc.h"
#include "view/characteristics_panel.h"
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

namespace {

TEST(NonconformitiesCaption, TheCharacteristicsPanelGivesQualitiesPer100Units) {
    doc::CPlot9Doc d;
    d.CountKind = engine::CountKind::Nonconformities;
    d.SinglePlan.SampleSize = 50;
    d.SinglePlan.RejectionNumber = 3;
    d.SinglePlan.LotSize = 1000;
    d.SinglePlan.DefectRemoval = doc::kRemoveDefects;
    d.InstallPlan(doc::PlanKind::Single, false, false);
    d.Objectives = doc::QualityCriteria{1.0, 8.0, 5.0, 10.0, 0.0};
    view::CharacteristicsState state;
    state.State = view::CharacteristicsState::Status::Ready;
    state.Points = *doc::InstalledPlanCharacteristics(d, doc::DocumentObjectives(d));
    // The Poisson single plan n = 50, c = 2 (n p95 = 0.8177, the classical factor of c = 2);
    // the same values lotwise-cli characteristics gives.
    const std::vector<std::string> expected = {
        "Plan characteristics",
        "Objectives : alpha 5 %, beta 10 %",
        "p95 1.635, p50 5.348, p10 10.64 per 100 units",
        "AQL 1 per 100 units : Pa 98.56 %, alpha 1.439 %",
        "  Mean controlled number : 50.0 units",
        "  Mean quality control : 63.7 units",
        "LQL 8 per 100 units : Pa 23.81 %, beta 23.81 %",
        "  Mean controlled number : 50.0 units",
        "  Mean quality control : 773.8 units",
        "objective missed: beta",
        "AOQL 2.605 at 4.539 per 100 units",
    };
    EXPECT_EQ(view::CharacteristicsPanelLines(d, state), expected);
}

}  // namespace
