// Nonconformities: Poisson tables, the units to the rejection number, and step plans of every
// size against 50-digit references (tests/data/exact/poisson_references.py), and binomial plans
// against their Poisson twins where the Poisson limit holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/characteristic_points.h"
#include "engine/curve_record_layout.h"
#include "engine/poisson_table.h"
#include "engine/probability_table.h"
#include "engine/progressive_plan_curves.h"
#include "engine/step_plan_curves.h"
#include "engine/units_to_rejection.h"

namespace {

using engine::CountKind;
using engine::PlanStep;
using engine::ProbabilityTable;

constexpr double kRelative = 1e-13;

void ExpectRelative(double expected, double actual, double tolerance, const char* what) {
    EXPECT_NEAR(actual, expected, tolerance * std::fabs(expected)) << what;
}

TEST(PoissonCountTable, PointsAndBothTailsMatchTheExactValues) {
    struct Row {
        double mean;
        int k;
        double point, lower, upper;
    } rows[] = {
        // tests/data/exact/poisson_references.py, 50-digit sums, each tail from its own side
        {0.001, 0, 9.9900049983337499e-1, 9.9900049983337499e-1, 1.0},
        {0.001, 3, 1.6650008330556251e-10, 9.9999999999995837e-1, 1.6654171665278076e-10},
        {0.5, 0, 6.0653065971263342e-1, 6.0653065971263342e-1, 1.0},
        {0.5, 4, 1.5795069263349829e-3, 9.9982788437004416e-1, 1.7516225562908237e-3},
        {0.5, 20, 2.3775421711883458e-25, 1.0, 2.4354654299253143e-25},
        {3.7, 0, 2.4723526470339387e-2, 2.4723526470339387e-2, 1.0},
        {3.7, 3, 2.0872013105035019e-1, 4.9415324415041843e-1, 7.1456688689993176e-1},
        {3.7, 12, 3.39777128446669e-4, 9.9986957600357223e-1, 4.7020112487443454e-4},
        {3.7, 40, 1.6200719828075985e-27, 1.0, 1.7803630427572022e-27},
        {99.5, 0, 6.1333683902860921e-44, 6.1333683902860921e-44, 1.0},
        {99.5, 60, 5.4564357533346265e-6, 1.3286138351437965e-5, 9.999921702974019e-1},
        {99.5, 99, 4.0011090640563247e-2, 5.0667333968003645e-1, 5.333377509605268e-1},
        {99.5, 160, 5.833587672931779e-9, 9.9999999078964023e-1, 1.5043947441097695e-8},
        {150.0, 80, 1.2257466541949236e-10, 2.5866802071260642e-10, 9.9999999986390664e-1},
        {150.0, 150, 3.2555409456836551e-2, 5.2169717970747687e-1, 5.1085822974935968e-1},
        {150.0, 260, 1.1385027563089364e-16, 9.9999999999999985e-1, 2.6590845786842743e-16},
        {1000.0, 800, 6.5831516418805086e-12, 3.2298887227290215e-11, 9.9999999997428426e-1},
        {1000.0, 1000, 1.26146113487215e-2, 5.0840936716850599e-1, 5.0420524418021551e-1},
        {1000.0, 1200, 7.9926428488435708e-11, 9.9999999961150604e-1, 4.6842038558722808e-10},
        {12345.6, 12000, 2.7581027599736228e-5, 9.0719403020915309e-4, 9.9912038699739058e-1},
        {12345.6, 12345, 3.5905026771453098e-3, 5.0023937218780918e-1, 5.0335113048933613e-1},
        {12345.6, 13000, 1.3844769683247896e-10, 9.9999999746127737e-1, 2.6771703300872336e-9},
        {1e6, 996000, 1.3267305920973102e-7, 3.1404161488952088e-5, 9.9996872851157026e-1},
        {1e6, 1000000, 3.9894224715624403e-4, 5.0026596148628365e-1, 5.0013298076087259e-1},
        {1e6, 1004500, 1.6191402788058906e-8, 9.9999655886077267e-1, 3.4573306301171228e-6},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "mean " << r.mean << " k " << r.k);
        ProbabilityTable t;
        // Read at its own count and in a table that reaches far past it.
        for (int cmax : {r.k, r.k + 5000}) {
            engine::PoissonCountTable(r.mean, cmax, t);
            ExpectRelative(r.point, t.P(r.k), kRelative, "point");
            ExpectRelative(r.lower, t.Lower(r.k), kRelative, "lower");
            ExpectRelative(r.upper, t.Upper(r.k), kRelative, "upper");
        }
    }
}

