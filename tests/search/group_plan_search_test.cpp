// The groups/pools plan search: the group-level levels and their "nql.txt" text, the
// feasibility test, the hand-over to the classical searches, and the group size finder.
#include "search/group_plan_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/group_search_criteria.h"
#include "engine/group_testing.h"

namespace {

using engine::GroupSearchCriteria;
using search::FindGroupSize;
using search::FindOptimalGroupPlans;
using search::GroupSearchResult;

GroupSearchCriteria Criteria(double aql, double lql, double alpha, double beta, int g, int type) {
    GroupSearchCriteria c;
    c.Aql = aql;
    c.Lql = lql;
    c.Alpha = alpha;
    c.Beta = beta;
    c.GroupSize = g;
    c.PlanType = static_cast<std::uint8_t>(type);
    return c;
}

TEST(FindOptimalGroupPlans, DefaultObjectivesAndTheirLevelsText) {
    // alpha = beta = 5 %, AQL 5 %, LQL 10 %, 13 items a group, a perfect test:
    // nqa = 1 - 0.95^13, nql = 1 - 0.9^13.
    for (int type : {1, 2, 3}) {
        SCOPED_TRACE(type);
        GroupSearchCriteria criteria;  // the document's defaults
        criteria.PlanType = static_cast<std::uint8_t>(type);
        GroupSearchResult result = FindOptimalGroupPlans(criteria);
        EXPECT_NEAR(result.Nqa, 1 - std::pow(0.95, 13), 1e-15);
        EXPECT_NEAR(result.Nql, 1 - std::pow(0.90, 13), 1e-15);
        EXPECT_EQ(result.GroupLevelsText, "nqa : 0.486658\nnql : 0.745813\n");
        EXPECT_EQ(result.Code, 0) << result.Message;
    }
}

TEST(FindOptimalGroupPlans, RunsTheClassicalSearchesAtGroupLevel) {
    GroupSearchCriteria criteria;
    const double nqa = engine::GroupPositiveProbability(0.05, 13, 0.0, 0.0);
    const double nql = engine::GroupPositiveProbability(0.10, 13, 0.0, 0.0);

    // Single plans: the search takes percentages.
    criteria.PlanType = 1;
    GroupSearchResult single = FindOptimalGroupPlans(criteria);
    ASSERT_TRUE(single.Single.Found);
    auto direct = search::FindOptimalSinglePlans(100 * nqa, 100 * nql, 5, 5);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(single.Single.Candidates[i].SampleSize, direct.Candidates[i].SampleSize);
        EXPECT_EQ(single.Single.Candidates[i].RejectionNumber,
                  direct.Candidates[i].RejectionNumber);
        EXPECT_EQ(single.Single.Candidates[i].Alpha, direct.Candidates[i].Alpha);
        EXPECT_EQ(single.Single.Candidates[i].Beta, direct.Candidates[i].Beta);
    }

    // Double plans: fractions, the group-level AQL also the level of least mean sample number.
    criteria.PlanType = 2;
    GroupSearchResult twice = FindOptimalGroupPlans(criteria);
    EXPECT_EQ(twice.Double.FileText,
              search::FindOptimalDoublePlans(nqa, nql, 0.05, 0.05, nqa).FileText);
    EXPECT_NE(twice.Double.FileText,
              search::FindOptimalDoublePlans(nqa, nql, 0.05, 0.05, nql).FileText);

    // Multiple plans: fractions and the step count.
    criteria.PlanType = 3;
    criteria.StepCount = 4;
    GroupSearchResult multiple = FindOptimalGroupPlans(criteria);
    EXPECT_EQ(multiple.Multiple.FileText,
              search::FindOptimalMultiplePlan(4, nqa, nql, 0.05, 0.05).FileText);
    EXPECT_EQ(multiple.Multiple.Steps.size(), 4u);
}

