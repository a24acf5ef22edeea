// Overlaid plans: their legend texts, their curves computed by the driver over the chart's
// range (the same numbers as a document holding the plan), the curve each offers, the colours
// that keep the chart's curves apart, and the objectives of the curve parameters dialog.
#include "document/plan_overlay.h"

#include <gtest/gtest.h>

#include "document/curve_driver.h"
#include "document/field_checks_objectives.h"
#include "document/plot9_doc.h"
#include "resources/curve_dialog_ids.h"

namespace {

// Sets only the kind and leaves each parameter record at its defaults, so the tests rely on those
// defaults: a Single document made here reads n=100 Ac=4 in the legend cases. InstallPlan is not
// called, so use this for the source of an overlay rather than for the chart that draws it.
doc::CPlot9Doc Holding(doc::PlanKind kind) {
    doc::CPlot9Doc d;
    d.PlanKind = kind;
    return d;
}

TEST(PlanOverlay, LegendsStartWithTheCaptionHeading) {
    doc::CPlot9Doc pools = Holding(doc::PlanKind::GroupDouble);
    pools.DoublePlan.GroupSize = 10;
    doc::CPlot9Doc progressive = Holding(doc::PlanKind::Progressive);
    progressive.ProgressivePlan.Slope = 0.03;
    progressive.ProgressivePlan.NMax = 200;
    progressive.ProgressivePlan.RMax = 6;
    const struct {
        doc::CPlot9Doc d;
        const char* legend;
    } cases[] = {
        // The single plan's rejection number is its acceptance number + 1.
        {Holding(doc::PlanKind::Single), "Classical Single plan : n=100 Ac=4"},
        {pools, "Groups/pools Double plan: n=100,200 Ac=2,4 Re=4,5 g=10"},
        // The first StepCount (3) of the nine steps.
        {Holding(doc::PlanKind::Multiple),
         "Classical Multiple plan: n=100,100,100 Ac=1,5,10 Re=6,8,12"},
        {progressive, "Classical Progressive plan  : hA=-1 hR=1 s=0.03 NMAX=200 RMAX=6"},
        {Holding(doc::PlanKind::None), "Go in the menu 'Lotwise'"},
    };
    // Each legend is built twice, from the document and from the overlay's own Kind and Record.
    // The second form shows that an overlay carries enough to be labelled without its source
    // document. A case with no plan must give the same hint text both ways.
    for (const auto& c : cases) {
        EXPECT_EQ(doc::PlanLegend(c.d), c.legend);
        const doc::PlanOverlay o = doc::OverlayOf(c.d, 0);
        EXPECT_EQ(doc::PlanLegend(o.Kind, o.Record), c.legend);
    }
}

// The overlays compared first are made with different second arguments, 1 and 2, and still count
// as the same plan, so that argument must stay out of the comparison. Double and GroupDouble fill
// the same DoublePlan record, which makes the kind the only difference in the second check.
TEST(PlanOverlay, SamePlanComparesKindAndEveryField) {
    const doc::PlanOverlay a = doc::OverlayOf(Holding(doc::PlanKind::Double), 1);
    EXPECT_TRUE(doc::SamePlan(a, doc::OverlayOf(Holding(doc::PlanKind::Double), 2)));
    EXPECT_FALSE(doc::SamePlan(a, doc::OverlayOf(Holding(doc::PlanKind::GroupDouble), 1)));
    doc::CPlot9Doc other = Holding(doc::PlanKind::Double);
    other.DoublePlan.FalseNegative = 0.5;  // a field the classical plan does not use, all the same
    EXPECT_FALSE(doc::SamePlan(a, doc::OverlayOf(other, 1)));
    EXPECT_EQ(doc::OverlayOf(Holding(doc::PlanKind::None), 1).Kind, doc::PlanKind::None);
}

TEST(PlanOverlay, CurvesAreThoseOfADocumentHoldingThePlanOverTheChartsRange) {
    doc::CPlot9Doc chart;
    chart.InstallPlan(doc::PlanKind::Single, false, false);
    // Range bounds are percentages while specific values are fractions: this range ends at 12 %,
    // and the 0.035 below is 3.5 %.
    chart.Range.Maximum = 12.0;
    chart.Range.PointCount = 60;
    chart.Range.SetSpecificValues({0.035});
    doc::CPlot9Doc pools = Holding(doc::PlanKind::GroupSingle);
    pools.SinglePlan.GroupSize = 5;
    pools.SinglePlan.SampleSize = 30;
    pools.SinglePlan.FalsePositive = 1.0;
    chart.Overlays = {doc::OverlayOf(Holding(doc::PlanKind::Double), 0), doc::OverlayOf(pools, 0)};
    doc::ComputeCurves(chart);
    for (doc::PlanOverlay& overlay : chart.Overlays) {
        // The reference is a separate document built from the overlay's plan and the chart's
        // range, then run through the same driver. That is why the values below are compared
        // exactly and not within a tolerance.
        doc::CPlot9Doc own = doc::OverlayDocument(overlay, chart.Range);
        doc::ComputeCurves(own);
        // This has to be an assertion that ends the test: the loops below use the same k to index
        // the overlay's slots and the document's curves, so the two counts must agree first.
        ASSERT_EQ(overlay.Slots.size(),
                  static_cast<std::size_t>(own.LastCurveTable().ValuesPerRecord));
        for (std::size_t k = 0; k < overlay.Slots.size(); ++k) {
            // A PointCount of 60 means 60 intervals, hence 61 grid points at indices 0 to 60. The
            // one specific value follows them at index 61, which is the index read after the
            // loops.
            ASSERT_EQ(overlay.Slots[k].size(), 62u);  // 61 grid points and the specific value
            for (std::size_t r = 0; r < 62; ++r) {
                EXPECT_EQ(overlay.Slots[k][r], own.Curves[k][r]) << k << " " << r;
            }
        }
    }
    // The pooled plan's abscissas come back to item level: its specific value is 3.5 %.
    EXPECT_NEAR(chart.Overlays[1].Slots[0][61], 0.035, 1e-6);
    // A new range recomputes them.
    chart.Range.PointCount = 10;
    // With the specific value dropped, 10 intervals give 11 points. Left in place, it would make
    // 12.
    chart.Range.ClearSpecificValues();
    doc::ComputeCurves(chart);
    EXPECT_EQ(chart.Overlays[0].Slots[0].size(), 11u);
}

TEST(PlanOverlay, AnOverlayDrawsOnlyCurvesItsPlanOffers) {
    doc::CPlot9Doc chart;
    chart.DoublePlan.DefectRemoval = doc::kRemoveDefects;
    chart.InstallPlan(doc::PlanKind::Double, false, false);
    doc::CPlot9Doc oneLot = Holding(doc::PlanKind::Single);
    oneLot.SinglePlan.LotKind = engine::kSingleLot;
    oneLot.SinglePlan.LotSize = 500;
    doc::CPlot9Doc kept = Holding(doc::PlanKind::Single);  // defects not removed
    doc::CPlot9Doc truncated = Holding(doc::PlanKind::Single);
    truncated.SinglePlan.Truncation = 2;
    truncated.SinglePlan.DefectRemoval = doc::kRemoveDefects;
    doc::CPlot9Doc nine = Holding(doc::PlanKind::Multiple);
    nine.MultiplePlan.StepCount = 9;
    nine.MultiplePlan.Steps[8].AcceptanceNumber = 38;
    nine.MultiplePlan.DefectRemoval = doc::kRemoveDefects;
    // The order here is the column order of the slots in the cases below, so an overlay added or
    // moved needs the same change in every row.
    chart.Overlays = {doc::OverlayOf(oneLot, 0), doc::OverlayOf(kept, 0),
                      doc::OverlayOf(truncated, 0), doc::OverlayOf(nine, 0)};
    doc::ComputeCurves(chart);
    using doc::CurveType;
    // Each row selects one curve on the chart and gives the slot expected in each overlay, with -1
    // where the plan does not offer that curve. The same curve can sit in different slots:
    // ControlledNumber is slot 2 for the plain single plan but 4 for the truncated one. A slot
    // found for one overlay therefore can't be reused for another.
    const struct {
        CurveType type;
        // Stays 0 for curves that do not belong to a step.
        int step;
        int slots[4];  // one lot, defects kept, truncated, nine steps
    } cases[] = {
        {CurveType::Acceptance, 0, {1, 1, 1, 1}},
        {CurveType::ControlledNumber, 0, {2, 2, 4, 2}},  // a single lot's too
        {CurveType::QualityAfterControl, 0, {-1, -1, 10, 10}},
        {CurveType::QualityControl, 0, {-1, -1, 7, 7}},  // truncating on rejection alone
        {CurveType::StepAcceptance, 1, {-1, -1, -1, 11}},
        {CurveType::StepRejection, 2, {-1, -1, -1, 16}},
    };
    for (const auto& c : cases) {
        // The selection lives in the chart, and OverlaySlot reads it from there, so it must be
        // made before the overlays are asked.
        chart.SelectCurve(c.type, c.step);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(doc::OverlaySlot(chart, chart.Overlays[i]), c.slots[i])
                << doc::StoredValue(c.type) << " overlay " << i;
        }
    }
    // Not computed yet: nothing to draw.
    doc::PlanOverlay fresh = doc::OverlayOf(kept, 0);
    // This is the same plan as the second overlay, which does have an Acceptance slot once
    // computed. Here the slots are still empty because ComputeCurves has not run on it.
    EXPECT_EQ(doc::OverlaySlot(chart, fresh), doc::kNoCurveSlot);
}

