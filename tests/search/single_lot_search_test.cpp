// Searches for one finite lot: the lot's exact risks against rational references
// (tests/data/exact/single_lot_search_references.py), the optimal single plan and truncation
// against brute forces over every plan on small lots, the refusal of levels the lot cannot tell
// apart, and the single-lot optimum on a very large lot against the many-lots one.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <tuple>
#include <vector>

#include "engine/probability_table.h"
#include "engine/step_plan_steps.h"
#include "search/exact_single_lot_double_plan.h"
#include "search/exact_single_lot_multiple_plan.h"
#include "search/exact_single_lot_single_plan.h"
#include "search/exact_truncation.h"
#include "search/multiple_variant_search.h"
#include "search/plan_proposals.h"
#include "search/plan_risks.h"

namespace {

using namespace search;

// Relative tolerance for risks compared with the references: a few thousand units of double
// rounding, so a sum that drops or repeats even a small term still shows.
constexpr double kRelative = 1e-12;

SearchLot Lot(int size) {
    return SearchLot{engine::kSingleLot, size};
}

// Levels and risks are proportions, not percent: 0.05 stands for 5 %. The fields follow the order
// of RiskObjectives, which ForEachObjectives builds from one of each.
struct Levels {
    double aql, lql;
};
struct Risks {
    double alpha, beta;
};

// check(o, N) for every lot and every objectives of the grid, traced.
template <class Check>
void ForEachObjectives(std::initializer_list<int> lots, std::initializer_list<Levels> levels,
                       std::initializer_list<Risks> risks, const Check& check) {
    for (int N : lots) {
        for (const Levels& l : levels) {
            for (const Risks& r : risks) {
                // The trace lives for one pass of the innermost loop, so a failure message names
                // exactly the lot and objectives that produced it.
                SCOPED_TRACE(testing::Message() << N << " " << l.aql << " " << l.lql << " "
                                                << r.alpha << " " << r.beta);
                // An ASSERT that fails inside a check returns from that check alone; the remaining
                // lots and objectives of the grid still run.
                check(RiskObjectives{l.aql, l.lql, r.alpha, r.beta}, N);
            }
        }
    }
}

// The defaults are alpha 5 % and beta 10 %, so tests that care only about the quality levels can
// leave the risks out.
RiskObjectives Objectives(double aql, double lql, double alpha = 0.05, double beta = 0.10) {
    return RiskObjectives{aql, lql, alpha, beta};
}

// Takes the reference first, since the tolerance scales with it. For a reference of 0 only 1e-300
// is left, which in effect demands an exact zero, as in the case that inspects the whole lot.
void ExpectRisk(double expected, double actual) {
    EXPECT_NEAR(actual, expected, kRelative * expected + 1e-300);
}

TEST(SingleLotRisks, SinglePlansAgreeWithRationalReference) {
    struct Case {
        int N, n, c;
        double aql, lql, alpha, beta;  // references: exact hypergeometric sums
    } const cases[] = {
        {200, 60, 1, 0.01, 0.05, 0.088944723618090457, 0.14258180481178065},
        {50, 20, 0, 0.02, 0.10, 0.40000000000000002, 0.067259151579225587},
        {1000, 125, 3, 0.01, 0.05, 0.02677258225585652, 0.10765212674185905},
        {100000, 300, 6, 0.01, 0.04, 0.032526676010721498, 0.042551573432768407},
        {37, 37, 1, 0.03, 0.09, 0.0, 0.0},  // the whole lot: D1 = 1 accepted, D2 = 3 rejected
    };
    // The second row can be worked by hand: 50 items at 2 % hold one non-conforming item, and with
    // c = 0 the sample of 20 rejects whenever it contains that item, so alpha = 20/50 = 0.4. At 10
    // % there are five, and beta is the chance that all of them stay among the 30 items not drawn.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.N);
        const PlanRisks r = SinglePlanRisks(k.n, k.c, Objectives(k.aql, k.lql), Lot(k.N));
        ASSERT_TRUE(r.Computed);
        ExpectRisk(k.alpha, r.Alpha);
        ExpectRisk(k.beta, r.Beta);
    }
}

