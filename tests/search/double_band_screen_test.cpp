// The band screen against a brute force over the second-stage acceptance numbers: it never
// screens out a band that some ac2 lets meet both risks, whatever the multipliers, and it
// screens out many of those that none does.
#include "search/double_band_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "search/dense_binomial.h"

namespace {

using search::DenseBinomial;
using search::RiskObjectives;

// Whether some ac2 lets the band ac1 < X1 < re1 meet both risks: alpha falls and beta grows
// with ac2, so the smallest ac2 that meets alpha decides.
bool SomeAc2Meets(const DenseBinomial (&first)[2], const DenseBinomial (&second)[2], int ac1,
                  int re1, const RiskObjectives& o) {
    auto pa = [&](int q, int ac2) {
        double sum = first[q].C(ac1);
        for (int d = ac1 + 1; d <= re1 - 1; ++d) {
            sum += first[q].P(d) * second[q].C(ac2 - d);
        }
        return sum;
    };
    for (int ac2 = re1 - 1; ac2 <= first[0].N() + second[0].N(); ++ac2) {
        if (1.0 - pa(0, ac2) <= o.Alpha) {
            return pa(1, ac2) <= o.Beta;
        }
    }
    return false;
}

TEST(DoubleBandScreen, NeverScreensOutABandThatMeetsBothRisks) {
    struct Case {
        double aql, lql, alpha, beta;  // percent
        int n1, n2;
    } const cases[] = {
        {1, 5, 5, 10, 80, 160},   {10, 20, 5, 10, 47, 94}, {5, 15, 3, 7, 58, 58},
        {20, 30, 10, 30, 30, 60}, {2, 8, 5, 10, 40, 40},
    };
    const double multipliers[] = {1e-6, 0.01, 0.3, 1.0, 3.0, 100.0, 1e6};
    int met = 0;
    int screenedOut = 0;
    for (const Case& c : cases) {
        const RiskObjectives o = search::RiskObjectivesFromPercent(c.aql, c.lql, c.alpha, c.beta);
        DenseBinomial first[2];
        DenseBinomial second[2];
        for (int q = 0; q < 2; ++q) {
            first[q].Fill(c.n1, q == 0 ? o.Aql : o.Lql);
            second[q].Fill(c.n2, q == 0 ? o.Aql : o.Lql);
        }
        std::vector<std::pair<int, int>> meeting;  // the bands some ac2 lets meet both risks
        for (int ac1 = -1; ac1 <= c.n1 - 2; ++ac1) {
            for (int re1 = ac1 + 2; re1 <= c.n1; ++re1) {
                if (SomeAc2Meets(first, second, ac1, re1, o)) {
                    meeting.emplace_back(ac1, re1);
                }
            }
        }
        for (const double lambda : multipliers) {
            for (const double mu : multipliers) {
                search::DoubleBandScreen screen;
                screen.Prepare(first, second, o, lambda, mu);
                for (int ac1 = -1; ac1 <= c.n1 - 2; ++ac1) {
                    for (int re1 = ac1 + 2; re1 <= c.n1; ++re1) {
                        const bool meets = std::binary_search(meeting.begin(), meeting.end(),
                                                              std::make_pair(ac1, re1));
                        const bool may = screen.MayMeet(ac1, re1);
                        if (meets) {
                            ++met;
                            EXPECT_TRUE(may) << c.aql << " " << c.lql << " lambda " << lambda
                                             << " mu " << mu << " (" << ac1 << ", " << re1 << ")";
                        }
                        screenedOut += may ? 0 : 1;
                    }
                }
            }
        }
    }
    EXPECT_GT(met, 0);
    EXPECT_GT(screenedOut, 0);
}

}  // namespace
