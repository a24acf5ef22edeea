// The exact risks of installed plans and of the plans the searches propose: spot values of the
// binomial model, the proposals that miss a risk, and agreement with the searches' own risks.
#include "search/plan_risks.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/curve_record_layout.h"
#include "engine/progressive_plan_curves.h"
#include "search/proposed_plan_risks.h"

namespace {

using namespace search;

TEST(PlanRisks, SinglePlanSpotValues) {
    // n = 100, c = 2: P(X <= 2) = 0.920627 at 1 % and 0.118263 at 5 % (exact binomial sums).
    const PlanRisks r = SinglePlanRisks(100, 2, RiskObjectives{0.01, 0.05, 0.08, 0.12});
    ASSERT_TRUE(r.Computed);
    EXPECT_NEAR(r.Alpha, 1.0 - 0.920627, 5e-7);
    EXPECT_NEAR(r.Beta, 0.118263, 5e-7);
    EXPECT_TRUE(r.MeetsObjectives);
}

TEST(PlanRisks, DoublePlanAsTheCurveDriverBuildsIt) {
    // n1 = 50, ac1 = 1, re1 = 4; n2 = 100, re2 = 5 (ac2 = 4): Pa(5 %) = 0.318464, the value of
    // the double plan's OC curve there.
    const PlanRisks r = DoublePlanRisks(50, 1, 4, 100, 5, RiskObjectives{0.01, 0.05, 0.05, 0.10});
    EXPECT_NEAR(r.Beta, 0.318464, 5e-7);
    EXPECT_FALSE(r.MeetsObjectives);
}

// alpha is summed from the rejected lots: P(X >= 14) for n = 27 at 0.5 % is 1.15e-25 (exact
// binomial tail in rational arithmetic, tests/data/exact/exact_references.py), which 1 - Pa
// rounds to 0; the double plan's two rejections at 0.1 % likewise.
TEST(PlanRisks, SmallAlphaKeepsItsDigits) {
    const PlanRisks single = SinglePlanRisks(27, 13, RiskObjectives{0.005, 0.015, 0.05, 0.10});
    ASSERT_TRUE(single.Computed);
    EXPECT_NEAR(single.Alpha, 1.1520428861700053e-25, 1e-12 * 1.1520428861700053e-25);
    const PlanRisks twice = DoublePlanRisks(20, 0, 8, 20, 9, RiskObjectives{0.001, 0.2, 0.05, 0.1});
    ASSERT_TRUE(twice.Computed);
    EXPECT_NEAR(twice.Alpha, 3.8775086117420251e-19, 1e-12 * 3.8775086117420251e-19);
}

TEST(PlanRisks, MeetsMeansBothWithinTheirObjectives) {
    const RiskObjectives o{0.01, 0.05, 0.05, 0.10};
    EXPECT_TRUE(MeetsObjectives(0.05, 0.10, o));  // equal is within
    EXPECT_TRUE(MeetsObjectives(0.0, 0.0, o));
    EXPECT_FALSE(MeetsObjectives(0.0500001, 0.05, o));
    EXPECT_FALSE(MeetsObjectives(0.01, 0.1000001, o));
}

TEST(PlanRisks, NothingToAssess) {
    EXPECT_FALSE(StepPlanRisks({}, RiskObjectives{0.01, 0.05, 0.05, 0.10}).Computed);
    const RiskObjectives reversed{0.05, 0.01, 0.05, 0.10};
    EXPECT_FALSE(SinglePlanRisks(100, 2, reversed).Computed);
    EXPECT_FALSE(SinglePlanRisks(100, 2, RiskObjectives{0.01, 0.05, 0.0, 0.10}).Computed);
}

TEST(PlanRisks, SequentialTestLinesOfTheTextbookObjectives) {
    // AQL 1 %, LQL 5 %, alpha 5 %, beta 10 %: the lines of Wald's test.
    const engine::ProgressiveLines l = SequentialTestLines(RiskObjectives{0.01, 0.05, 0.05, 0.10});
    EXPECT_NEAR(l.AcceptanceOrigin, -1.363856, 5e-7);
    EXPECT_NEAR(l.RejectionOrigin, 1.751018, 5e-7);
    EXPECT_NEAR(l.Slope, 0.024985, 5e-7);
}

// The truncated plan NMAX 214, RMAX 5 on those lines accepts 0.951843 at 1 % and 0.098655 at
// 5 %, as its progressive curves show.
TEST(PlanRisks, ProgressiveAgreesWithItsCurves) {
    const RiskObjectives o{0.01, 0.05, 0.05, 0.10};
    engine::ProgressiveLines plan = SequentialTestLines(o);
    plan.NMax = 214;
    plan.RMax = 5;
    const PlanRisks r = ProgressivePlanRisks(plan, o);
    EXPECT_NEAR(1.0 - r.Alpha, 0.951843, 5e-7);
    EXPECT_NEAR(r.Beta, 0.098655, 5e-7);
    EXPECT_TRUE(r.MeetsObjectives);
    const std::array<double, 2> x = {0.01, 0.05};
    const engine::CurveTable curves = engine::ComputeProgressivePlanCurves(
        plan.AcceptanceOrigin, plan.RejectionOrigin, plan.Slope, 1000000, engine::kManyLots, 214, 5,
        0.0, 0.0, 0, x);
    EXPECT_NEAR(1.0 - r.Alpha, curves.At(0, engine::kProgressiveAcceptance), 1e-12);
    EXPECT_NEAR(r.Beta, curves.At(1, engine::kProgressiveAcceptance), 1e-12);
}

TEST(PlanRisks, ProgressiveCountsTheLotsTheCurvesLeaveUndecided) {
    // Lines hA = -1, hR = 1, s = 0.5 with no truncation to speak of: the curves stop once
    // 0.99999 of the lots are decided, the exact risks go on; they differ by less than 1e-5.
    const RiskObjectives o{0.1, 0.5, 0.05, 0.45};
    engine::ProgressiveLines plan;
    plan.AcceptanceOrigin = -1.0;
    plan.RejectionOrigin = 1.0;
    plan.Slope = 0.5;
    plan.NMax = 100000;
    plan.RMax = 100000;
    const PlanRisks r = ProgressivePlanRisks(plan, o);
    const std::array<double, 2> x = {0.1, 0.5};
    const engine::CurveTable curves = engine::ComputeProgressivePlanCurves(
        -1.0, 1.0, 0.5, 1000000, engine::kManyLots, 100000, 100000, 0.0, 0.0, 0, x);
    EXPECT_NEAR(1.0 - r.Alpha, curves.At(0, engine::kProgressiveAcceptance), 1e-5);
    EXPECT_NEAR(r.Beta, curves.At(1, engine::kProgressiveAcceptance), 1e-5);
    // x = 0.1 and 0.5 of the progressive curves' worked example: 0.998626 and 0.574996.
    EXPECT_NEAR(1.0 - r.Alpha, 0.998626, 1e-5);
    EXPECT_NEAR(r.Beta, 0.574996, 1e-5);
}

// AQL 1 %, LQL 5 %, alpha 5 %, beta 10 %: the list's first row, which it selects and OK
// installs, misses beta; the two rows one acceptance number up meet both.
TEST(ProposedPlanRisks, SingleRowsOfTheList) {
    const SinglePlanSearchResult s = FindOptimalSinglePlans(1.0, 5.0, 5.0, 10.0);
    const std::array<PlanRisks, 4> r =
        AssessSingleCandidates(s, RiskObjectivesFromPercent(1.0, 5.0, 5.0, 10.0));
    const int sizes[4] = {81, 82, 135, 136};
    const bool meets[4] = {false, false, true, true};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.Candidates[i].SampleSize, sizes[i]);
        ASSERT_TRUE(r[i].Computed);
        // The same exact binomial risks as the candidates carry, in percent there.
        EXPECT_NEAR(r[i].Alpha, s.Candidates[i].Alpha / 100.0, 1e-12);
        EXPECT_NEAR(r[i].Beta, s.Candidates[i].Beta / 100.0, 1e-12);
        EXPECT_EQ(r[i].MeetsObjectives, meets[i]) << i;
    }
    EXPECT_NEAR(r[0].Beta, 0.2234, 5e-5);
}