TEST(SingleLotRisks, DoublePlansAndTruncationsAgreeWithRationalReference) {
    const RiskObjectives o = Objectives(0.01, 0.05, 0.5, 0.5);
    // The arguments are n1, ac1, re1, n2, re2: the fifth is the second rejection number, not an
    // acceptance number. At 1 % the lot of 200 holds 2 non-conforming items. The plan rejects when
    // both fall in the first 30, 870/39800, or one falls in each sample of 30, 1800/39800.
    // Together that is 2670/39800 = 0.067085.
    PlanRisks r = DoublePlanRisks(30, 0, 2, 30, 2, o, Lot(200));
    ExpectRisk(0.067085427135678388, r.Alpha);
    ExpectRisk(0.2474564258354833, r.Beta);
    r = DoublePlanRisks(50, 1, 4, 100, 5, Objectives(0.01, 0.04), Lot(500));
    ExpectRisk(0.0015704783663438721, r.Alpha);
    ExpectRisk(0.45875578132468997, r.Beta);

    engine::ProgressiveLines lines{-1.5, 2.0, 0.05, 80, 2};
    r = ProgressivePlanRisks(lines, o, Lot(200));
    ExpectRisk(0.052964824120603014, r.Alpha);
    ExpectRisk(0.29235921890921879, r.Beta);
    lines = {-0.8, 1.3, 0.02, 150, 3};
    r = ProgressivePlanRisks(lines, Objectives(0.01, 0.04), Lot(300));
    ExpectRisk(0.074132118246504008, r.Alpha);
    ExpectRisk(0.20227597436247199, r.Beta);
    // A truncation beyond the lot stops at its last item, as the curves do.
    lines.NMax = 300;
    // The objectives are those of 1 % and 5 % again, not the 1 % and 4 % of the assertions just
    // above. The two results are compared for exact equality, without tolerance, so both
    // truncations must go through the same arithmetic.
    const PlanRisks atLot = ProgressivePlanRisks(lines, o, Lot(300));
    lines.NMax = 400;
    const PlanRisks beyond = ProgressivePlanRisks(lines, o, Lot(300));
    EXPECT_EQ(beyond.Alpha, atLot.Alpha);
    EXPECT_EQ(beyond.Beta, atLot.Beta);
}

// The first (n, c) by n then c whose risks meet both objectives, from the engine's
// hypergeometric tables (not the tails the search sums).
struct SinglePlan {
    // Zero means no plan: the search below starts at n = 1.
    int n = 0;
    int c = 0;
};
// Both loops ascend and the first hit is returned, so the result has the smallest n and, for that
// n, the smallest c. When D1 < D2 the loop cannot end empty: at n = N the sample holds exactly D1
// or D2 non-conforming items, and c = D1 gives both risks as zero.
SinglePlan BruteForceSingle(const RiskObjectives& o, int N) {
    const int D1 = engine::DefectiveCount(N, o.Aql);
    const int D2 = engine::DefectiveCount(N, o.Lql);
    engine::ProbabilityTable atAql;
    engine::ProbabilityTable atLql;
    for (int n = 1; n <= N; ++n) {
        engine::HypergeometricTable(N, D1, n, n, atAql);
        engine::HypergeometricTable(N, D2, n, n, atLql);
        for (int c = 0; c <= n; ++c) {
            if (atLql.C(c) > o.Beta * (1.0 + 1e-9)) {
                break;  // beta only grows with c
            }
            // Alpha is a difference from 1, so it carries an absolute rounding error near 1e-16
            // however small it is. The relative slack covers limits of ordinary size, and the
            // added 1e-15 covers limits so small that the relative part vanishes.
            if (1.0 - atAql.C(c) <= o.Alpha * (1.0 + 1e-9) + 1e-15) {
                return {n, c};
            }
        }
    }
    return {};
}

