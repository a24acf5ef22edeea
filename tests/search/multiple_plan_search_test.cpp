// The optimal multiple plan search: worked plans, the plan kept compared with a plain counter
// enumeration over MultiplePlanRisks, the search result text, and the objectives the plain
// search cannot serve.
#include "search/multiple_plan_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/step_plan_curves.h"
#include "search/multiple_fixed_point.h"
#include "search/multiple_plan_risks.h"

namespace {

using search::FindOptimalMultiplePlan;
using search::MultipleSearchOutcome;
using search::MultipleSearchResult;

struct Plan {
    int n = 0;
    std::vector<int> ac;
    std::vector<int> re;
    double alphaR = 0.0;
    double betaR = 0.0;
    double criterion = 100.0;
};

enum class Skip { ToEndOfBlock, WholeBlockFromVariant };

// The variant counter v = 1..4^(k-1) of the search, each valid variant evaluated on its own
// with MultiplePlanRisks; after an abandoned evaluation the variants that share the abandoned
// steps are skipped, either to the end of their block or by a whole block from v.
Plan CounterEnumeration(int k, double p1, double p2, double alpha, double beta, Skip skip) {
    const double D = std::log(p2 / p1) + std::log((1 - p1) / (1 - p2));
    const double s = std::log((1 - p1) / (1 - p2)) / D;
    const double h1 = std::log((1 - alpha) / beta) / D;
    const double h2 = std::log((1 - beta) / alpha) / D;
    const double nS = search::ContinuousSinglePlan(p1, p2, alpha, beta).SampleSize;
    const int n0 = static_cast<int>((0.94 / k + 0.06) * nS);
    Plan best;
    if (n0 < 2) {
        return best;
    }
    int u = 1 + static_cast<int>(20 / (k * n0 * s));
    if (u > n0) {
        u = n0 - 2;
    }
    search::MultiplePlanWorkspace work;
    std::vector<int> ac(k), re(k), a(k), r(k);
    const long long variants = 1LL << (2 * (k - 1));
    for (int n = std::max(1, n0 - u); n <= n0 + u; ++n) {
        ac[k - 1] = static_cast<int>(k * n * s);
        re[k - 1] = ac[k - 1] + 1;
        for (int j = 1; j < k; ++j) {
            const double low = j * n * s - h1;
            a[j - 1] = low < 0 ? -1 : static_cast<int>(low);
            r[j - 1] = std::min(static_cast<int>(j * n * s + h2), re[k - 1]);
        }
        for (long long v = 1; v <= variants; ++v) {
            bool valid = true;
            for (int t = 1; t < k && valid; ++t) {
                const int j = k - t - 1;  // 0-based step k - t
                ac[j] = a[j] + static_cast<int>((v >> (2 * t - 2)) & 1);
                re[j] = r[j] + static_cast<int>((v >> (2 * t - 1)) & 1);
                valid = ac[j] <= ac[j + 1] && re[j] <= re[j + 1] && re[j] >= ac[j] + 2;
            }
            if (!valid) {
                continue;
            }
            const search::MultiplePlanRisksResult risks =
                search::MultiplePlanRisks(n, ac, re, p1, p2, alpha, beta, best.criterion, work);
            if (risks.PrunedAt > 0) {
                const long long block = std::max(1LL, 1LL << (2 * (k - risks.PrunedAt)) >> 2);
                if (skip == Skip::WholeBlockFromVariant) {
                    v += block - 1;
                } else if (v < variants) {
                    v = v / block * block + block - 1;
                }
            } else if (risks.Criterion < best.criterion) {
                best = Plan{n, ac, re, risks.ProducerRisk, risks.ConsumerRisk, risks.Criterion};
            }
        }
    }
    return best;
}

void ExpectPlan(const MultipleSearchResult& result, const Plan& plan) {
    ASSERT_TRUE(result.Found);
    EXPECT_EQ(result.SampleSize, plan.n);
    ASSERT_EQ(result.Steps.size(), plan.ac.size());
    for (std::size_t j = 0; j < plan.ac.size(); ++j) {
        EXPECT_EQ(result.Steps[j].SampleSize, plan.n);
        EXPECT_EQ(result.Steps[j].AcceptanceNumber, plan.ac[j]) << "step " << j + 1;
        EXPECT_EQ(result.Steps[j].RejectionNumber, plan.re[j]) << "step " << j + 1;
    }
    EXPECT_EQ(result.ProducerRisk, plan.alphaR);
    EXPECT_EQ(result.ConsumerRisk, plan.betaR);
    EXPECT_EQ(result.Criterion, plan.criterion);
}

TEST(FindOptimalMultiplePlan, SixStepsFindTheBestPlanOfTheEnumeration) {
    // AQL 1 %, LQL 5 %, alpha 5 %, beta 10 %: thirty items a step, criterion 0.0239.
    const MultipleSearchResult r = FindOptimalMultiplePlan(6, 0.01, 0.05, 0.05, 0.10);
    ASSERT_TRUE(r.Found);
    EXPECT_EQ(r.Outcome, MultipleSearchOutcome::Found);
    EXPECT_EQ(r.SampleSize, 30);
    const int ac[] = {-1, 0, 1, 1, 2, 4};
    const int re[] = {3, 3, 4, 4, 5, 5};
    for (int j = 0; j < 6; ++j) {
        EXPECT_EQ(r.Steps[j].AcceptanceNumber, ac[j]);
        EXPECT_EQ(r.Steps[j].RejectionNumber, re[j]);
    }
    EXPECT_NEAR(r.Criterion, 0.0238642, 5e-7);
    EXPECT_NEAR(r.ProducerRisk, 0.0501665, 5e-7);
    EXPECT_NEAR(r.ConsumerRisk, 0.0979466, 5e-7);
}

TEST(FindOptimalMultiplePlan, SkippingAWholeBlockFromTheAbandonedVariantMissesThatPlan) {
    // Skipping 4^(k-f-1) variants from the abandoned one passes over variants of the next
    // block that were never shown worse: the enumeration then keeps 27 items and 0.0764.
    const Plan blockFromVariant =
        CounterEnumeration(6, 0.01, 0.05, 0.05, 0.10, Skip::WholeBlockFromVariant);
    EXPECT_EQ(blockFromVariant.n, 27);
    EXPECT_NEAR(blockFromVariant.criterion, 0.0763889, 5e-7);
    const Plan toEndOfBlock = CounterEnumeration(6, 0.01, 0.05, 0.05, 0.10, Skip::ToEndOfBlock);
    EXPECT_EQ(toEndOfBlock.n, 30);
    ExpectPlan(FindOptimalMultiplePlan(6, 0.01, 0.05, 0.05, 0.10), toEndOfBlock);
}

struct Objectives {
    int k;
    double p1, p2, alpha, beta;
};

TEST(FindOptimalMultiplePlan, KeepsThePlanOfThePlainEnumeration) {
    // Same plan, same risks to the last bit, same tie rule (the first of equal criteria).
    const Objectives cases[] = {
        {2, 0.01, 0.05, 0.05, 0.10},  {3, 0.01, 0.05, 0.05, 0.10},  {4, 0.01, 0.05, 0.05, 0.10},
        {5, 0.01, 0.05, 0.05, 0.10},  {7, 0.01, 0.05, 0.05, 0.10},  {4, 0.02, 0.08, 0.05, 0.10},
        {5, 0.005, 0.03, 0.05, 0.10}, {3, 0.1, 0.3, 0.05, 0.05},    {2, 0.009, 0.09, 0.10, 0.10},
        {4, 0.05, 0.12, 0.01, 0.05},  {3, 0.002, 0.10, 0.05, 0.10}, {6, 0.03, 0.2, 0.1, 0.2},
        {2, 0.5, 0.55, 0.05, 0.05},   {5, 0.2, 0.35, 0.02, 0.02},   {8, 0.01, 0.1, 0.05, 0.10},
    };
    for (const Objectives& o : cases) {
        SCOPED_TRACE(testing::Message() << o.k << " steps " << o.p1 << " " << o.p2);
        ExpectPlan(FindOptimalMultiplePlan(o.k, o.p1, o.p2, o.alpha, o.beta),
                   CounterEnumeration(o.k, o.p1, o.p2, o.alpha, o.beta, Skip::ToEndOfBlock));
    }
}

TEST(FindOptimalMultiplePlan, NineStepsKeepThePlanOfThePlainEnumeration) {
    ExpectPlan(FindOptimalMultiplePlan(9, 0.01, 0.05, 0.05, 0.10),
               CounterEnumeration(9, 0.01, 0.05, 0.05, 0.10, Skip::ToEndOfBlock));
}

TEST(FindOptimalMultiplePlan, PlansHaveTheShapeOfTheLines) {
    for (int k = 2; k <= 9; ++k) {
        const MultipleSearchResult r = FindOptimalMultiplePlan(k, 0.01, 0.05, 0.05, 0.10);
        ASSERT_TRUE(r.Found) << k;
        ASSERT_EQ(static_cast<int>(r.Steps.size()), k);
        EXPECT_EQ(r.Steps[k - 1].RejectionNumber, r.Steps[k - 1].AcceptanceNumber + 1);
        for (int j = 0; j + 1 < k; ++j) {
            EXPECT_LE(r.Steps[j].AcceptanceNumber, r.Steps[j + 1].AcceptanceNumber);
            EXPECT_LE(r.Steps[j].RejectionNumber, r.Steps[j + 1].RejectionNumber);
            EXPECT_GE(r.Steps[j].RejectionNumber, r.Steps[j].AcceptanceNumber + 2);
        }
        EXPECT_LT(r.Criterion, 0.25) << k;
    }
}

TEST(MultipleSearchResultText, MultipleLayoutByteForByte) {
    // Two steps for 1 %, 5 %, 5 %, 10 %: 68 items a step.
    const MultipleSearchResult r = FindOptimalMultiplePlan(2, 0.01, 0.05, 0.05, 0.10);
    EXPECT_EQ(r.FileText, "1 68 0 4\n2 68 3 4\n0.045957 0.100785 0.0887121\n");
}

TEST(MultipleSearchResultText, NoPlanKeepsTheZerosAndACriterionOf100) {
    const MultipleSearchResult r = FindOptimalMultiplePlan(3, 0.01, 0.05, 0.0, 0.10);
    EXPECT_FALSE(r.Found);
    EXPECT_EQ(r.FileText, "1 0 0 0\n2 0 0 0\n3 0 0 0\n0 0 100\n");
}

TEST(ReadMultipleSearchResults, ReadsTheStepLinesAndSkipsTheStepNumbers) {
    std::vector<engine::PlanStep> steps;
    ASSERT_TRUE(search::ReadMultipleSearchResults(
        "1 30 -1 3\n2 30 0 3\n3 30 1 4\n0.0501665 0.0979466 0.0238642\n", 3, steps));
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].SampleSize, 30);
    EXPECT_EQ(steps[0].AcceptanceNumber, -1);
    EXPECT_EQ(steps[0].RejectionNumber, 3);
    EXPECT_EQ(steps[2].AcceptanceNumber, 1);
    EXPECT_EQ(steps[2].RejectionNumber, 4);

    const MultipleSearchResult r = FindOptimalMultiplePlan(6, 0.01, 0.05, 0.05, 0.10);
    ASSERT_TRUE(search::ReadMultipleSearchResults(r.FileText, 6, steps));
    for (int j = 0; j < 6; ++j) {
        EXPECT_EQ(steps[j].SampleSize, r.Steps[j].SampleSize);
        EXPECT_EQ(steps[j].AcceptanceNumber, r.Steps[j].AcceptanceNumber);
        EXPECT_EQ(steps[j].RejectionNumber, r.Steps[j].RejectionNumber);
    }
}

