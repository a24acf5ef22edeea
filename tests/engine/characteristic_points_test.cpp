// Characteristic points against independent values: the binomial sums of a single plan in
// 40-digit arithmetic, and dense scans of the curves (no root finder, no maximiser) for a
// double, a progressive and a two-peaked plan.
#include "engine/characteristic_points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/group_testing.h"

namespace {

using engine::LevelCrossing;
using engine::PlanStep;
using engine::PlanStructure;
using engine::SamplingPlan;

constexpr double kTolerance = engine::kQualityTolerance;
constexpr int kScanPoints = 1000;

// n = 89, c = 2, many lots of 10000 with defects removed.
SamplingPlan SingleN89C2() {
    SamplingPlan plan;
    plan.Steps = {{89, 2, 3}};
    plan.LotSize = 10000;
    plan.DefectsRemoved = true;
    return plan;
}

SamplingPlan DoublePlan() {
    SamplingPlan plan;
    plan.Steps = {{50, 1, 4}, {100, 4, 5}};
    plan.DefectsRemoved = true;
    return plan;
}

SamplingPlan ProgressivePlan() {
    SamplingPlan plan;
    plan.Structure = PlanStructure::Progressive;
    plan.Lines = {-1.5, 2.0, 0.05, 200, 5};
    plan.DefectsRemoved = true;
    return plan;
}

std::vector<double> Grid(double lo, double hi, int points) {
    std::vector<double> x(static_cast<std::size_t>(points));
    for (int i = 0; i < points; ++i) {
        x[static_cast<std::size_t>(i)] = lo + (hi - lo) * i / (points - 1);
    }
    return x;
}

// The first grid interval where the acceptance falls below the level, scanned again on a grid
// across that interval, three times over, then read by linear interpolation.
double ScannedCrossing(const SamplingPlan& plan, double level) {
    double lo = 0.0;
    double hi = engine::kHighestLotQuality;
    double alo = 1.0;
    double ahi = 0.0;
    for (int depth = 0; depth < 3; ++depth) {
        const std::vector<double> x = Grid(lo, hi, kScanPoints);
        const std::vector<engine::PlanValues> v = engine::EvaluatePlan(plan, x);
        std::size_t j = 1;
        while (j < v.size() && v[j].Acceptance >= level) {
            ++j;
        }
        lo = x[j - 1];
        hi = x[j];
        alo = v[j - 1].Acceptance;
        ahi = v[j].Acceptance;
    }
    return lo + (hi - lo) * (alo - level) / (alo - ahi);
}

// The highest grid point of the mean quality after control, a finer grid around it, and the
// vertex of the parabola through the best point and its two neighbours.
engine::QualityMaximum ScannedMaximum(const SamplingPlan& plan, double hi, int points) {
    double lo = 0.0;
    std::vector<double> x;
    std::vector<double> f;
    std::size_t best = 0;
    for (int depth = 0; depth < 2; ++depth) {
        x = Grid(lo, hi, points);
        f.clear();
        for (const engine::PlanValues& v : engine::EvaluatePlan(plan, x)) {
            f.push_back(v.MeanQualityAfterControl);
        }
        best = static_cast<std::size_t>(std::max_element(f.begin(), f.end()) - f.begin());
        lo = x[std::max<std::size_t>(best, 1) - 1];
        hi = x[std::min(best + 1, x.size() - 1)];
    }
    const double h = x[1] - x[0];
    const double f0 = f[best - 1];
    const double f1 = f[best];
    const double f2 = f[best + 1];
    const double vertex = x[best] + 0.5 * h * (f0 - f2) / (f0 - 2.0 * f1 + f2);
    return {vertex, f1};
}

TEST(CharacteristicPoints, SinglePlanMatchesTheBinomialSums) {
    const SamplingPlan plan = SingleN89C2();
    // Pa = sum_{k<=2} C(89,k) x^k (1-x)^(89-k) in 40-digit arithmetic; to four figures 0.9397,
    // 0.7366, 0.4985, 0.3042, 0.1721, 0.0919.
    const double acceptance[] = {0.9396899183, 0.7365775757, 0.4984828379,
                                 0.3041583593, 0.1720768642, 0.09186934717};
    for (int p = 1; p <= 6; ++p) {
        EXPECT_NEAR(engine::EvaluatePlanAt(plan, p / 100.0).Acceptance, acceptance[p - 1], 1e-10)
            << p << " %";
    }

    const engine::PlanCharacteristics c = engine::ComputePlanCharacteristics(plan, {0.01, 0.05});
    // Roots of Pa = 0.95, 0.50, 0.10 and the maximum of (N - n)/N x Pa(x), same arithmetic.
    ASSERT_TRUE(c.P95.Found() && c.P50.Found() && c.P10.Found());
    EXPECT_NEAR(c.P95.Quality, 0.0092493888284932699, kTolerance);
    EXPECT_NEAR(c.P50.Quality, 0.029932121077179792, kTolerance);
    EXPECT_NEAR(c.P10.Quality, 0.058693976271509349, kTolerance);
    ASSERT_TRUE(c.Aoql.has_value());
    EXPECT_NEAR(c.Aoql->Value, 0.015246342929140842, 1e-13);
    EXPECT_NEAR(c.Aoql->Quality, 0.025276991940620675, kTolerance);
    EXPECT_EQ(std::round(c.Aoql->Value * 1e5), 1525.0);  // AOQL 0.01525 at x = 0.0253
    EXPECT_EQ(std::round(c.Aoql->Quality * 1e4), 253.0);

    ASSERT_TRUE(c.AtAql && c.AtLql && c.Alpha && c.Beta);
    EXPECT_NEAR(*c.Alpha, 1.0 - 0.9396899183, 1e-10);
    EXPECT_NEAR(*c.Beta, 0.1720768642, 1e-10);
    // Without truncation a lot costs its sample, plus the rest of the lot when it is rejected.
    EXPECT_DOUBLE_EQ(*c.AtAql->MeanControlledNumber, 89.0);
    const double pa = c.AtLql->Acceptance;
    EXPECT_NEAR(*c.AtLql->MeanQualityControl, 89.0 * pa + 10000.0 * (1.0 - pa), 1e-8);
}

TEST(CharacteristicPoints, AcceptanceLevelsMatchDenseScans) {
    struct Case {
        const char* Name;
        SamplingPlan Plan;
    };
    const Case cases[] = {{"double 50/1/4, 100/4/5", DoublePlan()},
                          {"progressive -1.5, 2, 0.05, NMAX 200, RMAX 5", ProgressivePlan()}};
    for (const Case& k : cases) {
        for (double level :
             {engine::kHighAcceptance, engine::kIndifferenceAcceptance, engine::kLowAcceptance}) {
            const engine::AcceptanceLevelQuality q = engine::FindAcceptanceQuality(k.Plan, level);
            ASSERT_TRUE(q.Found()) << k.Name << " at " << level;
            EXPECT_NEAR(q.Quality, ScannedCrossing(k.Plan, level), kTolerance)
                << k.Name << " at " << level;
        }
    }
}

TEST(CharacteristicPoints, AoqlMatchesDenseScans) {
    struct Case {
        const char* Name;
        SamplingPlan Plan;
        double ScanEnd;  // past every maximum
    };
    // Two steps on lots barely larger than both samples: the lots accepted at the first step
    // keep most of their items, those accepted at the second few, so the curve has two peaks.
    SamplingPlan firstPeakHigher;
    firstPeakHigher.Steps = {{15, 0, 27}, {20, 24, 25}};
    firstPeakHigher.LotSize = 36;
    firstPeakHigher.DefectsRemoved = true;
    SamplingPlan secondPeakHigher;
    secondPeakHigher.Steps = {{20, 0, 17}, {20, 14, 15}};
    secondPeakHigher.LotSize = 42;
    secondPeakHigher.DefectsRemoved = true;
    const Case cases[] = {{"double", DoublePlan(), 0.3},
                          {"progressive", ProgressivePlan(), 0.3},
                          {"two peaks, the first higher", firstPeakHigher, 0.99},
                          {"two peaks, the second higher", secondPeakHigher, 0.99}};
    for (const Case& k : cases) {
        const std::optional<engine::QualityMaximum> found = engine::FindAoql(k.Plan);
        ASSERT_TRUE(found.has_value()) << k.Name;
        const engine::QualityMaximum scanned = ScannedMaximum(k.Plan, k.ScanEnd, 4001);
        EXPECT_NEAR(found->Quality, scanned.Quality, kTolerance) << k.Name;
        EXPECT_NEAR(found->Value, scanned.Value, 1e-13) << k.Name;
    }
    // Where each peak lies, so that a search that stopped at the first one would fail above.
    EXPECT_LT(engine::FindAoql(firstPeakHigher)->Quality, 0.1);
    EXPECT_GT(engine::FindAoql(secondPeakHigher)->Quality, 0.2);
}

TEST(CharacteristicPoints, GroupPlansReportItemLevelQualities) {
    SamplingPlan classical = DoublePlan();
    SamplingPlan groups = classical;
    groups.Groups = true;
    groups.GroupSize = 10;
    groups.FalseNegative = 0.05;
    groups.FalsePositive = 0.0;
    const engine::PlanCharacteristics c = engine::ComputePlanCharacteristics(classical);
    const engine::PlanCharacteristics g = engine::ComputePlanCharacteristics(groups, {0.002, {}});
    auto y = [](double x) { return engine::GroupPositiveProbability(x, 10, 0.05, 0.0); };
    // The group-positive probability of the item-level point is the classical point; dy/dx is
    // at most g (1 - FN) = 9.5, so 1e-9 in x is under 1e-8 in y, plus 1e-9 for the classical
    // point itself.
    constexpr double kInY = 1.1e-8;
    EXPECT_NEAR(y(g.P95.Quality), c.P95.Quality, kInY);
    EXPECT_NEAR(y(g.P50.Quality), c.P50.Quality, kInY);
    EXPECT_NEAR(y(g.P10.Quality), c.P10.Quality, kInY);
    EXPECT_LT(g.P50.Quality, c.P50.Quality);  // a group is positive more often than an item
    ASSERT_TRUE(g.Aoql && c.Aoql);
    EXPECT_NEAR(g.Aoql->Value, c.Aoql->Value, 1e-13);  // a share of positive groups
    EXPECT_NEAR(y(g.Aoql->Quality), c.Aoql->Quality, kInY);
    ASSERT_TRUE(g.AtAql.has_value());
    EXPECT_DOUBLE_EQ(g.AtAql->Quality, 0.002);
    EXPECT_DOUBLE_EQ(g.AtAql->Acceptance, engine::EvaluatePlanAt(classical, y(0.002)).Acceptance);
    EXPECT_FALSE(g.AtLql.has_value());
    EXPECT_FALSE(g.Beta.has_value());
}

TEST(CharacteristicPoints, LevelsThePlanNeverCrosses) {
    // Acceptance number 1 on a sample of 1: every lot is accepted.
    SamplingPlan acceptsAll;
    acceptsAll.Steps = {{1, 1, 2}};
    acceptsAll.LotSize = 1000;
    acceptsAll.DefectsRemoved = true;
    // Groups that test positive 8 % of the time even when every item conforms.
    SamplingPlan falsePositives;
    falsePositives.Steps = {{20, 0, 1}};
    falsePositives.Groups = true;
    falsePositives.GroupSize = 5;
    falsePositives.FalsePositive = 0.08;

    const engine::PlanCharacteristics a = engine::ComputePlanCharacteristics(acceptsAll);
    EXPECT_EQ(a.P95.Crossing, LevelCrossing::StaysAbove);
    EXPECT_EQ(a.P10.Crossing, LevelCrossing::StaysAbove);
    // The quality after control then grows to the end of the range: (N - n)/N x there.
    ASSERT_TRUE(a.Aoql.has_value());
    EXPECT_NEAR(a.Aoql->Quality, engine::kHighestLotQuality, kTolerance);
    EXPECT_NEAR(a.Aoql->Value, 0.999 * engine::kHighestLotQuality, 1e-12);

    // Pa(0) = 0.92^20 = 0.189: below 0.95 and 0.50 from the start, 0.10 crossed.
    const engine::PlanCharacteristics f = engine::ComputePlanCharacteristics(falsePositives);
    EXPECT_EQ(f.P95.Crossing, LevelCrossing::StartsBelow);
    EXPECT_EQ(f.P50.Crossing, LevelCrossing::StartsBelow);
    ASSERT_TRUE(f.P10.Found());
    EXPECT_NEAR(engine::EvaluatePlanAt(falsePositives, f.P10.Quality).Acceptance, 0.10, 1e-7);
}

TEST(CharacteristicPoints, SingleLotCrossesAtAWholeNumberOfDefectives) {
    SamplingPlan plan;
    plan.Steps = {{100, 2, 3}};
    plan.LotKind = engine::kSingleLot;
    plan.LotSize = 1000;
    plan.DefectsRemoved = true;
    const engine::PlanCharacteristics c = engine::ComputePlanCharacteristics(plan, {0.01, 0.05});
    // The acceptance moves only when D = N x passes a whole number: the crossing is one of
    // those jumps, with Pa at least 0.5 just below it and below 0.5 just above.
    ASSERT_TRUE(c.P50.Found());
    const double defectives = c.P50.Quality * 1000.0;
    EXPECT_NEAR(defectives, std::round(defectives), 1e-5);
    const double jump = std::round(defectives) / 1000.0;
    EXPECT_GE(engine::EvaluatePlanAt(plan, jump - 1e-6).Acceptance, 0.5);
    EXPECT_LT(engine::EvaluatePlanAt(plan, jump + 1e-6).Acceptance, 0.5);
    // A single lot has its mean controlled number (the one sample of 100, not truncated), no
    // quality after control and no quality control.
    ASSERT_TRUE(c.AtAql.has_value());
    EXPECT_NEAR(c.AtAql->Acceptance, 0.930763, 5e-7);  // D = 10 of 1000
    ASSERT_TRUE(c.AtAql->MeanControlledNumber.has_value());
    EXPECT_EQ(*c.AtAql->MeanControlledNumber, 100.0);
    EXPECT_FALSE(c.AtAql->MeanQualityControl.has_value());
    EXPECT_FALSE(c.Aoql.has_value());
}

TEST(CharacteristicPoints, MeanValuesFollowTheInspectionSettings) {
    // Truncation 1 picks the complete-truncation mean controlled number (96.645 at 1 % for
    // n = 100, c = 2); without defect removal there is no quality after control.
    SamplingPlan plan;
    plan.Steps = {{100, 2, 3}};
    plan.Truncation = 1;
    const engine::PlanCharacteristics c = engine::ComputePlanCharacteristics(plan, {0.01, {}});
    ASSERT_TRUE(c.AtAql && c.AtAql->MeanControlledNumber);
    EXPECT_NEAR(*c.AtAql->MeanControlledNumber, 96.645, 5e-4);
    EXPECT_FALSE(c.AtAql->MeanQualityControl.has_value());
    EXPECT_FALSE(c.Aoql.has_value());

    // The progressive plan's own columns: Pa 0.998626 and ASN 3.402557 at 10 %.
    SamplingPlan progressive;
    progressive.Structure = PlanStructure::Progressive;
    progressive.Lines = {-1.0, 1.0, 0.5, 100000, 100000};
    progressive.DefectsRemoved = true;
    const engine::PlanCharacteristics p =
        engine::ComputePlanCharacteristics(progressive, {0.1, {}});
    ASSERT_TRUE(p.AtAql && p.AtAql->MeanControlledNumber && p.AtAql->MeanQualityControl);
    EXPECT_NEAR(p.AtAql->Acceptance, 0.998626, 5e-7);
    EXPECT_NEAR(*p.AtAql->MeanControlledNumber, 3.402557, 5e-7);
    EXPECT_NEAR(*p.AtAql->MeanQualityControl, 1369.130799, 5e-7);
}

// Truncating on rejection alone (codes 2 and 4) leaves the mean quality control of no
// truncation: rejected lots are inspected completely anyway, and accepted lots through their
// samples. Exact values K0 + N Pr over the binomial sums (tests/data/exact/exact_references.py,
// step_probabilities), N = 1000000: the single plan costs its 60 items plus 1e6 Pr.
TEST(CharacteristicPoints, TruncationIfRejectKeepsTheQualityControlOfNoTruncation) {
    const struct {
        std::vector<engine::PlanStep> Steps;
        int Truncation;
        double Quality;
        double Exact;
    } cases[] = {
        {{{60, 11, 12}}, 2, 0.01, 60.000000897100612},
        {{{50, 1, 4}, {100, 4, 5}}, 4, 0.05, 681556.22268749226},
        {{{50, 1, 4}, {100, 4, 5}}, 2, 0.05, 681556.22268749226},
    };
    for (const auto& c : cases) {
        SamplingPlan plan;
        plan.Steps = c.Steps;
        plan.Truncation = c.Truncation;
        plan.DefectsRemoved = true;
        const engine::PlanCharacteristics p =
            engine::ComputePlanCharacteristics(plan, {c.Quality, {}});
        ASSERT_TRUE(p.AtAql && p.AtAql->MeanQualityControl);
        EXPECT_NEAR(*p.AtAql->MeanQualityControl, c.Exact, 1e-12 * c.Exact)
            << c.Steps.size() << " steps, truncation " << c.Truncation;
    }
}

// alpha summed from the rejected lots keeps its digits however small it is, where 1 - Pa(AQL)
// would be 0. Exact binomial tails in rational arithmetic (step_probabilities of
// tests/data/exact/exact_references.py): P(X >= 14), n = 27, at 0.5 %; the double plan's
// rejections at both steps at 0.1 %.
TEST(CharacteristicPoints, SmallAlphaKeepsItsDigits) {
    const struct {
        std::vector<engine::PlanStep> Steps;
        double Aql;
        double Exact;
    } cases[] = {
        {{{27, 13, 14}}, 0.005, 1.1520428861700053e-25},
        {{{20, 0, 8}, {20, 8, 9}}, 0.001, 3.8775086117420251e-19},
    };
    for (const auto& c : cases) {
        SamplingPlan plan;
        plan.Steps = c.Steps;
        const engine::PlanCharacteristics p = engine::ComputePlanCharacteristics(plan, {c.Aql, {}});
        ASSERT_TRUE(p.Alpha.has_value());
        EXPECT_NEAR(*p.Alpha, c.Exact, 1e-12 * c.Exact) << c.Steps.size() << " steps";
    }
}

// A caller that may abandon the computation is asked before every lot quality: allowed to go on
// it gets the same points, bit for bit; stopped, none.
TEST(CharacteristicPoints, AbandonedWhenTheCallerSaysStop) {
    const SamplingPlan plan = DoublePlan();
    const engine::QualityObjectives objectives{0.01, 0.05};
    const engine::PlanCharacteristics whole = engine::ComputePlanCharacteristics(plan, objectives);
    int asked = 0;
    const std::optional<engine::PlanCharacteristics> followed =
        engine::ComputePlanCharacteristics(plan, objectives, [&asked] {
            ++asked;
            return true;
        });
    ASSERT_TRUE(followed.has_value());
    EXPECT_GT(asked, 100);  // three roots, two objectives and the AOQL scan
    EXPECT_EQ(followed->P95.Quality, whole.P95.Quality);
    EXPECT_EQ(followed->P10.Quality, whole.P10.Quality);
    EXPECT_EQ(followed->AtLql->Acceptance, whole.AtLql->Acceptance);
    ASSERT_TRUE(followed->Aoql && whole.Aoql);
    EXPECT_EQ(followed->Aoql->Value, whole.Aoql->Value);
    EXPECT_EQ(followed->Aoql->Quality, whole.Aoql->Quality);

    for (const int allowed : {0, 1, 40, asked - 1}) {
        int calls = 0;
        const std::optional<engine::PlanCharacteristics> stopped =
            engine::ComputePlanCharacteristics(plan, objectives,
                                               [&calls, allowed] { return calls++ < allowed; });
        EXPECT_FALSE(stopped.has_value()) << allowed;
        EXPECT_EQ(calls, allowed + 1) << "nothing evaluated once told to stop";
    }
    // An empty callback never stops it.
    EXPECT_TRUE(engine::ComputePlanCharacteristics(plan, objectives, {}).has_value());
}

}  // namespace