TEST(FindExactSingleLotSinglePlan, AgreesWithBruteForceOnSmallLots) {
    ForEachObjectives(
        {10, 23, 50, 137, 200, 500}, {{0.01, 0.05}, {0.02, 0.10}, {0.05, 0.15}, {0.10, 0.30}},
        {{0.05, 0.10}, {0.01, 0.05}, {0.10, 0.20}}, [](const RiskObjectives& o, int N) {
            const ExactSinglePlan found = FindExactSingleLotSinglePlan(o, Lot(N));
            // Some cells of the grid are meant to land here: 10 items hold no non-conforming item
            // at 1 % and none at 5 %. Past this branch a plan must exist, because inspecting the
            // whole lot separates the levels, hence the ASSERT on Found.
            if (!LotSeparatesLevels(Lot(N), o.Aql, o.Lql)) {
                EXPECT_EQ(found.Outcome, ExactOutcome::UnusableObjectives);
                return;
            }
            const SinglePlan expected = BruteForceSingle(o, N);
            ASSERT_EQ(found.Outcome, ExactOutcome::Found);
            EXPECT_EQ(found.SampleSize, expected.n);
            EXPECT_EQ(found.AcceptanceNumber, expected.c);
            EXPECT_TRUE(found.Risks.MeetsObjectives);
        });
}

TEST(FindExactSingleLotSinglePlan, OptimaOfRationalReference) {
    struct Case {
        int N;
        double aql, lql, alpha, beta;
        int n, c;  // every (n, c) tried in turn with exact fractions
    } const cases[] = {
        {200, 0.01, 0.05, 0.05, 0.10, 89, 2},
        {50, 0.02, 0.10, 0.05, 0.10, 29, 1},
        {500, 0.005, 0.02, 0.05, 0.10, 224, 2},
    };
    // Second row worked: 50 items hold 1 non-conforming item at 2 % and 5 at 10 %. With c = 1
    // alpha is 0, and beta = 193914/2118760 = 0.0915 at n = 29 but 231154/2118760 = 0.1091 at n =
    // 28, over the 10 % allowed. With c = 0 alpha is n/50, which forces n down to 2, far too few
    // for beta.
    for (const Case& k : cases) {
        const ExactSinglePlan found =
            FindExactSingleLotSinglePlan(Objectives(k.aql, k.lql, k.alpha, k.beta), Lot(k.N));
        ASSERT_EQ(found.Outcome, ExactOutcome::Found);
        EXPECT_EQ(found.SampleSize, k.n);
        EXPECT_EQ(found.AcceptanceNumber, k.c);
    }
}

TEST(FindExactSingleLotSinglePlan, WholeLotOnlyWhenNoSmallerSampleMeetsBoth) {
    // Ten items, one non-conforming at the AQL and two at the LQL: a sample of nine that
    // accepts one item leaves beta = P(both marked items in the nine) = 0.8 > 1 %, and with
    // c = 0 alpha = 0.9: only the whole lot tells them apart within 1 %.
    const ExactSinglePlan found =
        FindExactSingleLotSinglePlan(Objectives(0.10, 0.20, 0.01, 0.01), Lot(10));
    ASSERT_EQ(found.Outcome, ExactOutcome::Found);
    EXPECT_EQ(found.SampleSize, 10);
    // With every item inspected the count is certain, 1 at the AQL and 2 at the LQL, so c = 1 is
    // the one number that accepts the first and rejects the second. The risks are then exact zeros
    // and are compared without tolerance.
    EXPECT_EQ(found.AcceptanceNumber, 1);
    EXPECT_EQ(found.Risks.Alpha, 0.0);
    EXPECT_EQ(found.Risks.Beta, 0.0);
    EXPECT_TRUE(InspectsEveryItem(Lot(10), found.SampleSize));
}

TEST(FindExactSingleLotSinglePlan, TendsToManyLotsOptimumOnLargeLot) {
    const RiskObjectives o = Objectives(0.01, 0.05);
    const ExactSinglePlan many = FindExactSinglePlan(o);
    const ExactSinglePlan single = FindExactSingleLotSinglePlan(o, Lot(1000000));
    ASSERT_EQ(many.Outcome, ExactOutcome::Found);
    ASSERT_EQ(single.Outcome, ExactOutcome::Found);
    EXPECT_EQ(single.AcceptanceNumber, many.AcceptanceNumber);
    // Drawing without replacement spreads the counts slightly less than the binomial does, so the
    // finite lot may need one item fewer than many lots, but not more.
    EXPECT_LE(single.SampleSize, many.SampleSize);
    EXPECT_GE(single.SampleSize, many.SampleSize - 1);
}