TEST(PoissonCountTable, EveryProbabilityLiesWithinZeroAndOne) {
    ProbabilityTable t;
    for (double mean : {0.0, 1e-300, 1e-9, 0.3, 7.0, 99.999, 100.001, 4321.0, 2.5e5}) {
        const int reach = static_cast<int>(mean + 50.0 * std::sqrt(mean) + 200.0);
        engine::PoissonCountTable(mean, reach, t);
        double mass = 0.0;
        for (int k = -1; k <= reach + 1; ++k) {
            ASSERT_GE(t.P(k), 0.0);
            ASSERT_LE(t.Lower(k), 1.0);
            ASSERT_GE(t.Lower(k), 0.0);
            ASSERT_LE(t.Upper(k), 1.0);
            ASSERT_GE(t.Upper(k), 0.0);
            mass += t.P(k);
        }
        EXPECT_NEAR(mass, 1.0, 1e-13) << mean;
        EXPECT_EQ(t.Upper(0), 1.0);
    }
}

TEST(UnitsToRejection, MatchesTheUnitByUnitSums) {
    struct Row {
        int n;
        double lambda;
        int b;
        double expected;
    } rows[] = {
        // sum over t of t P(T_b = t), 50 digits; the series (small lambda, long samples) and
        // the unit-by-unit sum both appear
        {20, 0.05, 1, 5.6035163584817511},
        {20, 0.05, 3, 1.1786734901098873},
        {200, 0.001, 1, 1.7613746035653104e+1},
        {200, 0.001, 2, 2.3057103923656555},
        {200, 0.02, 2, 7.6643758265793285e+1},
        {200, 0.02, 6, 3.3309367837736337e+1},
        {500, 0.3, 150, 2.3940602536786908e+2},
        {1000, 0.004, 1, 2.2759662079767101e+2},
        {1000, 0.004, 4, 3.7144626463766936e+2},
        {1000, 0.004, 12, 8.2160744162822605e-1},
        {50, 2.5, 30, 1.2499999999999968e+1},
        {50, 2.5, 200, 2.0509571480533807e-8},
        {80, 0.49, 3, 6.622291099707584},
        {3, 7.0, 10, 1.9315985636759163},
        {40, 0.01, 4, 2.4879498361989499e-2},
        {30, 0.2, 15, 3.884544599224208e-2},
        {12, 0.3, 3, 5.1920023005004092},
        {9, 0.45, 2, 3.8719810722509126},
        // lambda up to 2 by the series of thirty orders
        {200, 1.5, 280, 1.6292848174705245e+2},
        {120, 1.9, 200, 1.0235268339804898e+2},
        {300, 0.8, 250, 7.7355065041262016e+1},
    };
    std::vector<double> units;
    std::vector<double> scratch;
    ProbabilityTable law;
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.n << " units, lambda " << r.lambda << ", b " << r.b);
        engine::PoissonCountTable(r.n * r.lambda, r.b + 40, law);
        // Alone, and within a range of the b around it.
        engine::UnitsToRejection(r.n, r.lambda, r.b, r.b, law, units, scratch);
        ASSERT_EQ(units.size(), 1u);
        ExpectRelative(r.expected, units[0], 1e-12, "units");
        const int from = std::max(r.b - 30, 1);
        engine::UnitsToRejection(r.n, r.lambda, from, r.b + 40, law, units, scratch);
        ASSERT_GT(units.size(), static_cast<std::size_t>(r.b - from));
        ExpectRelative(r.expected, units[static_cast<std::size_t>(r.b - from)], 1e-12, "range");
    }
}

