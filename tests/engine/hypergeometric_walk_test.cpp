// Hypergeometric points and tails of the single-lot plans against exact fractions, and a point
// followed along its diagonal against direct evaluation, through a deep tail and back.
#include "engine/hypergeometric_walk.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::DiagonalPoint;
using engine::HypergeometricPoints;

TEST(HypergeometricPoints, PointsAndTailsOfSmallLotsAreExact) {
    const HypergeometricPoints points(1000);
    struct Case {
        int R, G, n, k;
        double exact;  // a fraction worked by hand or by tests/data/exact/exact_references.py
    } points_[] = {
        {20, 5, 4, 0, 1365.0 / 4845},  // C(15, 4) / C(20, 4)
        {20, 5, 4, 1, 2275.0 / 4845},  // 5 C(15, 3) / C(20, 4)
        {5, 3, 4, 2, 0.6},             // C(3, 2) C(2, 2) / C(5, 4)
        {5, 3, 4, 1, 0.0},             // outside the support: 4 items hold at least 2 of 3
        {12, 12, 5, 5, 1.0},           // every item marked
        {7, 0, 3, 0, 1.0},             // none marked
    };
    for (const Case& c : points_) {
        SCOPED_TRACE(testing::Message() << c.R << " " << c.G << " " << c.n << " " << c.k);
        EXPECT_NEAR(points.Point(c.R, c.G, c.n, c.k), c.exact, 1e-16 + 2e-16 * c.exact);
    }
    // A small upper tail: 12 or more of the 20 marked items among 100 of 1000.
    EXPECT_NEAR(points.Upper(1000, 20, 100, 12), 3.40595907e-08, 1e-16);
    EXPECT_EQ(points.Upper(1000, 20, 100, 21), 0.0);
    EXPECT_EQ(points.Lower(1000, 20, 100, 20), 1.0);
    for (int k = -1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(points.Lower(200, 40, 30, k) + points.Upper(200, 40, 30, k + 1), 1.0, 1e-15);
    }
}

TEST(HypergeometricPoints, LargeLotsAgreeWithTheLogFactorialTable) {
    const int R = HypergeometricPoints::kLogFactorialLots;
    const HypergeometricPoints table(R);
    const HypergeometricPoints saddle(R + 1);  // beyond the table: Loader's terms
    for (int k : {0, 50, 900, 1000, 1100, 1500}) {
        SCOPED_TRACE(k);
        const double a = table.Point(R, 6000, 11000, k);
        const double b = saddle.Point(R, 6000, 11000, k);
        EXPECT_NEAR(a, b, 1e-12 * a);
    }
}

TEST(DiagonalPoint, FollowsTheDirectPointsThroughADeepTail) {
    // Hyp(10^6, G, 10^5) has its mean at G / 10 and a standard deviation of about 150. From
    // G = 500000 and k = 56000, 40 deviations above the mean (a point near e^-800, below the
    // double range), each move lowers k by 1 and the mean by 0.1: the point climbs to the mode
    // after some 6700 moves and falls 30 deviations below the mean by the 12000th.
    const int R = 1000000, n = 100000, G0 = 500000, k0 = 56000, moves = 12000;
    const HypergeometricPoints points(R);
    DiagonalPoint walk;
    walk.Start(points, R, n, G0, k0);
    double largest = 0.0;
    for (int move = 0; move <= moves; ++move) {
        const double direct = points.Point(R, G0 - move, n, k0 - move);
        largest = std::max(largest, direct);
        if (direct > 1e-100) {
            ASSERT_NEAR(walk.Value(), direct, 1e-12 * direct) << move;
        } else {
            ASSERT_LE(walk.Value(), 1e-100) << move;
        }
        if (move < moves) {
            walk.Down();
        }
    }
    EXPECT_GT(largest, 1e-3);  // the walk did pass the mode
    // At k = 0 the support ends: one move further is outside, one move back inside again.
    DiagonalPoint edge;
    edge.Start(points, 1000, 10, 5, 0);
    edge.Down();  // k = -1: outside the support
    EXPECT_EQ(edge.Value(), 0.0);
    edge.Up();  // back inside
    EXPECT_DOUBLE_EQ(edge.Value(), points.Point(1000, 5, 10, 0));
}

}  // namespace