TEST(SingleLotObjectives, LevelsTheLotCannotTellApartAreRefused) {
    // 10 items: AQL 5 % and LQL 8 % both mean no non-conforming item; 13 items hold 0 and 1.
    const SearchLot lot = Lot(10);
    EXPECT_FALSE(LotSeparatesLevels(lot, 0.05, 0.08));
    // The count is the product rounded down: 12 items give 0.60 and 0.96, still 0 and 0, while 13
    // give 0.65 and 1.04, so 0 and 1.
    EXPECT_EQ(NextSeparatingLotSize(lot, 0.05, 0.08), 13);
    EXPECT_EQ(UnseparatedLevelsMessage(lot, 0.05, 0.08),
              "On a single lot of 10 items, AQL 5 % and LQL 8 % both mean 0 non-conforming "
              "items: no plan can tell them apart. The smallest larger lot that separates them "
              "holds 13 items.");
    // The refusal shows in two ways: the search reports an outcome, while the risk computation
    // returns with Computed false, so callers of the latter must look at that flag before using
    // Alpha or Beta.
    EXPECT_EQ(FindExactSingleLotSinglePlan(Objectives(0.05, 0.08), lot).Outcome,
              ExactOutcome::UnusableObjectives);
    EXPECT_FALSE(SinglePlanRisks(5, 0, Objectives(0.05, 0.08), lot).Computed);
    // 0.29 x 100 is 28.999999999999996: the engine's snap counts 29, as its curves do.
    EXPECT_EQ(LotDefectives(Lot(100), 0.29), 29);
    // Many lots have no whole count of non-conforming items to round to, so the same two levels
    // that collapse on 10 items stay distinct here.
    EXPECT_TRUE(LotSeparatesLevels(kManyLotsSearch, 0.05, 0.08));
    EXPECT_EQ(LotDescription(Lot(200)), "for a single lot of 200 items");
}

// The first (NMAX, RMAX) whose exact risks on the lot meet both objectives.
std::pair<int, int> BruteForceTruncation(const engine::ProgressiveLines& lines,
                                         const RiskObjectives& o, const SearchLot& lot) {
    for (int n = 1; n <= lot.Size; ++n) {
        // A rejection count above n could not be reached in n items, so r stops there. With n
        // outermost, the first hit has the smallest NMAX and then the smallest RMAX, the order the
        // search is held to.
        for (int r = 1; r <= n; ++r) {
            engine::ProgressiveLines plan = lines;
            plan.NMax = n;
            plan.RMax = r;
            // The risks come from the function already checked against the references above; this
            // brute force therefore tests which truncation is chosen, not how its risks are
            // summed.
            if (ProgressivePlanRisks(plan, o, lot).MeetsObjectives) {
                return {n, r};
            }
        }
    }
    return {0, 0};
}

TEST(FindExactTruncation, SingleLotAgreesWithBruteForce) {
    struct Case {
        int N;
        double aql, lql, alpha, beta;
    } const cases[] = {
        {60, 0.02, 0.15, 0.05, 0.10},
        {120, 0.01, 0.06, 0.05, 0.10},
        {150, 0.05, 0.20, 0.05, 0.10},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.N);
        const RiskObjectives o = Objectives(k.aql, k.lql, k.alpha, k.beta);
        const engine::ProgressiveLines lines = SequentialTestLines(o);
        const ExactTruncation found = FindExactTruncation(lines, o, {}, Lot(k.N));
        const auto [nmax, rmax] = BruteForceTruncation(lines, o, Lot(k.N));
        // Fixed lines may leave no truncation that meets both risks, even when the lot separates
        // the levels. The brute force then returns (0, 0), and the search must say NoPlan rather
        // than offer its nearest miss.
        if (nmax == 0) {
            EXPECT_EQ(found.Outcome, ExactOutcome::NoPlan);
            continue;
        }
        ASSERT_EQ(found.Outcome, ExactOutcome::Found);
        EXPECT_EQ(found.NMAX, nmax);
        EXPECT_EQ(found.RMAX, rmax);
        EXPECT_LE(found.NMAX, k.N);
        EXPECT_TRUE(found.Risks.MeetsObjectives);
    }
}

}  // namespace

