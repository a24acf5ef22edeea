// The normalised truncation of a progressive plan: the worked example of the sequential test
// for AQL 1 %, LQL 5 %, alpha 5 %, beta 10 %, and the slopes and lines that would divide by
// zero or overflow a 32-bit count.
#include "search/normalised_truncation.h"

#include <gtest/gtest.h>

namespace {

using search::ComputeNormalisedTruncation;
using search::NormalisedTruncationStatus;

TEST(NormalisedTruncation, WorkedExampleGivesNmax196Rmax5) {
    // -2 (-1.363856)(1.751018) / (0.024985 (1 - 0.024985)) = 196.06...; 196 s + 1 = 5.897...
    const auto r = ComputeNormalisedTruncation(-1.363856, 1.751018, 0.024985);
    EXPECT_EQ(r.Status, NormalisedTruncationStatus::Computed);
    EXPECT_EQ(r.NMAX, 196);
    EXPECT_EQ(r.RMAX, 5);
}

TEST(NormalisedTruncation, SymmetricLinesHandCalculation) {
    // a = -1, r = 1, s = 0.5: 2 / 0.25 = 8 exactly; 8 * 0.5 + 1 = 5.
    const auto r = ComputeNormalisedTruncation(-1.0, 1.0, 0.5);
    EXPECT_EQ(r.NMAX, 8);
    EXPECT_EQ(r.RMAX, 5);
}

TEST(NormalisedTruncation, SlopesOutsideTheOpenIntervalAreRefused) {
    struct Case {
        double s;
        bool refused;
    };
    // 0 and 1 would divide by zero; the ends 0.000001 and 0.999999 pass as in the plan dialog.
    const Case cases[] = {{0.0, true},       {1.0, true},       {-0.5, true},      {1.5, true},
                          {0.0000009, true}, {0.000001, false}, {0.999999, false}, {0.5, false}};
    for (const Case& c : cases) {
        const auto r = ComputeNormalisedTruncation(-0.001, 0.001, c.s);
        EXPECT_EQ(r.Status == NormalisedTruncationStatus::SlopeRefused, c.refused) << c.s;
        if (c.refused) {
            EXPECT_STREQ(r.Message, "slope should be between 0.000001 and 0.999999");
        }
    }
}

TEST(NormalisedTruncation, ResultBeyond32BitsIsReportedNotConverted) {
    // 2 * 999.999^2 / (0.000001 * 0.999999) is about 2e12.
    const auto r = ComputeNormalisedTruncation(-999.999, 999.999, 0.000001);
    EXPECT_EQ(r.Status, NormalisedTruncationStatus::OutOfRange);
    EXPECT_GT(r.NMaxValue, 1.9e12);
    EXPECT_STREQ(r.Message, search::kNormalisedOutOfRangeMessage);
}

TEST(NormalisedTruncation, LargestFittingValueStillConverts) {
    // 2 a r / (s (1 - s)) with s = 0.5 is 8 a r: a r = 2147483647 / 8 gives INT_MAX exactly.
    const auto fits = ComputeNormalisedTruncation(-1.0, 2147483647.0 / 8.0, 0.5);
    EXPECT_EQ(fits.Status, NormalisedTruncationStatus::Computed);
    EXPECT_EQ(fits.NMAX, 2147483647);
    EXPECT_EQ(fits.RMAX, 1073741824);  // trunc(2147483647 * 0.5 + 1)
    const auto beyond = ComputeNormalisedTruncation(-1.0, 2147483648.0 / 8.0, 0.5);
    EXPECT_EQ(beyond.Status, NormalisedTruncationStatus::OutOfRange);
}

}  // namespace
