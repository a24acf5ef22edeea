// The feasibility gate of the plan searches: the normal-approximation sample size and the
// least size and message of each search kind.
#include "search/search_feasibility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using search::CheckFeasibility;
using search::FeasibilityGate;
using search::GatedSearch;
using search::NormalApproxSampleSize;

TEST(NormalApproxSampleSize, WorkedValues) {
    // ((sqrt(p1 q1) z(alpha) + sqrt(p2 q2) z(beta)) / (p2 - p1))^2 with the rational quantiles
    // 1.645211 (5 %), 1.281729 (10 %), worked by hand.
    struct Case {
        double p1, p2, alpha, beta, expected;
    } cases[] = {
        {0.01, 0.05, 0.05, 0.10, 122.679314},
        {0.3, 0.9, 0.1, 0.1, 2.623755},  // passes the single test, fails the others
        {0.2, 0.9, 0.1, 0.1, 1.642829},  // likewise
        {0.1, 0.9, 0.2, 0.2, 0.398278},  // fails every test
        {0.486658, 0.745813, 0.05, 0.05, 35.2497},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(NormalApproxSampleSize(c.p1, c.p2, c.alpha, c.beta), c.expected,
                    5e-6 * c.expected)
            << c.p1 << " " << c.p2;
    }
    // A risk outside [0, 1] has no quantile: no size.
    EXPECT_TRUE(std::isnan(NormalApproxSampleSize(0.01, 0.05, -0.1, 0.1)));
    EXPECT_TRUE(std::isnan(NormalApproxSampleSize(0.01, 0.05, 0.05, 1.5)));
}

TEST(CheckFeasibility, LeastSizeAndMessageByKind) {
    struct Case {
        GatedSearch kind;
        double p1, p2, alpha, beta;
        bool passed;
        const char* message;
    } cases[] = {
        {GatedSearch::Single, 0.3, 0.9, 0.1, 0.1, true, ""},  // size 2.62
        {GatedSearch::Double, 0.3, 0.9, 0.1, 0.1, false,
         "No double plan exists for the case proposed"},
        {GatedSearch::Multiple, 0.3, 0.9, 0.1, 0.1, false,
         "No multiple plan exists for the case proposed"},
        {GatedSearch::Single, 0.1, 0.9, 0.2, 0.2, false,
         "No simple plan exists for the case proposed"},  // size 0.40
        {static_cast<GatedSearch>(4), 0.3, 0.9, 0.1, 0.1, false,
         "No plan exists for the case proposed"},
        {GatedSearch::Double, 0.01, 0.05, 0.05, 0.10, true, ""},  // size 122.7
        // Both levels 1 (groups so large that every group tests positive): the size is 0/0, no
        // number, which fails every gate.
        {GatedSearch::Single, 1.0, 1.0, 0.05, 0.05, false,
         "No simple plan exists for the case proposed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << " " << c.p1 << " " << c.p2);
        const FeasibilityGate gate = CheckFeasibility(c.kind, c.p1, c.p2, c.alpha, c.beta);
        EXPECT_EQ(gate.Passed, c.passed);
        EXPECT_EQ(std::string(gate.Message), c.message);
    }
}

TEST(CheckFeasibility, GivesTheSampleSizeItTested) {
    const FeasibilityGate gate = CheckFeasibility(GatedSearch::Single, 0.2, 0.9, 0.1, 0.1);
    EXPECT_EQ(gate.SampleSize, NormalApproxSampleSize(0.2, 0.9, 0.1, 0.1));
    EXPECT_TRUE(gate.Passed);  // 1.64 reaches the single least size, not the others
    EXPECT_FALSE(CheckFeasibility(GatedSearch::Multiple, 0.2, 0.9, 0.1, 0.1).Passed);
}

}  // namespace
