// The scheme's characteristic points: a scheme of one plan under every severity has that plan's
// points (the engine's own search), and cell J's points lie where its OC and AOQ say.
#include "standards/scheme_characteristics.h"

#include <gtest/gtest.h>

namespace {

using standards::Severity;

// The query names no plan type and so takes the default one. Index 0 of the result is the plan of
// normal inspection.
standards::SchemeSteps CellJ() {
    return standards::StepsOf(standards::LookUpScheme({1000, "II", 1.0, Severity::Normal}));
}

TEST(SchemeCharacteristics, OnePlanUnderEverySeverityHasThatPlansPoints) {
    const standards::SchemeSteps cell = CellJ();
    // With one plan in all three places the switching has no influence on acceptance, so the
    // engine's figures for that plan alone serve as the reference.
    const standards::SchemeSteps same = {cell[0], cell[0], cell[0]};
    const engine::QualityObjectives objectives{0.01, 0.05};
    const auto scheme = standards::ComputeSchemeCharacteristics(same, 1000, {}, objectives);
    ASSERT_TRUE(scheme);
    engine::SamplingPlan plan;
    plan.Steps = cell[0];
    plan.LotSize = 1000;
    // Needed for the AOQL to be comparable: the scheme's quality after control also counts on
    // nonconforming items being taken out.
    plan.DefectsRemoved = true;
    const engine::PlanCharacteristics own = engine::ComputePlanCharacteristics(plan, objectives);
    // Both sides come from a numeric search that stops within a tolerance, so their difference can
    // exceed that of one search.
    constexpr double kTolerance = 4 * engine::kQualityTolerance;
    EXPECT_NEAR(scheme->P95.Quality, own.P95.Quality, kTolerance);
    EXPECT_NEAR(scheme->P50.Quality, own.P50.Quality, kTolerance);
    EXPECT_NEAR(scheme->P10.Quality, own.P10.Quality, kTolerance);
    ASSERT_TRUE(own.Aoql);
    EXPECT_NEAR(scheme->Aoql.Value, own.Aoql->Value, 1e-12);
    // The AOQ curve is flat at its top, so the place of the maximum is much less sharply
    // determined than its height: 1e-6 here against 1e-12 for the value.
    EXPECT_NEAR(scheme->Aoql.Quality, own.Aoql->Quality, 1e-6);
    EXPECT_NEAR(*scheme->AcceptanceAtAql, own.AtAql->Acceptance, 1e-15);
    EXPECT_NEAR(*scheme->AcceptanceAtLql, own.AtLql->Acceptance, 1e-15);
}

TEST(SchemeCharacteristics, CellJsPointsLieWhereItsFiguresSay) {
    const standards::SchemeSteps cell = CellJ();
    const auto c = standards::ComputeSchemeCharacteristics(cell, 1000, {}, {0.02, std::nullopt});
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->P50.Found());
    // The points were computed under the default rules, which discontinue, yet are checked without
    // discontinuation. OC and AOQ are long-run figures that leave it out.
    const standards::SchemeSettings never{{true, standards::DiscontinuationRule::Never, 5}, 50};
    auto at = [&](double x) {
        const double qualities[] = {x};
        return standards::ComputeSchemeCurves(cell, 1000, never, 0, 0, 0, qualities)
            ->Points.front();
    };
    EXPECT_NEAR(at(c->P50.Quality).Acceptance, 0.5, 1e-6);
    EXPECT_NEAR(at(c->P95.Quality).Acceptance, 0.95, 1e-6);
    EXPECT_NEAR(at(c->P10.Quality).Acceptance, 0.10, 1e-6);
    // The AOQL is no lower than the AOQ on either side of it.
    for (const double dx : {-1e-4, 1e-4}) {
        EXPECT_LE(at(c->Aoql.Quality + dx).QualityAfterControl, c->Aoql.Value);
    }
    // A maximum cannot lie below the value at any one quality, so the AOQ at 0.02 is a lower
    // bound.
    EXPECT_GE(c->Aoql.Value, 0.0107777378459);  // the AOQ at 2 %, its 50-digit reference
    EXPECT_NEAR(*c->AcceptanceAtAql, 0.584284250835, 1e-12);
    // No LQL was given, so its acceptance is left empty.
    EXPECT_FALSE(c->AcceptanceAtLql);
}

TEST(SchemeCharacteristics, AbandonedWhenAsked) {
    int asked = 0;
    const auto c = standards::ComputeSchemeCharacteristics(CellJ(), 1000, {}, {},
                                                           [&asked] { return ++asked < 5; });
    EXPECT_FALSE(c);
    EXPECT_EQ(asked, 5);
}

}  // namespace