TEST(ProposedPlanRisks, NoSingleRowMeetsAlthoughAPlanExists) {
    // AQL 6.55 %, LQL 25.7 %, alpha 14.4 %, beta 21.3 %: (16, 2) meets both, no row does.
    const RiskObjectives o = RiskObjectivesFromPercent(6.55, 25.7, 14.4, 21.3);
    const std::array<PlanRisks, 4> r =
        AssessSingleCandidates(FindOptimalSinglePlans(6.55, 25.7, 14.4, 21.3), o);
    for (const PlanRisks& row : r) {
        EXPECT_FALSE(row.MeetsObjectives);
    }
    EXPECT_TRUE(SinglePlanRisks(16, 2, o).MeetsObjectives);
}

TEST(ProposedPlanRisks, DoublePlansAtTheirWholeSizes) {
    // AQL 9.06 %, LQL 40.5 %, alpha 7.31 %, beta 12.7 %, optQL at AQL: the first plan, read
    // back as (4, 6, 0, 3, 3), accepts 21.8 % at LQL; none of the plans meets both risks.
    const DoubleSearchResult d = FindOptimalDoublePlans(0.0906, 0.405, 0.0731, 0.127, 0.0906);
    ASSERT_TRUE(d.Found);
    const std::vector<PlanRisks> r =
        AssessDoublePlans(d.Plans, RiskObjectivesFromPercent(9.06, 40.5, 7.31, 12.7));
    ASSERT_EQ(r.size(), d.Plans.size());
    const DoublePlanCandidate& first = d.Plans[0];
    EXPECT_EQ(first.SampleSize1, 4);
    EXPECT_EQ(first.SampleSize2, 6);
    EXPECT_EQ(first.AcceptanceNumber1, 0);
    EXPECT_EQ(first.RejectionNumber1, 3);
    EXPECT_EQ(first.RejectionNumber2, 3);
    EXPECT_NEAR(r[0].Beta, 0.218, 5e-4);
    for (const PlanRisks& plan : r) {
        EXPECT_FALSE(plan.MeetsObjectives);
    }
}

