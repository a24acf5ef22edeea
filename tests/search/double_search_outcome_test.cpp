// How the optimal double plan search ends: the fraction test on clamped fractions, and the
// outcomes that used to share one message, each with objectives that show it.
#include <gtest/gtest.h>

#include <vector>

#include "search/double_plan_search.h"

namespace {

using namespace search;

TEST(DoubleSearchOutcome, FractionsAreClampedBeforeTheyAreCompared) {
    // AQL 7.7 %, LQL 43.8 %, alpha 9.11 %, beta 6.7 %, optQL at AQL: a fraction's fixed point
    // lies outside [0, 1]; compared unclamped with its clamped value it never settled, and the
    // passes 15 to 20 left the state unchanged.
    const DoubleSearchResult r = FindOptimalDoublePlans(0.077, 0.438, 0.0911, 0.067, 0.077);
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Outcome, DoubleSearchOutcome::Found);
    EXPECT_TRUE(r.Found);
    EXPECT_FALSE(r.Plans.empty());
    EXPECT_TRUE(r.Message.empty());
}

TEST(DoubleSearchOutcome, DidNotSettle) {
    // AQL 7.39 %, LQL 57.5 %, alpha 7.23 %, beta 15.97 %, optQL at AQL.
    const DoubleSearchResult r = FindOptimalDoublePlans(0.0739, 0.575, 0.0723, 0.1597, 0.0739);
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Outcome, DoubleSearchOutcome::NotSettled);
    EXPECT_EQ(r.Message, "The search for optimal plans did not settle for these objectives.");
    std::vector<DoublePlanCandidate> plans;
    EXPECT_EQ(ReadDoubleSearchResults(r.FileText, plans), kDoubleReadNotSettled);
}

TEST(DoubleSearchOutcome, NoPlanSurvivedTheRefinement) {
    // AQL 9.66 %, LQL 70.4 %, alpha 6.02 %, beta 18.8 %, optQL at AQL: the optimisation settles,
    // but none of the whole plans around it meets the risks after the refinement.
    const DoubleSearchResult r = FindOptimalDoublePlans(0.0966, 0.704, 0.0602, 0.188, 0.0966);
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Outcome, DoubleSearchOutcome::NoPlanSurvived);
    EXPECT_EQ(r.Message, "There is no optimals plans for these objectives.");
    std::vector<DoublePlanCandidate> plans;
    EXPECT_EQ(ReadDoubleSearchResults(r.FileText, plans), kDoubleReadNoPlan);
}

TEST(DoubleSearchOutcome, NoPlanServes) {
    const DoubleSearchResult r = FindOptimalDoublePlans(0.05, 0.01, 0.05, 0.10, 0.01);
    EXPECT_EQ(r.Outcome, DoubleSearchOutcome::NoPlanServes);
    EXPECT_EQ(r.Message, kNoDoublePlanMessage);
}

}  // namespace