TEST(PlanOverlay, ColoursStayDistinct) {
    // Colours are packed as 0x00BBGGRR, with red in the lowest byte: 0x00FF0000 is pure blue, and
    // the orange below, 0x000080E0, has red E0, green 80 and no blue.
    const std::uint32_t blue = 0x00FF0000;
    const std::uint32_t first = doc::kExtraCurveColors[0];
    const std::uint32_t second = doc::kExtraCurveColors[1];
    // A wanted colour that is not in the taken list comes back unchanged. A taken one is replaced
    // by the first extra colour that is still free, so with blue and the first extra both taken
    // the answer is the second.
    EXPECT_EQ(doc::DistinctColor(0x00123456, {blue}), 0x00123456u);
    EXPECT_EQ(doc::DistinctColor(blue, {blue}), first);
    EXPECT_EQ(doc::DistinctColor(blue, {blue, first}), second);
    // The marks' colours come last: an overlay is not taken for the AOQL or an objective.
    EXPECT_EQ(first, 0x000080E0u);  // orange
    const std::vector<std::uint32_t> all(doc::kExtraCurveColors.begin(),
                                         doc::kExtraCurveColors.end());
    EXPECT_EQ(doc::DistinctColor(blue, all), blue);  // nothing left: its own
}

using doc::FieldCheckResult;

