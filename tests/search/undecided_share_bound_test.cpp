// The bound on a double plan's undecided share against the least share of every plan of the
// same sizes that meets both risks, found by brute force: never above it, above 1 exactly where
// no plan of those sizes meets the risks, and close enough to it to rule sizes out.
#include "search/undecided_share_bound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "search/dense_binomial.h"

namespace {

using search::DenseBinomial;
using search::RiskObjectives;

constexpr double kNoPlan = 2.0;  // a share no plan has

// Bin(n1) and Bin(n2) at AQL and LQL.
void FillBoth(const RiskObjectives& o, int n1, int n2, DenseBinomial (&first)[2],
              DenseBinomial (&second)[2]) {
    for (int q = 0; q < 2; ++q) {
        first[q].Fill(n1, q == 0 ? o.Aql : o.Lql, o.Count);
        second[q].Fill(n2, q == 0 ? o.Aql : o.Lql, o.Count);
    }
}

// The least P(ac1 < X1 < re1) at AQL over the plans (n1, ac1, re1; n2, ac2) that meet both.
// Counts of nonconformities have no largest value: re1 and ac2 run one past the counts that
// carry probability at both qualities, beyond which no Pa changes.
double LeastShare(const DenseBinomial (&first)[2], const DenseBinomial (&second)[2],
                  const RiskObjectives& o) {
    const bool poisson = o.Count == engine::CountKind::Nonconformities;
    const int n1 = poisson ? std::max(first[0].Hi(), first[1].Hi()) + 2 : first[0].N();
    const int n2 = poisson ? std::max(second[0].Hi(), second[1].Hi()) + 2 : second[0].N();
    auto pa = [&](int q, int ac1, int re1, int ac2) {
        double sum = first[q].C(ac1);
        for (int d = ac1 + 1; d <= re1 - 1; ++d) {
            sum += first[q].P(d) * second[q].C(ac2 - d);
        }
        return sum;
    };
    double least = kNoPlan;
    for (int ac1 = -1; ac1 <= n1 - 2; ++ac1) {
        for (int re1 = ac1 + 2; re1 <= n1; ++re1) {
            for (int ac2 = re1 - 1; ac2 <= n1 + n2 - 1; ++ac2) {
                if (1.0 - pa(0, ac1, re1, ac2) <= o.Alpha) {
                    if (pa(1, ac1, re1, ac2) <= o.Beta) {
                        least = std::min(least, first[0].C(re1 - 1) - first[0].C(ac1));
                    }
                    break;
                }
            }
        }
    }
    return least;
}

struct BoundAndLeast {
    double bound;
    double least;
};

// The bound for sizes (n1, n2), asked to go on up to a share no plan has (the best the ascent
// finds), and the least share of the plans of those sizes.
BoundAndLeast BoundAndLeastShare(search::UndecidedShareBound& bound, const RiskObjectives& o,
                                 int n1, int n2) {
    DenseBinomial first[2];
    DenseBinomial second[2];
    FillBoth(o, n1, n2, first, second);
    return {bound.Least(first, second, kNoPlan), LeastShare(first, second, o)};
}

TEST(UndecidedShareBound, NeverAboveTheLeastShareOfThePlansThatMeetBothRisks) {
    struct Objectives {
        double aql, lql, alpha, beta;  // percent
    } const cases[] = {
        {1, 5, 5, 10}, {2, 8, 5, 10}, {10, 20, 5, 10}, {5, 40, 1, 1}, {20, 30, 10, 30},
    };
    int ruledOut = 0;
    for (const Objectives& c : cases) {
        const RiskObjectives o = search::RiskObjectivesFromPercent(c.aql, c.lql, c.alpha, c.beta);
        search::UndecidedShareBound bound(o);
        for (int n1 = 5; n1 <= 60; n1 += 5) {
            for (int factor = 1; factor <= 2; ++factor) {
                SCOPED_TRACE(testing::Message()
                             << c.aql << " " << c.lql << " n1 " << n1 << " x" << factor);
                const auto [b, least] = BoundAndLeastShare(bound, o, n1, factor * n1);
                if (least < kNoPlan) {
                    EXPECT_LE(b, least);
                } else {
                    ruledOut += b > 1.0 ? 1 : 0;
                }
            }
        }
    }
    // The bound shows for some sizes that no plan of them meets the risks.
    EXPECT_GT(ruledOut, 0);
}

// The exact double search rules out runs of sizes with the bound at the run's end: a plan of a
// smaller first sample is one of the larger that draws its counts by chance from the larger's.
TEST(UndecidedShareBound, AtTheEndOfARunNeverAboveTheLeastShareOfAnySmallerSize) {
    struct Objectives {
        double aql, lql, alpha, beta;  // percent
    } const cases[] = {{1, 5, 5, 10}, {10, 20, 5, 10}, {20, 30, 10, 30}};
    constexpr int kStep = 5;
    constexpr int kLargest = 50;
    for (const Objectives& c : cases) {
        const RiskObjectives o = search::RiskObjectivesFromPercent(c.aql, c.lql, c.alpha, c.beta);
        search::UndecidedShareBound bound(o);
        for (int factor = 1; factor <= 2; ++factor) {
            double leastUpTo = kNoPlan;  // the least share of the sizes up to n1
            for (int n1 = kStep; n1 <= kLargest; n1 += kStep) {
                SCOPED_TRACE(testing::Message()
                             << c.aql << " " << c.lql << " n1 " << n1 << " x" << factor);
                DenseBinomial first[2];
                DenseBinomial second[2];
                FillBoth(o, n1, factor * n1, first, second);
                leastUpTo = std::min(leastUpTo, LeastShare(first, second, o));
                if (leastUpTo < kNoPlan) {
                    EXPECT_LE(bound.Least(first, second, kNoPlan), leastUpTo);
                }
            }
        }
    }
}

// For nonconformities the likelihood ratio is that of Poisson counts, and at high rates the
// plans' counts pass their sample sizes.
TEST(UndecidedShareBound, NeverAboveTheLeastShareOfThePlansOfNonconformities) {
    struct Objectives {
        double aql, lql, alpha, beta;  // nonconformities per 100 units, percent
        int largestN1;
    } const cases[] = {
        {10, 40, 2, 8, 30}, {30, 90, 5, 5, 12}, {100, 300, 10, 10, 4}, {200, 400, 5, 10, 5}};
    for (const Objectives& c : cases) {
        RiskObjectives o = search::RiskObjectivesFromPercent(c.aql, c.lql, c.alpha, c.beta);
        o.Count = engine::CountKind::Nonconformities;
        search::UndecidedShareBound bound(o);
        for (int n1 = 1; n1 <= c.largestN1; n1 += std::max(1, c.largestN1 / 6)) {
            for (int factor = 1; factor <= 2; ++factor) {
                SCOPED_TRACE(testing::Message()
                             << c.aql << " " << c.lql << " n1 " << n1 << " x" << factor);
                const auto [b, least] = BoundAndLeastShare(bound, o, n1, factor * n1);
                ASSERT_FALSE(std::isnan(b));
                if (least < kNoPlan) {
                    EXPECT_LE(b, least);
                }
            }
        }
    }
}

TEST(UndecidedShareBound, CloseToTheLeastShareAtTheOptimumsSizes) {
    // AQL 1 %, LQL 5 %, alpha 5 %, beta 10 %: the optimum (80, 1, 3; 160, 6) leaves 0.144289 of
    // the lots undecided at AQL, the least of its sizes.
    const RiskObjectives o = search::RiskObjectivesFromPercent(1, 5, 5, 10);
    DenseBinomial first[2];
    DenseBinomial second[2];
    FillBoth(o, 80, 160, first, second);
    const double least = LeastShare(first, second, o);
    EXPECT_NEAR(least, 0.144289, 5e-7);
    search::UndecidedShareBound bound(o);
    const double b = bound.Least(first, second, kNoPlan);
    EXPECT_LE(b, least);
    EXPECT_GT(b, 0.1);
}

}  // namespace