TEST(ReadMultipleSearchResults, RefusesMissingOrMalformedLines) {
    const char* texts[] = {
        "1 30 -1 3\n",              // a line short
        "1 30 -1 3\n2 30 0\n",      // three numbers
        "1 30 -1 3\n2 30 0 3 4\n",  // five numbers
        "1 30 -1 3\n2 30 x 3\n",    // not a number
        "1 30 -1 3\n2 30 0.5 3\n",  // not whole
        "1 30 -1 3\n2 30 0 3",      // no line break
    };
    for (const char* text : texts) {
        std::vector<engine::PlanStep> steps(1);
        EXPECT_FALSE(search::ReadMultipleSearchResults(text, 2, steps)) << text;
        EXPECT_EQ(steps.size(), 1u);
    }
}

TEST(FindOptimalMultiplePlan, AnAcceptanceNumberThatCyclesStillGivesAPlan) {
    // Two steps, AQL 0.2 %, LQL 10 %, alpha 5 %, beta 10 %: the fixed point of the acceptance
    // number alternates for ever; the search must return, here with 11 items a step.
    const MultipleSearchResult r = FindOptimalMultiplePlan(2, 0.002, 0.10, 0.05, 0.10);
    ASSERT_TRUE(r.Found);
    EXPECT_EQ(r.SampleSize, 11);
    EXPECT_NEAR(r.ContinuousSampleSize, 22.12, 0.01);
    ExpectPlan(r, CounterEnumeration(2, 0.002, 0.10, 0.05, 0.10, Skip::ToEndOfBlock));
}