TEST(FindOptimalGroupPlans, FeasibilityTestByPlanType) {
    struct Case {
        double aql, lql, alpha, beta;
        int type;
        int code;
        const char* message;
        const char* levels;
    } cases[] = {
        // Groups of one item with a perfect test: the levels are the item levels.
        {0.3, 0.9, 0.1, 0.1, 1, 0, "", "nqa : 0.3\nnql : 0.9\n"},  // size 2.62
        {0.3, 0.9, 0.1, 0.1, 2, -1, "No double plan exists for the case proposed",
         "nqa : 0.3\nnql : 0.9\n"},
        {0.3, 0.9, 0.1, 0.1, 3, -1, "No multiple plan exists for the case proposed",
         "nqa : 0.3\nnql : 0.9\n"},
        {0.1, 0.9, 0.2, 0.2, 1, -1, "No simple plan exists for the case proposed",  // size 0.40
         "nqa : 0.1\nnql : 0.9\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.aql << " " << c.lql << " type " << c.type);
        GroupSearchResult result =
            FindOptimalGroupPlans(Criteria(c.aql, c.lql, c.alpha, c.beta, 1, c.type));
        EXPECT_EQ(result.Code, c.code);
        EXPECT_EQ(std::string(result.Message), c.message);
        EXPECT_EQ(result.GroupLevelsText, c.levels);  // written whatever the outcome
        if (c.code == -1) {
            // No search ran.
            EXPECT_FALSE(result.Single.Found);
            EXPECT_EQ(result.Double.FileText, "");
            EXPECT_EQ(result.Multiple.FileText, "");
        }
    }
}

TEST(FindOptimalGroupPlans, ObjectivesTheGroupDialogLetsThroughGiveNoPlan) {
    // The group dialog does not check the risks: an emptied field arrives as 0, on which the
    // single descent would never end.
    GroupSearchResult zeroAlpha = FindOptimalGroupPlans(Criteria(0.05, 0.10, 0.0, 0.05, 13, 1));
    EXPECT_EQ(zeroAlpha.Code, -1);
    EXPECT_EQ(std::string(zeroAlpha.Message), search::kSingleRisksMessage);
    GroupSearchResult fullBeta = FindOptimalGroupPlans(Criteria(0.05, 0.10, 0.05, 1.0, 13, 1));
    EXPECT_EQ(fullBeta.Code, -1);
    EXPECT_EQ(std::string(fullBeta.Message), search::kSingleRisksMessage);
    // Groups so large that both levels are 1 - FN: the size is 0/0, which fails the test.
    GroupSearchResult equal = FindOptimalGroupPlans(Criteria(0.5, 0.9, 0.05, 0.05, 100, 1));
    EXPECT_EQ(equal.Nqa, equal.Nql);
    EXPECT_EQ(equal.Code, -1);
    EXPECT_EQ(std::string(equal.Message), "No simple plan exists for the case proposed");
    EXPECT_EQ(equal.GroupLevelsText, "nqa : 1\nnql : 1\n");
}

TEST(FindOptimalGroupPlans, SweepOverTheDialogRanges) {
    // Single group searches over item levels, risks and group sizes: every call returns, with
    // finite levels and either a plan or a message.
    const double levels[] = {0.000001, 0.001, 0.05, 0.3, 0.9, 0.999999};
    const double risks[] = {0.0, 0.000001, 0.05, 0.49, 0.999999};
    const int sizes[] = {1, 13, 100};
    for (double aql : levels) {
        for (double lql : levels) {
            if (lql <= aql) {
                continue;
            }
            for (double alpha : risks) {
                for (double beta : risks) {
                    for (int g : sizes) {
                        SCOPED_TRACE(testing::Message() << aql << " " << lql << " " << alpha << " "
                                                        << beta << " g " << g);
                        auto result = FindOptimalGroupPlans(Criteria(aql, lql, alpha, beta, g, 1));
                        EXPECT_TRUE(std::isfinite(result.Nqa) && std::isfinite(result.Nql));
                        if (result.Code == 0) {
                            EXPECT_TRUE(result.Single.Found);
                            for (const auto& c : result.Single.Candidates) {
                                EXPECT_TRUE(std::isfinite(c.Alpha) && std::isfinite(c.Beta));
                                EXPECT_GE(c.SampleSize, 1);
                            }
                        } else {
                            EXPECT_NE(std::string(result.Message), "");
                        }
                    }
                }
            }
        }
    }
}

TEST(FindOptimalGroupPlans, DoubleAndMultipleSweep) {
    // The same for group double and multiple searches on a coarser grid: no NaN reaches a
    // plan, and a refused objective says why.
    const double levels[] = {0.0001, 0.05, 0.3, 0.999999};
    const double risks[] = {0.0, 0.000001, 0.05, 0.999999};
    for (int type : {2, 3}) {
        for (double aql : levels) {
            for (double lql : levels) {
                if (lql <= aql) {
                    continue;
                }
                for (double alpha : risks) {
                    for (double beta : risks) {
                        for (int g : {1, 13}) {
                            SCOPED_TRACE(testing::Message()
                                         << "type " << type << " " << aql << " " << lql << " "
                                         << alpha << " " << beta << " g " << g);
                            GroupSearchCriteria criteria = Criteria(aql, lql, alpha, beta, g, type);
                            criteria.StepCount = 5;
                            auto result = FindOptimalGroupPlans(criteria);
                            if (result.Code == -1) {
                                EXPECT_NE(std::string(result.Message), "");
                                continue;
                            }
                            for (const auto& plan : result.Double.Plans) {
                                EXPECT_TRUE(std::isfinite(plan.Asn));
                            }
                            EXPECT_TRUE(std::isfinite(result.Multiple.ProducerRisk));
                            EXPECT_TRUE(std::isfinite(result.Multiple.ConsumerRisk));
                        }
                    }
                }
            }
        }
    }
}

TEST(FindGroupSize, SizesThatSeparateTheLevelsBest) {
    struct Case {
        double aql, lql, FP, FN;
        int size;
        double gap;
    } cases[] = {
        {0.05, 0.10, 0.0, 0.0, 13, 0.259156},    // 0.95^13 - 0.90^13
        {0.01, 0.05, 0.0, 0.0, 40, 0.540460},    // 0.99^40 - 0.95^40
        {0.01, 0.05, 0.02, 0.05, 40, 0.502627},  // the same scaled by 1 - FN - FP
        {0.001, 0.01, 0.0, 0.0, 100, 0.538760},  // still growing at the largest size
    };
    for (const Case& c : cases) {
        int g = FindGroupSize(c.aql, c.lql, c.FP, c.FN);
        EXPECT_EQ(g, c.size) << c.aql << " " << c.lql;
        double gap = engine::GroupPositiveProbability(c.lql, g, c.FN, c.FP) -
                     engine::GroupPositiveProbability(c.aql, g, c.FN, c.FP);
        EXPECT_NEAR(gap, c.gap, 5e-7);
    }
}

TEST(FindGroupSize, TiesAndNoGap) {
    // Equal levels give a gap of 0 for every size: the smallest size wins.
    EXPECT_EQ(FindGroupSize(0.05, 0.05, 0.0, 0.0), 1);
    // A gap that is no number never beats the start value.
    EXPECT_EQ(FindGroupSize(NAN, 0.05, 0.0, 0.0), 0);
}

}  // namespace
