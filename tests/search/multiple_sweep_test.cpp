// A deterministic sweep of the multiple plan search over the objectives the dialogs accept:
// every call returns, with finite risks and a plan of the lines' shape or a stated no-plan.
#include <gtest/gtest.h>

#include <cmath>

#include "search/multiple_plan_search.h"

namespace {

using search::MultipleSearchOutcome;

TEST(MultiplePlanSweep, EveryObjectiveReturnsAPlanOrAStatedNoPlan) {
    // AQL and LQL from 0.0001 % to 99.9999 %, alpha and beta from 0 to 99.9999 %; two to four
    // steps (the sweep of every step count is a benchmark program).
    const double levels[] = {0.0001, 0.001, 0.05, 0.5, 1, 2, 5, 10, 25, 50, 75, 99, 99.9999};
    const double risks[] = {0, 0.0001, 0.1, 1, 5, 10, 30, 49, 60, 99.9999};
    int calls = 0;
    int found = 0;
    for (int k = 2; k <= 4; ++k) {
        for (double aql : levels) {
            for (double lql : levels) {
                if (lql <= aql) {
                    continue;
                }
                for (double alpha : risks) {
                    for (double beta : risks) {
                        // Every other combination, and every one with a risk at an end.
                        const bool end = alpha == 0 || beta == 0 || alpha == 99.9999;
                        if ((calls++ % 2) != 0 && !end) {
                            continue;
                        }
                        SCOPED_TRACE(testing::Message() << k << " steps, " << aql << " " << lql
                                                        << " " << alpha << " " << beta);
                        const search::MultipleSearchResult r = search::FindOptimalMultiplePlan(
                            k, aql / 100, lql / 100, alpha / 100, beta / 100);
                        ASSERT_TRUE(std::isfinite(r.ProducerRisk) &&
                                    std::isfinite(r.ConsumerRisk) && std::isfinite(r.Criterion));
                        ASSERT_EQ(static_cast<int>(r.Steps.size()), k);
                        ASSERT_EQ(r.Found, r.Outcome == MultipleSearchOutcome::Found);
                        if (alpha == 0 || beta == 0 || alpha + beta >= 100) {
                            EXPECT_EQ(r.Outcome, MultipleSearchOutcome::UnusableObjectives);
                        }
                        if (!r.Found) {
                            EXPECT_EQ(r.Criterion, 100.0);
                            EXPECT_EQ(r.Steps[0].SampleSize, 0);
                            continue;
                        }
                        ++found;
                        EXPECT_GE(r.SampleSize, 1);
                        EXPECT_LE(r.SampleSize, search::kLargestMultipleSampleSize);
                        EXPECT_LT(r.Criterion, 100.0);
                        EXPECT_GE(r.ProducerRisk, -1e-12);
                        EXPECT_LE(r.ProducerRisk, 1.0 + 1e-12);
                        const auto& last = r.Steps[static_cast<std::size_t>(k - 1)];
                        EXPECT_EQ(last.RejectionNumber, last.AcceptanceNumber + 1);
                        for (int j = 0; j + 1 < k; ++j) {
                            EXPECT_GE(r.Steps[j].RejectionNumber, r.Steps[j].AcceptanceNumber + 2);
                            EXPECT_LE(r.Steps[j].AcceptanceNumber, r.Steps[j + 1].AcceptanceNumber);
                            EXPECT_LE(r.Steps[j].RejectionNumber, r.Steps[j + 1].RejectionNumber);
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(found, 200);
}

}  // namespace