TEST(NonconformitiesStepPlan, MatchesTheUnitByUnitPropagation) {
    struct Case {
        std::vector<PlanStep> steps;
        int N;
        double lambda;
        std::vector<double> expected;  // Pa, M0, M1, M3, QC, AOQ, then A/I/R of each step
    } cases[] = {
        // tests/data/exact/poisson_references.py: each unit adds a Poisson count, rejection at
        // the unit that brings the count to the rejection number
        {{{50, 2, 3}},
         1000,
         0.04,
         {6.7667641618306345e-1, 5.0e+1, 4.4710320727550659e+1, 5.0e+1, 3.5715740462608972e+2,
          2.5713703814956412e-2, 6.7667641618306345e-1, 0.0, 3.2332358381693655e-1}},
        {{{32, 0, 3}, {32, 3, 4}},
         2000,
         0.05,
         {5.906048951323556e-1, 5.0606783098387442e+1, 4.6204887403782317e+1, 4.8301362727920015e+1,
          8.5012823444793059e+2, 2.8746794138801737e-2, 2.0189651799465539e-1,
          5.8146197182460757e-1, 2.1664151018073704e-1, 3.8870837713770021e-1, 0.0,
          1.9275359468690736e-1}},
        {{{20, -1, 3}, {20, 1, 4}, {20, 4, 5}},
         500,
         0.08,
         {4.3694088622160135e-1, 4.373699919199568e+1, 3.9974308885508001e+1, 4.1245036255770431e+1,
          3.0432198492831264e+2, 3.1308482411469978e-2, 0.0, 7.8335848981926298e-1,
          2.1664151018073702e-1, 1.712012567091381e-1, 4.0349146978052104e-1, 2.0866576332960385e-1,
          2.6573962951246326e-1, 0.0, 1.3775184026805778e-1}},
        {{{8, 20, 21}},
         100,
         2.5,
         {5.5909258423132521e-1, 8.0, 7.6675283990587601, 8.0, 4.8563482250718081e+1,
          1.285912943732048, 5.5909258423132521e-1, 0.0, 4.4090741576867479e-1}},
        {{{125, 5, 9}, {125, 12, 13}},
         5000,
         0.07,
         {1.7941395990590639e-1, 1.6966014609488667e+2, 1.3921320987367372e+2,
          1.5401375655844905e+2, 4.1313165606979745e+3, 1.2161568150228358e-2,
          1.3173703799176111e-1, 3.5728116875909337e-1, 5.1098179324914552e-1,
          4.7676921914145274e-2, 0.0, 3.0960424684494809e-1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.steps.size() << " steps, lambda " << c.lambda);
        const double x[] = {c.lambda};
        for (int lotKind : {engine::kManyLots, engine::kSingleLot}) {
            const engine::CurveTable table = engine::ComputeStepPlanCurves(
                c.steps, lotKind, c.N, 0.0, 0.0, 0, x, CountKind::Nonconformities);
            const double* r = table.Values.data();
            const auto& e = c.expected;
            ExpectRelative(e[0], r[engine::kStepAcceptance], kRelative, "Pa");
            ExpectRelative(e[1], r[engine::StepControlledNumberValue(0)], kRelative, "M0");
            // Acceptance is never certain before the last unit: curtailment stops rejected
            // lots only, so codes 1 and 2 (and 3 and 4) agree.
            ExpectRelative(e[2], r[engine::StepControlledNumberValue(1)], kRelative, "M1");
            ExpectRelative(e[2], r[engine::StepControlledNumberValue(2)], kRelative, "M2");
            ExpectRelative(e[3], r[engine::StepControlledNumberValue(3)], kRelative, "M3");
            ExpectRelative(e[3], r[engine::StepControlledNumberValue(4)], kRelative, "M4");
            for (int v : {engine::kStepQualityControl, engine::kStepQualityControlFirst,
                          engine::kStepQualityControlFurther}) {
                ExpectRelative(e[4], r[v], kRelative, "quality control");
            }
            ExpectRelative(e[5], r[engine::kStepQualityAfterControl], kRelative, "AOQ");
            for (std::size_t s = 0; s < c.steps.size(); ++s) {
                const int step = static_cast<int>(s) + 1;
                using engine::StepOutcome;
                ExpectRelative(e[6 + 3 * s],
                               r[engine::StepOutcomeValue(step, StepOutcome::Acceptance)],
                               kRelative, "A");
                ExpectRelative(e[7 + 3 * s],
                               r[engine::StepOutcomeValue(step, StepOutcome::Indecision)],
                               kRelative, "I");
                ExpectRelative(e[8 + 3 * s],
                               r[engine::StepOutcomeValue(step, StepOutcome::Rejection)], kRelative,
                               "R");
            }
        }
    }
}

TEST(NonconformitiesStepPlan, BinomialPlansAgreeWithTheirPoissonTwinsInThePoissonLimit) {
    // n large and p small: Bin(n, p) is Poisson(n p) to within about n p^2 (Le Cam's bound
    // sum of p^2 = n p^2 on the total variation), so every probability and mean agrees to it.
    const std::vector<PlanStep> plans[] = {
        {{2000, 1, 2}},
        {{1250, 0, 3}, {1250, 3, 4}},
        {{800, -1, 2}, {800, 1, 3}, {800, 2, 4}, {800, 4, 5}},
    };
    const double qualities[] = {1e-5, 2e-4, 5e-4, 1.5e-3};
    for (const auto& steps : plans) {
        const engine::CurveTable items = engine::ComputeStepPlanCurves(
            steps, engine::kManyLots, 100000, 0.0, 0.0, 0, qualities, CountKind::Items);
        const engine::CurveTable twins = engine::ComputeStepPlanCurves(
            steps, engine::kManyLots, 100000, 0.0, 0.0, 0, qualities, CountKind::Nonconformities);
        for (std::size_t j = 0; j < std::size(qualities); ++j) {
            const double p = qualities[j];
            double cumulative = 0.0;
            for (const PlanStep& s : steps) {
                cumulative += s.SampleSize;
            }
            const double limitError = cumulative * p * p;
            const double* a = items.Values.data() + j * items.ValuesPerRecord;
            const double* b = twins.Values.data() + j * twins.ValuesPerRecord;
            EXPECT_NEAR(a[engine::kStepAcceptance], b[engine::kStepAcceptance], limitError)
                << "p " << p;
            // Full inspection and curtailment on rejection only agree to the limit; complete
            // curtailment also stops an accepted lot of items once the items left cannot
            // bring the count past the acceptance number, which saves at most ac + 1 items
            // per step, while a unit may always carry more nonconformities.
            double acceptanceSaving = 0.0;
            for (const PlanStep& s : steps) {
                acceptanceSaving += std::max(s.AcceptanceNumber + 1, 0);
            }
            for (int t = 0; t < engine::kStepControlledNumberCount; ++t) {
                const int v = engine::StepControlledNumberValue(t);
                const double bound = 2.0 * cumulative * limitError;
                if (t == 1 || t == 3) {
                    EXPECT_LE(a[v], b[v] + bound) << "p " << p << " M" << t;
                    EXPECT_GE(a[v], b[v] - acceptanceSaving - bound) << "p " << p << " M" << t;
                } else {
                    EXPECT_NEAR(a[v], b[v], bound) << "p " << p << " M" << t;
                }
            }
            EXPECT_NEAR(a[engine::kStepQualityAfterControl], b[engine::kStepQualityAfterControl],
                        p * limitError)
                << "p " << p;
        }
    }
}

}  // namespace