TEST(FindOptimalMultiplePlan, AStartingSizeOfZeroGivesNoPlan) {
    // Nine steps, AQL 0.9 %, LQL 20 %, alpha 10 %, beta 20 %: the single plan has about 6
    // items and n0 = trunc(0.164 x 6.06) = 0, where the half-width would divide by zero.
    const MultipleSearchResult r = FindOptimalMultiplePlan(9, 0.009, 0.20, 0.10, 0.20);
    EXPECT_NEAR(r.ContinuousSampleSize, 6.06, 0.01);
    EXPECT_FALSE(r.Found);
    EXPECT_EQ(r.Outcome, MultipleSearchOutcome::NoCandidate);
    EXPECT_EQ(r.Criterion, 100.0);
    ASSERT_EQ(r.Steps.size(), 9u);
    EXPECT_EQ(r.Steps[0].SampleSize, 0);
}

TEST(FindOptimalMultiplePlan, AWindowFromZeroItemsEvaluatesNoEmptyPlan) {
    // Two steps, AQL 0.9 %, LQL 9 %, alpha = beta = 10 %: n0 = u = 17, so the window starts at
    // n = 0, a plan that never inspects anything.
    const MultipleSearchResult r = FindOptimalMultiplePlan(2, 0.009, 0.09, 0.10, 0.10);
    ASSERT_TRUE(r.Found);
    EXPECT_GE(r.SampleSize, 1);
    ExpectPlan(r, CounterEnumeration(2, 0.009, 0.09, 0.10, 0.10, Skip::ToEndOfBlock));
}

