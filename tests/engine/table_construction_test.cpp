// How the large tables are built: running sums four blocks abreast against the running sum they
// stand for, tables from the mode outwards in anchored runs against the saddle-point value of
// every count, tables without sums against the full ones, and working storage reused on a thread
// against storage fresh from a new thread.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <thread>
#include <vector>

#include "engine/compensated_sum.h"
#include "engine/count_law.h"
#include "engine/curve_table.h"
#include "engine/plan_step.h"
#include "engine/poisson_table.h"
#include "engine/probability_table.h"
#include "engine/step_plan_curves.h"

namespace {

using engine::ProbabilityTable;

// Terms spread over many orders of magnitude, as the tails of a table are.
std::vector<double> SpreadTerms(std::size_t count) {
    std::vector<double> terms(count);
    for (std::size_t i = 0; i < count; ++i) {
        terms[i] = std::exp(-0.37 * static_cast<double>(i % 97)) * (1.0 + 1e-3 * i);
    }
    return terms;
}

// Lengths about the blocks of 64 and the four blocks abreast.
constexpr std::size_t kLengths[] = {0, 1, 63, 64, 65, 255, 256, 257, 300, 1000, 4099};

TEST(RunningSums, FromTheBottomAreThePrefixSumsToTheBit) {
    for (std::size_t count : kLengths) {
        const std::vector<double> terms = SpreadTerms(count);
        std::vector<double> sums(count);
        engine::RunningSums<engine::SumOrder::FromBottom>(terms.data(), count, 0.0, sums.data());
        engine::PrefixSum prefix;
        for (std::size_t i = 0; i < count; ++i) {
            ASSERT_EQ(sums[i], prefix.Add(terms[i])) << count << " terms, sum " << i;
        }
    }
}

TEST(RunningSums, FromTheTopKeepTheDigitsOfACompensatedSum) {
    constexpr double kStart = 1e-20;
    for (std::size_t count : kLengths) {
        const std::vector<double> terms = SpreadTerms(count);
        std::vector<double> sums(count);
        engine::RunningSums<engine::SumOrder::FromTop>(terms.data(), count, kStart, sums.data());
        engine::CompensatedSum exact(kStart);
        for (std::size_t i = count; i-- > 0;) {
            exact.Add(terms[i]);
            // A block's plain sum of 64 positive terms: within 64 roundings of its value.
            ASSERT_NEAR(sums[i], exact.Value(), 64 * 1.2e-16 * exact.Value()) << count << ", " << i;
        }
    }
}

// Stored points of tables built by anchored runs against exact probabilities
// (tests/data/exact/anchored_table_points.py): at the mode, either side of the first anchors,
// deep in the runs and near the cut: binomial runs chained from the mode, Poisson runs set on
// their saddle-point values, each as accurate as the one chain from the mode it stands for.
TEST(AnchoredTables, PointsMatchExactProbabilities) {
    constexpr double kTolerance = 1e-13;
    struct BinomialRow {
        int n;
        double p;
        int k;
        double exact;
    } binomialRows[] = {
        {9999999, 0.37, 3699999, 0.00026129970363563778},
        {9999999, 0.37, 3699743, 0.00025763800173874036},
        {9999999, 0.37, 3699742, 0.00025760959750644161},
        {9999999, 0.37, 3700255, 0.00025766636710900434},
        {9999999, 0.37, 3700256, 0.00025763807108738377},
        {9999999, 0.37, 3691000, 7.4095212916023392e-12},
        {9999999, 0.37, 3712345, 1.6809811822625631e-18},
        {9999999, 0.37, 3681000, 5.8295139258457324e-38},
        {2000000, 0.0004, 800, 0.01410609192191123},
        {2000000, 0.0004, 544, 1.4512734705300817e-22},
        {2000000, 0.0004, 543, 9.8673911324571752e-23},
        {2000000, 0.0004, 446, 4.9789743101472943e-43},
        {2000000, 0.0004, 1221, 4.6711926048959756e-44},
        {2000000, 0.0004, 1100, 1.6822899442463797e-24},
        {79999992, 0.5, 39999996, 8.9206209989179746e-5},
        {79999992, 0.5, 39999740, 8.9060174187151024e-5},
        {79999992, 0.5, 40000252, 8.9060174187151024e-5},
        {79999992, 0.5, 40020000, 4.0337813751265231e-9},
        {79999992, 0.5, 39950001, 6.4924548575606375e-32},
    };
    for (const BinomialRow& row : binomialRows) {
        ProbabilityTable t;
        engine::BinomialCountTable(row.n, row.p, row.n, t);
        EXPECT_NEAR(t.P(row.k), row.exact, kTolerance * row.exact)
            << row.n << " " << row.p << " " << row.k;
    }
    struct PoissonRow {
        double mean;
        int k;
        double exact;
    } poissonRows[] = {
        {80000000.0, 80000000, 4.4603102857357712e-5},
        {80000000.0, 79999744, 4.4584908483927046e-5},
        {80000000.0, 80000256, 4.4584765851407231e-5},
        {80000000.0, 80040000, 2.0278477703583722e-9},
        {80000000.0, 79950000, 7.2817437315493199e-12},
        {150.5, 150, 0.032528351337216553},
        {150.5, 60, 2.347986631928188e-17},
        {150.5, 300, 2.5931486243719644e-27},
        {150.5, 40, 6.7374476323375574e-27},
    };
    for (const PoissonRow& row : poissonRows) {
        ProbabilityTable t;
        engine::PoissonCountTable(row.mean, engine::kUnboundedCount - 1, t);
        EXPECT_NEAR(t.P(row.k), row.exact, kTolerance * row.exact) << row.mean << " " << row.k;
    }
}

TEST(AnchoredTables, PointsOnlyTablesHoldTheSamePoints) {
    const engine::SampleCountLaw laws[] = {
        engine::SampleCountLaw(engine::CountKind::Items),
        engine::SampleCountLaw(engine::CountKind::Nonconformities)};
    for (const engine::SampleCountLaw& law : laws) {
        for (double x : {0.00002, 0.3, 0.9}) {
            const std::int64_t n = law.Kind() == engine::CountKind::Items ? 39999996 : 4000000;
            const int cmax = 39999996;
            ProbabilityTable full;
            ProbabilityTable points;
            law.CountTable(n, x, cmax, full);
            law.CountTable(n, x, cmax, points, engine::TableSums::PointsOnly);
            ASSERT_EQ(points.First(), full.First());
            ASSERT_EQ(points.Last(), full.Last());
            for (int k = full.First(); k <= full.Last(); ++k) {
                ASSERT_EQ(points.P(k), full.P(k)) << x << " " << k;
            }
        }
    }
}

TEST(AnchoredTables, HandedOverPointsLeaveATableThatRefillsAsNew) {
    ProbabilityTable t;
    engine::BinomialCountTable(1000000, 0.25, 1000000, t);
    const int first = t.First();
    const int last = t.Last();
    const std::vector<double> before(t.Points(), t.Points() + (last - first + 1));
    std::vector<double> band(3, 7.0);
    t.HandPointsOver(band);
    ASSERT_GE(band.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        ASSERT_EQ(band[i], before[i]) << i;
    }
    EXPECT_LT(t.Last(), t.First());  // empty until filled again
    engine::BinomialCountTable(1000000, 0.25, 1000000, t);
    ProbabilityTable fresh;
    engine::BinomialCountTable(1000000, 0.25, 1000000, fresh);
    ASSERT_EQ(t.First(), fresh.First());
    ASSERT_EQ(t.Last(), fresh.Last());
    for (int k = first - 2; k <= last + 2; ++k) {
        ASSERT_EQ(t.P(k), fresh.P(k)) << k;
        ASSERT_EQ(t.C(k), fresh.C(k)) << k;
        ASSERT_EQ(t.Upper(k), fresh.Upper(k)) << k;
    }
}

// A plan's records after a larger plan left its storage on the thread, against the records of
// a thread that computes it first: reused storage carries nothing from one plan to the next.
TEST(ThreadWorkspace, ReusedStorageGivesTheRecordsOfFreshStorage) {
    using engine::PlanStep;
    const std::vector<PlanStep> small{{50, 0, 3}, {50, 3, 4}};
    std::vector<PlanStep> large;
    for (int k = 1; k <= 8; ++k) {
        large.push_back({1000000, -1, 1000000 * k});
    }
    large.push_back({1000000, 7999999, 8000000});
    // Fractions, or nonconformities per unit.
    const double qualities[] = {0.01, 0.3, 0.45};
    auto compute = [&](const std::vector<PlanStep>& plan, engine::CountKind kind) {
        return engine::ComputeStepPlanCurves(plan, engine::kManyLots, 9999999, 0.0, 0.0, 0,
                                             qualities, kind)
            .Values;
    };
    for (engine::CountKind kind : {engine::CountKind::Items, engine::CountKind::Nonconformities}) {
        std::vector<double> freshSmall;
        std::vector<double> freshLarge;
        std::thread([&] { freshSmall = compute(small, kind); }).join();
        std::thread([&] { freshLarge = compute(large, kind); }).join();
        std::vector<double> reusedSmall;
        std::vector<double> reusedLarge;
        std::thread([&] {
            reusedLarge = compute(large, kind);
            reusedSmall = compute(small, kind);
            reusedLarge = compute(large, kind);
        }).join();
        EXPECT_EQ(reusedSmall, freshSmall);
        EXPECT_EQ(reusedLarge, freshLarge);
    }
}

}  // namespace