namespace {

// Every double plan of the two families on the lot, by plain sums over the engine's
// hypergeometric tables: counts above D2 never occur at either level, so bands reaching beyond
// D2 + 1 and second acceptance numbers beyond D2 repeat smaller ones and are left out; for a
// band, the smallest ac2 meeting alpha is the only one to try.
struct DoubleKey {
    // Larger than the ASN of any plan on a lot, so the first plan that qualifies replaces it. An
    // untouched key is recognised by factor 0, since real plans have factor 1 or 2.
    double asn = 1e300;
    int n1 = 0, ac1 = 0, re1 = 0, ac2 = 0, factor = 0;
    // The order of the members is the order of preference: least ASN, then smaller n1, ac1, re1,
    // ac2 and factor. The tuple holds references into the key, so it must not outlive it.
    auto Tuple() const { return std::tie(asn, n1, ac1, re1, ac2, factor); }
};

DoubleKey BruteForceDouble(const RiskObjectives& o, int N) {
    const int D[2] = {engine::DefectiveCount(N, o.Aql), engine::DefectiveCount(N, o.Lql)};
    DoubleKey best;
    engine::ProbabilityTable first[2];
    std::vector<engine::ProbabilityTable> second[2];
    // The first sample is always inspected in full, so no plan has an ASN below its n1. Once n1
    // reaches the best ASN found, larger first samples can at most tie, and they lose the tie on
    // n1. The other condition leaves room for the smallest second sample, equal to the first.
    for (int n1 = 1; n1 < best.asn && 2 * n1 <= N; ++n1) {
        for (int factor = 1; factor <= 2 && n1 + factor * n1 <= N; ++factor) {
            const int n2 = factor * n1;
            for (int q = 0; q < 2; ++q) {
                engine::HypergeometricTable(N, D[q], n1, n1, first[q]);
                // The second sample is drawn from what the first one left: N - n1 items, of which
                // D[q] - d are non-conforming. It therefore needs a table of its own for each
                // first count d, unlike a binomial plan, where one would serve for all.
                second[q].assign(static_cast<std::size_t>(n1) + 1, {});
                for (int d = 0; d <= std::min(n1, D[q]); ++d) {
                    engine::HypergeometricTable(N - n1, D[q] - d, n2, n2,
                                                second[q][static_cast<std::size_t>(d)]);
                }
            }
            // Probability of acceptance at level q: accepted outright on the first sample, plus
            // each undecided count d times the chance that the second sample brings the total to
            // ac2 at most. An ac1 of -1 means the first sample can never accept. The cap at D[q]
            // keeps d within the tables that were filled, and ac2 - d is never negative because
            // ac2 starts at re1 - 1.
            auto pa = [&](int q, int ac1, int re1, int ac2) {
                double sum = ac1 >= 0 ? first[q].C(ac1) : 0.0;
                for (int d = ac1 + 1; d <= std::min(re1 - 1, D[q]); ++d) {
                    sum += first[q].P(d) * second[q][static_cast<std::size_t>(d)].C(ac2 - d);
                }
                return sum;
            };
            for (int re1 = 1; re1 <= std::min(n1, D[1] + 1); ++re1) {
                // Stopping at re1 - 2 leaves at least one count undecided; otherwise the second
                // sample would never be drawn.
                for (int ac1 = -1; ac1 <= re1 - 2; ++ac1) {
                    // The second sample costs n2 items only when the first count lies strictly
                    // between ac1 and re1. For N = 200, AQL 1 %, n1 = n2 = 30, ac1 = 0 and re1 = 2
                    // that is a count of 1, with probability 0.2563, so the ASN is 30 + 30 x
                    // 0.2563 = 37.69. It does not depend on ac2.
                    const double asn =
                        n1 + n2 * (first[0].C(re1 - 1) - (ac1 >= 0 ? first[0].C(ac1) : 0.0));
                    for (int ac2 = re1 - 1; ac2 <= std::min(D[1], n1 + n2 - 1); ++ac2) {
                        if (1.0 - pa(0, ac1, re1, ac2) <= o.Alpha * (1.0 + 1e-9) + 1e-15) {
                            const DoubleKey key{asn, n1, ac1, re1, ac2, factor};
                            if (pa(1, ac1, re1, ac2) <= o.Beta * (1.0 + 1e-9) &&
                                key.Tuple() < best.Tuple()) {
                                best = key;
                            }
                            // Leaves whether or not beta was met: raising ac2 lowers alpha but
                            // raises beta and keeps the ASN, so a larger ac2 can neither repair a
                            // failed beta nor give a better key.
                            break;
                        }
                    }
                }
            }
        }
    }
    return best;
}

TEST(FindExactSingleLotDoublePlan, AgreesWithBruteForceOnSmallLots) {
    ForEachObjectives({10, 31, 80, 200, 500}, {{0.01, 0.05}, {0.02, 0.10}, {0.05, 0.20}},
                      {{0.05, 0.10}, {0.01, 0.05}}, [](const RiskObjectives& o, int N) {
                          const ExactDoublePlan found = FindExactSingleLotDoublePlan(o, Lot(N));
                          if (!LotSeparatesLevels(Lot(N), o.Aql, o.Lql)) {
                              EXPECT_EQ(found.Outcome, ExactOutcome::UnusableObjectives);
                              return;
                          }
                          const DoubleKey expected = BruteForceDouble(o, N);
                          if (expected.factor == 0) {
                              EXPECT_EQ(found.Outcome, ExactOutcome::NoPlan);
                              return;
                          }
                          ASSERT_EQ(found.Outcome, ExactOutcome::Found);
                          EXPECT_EQ(found.Plan.SampleSize1, expected.n1);
                          EXPECT_EQ(found.SecondSampleFactor, expected.factor);
                          EXPECT_EQ(found.Plan.AcceptanceNumber1, expected.ac1);
                          EXPECT_EQ(found.Plan.RejectionNumber1, expected.re1);
                          // The second sample must decide, so its rejection number follows its
                          // acceptance number directly, with no undecided count between them.
                          EXPECT_EQ(found.Plan.RejectionNumber2, expected.ac2 + 1);
                          EXPECT_NEAR(found.Plan.Asn, expected.asn, 1e-9 * expected.asn);
                          EXPECT_TRUE(found.Risks.MeetsObjectives);
                      });
}

TEST(FindExactSingleLotDoublePlan, TendsToManyLotsOptimumOnLargeLot) {
    const RiskObjectives o = Objectives(0.01, 0.05);
    const ExactDoublePlan many = FindExactDoublePlan(o);
    const ExactDoublePlan single = FindExactSingleLotDoublePlan(o, Lot(1000000));
    ASSERT_EQ(many.Outcome, ExactOutcome::Found);
    ASSERT_EQ(single.Outcome, ExactOutcome::Found);
    EXPECT_EQ(single.SecondSampleFactor, many.SecondSampleFactor);
    EXPECT_EQ(single.Plan.AcceptanceNumber1, many.Plan.AcceptanceNumber1);
    EXPECT_EQ(single.Plan.RejectionNumber1, many.Plan.RejectionNumber1);
    EXPECT_EQ(single.Plan.RejectionNumber2, many.Plan.RejectionNumber2);
    // A brute force over a million items is out of reach, so the many-lots optimum serves as
    // reference. The decision numbers must match it exactly, while n1 may move by one item because
    // the lot is finite.
    EXPECT_NEAR(single.Plan.SampleSize1, many.Plan.SampleSize1, 1);
    EXPECT_LE(single.Plan.Asn, many.Plan.Asn * (1.0 + 1e-3));
}

}  // namespace