struct ObjectivesCase {
    doc::CurveObjectivesFields fields;
    const char* message;  // empty: passes
    // Identifier of the edit field at fault, or 0 when the fields pass.
    int control;
};

TEST(CurveObjectivesFields, CheckedAsTheQualityCriteriaDialogChecksThem) {
    // The fields are in the order AQL, LQL, alpha, beta, and the first one at fault is reported:
    // with only AQL filled in, the message is about LQL although alpha and beta are empty too. The
    // LQL bound is strict, so 1 against an AQL of 1 is refused. A decimal comma counts as an
    // invalid character.
    const ObjectivesCase cases[] = {
        {{"1", "5", "5", "10"}, "", 0},
        {{"", "5", "5", "10"}, "AQL should be between 0.0001 and 99.9999", res::kCurveAqlEdit},
        {{"1", "", "", ""}, "LQL should be as: AQL < LQL <= 99.9999", res::kCurveLqlEdit},
        {{"1", "1", "5", "10"}, "LQL should be as: AQL < LQL <= 99.9999", res::kCurveLqlEdit},
        {{"1", "5", "0", "10"}, "alpha should be between 0.0001 and 99.9999", res::kCurveAlphaEdit},
        {{"1", "5", "5", "100"}, "beta should be between 0.0001 and 99.9999", res::kCurveBetaEdit},
        {{"1,5", "5", "5", "10"},
         "le paramètre 'AQL' contient des caractères invalides.",
         res::kCurveAqlEdit},
        {{"1", "5..", "5", "10"},
         "le paramètre 'LQL' contient plusieurs caractères '.'",
         res::kCurveLqlEdit},
    };
    for (const ObjectivesCase& c : cases) {
        // Rebuilt for each row, with values that differ from the typed ones, so that a written
        // field can be told from an untouched one.
        std::optional<doc::QualityCriteria> objectives = doc::QualityCriteria{2, 3, 4, 6, 2.5};
        const FieldCheckResult result = doc::CheckCurveObjectivesFields(c.fields, objectives);
        EXPECT_EQ(result.Message, c.message) << c.fields.Aql << "/" << c.fields.Lql;
        EXPECT_EQ(result.Control, c.control);
        // A refusal must leave the earlier objectives in place, not clear them. The check also
        // guards the dereferences below.
        ASSERT_TRUE(objectives.has_value());
        if (result.Ok) {
            EXPECT_EQ(objectives->Aql, 1.0);
            EXPECT_EQ(objectives->Beta, 10.0);
            EXPECT_EQ(objectives->OptQl, 2.5);  // the double search's optQL stays
        } else {
            EXPECT_EQ(objectives->Aql, 2.0);  // nothing written
        }
    }
}

// Only four empty fields clear the objectives, and a field holding just a space counts as empty. A
// partly filled set goes through the normal checks instead.
TEST(CurveObjectivesFields, AllFourEmptyMeansUnknown) {
    std::optional<doc::QualityCriteria> objectives = doc::QualityCriteria{1, 5, 5, 10, 0};
    EXPECT_TRUE(doc::CheckCurveObjectivesFields({"", " ", "", ""}, objectives).Ok);
    EXPECT_FALSE(objectives.has_value());
    // Starting from no objectives, a valid set must create them. There is no earlier OptQl to
    // keep, so it comes out as 0.
    std::optional<doc::QualityCriteria> none;
    ASSERT_TRUE(doc::CheckCurveObjectivesFields({"0.65", "2.5", "5", "10"}, none).Ok);
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(none->Aql, 0.65);
    EXPECT_EQ(none->OptQl, 0.0);
}

}  // namespace