TEST(FindOptimalMultiplePlan, ObjectivesItCannotServeGiveAClearNoPlan) {
    const Objectives cases[] = {
        {3, 0.01, 0.05, 0.0, 0.10}, {3, 0.01, 0.05, 0.05, 0.0}, {3, 0.01, 0.05, 1.0, 0.10},
        {3, 0.01, 0.05, 0.05, 1.0}, {3, 0.01, 0.05, 0.5, 0.5},  {3, 0.01, 0.05, 0.6, 0.7},
        {3, 0.05, 0.01, 0.05, 0.1}, {3, 0.05, 0.05, 0.05, 0.1}, {3, 0.0, 0.05, 0.05, 0.1},
        {3, 0.01, 1.0, 0.05, 0.1},  {1, 0.01, 0.05, 0.05, 0.1}, {10, 0.01, 0.05, 0.05, 0.1},
        {3, NAN, 0.05, 0.05, 0.1},
    };
    for (const Objectives& o : cases) {
        const MultipleSearchResult r = FindOptimalMultiplePlan(o.k, o.p1, o.p2, o.alpha, o.beta);
        EXPECT_FALSE(r.Found);
        EXPECT_EQ(r.Outcome, MultipleSearchOutcome::UnusableObjectives);
        EXPECT_EQ(r.Criterion, 100.0);
        EXPECT_EQ(r.FileText.substr(r.FileText.size() - 8), "0 0 100\n");
    }
}