namespace {

// Every plan of the multiple family on the lot, each assessed by the engine's single-lot
// curves (risks and ASN at AQL without curtailment): the least ASN, then the smaller n.
struct MultipleBest {
    double asn = 1e300;
    int n = 0;
};

MultipleBest BruteForceMultiple(int k, const RiskObjectives& o, const SearchLot& lot) {
    const engine::ProgressiveLines lines = SequentialTestLines(o);
    MultipleBest best;
    for (int n = 1; k * n <= lot.Size; ++n) {
        std::array<int, kMaxMultipleSteps> baseAc{};
        std::array<int, kMaxMultipleSteps> baseRe{};
        // The acceptance origin lies below zero and is passed with its sign changed. A false
        // result means that the lines give no usable numbers for this n, which is skipped; larger
        // n are still tried.
        if (!LineNumbers(k, n, lines.Slope, -lines.AcceptanceOrigin, lines.RejectionOrigin, baseAc,
                         baseRe)) {
            continue;
        }
        // Each step but the last owns two bits of v: bit 2j raises its acceptance number by one,
        // bit 2j + 1 its rejection number. Three steps give 16 variants; v = 6, binary 0110,
        // raises the rejection number of the first step and the acceptance number of the second.
        // The last step keeps the numbers of the lines.
        for (int v = 0; v < (1 << (2 * (k - 1))); ++v) {
            std::vector<engine::PlanStep> steps;
            bool inFamily = true;
            for (int j = 0; j < k; ++j) {
                const bool last = j == k - 1;
                const int ac = baseAc[j] + (last ? 0 : (v >> (2 * j)) & 1);
                const int re = baseRe[j] + (last ? 0 : (v >> (2 * j + 1)) & 1);
                // A step before the last must leave at least one count undecided, and its
                // rejection number must be reachable with the (j + 1) * n items inspected so far.
                if (!last && (re < ac + 2 || re > (j + 1) * n)) {
                    inFamily = false;
                }
                // The numbers apply to cumulative counts, so neither may fall from one step to the
                // next.
                if (j > 0 &&
                    (steps.back().AcceptanceNumber > ac || steps.back().RejectionNumber > re)) {
                    inFamily = false;
                }
                // Added even when the variant is already ruled out, because the next pass reads
                // the previous step through steps.back().
                steps.push_back(engine::PlanStep{n, ac, re});
            }
            if (!inFamily || !StepPlanRisks(steps, o, lot).MeetsObjectives) {
                continue;
            }
            const double asn = StepPlanAsn(steps, o.Aql, lot);
            // The margin stops a difference of mere rounding from replacing an equal plan. As n
            // ascends, a tie then stays with the smaller n.
            if (asn < best.asn * (1.0 - 1e-12)) {
                best = {asn, n};
            }
        }
    }
    return best;
}

TEST(FindExactSingleLotMultiplePlan, AgreesWithBruteForceOnSmallLots) {
    for (int k : {2, 3}) {
        SCOPED_TRACE(k);
        ForEachObjectives({30, 75, 160, 400}, {{0.02, 0.10}, {0.05, 0.20}}, {{0.05, 0.10}},
                          [k](const RiskObjectives& o, int N) {
                              const ExactMultiplePlan found =
                                  FindExactSingleLotMultiplePlan(k, o, Lot(N));
                              if (!LotSeparatesLevels(Lot(N), o.Aql, o.Lql)) {
                                  EXPECT_EQ(found.Outcome, ExactOutcome::UnusableObjectives);
                                  return;
                              }
                              const MultipleBest expected = BruteForceMultiple(k, o, Lot(N));
                              if (expected.n == 0) {
                                  EXPECT_EQ(found.Outcome, ExactOutcome::NoPlan);
                                  return;
                              }
                              ASSERT_EQ(found.Outcome, ExactOutcome::Found);
                              // Only n and the ASN are compared. Variants of the same n can tie on
                              // ASN within rounding, and the brute force does not record which
                              // decision numbers it kept.
                              EXPECT_EQ(found.SampleSize, expected.n);
                              EXPECT_NEAR(found.Asn, expected.asn, 1e-9 * expected.asn);
                              EXPECT_TRUE(found.Risks.MeetsObjectives);
                          });
    }
}

TEST(FindExactSingleLotMultiplePlan, TendsToManyLotsOptimumOnLargeLot) {
    const RiskObjectives o = Objectives(0.01, 0.05);
    const ExactMultiplePlan many = FindExactMultiplePlan(3, o);
    const ExactMultiplePlan single = FindExactSingleLotMultiplePlan(3, o, Lot(1000000));
    ASSERT_EQ(many.Outcome, ExactOutcome::Found);
    ASSERT_EQ(single.Outcome, ExactOutcome::Found);
    // Here the ASN may differ in either direction, by at most 0.1 %, since the sample size per
    // step may itself shift by one item.
    EXPECT_NEAR(single.SampleSize, many.SampleSize, 1);
    EXPECT_NEAR(single.Asn, many.Asn, 1e-3 * many.Asn);
}

}  // namespace