TEST(ProposedPlanRisks, MultiplePlanFound) {
    // AQL 6.21 %, LQL 41.5 %, alpha 2.11 %, beta 9.83 %, 5 steps: the plan kept as the closest
    // to the risks rejects 8.67 % at AQL, the method's own realised risk.
    const MultipleSearchResult m = FindOptimalMultiplePlan(5, 0.0621, 0.415, 0.0211, 0.0983);
    ASSERT_TRUE(m.Found);
    const PlanRisks r = AssessMultiplePlan(m, RiskObjectivesFromPercent(6.21, 41.5, 2.11, 9.83));
    EXPECT_NEAR(r.Alpha, 0.0867, 5e-5);
    EXPECT_NEAR(r.Alpha, m.ProducerRisk, 1e-12);
    EXPECT_NEAR(r.Beta, m.ConsumerRisk, 1e-12);
    EXPECT_FALSE(r.MeetsObjectives);
    EXPECT_FALSE(AssessMultiplePlan(MultipleSearchResult{}, RiskObjectives{}).Computed);
}

TEST(ProposedPlanRisks, OptimalAndNormalisedTruncations) {
    // AQL 1 %, LQL 5 %, alpha 5 %, beta 10 %: the optimal truncation (214, 5) meets both; the
    // normalised one of the same lines, (196, 5), accepts 10.22 % at LQL.
    const RiskObjectives o = RiskObjectivesFromPercent(1.0, 5.0, 5.0, 10.0);
    const ProgressiveTruncation t = OptimalProgressiveTruncation(0.01, 0.05, 0.05, 0.10);
    engine::ProgressiveLines lines;
    lines.AcceptanceOrigin = t.hA;
    lines.RejectionOrigin = t.hR;
    lines.Slope = t.s;
    const PlanRisks optimal = AssessOptimalTruncation(t, lines, o);
    EXPECT_NEAR(optimal.Alpha, t.AlphaAchieved, 1e-12);
    EXPECT_NEAR(optimal.Beta, t.BetaAchieved, 1e-12);
    EXPECT_TRUE(optimal.MeetsObjectives);
    const NormalisedTruncation n = ComputeNormalisedTruncation(t.hA, t.hR, t.s);
    ASSERT_EQ(n.NMAX, 196);
    ASSERT_EQ(n.RMAX, 5);
    const PlanRisks normalised = AssessNormalisedTruncation(n, lines, o);
    EXPECT_NEAR(normalised.Beta, 0.1022, 5e-5);
    EXPECT_FALSE(normalised.MeetsObjectives);
    EXPECT_FALSE(AssessOptimalTruncation(ProgressiveTruncation{}, lines, o).Computed);
}

TEST(ProposedPlanRisks, GroupSearchesAtTheGroupLevel) {
    // The default objectives, groups of 13: nqa = 0.486658, nql = 0.745813.
    engine::GroupSearchCriteria c;
    for (const std::uint8_t type : {1, 2, 3}) {
        c.PlanType = type;
        const GroupSearchResult g = FindOptimalGroupPlans(c);
        const GroupSearchRisks r = AssessGroupSearch(g, c);
        EXPECT_NEAR(r.Objectives.Aql, 0.486658, 5e-7);
        EXPECT_NEAR(r.Objectives.Lql, 0.745813, 5e-7);
        EXPECT_EQ(r.Objectives.Alpha, c.Alpha);
        if (type == 1) {
            for (int i = 0; i < 4; ++i) {
                EXPECT_NEAR(r.Single[i].Alpha, g.Single.Candidates[i].Alpha / 100.0, 1e-12);
                EXPECT_NEAR(r.Single[i].Beta, g.Single.Candidates[i].Beta / 100.0, 1e-12);
            }
        } else if (type == 2) {
            EXPECT_EQ(r.Double.size(), g.Double.Plans.size());
        } else {
            EXPECT_EQ(r.Multiple.Computed, g.Multiple.Found);
        }
    }
    // The same levels as the exact searches take them.
    const RiskObjectives level = GroupLevelObjectives(c);
    EXPECT_NEAR(level.Aql, 0.486658, 5e-7);
    EXPECT_NEAR(level.Lql, 0.745813, 5e-7);
}

}  // namespace