namespace {

TEST(NonconformitiesProgressivePlan, MatchesTheUnitByUnitPropagation) {
    struct Case {
        double hA, hR, s;
        int N, NMAX, RMAX;
        double lambda;
        int lotKind;
        double expected[6];  // Pa, Ptr, Prmax, ASN, AOQ, QC
    } cases[] = {
        // tests/data/exact/poisson_references.py: each unit adds a Poisson count, and a count
        // jumping past the rejection bound is rejected there
        {-1.2,
         1.8,
         0.03,
         1000,
         150,
         6,
         0.02,
         engine::kManyLots,
         {8.8232628817578956e-1, 9.3097571303057932e-2, 1.8784648925423783e-2,
          7.2718274210215405e+1, 1.6343415293493871e-2, 1.8282923532530647e+2}},
        {-0.8,
         2.5,
         0.3,
         500,
         60,
         100,
         0.5,
         engine::kManyLots,
         {3.6153787366887804e-1, 1.7937215510271761e-4, 0.0, 8.5041444765216108,
          1.7868055760936526e-1, 3.2131944239063474e+2}},
        {-0.8,
         2.5,
         0.3,
         500,
         60,
         100,
         2.0,
         engine::kManyLots,
         {2.5157323485243868e-3, 7.1433186099787514e-32, 0.0, 2.2983739129727626,
          5.0008302639960529e-3, 4.9874979243400099e+2}},
        // a lot of 40 units under an NMAX of 60: its last unit is the truncation point
        {-1.5,
         3.0,
         0.1,
         40,
         60,
         8,
         0.15,
         engine::kSingleLot,
         {5.947754752365527e-1, 4.1550011928972824e-1, 1.2557888063487998e-3, 3.0122275796749033e+1,
          1.1941664222914419e-2, 3.6815556207222821e+1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lambda " << c.lambda);
        const double x[] = {c.lambda};
        const engine::CurveTable table =
            engine::ComputeProgressivePlanCurves(c.hA, c.hR, c.s, c.N, c.lotKind, c.NMAX, c.RMAX,
                                                 0.0, 0.0, 0, x, CountKind::Nonconformities);
        const int values[] = {
            engine::kProgressiveAcceptance,          engine::kProgressiveTruncatedAtNMax,
            engine::kProgressiveRejectedAtRMax,      engine::kProgressiveControlledNumber,
            engine::kProgressiveQualityAfterControl, engine::kProgressiveQualityControl};
        // The curves show six decimals; the propagation ends once 0.99999 of the lots are
        // decided, as it does for items, so the means may miss the 1e-5 left, each lot worth
        // at most NMAX + N units.
        constexpr double kUndecidedLeft = 1e-5;
        const double meanSlack = kUndecidedLeft * (c.NMAX + c.N);
        const double slack[] = {
            kUndecidedLeft, kUndecidedLeft, kUndecidedLeft, meanSlack, kUndecidedLeft * c.lambda,
            meanSlack};
        for (int i = 0; i < 6; ++i) {
            EXPECT_NEAR(table.Values[static_cast<std::size_t>(values[i])], c.expected[i],
                        std::max(5e-7 * std::max(1.0, c.expected[i]), slack[i]))
                << "value " << values[i];
        }
    }
}

}  // namespace

namespace {

TEST(NonconformitiesCharacteristics, ClassicalSinglePlanFactors) {
    // n lambda at which P(count <= c) is 0.95, 0.50 and 0.10 for a Poisson count: the classical
    // table of single-plan factors (Cameron), with the roots to ten digits from 50-digit sums.
    struct Row {
        int c;
        double p95, p50, p10;     // exact roots
        double table95, table10;  // the table's rounded values
    } rows[] = {
        {0, 0.05129329439, 0.6931471806, 2.302585093, 0.0513, 2.303},
        {1, 0.3553615107, 1.67834699, 3.88972017, 0.355, 3.890},
        {2, 0.8176914472, 2.674060314, 5.322320338, 0.818, 5.322},
        {3, 1.366318397, 3.672060749, 6.680783068, 1.366, 6.681},
        {4, 1.970149568, 4.670908883, 7.993589586, 1.970, 7.994},
        {5, 2.613014744, 5.670161189, 9.274673893, 2.613, 9.275},
        {6, 3.285315692, 6.669637075, 10.53207211, 3.285, 10.532},
        {7, 3.980822786, 7.669249443, 11.77091446, 3.981, 11.771},
        {8, 4.69522754, 8.668951184, 12.99471154, 4.695, 12.995},
        {9, 5.425405697, 9.668714615, 14.20599029, 5.425, 14.206},
        {10, 6.169007289, 10.6685224, 15.40664117, 6.169, 15.407},
    };
    constexpr int kSampleSize = 50;
    // The qualities are located to 1e-9 per unit, so n lambda to n times that.
    constexpr double kRootTolerance = 2 * kSampleSize * engine::kQualityTolerance;
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "c = " << r.c);
        engine::SamplingPlan plan;
        plan.Steps = {{kSampleSize, r.c, r.c + 1}};
        plan.Count = CountKind::Nonconformities;
        const engine::PlanCharacteristics ch = engine::ComputePlanCharacteristics(plan);
        ASSERT_TRUE(ch.P95.Found() && ch.P50.Found() && ch.P10.Found());
        EXPECT_NEAR(kSampleSize * ch.P95.Quality, r.p95, kRootTolerance);
        EXPECT_NEAR(kSampleSize * ch.P50.Quality, r.p50, kRootTolerance);
        EXPECT_NEAR(kSampleSize * ch.P10.Quality, r.p10, kRootTolerance);
        const double half95 = r.c == 0 ? 5e-5 : 5e-4;
        EXPECT_NEAR(kSampleSize * ch.P95.Quality, r.table95, half95);
        EXPECT_NEAR(kSampleSize * ch.P10.Quality, r.table10, 5e-4);
    }
}

TEST(NonconformitiesCharacteristics, AoqlOfAPlanAboveOneNonconformityPerUnit) {
    // n = 2, c = 3 on lots of 100 units: the maximum of lambda Pa(lambda) (N - n)/N lies past
    // one nonconformity per unit, beyond the range of a fraction; Pa = P(Poisson(2 lambda) <= 3)
    // and lambda Pa peaks where d/dlambda (lambda Pa) = 0: Pa = 2 lambda P(X = 3), at
    // 2 lambda = 3.3836... (by hand from 1 + m + m^2/2 + m^3/6 = m^4/6, m = 2 lambda).
    engine::SamplingPlan plan;
    plan.Steps = {{2, 3, 4}};
    plan.LotSize = 100;
    plan.DefectsRemoved = true;
    plan.Count = CountKind::Nonconformities;
    const std::optional<engine::QualityMaximum> aoql = engine::FindAoql(plan);
    ASSERT_TRUE(aoql.has_value());
    EXPECT_GT(aoql->Quality, 1.0);
    const double m = 2.0 * aoql->Quality;
    EXPECT_NEAR(1.0 + m + m * m / 2 + m * m * m / 6, m * m * m * m / 6, 1e-5);
}

}  // namespace