TEST(FindOptimalMultiplePlan, LevelsSoCloseThatSamplesPassTheLotSizeLimitGiveNoPlan) {
    // AQL 0.0001 % against LQL 0.000101 %: about 8.6e10 items, beyond 32 bits.
    const MultipleSearchResult r = FindOptimalMultiplePlan(2, 1e-6, 1.01e-6, 0.05, 0.10);
    EXPECT_FALSE(r.Found);
    EXPECT_EQ(r.Outcome, MultipleSearchOutcome::SampleTooLarge);
    EXPECT_GT(r.ContinuousSampleSize, 1e10);
}

TEST(FindOptimalMultiplePlan, CountsBeyondFiveHundredAreSizedFromThePlan) {
    // Two steps, AQL 50 %, LQL 55 %, alpha = beta = 5 %: 570 items a step, the last step
    // accepts up to 598 non-conforming items, beyond a table of 500 counts. The risks are
    // those of the plan's own OC curve.
    const MultipleSearchResult r = FindOptimalMultiplePlan(2, 0.5, 0.55, 0.05, 0.05);
    ASSERT_TRUE(r.Found);
    EXPECT_GT(r.Steps[1].AcceptanceNumber, 500);
    const double qualities[] = {0.5, 0.55};
    const engine::CurveTable curves =
        engine::ComputeStepPlanCurves(r.Steps, engine::kManyLots, 1000000, 0.0, 0.0, 0, qualities);
    ASSERT_EQ(curves.RecordCount(), 2);
    EXPECT_NEAR(curves.At(0, 1), 1.0 - r.ProducerRisk, 1e-9);
    EXPECT_NEAR(curves.At(1, 1), r.ConsumerRisk, 1e-9);
}

TEST(FindOptimalMultiplePlan, BandsWiderThanFiftyCountsAreSizedFromThePlan) {
    // Three steps, AQL 10 %, LQL 11 %, alpha = beta = 5 %: the lines lie 54 counts apart.
    const MultipleSearchResult r = FindOptimalMultiplePlan(3, 0.10, 0.11, 0.05, 0.05);
    ASSERT_TRUE(r.Found);
    EXPECT_GT(r.Steps[0].RejectionNumber - r.Steps[0].AcceptanceNumber - 1, 50);
    const double qualities[] = {0.10, 0.11};
    const engine::CurveTable curves =
        engine::ComputeStepPlanCurves(r.Steps, engine::kManyLots, 1000000, 0.0, 0.0, 0, qualities);
    ASSERT_EQ(curves.RecordCount(), 2);
    EXPECT_NEAR(curves.At(0, 1), 1.0 - r.ProducerRisk, 1e-9);
    EXPECT_NEAR(curves.At(1, 1), r.ConsumerRisk, 1e-9);
}

TEST(FindOptimalMultiplePlan, WideBandsBeyondTheWorkBudgetAreDropped) {
    // Nine steps, AQL 10 %, LQL 10.5 %, alpha = beta = 5 %: the lines lie about 110 counts
    // apart; every variant of every sample size would convolve such bands 4^7 times.
    const MultipleSearchResult r = FindOptimalMultiplePlan(9, 0.10, 0.105, 0.05, 0.05);
    EXPECT_FALSE(r.Found);
    EXPECT_EQ(r.Outcome, MultipleSearchOutcome::BandsTooWide);
    EXPECT_EQ(r.Criterion, 100.0);
}

}  // namespace
