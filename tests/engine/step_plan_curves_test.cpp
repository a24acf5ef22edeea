// Single, double and multiple plan curves: worked examples of the classical plans, an
// item-by-item enumeration of curtailed inspection as an independent reference, and plans a
// document can hold although the plan dialogs refuse them.
#include "engine/step_plan_curves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/curve_record_layout.h"
#include "engine/curve_table.h"
#include "engine/number_text.h"

namespace {

using engine::ComputeStepPlanCurves;
using engine::CurveTable;
using engine::FormatGeneral;
using engine::kManyLots;
using engine::kSingleLot;
using engine::PlanStep;

// Positions in a record: engine/curve_record_layout.h.
using engine::kStepAcceptance;
using engine::kStepQuality;
using engine::kStepQualityAfterControl;
using engine::kStepQualityControl;
using engine::kStepQualityControlFirst;
using engine::kStepQualityControlFurther;
using engine::StepControlledNumberValue;
using engine::StepOutcome;
using engine::StepOutcomeValue;

constexpr int kBigLot = 1000000;

CurveTable AtQuality(const std::vector<PlanStep>& steps, double x, int lotKind = kManyLots,
                     int N = kBigLot) {
    return ComputeStepPlanCurves(steps, lotKind, N, x, x, 2, {});
}

// The record's values as the result file writes them, separated by blanks.
std::string RecordText(const CurveTable& t, int record) {
    std::string text;
    for (int k = 0; k < t.ValuesPerRecord; ++k) {
        text.append(k ? " " : "").append(FormatGeneral(t.At(record, k), 6));
    }
    return text;
}

const std::vector<PlanStep> kSingle{{100, 2, 3}};
const std::vector<PlanStep> kDouble{{50, 1, 4}, {100, 4, 5}};
const std::vector<PlanStep> kThreeSteps{{20, -1, 3}, {20, 1, 4}, {20, 4, 5}};

TEST(StepPlanCurves, WorkedExamplesToSixSignificantDigits) {
    struct Expected {
        int position;
        const char* text;
    };
    struct Case {
        const char* what;
        std::vector<PlanStep> steps;
        int lotKind;
        int N;
        double x;
        std::vector<Expected> values;
    } cases[] = {
        {"single 100/2/3 at 1 %: Pa = C(2) of b(100, 0.01), curtailed numbers by hand",
         kSingle,
         kManyLots,
         kBigLot,
         0.01,
         {{kStepAcceptance, "0.920627"},
          {StepControlledNumberValue(0), "100"},
          {StepControlledNumberValue(1), "96.645"},
          {StepControlledNumberValue(2), "97.7579"},
          {StepControlledNumberValue(3), "100"},
          {StepControlledNumberValue(4), "100"},
          {kStepQualityControl, "79465.3"},
          {kStepQualityControlFirst, "79464.2"},
          {kStepQualityControlFurther, "79465.3"},
          {kStepQualityAfterControl, "0.00920535"},
          {StepOutcomeValue(1, StepOutcome::Acceptance), "0.920627"},
          {StepOutcomeValue(1, StepOutcome::Indecision), "0"},
          {StepOutcomeValue(1, StepOutcome::Rejection), "0.0793732"}}},
        {"single 100/2/3 at 5 %",
         kSingle,
         kManyLots,
         kBigLot,
         0.05,
         {{kStepAcceptance, "0.118263"},
          {StepControlledNumberValue(1), "56.7294"},
          {StepControlledNumberValue(2), "56.7747"},
          {kStepQualityAfterControl, "0.00591256"}}},
        {"double 50/1/4 then 100/4/5 at 5 %",
         kDouble,
         kManyLots,
         kBigLot,
         0.05,
         {{kStepAcceptance, "0.318464"},
          {StepControlledNumberValue(0), "98.0976"},
          {StepControlledNumberValue(1), "70.1893"},
          {StepControlledNumberValue(2), "70.2835"},
          {StepControlledNumberValue(3), "73.4167"},
          {StepControlledNumberValue(4), "73.4298"},
          {kStepQualityAfterControl, "0.0159222"},
          {StepOutcomeValue(1, StepOutcome::Acceptance), "0.279432"},
          {StepOutcomeValue(1, StepOutcome::Indecision), "0.480976"},
          {StepOutcomeValue(1, StepOutcome::Rejection), "0.239592"},
          {StepOutcomeValue(2, StepOutcome::Acceptance), "0.0390319"},
          {StepOutcomeValue(2, StepOutcome::Indecision), "0"},
          {StepOutcomeValue(2, StepOutcome::Rejection), "0.441944"}}},
        {"single 100/2/3 on one lot of 1000 holding 10 non-conforming items",
         kSingle,
         kSingleLot,
         1000,
         0.01,
         {{kStepAcceptance, "0.930763"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CurveTable t = AtQuality(c.steps, c.x, c.lotKind, c.N);
        ASSERT_EQ(t.RecordCount(), 2);
        for (const Expected& e : c.values) {
            EXPECT_EQ(FormatGeneral(t.At(0, e.position), 6), e.text) << "position " << e.position;
        }
    }
}

TEST(StepPlanCurves, WholeRecordsAsTheResultFileCarriesThem) {
    struct Case {
        const char* what;
        std::vector<PlanStep> steps;
        double x;
        const char* record;
    } cases[] = {
        {"single 100/2/3 on perfect lots: accepted after 98 conforming items when curtailed",
         kSingle, 0.0, "0 1 100 98 100 100 100 100 98 100 0 1 0 0"},
        {"three steps with no acceptance at step 1, at 3 %", kThreeSteps, 0.03,
         "0.03 0.944832 45.5216 44.552 45.2236 44.6502 45.3218 55211 55210.3 55210.3 "
         "0.0283437 0 0.978992 0.0210084 0.661542 0.297088 0.0203614 0.283291 0 0.0137978"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RecordText(AtQuality(c.steps, c.x), 0), c.record);
    }
}

TEST(StepPlanCurves, GridThenSpecificValuesInStoredOrder) {
    const std::vector<double> specific{0.05, 0.01};
    CurveTable t = ComputeStepPlanCurves(kSingle, kManyLots, kBigLot, 0.0, 0.99, 101, specific);
    ASSERT_EQ(t.ValuesPerRecord, 14);
    ASSERT_EQ(t.StepCount, 1);
    ASSERT_EQ(t.RecordCount(), 103);
    for (int j = 1; j <= 101; ++j) {
        EXPECT_EQ(t.At(j - 1, kStepQuality), 0.99 * (j - 1) / 100) << j;
    }
    EXPECT_EQ(t.At(101, kStepQuality), 0.05);
    EXPECT_EQ(FormatGeneral(t.At(101, kStepAcceptance), 6), "0.118263");
    EXPECT_EQ(t.At(102, kStepQuality), 0.01);
    EXPECT_EQ(FormatGeneral(t.At(102, kStepAcceptance), 6), "0.920627");
}

// Independent reference: every lot is inspected item by item, stopping as each truncation rule
// says (complete truncation: as soon as acceptance or rejection is certain; truncation if
// reject: as soon as rejection is certain), so that no table or curtailment identity is used.
struct Reference {
    std::vector<double> record;
};

struct ItemWalk {
    double accepted = 0, rejected = 0;    // probabilities of the decision at this step
    double items = 0, itemsAccepted = 0;  // expected items inspected (and in accepted lots)
    std::vector<double> undecided;        // final within-step count, lot goes on
};

// Inspection of one sample of n items entering with count d.
ItemWalk Walk(int d, int n, int ac, int re, double x, bool stopOnAccept, bool stopOnReject) {
    ItemWalk walk;
    walk.undecided.assign(static_cast<std::size_t>(n) + 1, 0.0);
    std::vector<double> cur(static_cast<std::size_t>(n) + 2, 0.0), next(cur.size(), 0.0);
    cur[0] = 1.0;
    for (int t = 0; t <= n; ++t) {
        std::fill(next.begin(), next.end(), 0.0);
        for (int e = 0; e <= t; ++e) {
            double p = cur[static_cast<std::size_t>(e)];
            if (p == 0.0) {
                continue;
            }
            const int count = d + e;
            if (stopOnAccept && count + (n - t) <= ac) {
                walk.accepted += p;
                walk.items += p * t;
                walk.itemsAccepted += p * t;
            } else if (stopOnReject && count >= re) {
                walk.rejected += p;
                walk.items += p * t;
            } else if (t == n) {
                walk.items += p * n;
                if (count <= ac) {
                    walk.accepted += p;
                    walk.itemsAccepted += p * n;
                } else if (count >= re) {
                    walk.rejected += p;
                } else {
                    walk.undecided[static_cast<std::size_t>(e)] += p;
                }
            } else {
                next[static_cast<std::size_t>(e) + 1] += p * x;
                next[static_cast<std::size_t>(e)] += p * (1.0 - x);
            }
        }
        std::swap(cur, next);
    }
    return walk;
}

std::vector<double> ReferenceRecord(const std::vector<PlanStep>& steps, int N, double x) {
    const int S = static_cast<int>(steps.size());
    std::vector<double> rec(static_cast<std::size_t>(11 + 3 * S), 0.0);
    std::vector<double> dist{1.0};  // cumulative count distribution entering the step
    double pa = 0, pr = 0, m0 = 0, m1 = 0, m2 = 0, m3 = 0, m4 = 0, k0 = 0, k1 = 0, k3 = 0, q = 0;
    int before = 0;
    for (int s = 0; s < S; ++s) {
        const PlanStep& st = steps[static_cast<std::size_t>(s)];
        const int cum = before + st.SampleSize;
        std::vector<double> nextDist(static_cast<std::size_t>(cum) + 1, 0.0);
        double h = 0, as = 0, rs = 0;
        for (int d = 0; d < static_cast<int>(dist.size()); ++d) {
            const double w = dist[static_cast<std::size_t>(d)];
            if (w == 0.0) {
                continue;
            }
            const int n = st.SampleSize, ac = st.AcceptanceNumber, re = st.RejectionNumber;
            ItemWalk full = Walk(d, n, ac, re, x, false, false);
            ItemWalk complete = Walk(d, n, ac, re, x, true, true);
            ItemWalk ifReject = Walk(d, n, ac, re, x, false, true);
            h += w;
            as += w * full.accepted;
            rs += w * full.rejected;
            m0 += w * n;
            m1 += w * complete.items;
            m2 += w * ifReject.items;
            m3 += w * (s == 0 ? n : complete.items);
            m4 += w * (s == 0 ? n : ifReject.items);
            k0 += w * full.accepted * cum;
            k1 += w * (full.accepted * before + complete.itemsAccepted);
            k3 +=
                w * (s == 0 ? full.accepted * n : full.accepted * before + complete.itemsAccepted);
            for (int e = 0; e <= n; ++e) {
                nextDist[static_cast<std::size_t>(d + e)] +=
                    w * full.undecided[static_cast<std::size_t>(e)];
            }
        }
        pa += as;
        pr += rs;
        q += (static_cast<double>(N) - cum) * as * x / N;
        rec[static_cast<std::size_t>(11 + 3 * s)] = as;
        rec[static_cast<std::size_t>(13 + 3 * s)] = rs;
        if (s > 0) {
            rec[static_cast<std::size_t>(12 + 3 * (s - 1))] = h;
        }
        dist = nextDist;
        before = cum;
    }
    const double head[11] = {x, pa, m0, m1, m2, m3, m4, k0 + N * pr, k1 + N * pr, k3 + N * pr, q};
    std::copy(head, head + 11, rec.begin());
    return rec;
}

TEST(StepPlanCurves, AgreeWithItemByItemInspection) {
    struct Case {
        const char* what;
        std::vector<PlanStep> steps;
    } cases[] = {
        {"single", kSingle},
        {"double", kDouble},
        {"three steps, no acceptance at step 1", kThreeSteps},
        {"double whose undecided band holds 69 counts", {{120, 0, 70}, {100, 80, 81}}},
        {"three steps with bands of 57 and 69 counts",
         {{150, 2, 60}, {100, 10, 80}, {100, 90, 91}}},
        {"second acceptance number above the second sample: acceptance can be certain before "
         "the first item",
         {{10, 0, 5}, {10, 15, 16}}},
        {"four steps, the first two without acceptance",
         {{15, -1, 2}, {15, -1, 4}, {15, 2, 5}, {15, 5, 6}}},
    };
    const double qualities[] = {0.0, 0.004, 0.03, 0.12, 0.35, 0.7, 0.99};
    for (const Case& c : cases) {
        for (double x : qualities) {
            SCOPED_TRACE(std::string(c.what) + " at x = " + FormatGeneral(x, 6));
            CurveTable t = AtQuality(c.steps, x);
            std::vector<double> ref = ReferenceRecord(c.steps, kBigLot, x);
            ASSERT_EQ(t.ValuesPerRecord, static_cast<int>(ref.size()));
            for (int k = 0; k < t.ValuesPerRecord; ++k) {
                const double tolerance =
                    1e-9 * std::max(1.0, std::fabs(ref[static_cast<std::size_t>(k)]));
                EXPECT_NEAR(t.At(0, k), ref[static_cast<std::size_t>(k)], tolerance)
                    << "position " << k;
            }
        }
    }
}

// One lot of N items holding D non-conforming ones: every step draws its sample from the items
// the earlier samples left, with h(k; N, D, n) from log-factorials.
std::vector<double> Hypergeometric(int N, int D, int n) {
    std::vector<double> pmf(static_cast<std::size_t>(n) + 1, 0.0);
    auto logChoose = [](double a, double b) {
        return std::lgamma(a + 1) - std::lgamma(b + 1) - std::lgamma(a - b + 1);
    };
    for (int k = std::max(0, n + D - N); k <= std::min(n, D); ++k) {
        pmf[static_cast<std::size_t>(k)] =
            std::exp(logChoose(D, k) + logChoose(N - D, n - k) - logChoose(N, n));
    }
    return pmf;
}

TEST(StepPlanCurves, SingleLotWithWideBandsAgreesWithDirectConvolution) {
    const std::vector<PlanStep> steps{{400, 5, 60}, {300, 40, 90}, {300, 100, 101}};
    const int N = 2000;
    for (int D : {0, 40, 100, 200, 400}) {
        SCOPED_TRACE(D);
        const double x = D / 2000.0;
        CurveTable t = AtQuality(steps, x, kSingleLot, N);
        std::vector<double> dist{1.0};
        double pa = 0, m0 = 0;
        int inspected = 0;
        for (std::size_t s = 0; s < steps.size(); ++s) {
            const PlanStep& st = steps[s];
            std::vector<double> next(dist.size() + st.SampleSize + 1, 0.0);
            double h = 0, as = 0, rs = 0;
            for (std::size_t d = 0; d < dist.size(); ++d) {
                h += dist[d];
                if (dist[d] == 0.0) {
                    continue;
                }
                const std::vector<double> pmf =
                    Hypergeometric(N - inspected, D - static_cast<int>(d), st.SampleSize);
                for (std::size_t k = 0; k < pmf.size(); ++k) {
                    const double w = dist[d] * pmf[k];
                    const int count = static_cast<int>(d + k);
                    if (count <= st.AcceptanceNumber) {
                        as += w;
                    } else if (count >= st.RejectionNumber) {
                        rs += w;
                    } else {
                        next[d + k] += w;
                    }
                }
            }
            pa += as;
            m0 += st.SampleSize * h;
            EXPECT_NEAR(t.At(0, StepOutcomeValue(static_cast<int>(s) + 1, StepOutcome::Acceptance)),
                        as, 1e-10)
                << s;
            EXPECT_NEAR(t.At(0, StepOutcomeValue(static_cast<int>(s) + 1, StepOutcome::Rejection)),
                        rs, 1e-10)
                << s;
            if (s > 0) {
                EXPECT_NEAR(t.At(0, StepOutcomeValue(static_cast<int>(s), StepOutcome::Indecision)),
                            h, 1e-10)
                    << s;
            }
            dist = next;
            inspected += st.SampleSize;
        }
        EXPECT_NEAR(t.At(0, kStepAcceptance), pa, 1e-10);
        EXPECT_NEAR(t.At(0, StepControlledNumberValue(0)), m0, 1e-7);
    }
}

// Plans the dialogs refuse but a document can still hold: each gives finite values and the
// result of the plan it stands for.
void ExpectSound(const CurveTable& t) {
    for (double v : t.Values) {
        ASSERT_TRUE(std::isfinite(v));
    }
    for (int r = 0; r < t.RecordCount(); ++r) {
        double pa = t.At(r, kStepAcceptance);
        EXPECT_GE(pa, -1e-12);
        EXPECT_LE(pa, 1.0 + 1e-12);
        for (int k = engine::kStepControlledNumber; k <= kStepQualityAfterControl; ++k) {
            EXPECT_GE(t.At(r, k), -1e-9) << "position " << k;
        }
    }
}

void ExpectSameRecords(const CurveTable& a, const CurveTable& b) {
    ASSERT_EQ(a.Values.size(), b.Values.size());
    for (std::size_t i = 0; i < a.Values.size(); ++i) {
        EXPECT_DOUBLE_EQ(a.Values[i], b.Values[i]) << i;
    }
}

TEST(StepPlanCurves, LargestSingleLotAndSampleGetTheirTrueDistribution) {
    // 5,000,000 items of a lot of 9,999,999: the count is close to normal with mean n D / N
    // and variance n (D/N)(1 - D/N)(N - n)/(N - 1); accepting up to one standard deviation
    // above the mean accepts about 84 % of the lots (Phi(1) = 0.8413, plus half a count).
    const int N = 9999999, n = 5000000;
    for (double x : {0.1, 0.5}) {
        SCOPED_TRACE(x);
        const double D = std::floor(N * x);
        const double p = D / N;
        const double mean = n * p;
        const double sd = std::sqrt(n * p * (1 - p) * (N - n) / (N - 1.0));
        const int ac = static_cast<int>(std::floor(mean + sd));
        CurveTable t = AtQuality({{n, ac, ac + 1}}, x, kSingleLot, N);
        ExpectSound(t);
        EXPECT_NEAR(t.At(0, kStepAcceptance), 0.8413, 0.005);
        EXPECT_EQ(t.At(0, StepControlledNumberValue(0)), n);
    }
}

TEST(StepPlanCurves, ZeroSampleInspectsNothing) {
    // n = 0 with acceptance number 2: acceptance is certain before any item, curtailed or not.
    CurveTable t = ComputeStepPlanCurves(std::vector<PlanStep>{{0, 2, 3}}, kManyLots, kBigLot, 0.0,
                                         0.5, 11, {});
    ExpectSound(t);
    for (int r = 0; r < t.RecordCount(); ++r) {
        EXPECT_EQ(t.At(r, kStepAcceptance), 1.0);
        for (int k = engine::kStepControlledNumber; k <= kStepQualityControlFurther; ++k) {
            EXPECT_EQ(t.At(r, k), 0.0) << "position " << k;
        }
        EXPECT_DOUBLE_EQ(t.At(r, kStepQualityAfterControl), t.At(r, kStepQuality));
    }
    // An empty second sample: the lots that reach it are decided on the first count alone.
    CurveTable two = AtQuality({{50, 1, 4}, {0, 4, 5}}, 0.05);
    ExpectSound(two);
    EXPECT_EQ(two.At(0, StepControlledNumberValue(0)), 50.0);
    EXPECT_NEAR(two.At(0, kStepAcceptance) +
                    two.At(0, StepOutcomeValue(1, StepOutcome::Rejection)) +
                    two.At(0, StepOutcomeValue(2, StepOutcome::Rejection)),
                1.0, 1e-12);
}

TEST(StepPlanCurves, SampleLargerThanTheSingleLotInspectsTheWholeLot) {
    // 80 items asked of a lot of 50 holding 5 non-conforming ones: the whole lot is seen, and
    // its count of 5 exceeds the acceptance number 2.
    CurveTable t = AtQuality({{80, 2, 3}}, 0.1, kSingleLot, 50);
    ExpectSound(t);
    EXPECT_EQ(t.At(0, kStepAcceptance), 0.0);
    EXPECT_EQ(t.At(0, StepOutcomeValue(1, StepOutcome::Rejection)), 1.0);
    EXPECT_EQ(t.At(0, StepControlledNumberValue(0)), 50.0);
    ExpectSameRecords(t, AtQuality({{50, 2, 3}}, 0.1, kSingleLot, 50));
}

TEST(StepPlanCurves, SamplesBeyondTheLotLeaveNoNegativeQualityAfterControl) {
    // Two samples of 60 from one lot of 100: a lot accepted at step 2 has had every item
    // inspected, so it adds nothing to the quality after control (N - Ncum would be -20).
    const std::vector<PlanStep> steps{{60, 0, 3}, {60, 2, 3}};
    CurveTable t = AtQuality(steps, 0.02, kSingleLot, 100);
    ExpectSound(t);
    EXPECT_GT(t.At(0, StepOutcomeValue(2, StepOutcome::Acceptance)), 0.0);
    EXPECT_DOUBLE_EQ(
        t.At(0, kStepQualityAfterControl),
        (100 - 60) * t.At(0, StepOutcomeValue(1, StepOutcome::Acceptance)) * 0.02 / 100);
    EXPECT_EQ(t.At(0, StepControlledNumberValue(0)),
              60 + 40 * t.At(0, StepOutcomeValue(1, StepOutcome::Indecision)));
}

TEST(StepPlanCurves, NoStepsPassEveryLotUninspected) {
    CurveTable t = ComputeStepPlanCurves({}, kManyLots, kBigLot, 0.0, 0.2, 3, {});
    ASSERT_EQ(t.ValuesPerRecord, 11);
    ASSERT_EQ(t.RecordCount(), 3);
    EXPECT_EQ(RecordText(t, 1), "0.1 1 0 0 0 0 0 0 0 0 0.1");
}

TEST(StepPlanCurves, LastStepDecidesByItsRejectionNumber) {
    // The plan dialog stores a(last) = r(last) - 1 whatever was typed; a document left with
    // another acceptance number (above or below) computes as that plan, every lot decided.
    const std::vector<PlanStep> stored{{20, 0, 3}, {20, 8, 9}};
    const double specific[] = {0.02, 0.2, 0.45};
    CurveTable expected = ComputeStepPlanCurves(stored, kManyLots, kBigLot, 0, 0.5, 6, specific);
    for (int ac : {5, 9, 12, -1}) {
        SCOPED_TRACE(ac);
        CurveTable t = ComputeStepPlanCurves(std::vector<PlanStep>{{20, 0, 3}, {20, ac, 9}},
                                             kManyLots, kBigLot, 0, 0.5, 6, specific);
        ExpectSound(t);
        ExpectSameRecords(t, expected);
        for (int r = 0; r < t.RecordCount(); ++r) {
            const double decided = t.At(r, kStepAcceptance) +
                                   t.At(r, StepOutcomeValue(1, StepOutcome::Rejection)) +
                                   t.At(r, StepOutcomeValue(2, StepOutcome::Rejection));
            EXPECT_NEAR(decided, 1.0, 1e-12);
        }
    }
    // The nine default steps of a new document end with acceptance 40 above rejection 39.
    const std::vector<PlanStep> nine{{100, 1, 6},   {100, 5, 8},   {100, 10, 12},
                                     {100, 15, 17}, {100, 20, 22}, {100, 25, 27},
                                     {100, 30, 32}, {100, 35, 37}, {100, 40, 39}};
    CurveTable t = ComputeStepPlanCurves(nine, kManyLots, kBigLot, 0, 0.3, 31, {});
    ExpectSound(t);
    for (int r = 0; r < t.RecordCount(); ++r) {
        double decided = t.At(r, kStepAcceptance);
        for (int s = 0; s < 9; ++s) {
            decided += t.At(r, StepOutcomeValue(s + 1, StepOutcome::Rejection));
        }
        EXPECT_NEAR(decided, 1.0, 1e-9) << r;
    }
}

TEST(StepPlanCurves, RejectionNumberBelowThePreviousAcceptanceNumberRejectsAtOnce) {
    // Step 2 rejects from count 2 on, but only counts 4 and 5 reach it: every lot that goes on
    // is rejected there, and step 3 is never reached.
    const std::vector<PlanStep> steps{{20, 3, 6}, {20, 4, 2}, {20, 5, 6}};
    for (double x : {0.0, 0.1, 0.25, 0.6}) {
        SCOPED_TRACE(x);
        CurveTable t = AtQuality(steps, x);
        ExpectSound(t);
        const double reached = t.At(0, StepOutcomeValue(1, StepOutcome::Indecision));
        EXPECT_EQ(t.At(0, StepOutcomeValue(2, StepOutcome::Acceptance)), 0.0);
        EXPECT_DOUBLE_EQ(t.At(0, StepOutcomeValue(2, StepOutcome::Rejection)), reached);
        EXPECT_EQ(t.At(0, StepOutcomeValue(2, StepOutcome::Indecision)), 0.0);
        EXPECT_EQ(t.At(0, StepOutcomeValue(3, StepOutcome::Acceptance)), 0.0);
        EXPECT_EQ(t.At(0, StepOutcomeValue(3, StepOutcome::Rejection)), 0.0);
        EXPECT_DOUBLE_EQ(t.At(0, kStepAcceptance),
                         t.At(0, StepOutcomeValue(1, StepOutcome::Acceptance)));
    }
}

TEST(StepPlanCurves, FirstStepWithAcceptanceMinusOneAndRejectionZeroRejectsEveryLot) {
    CurveTable t = ComputeStepPlanCurves(std::vector<PlanStep>{{50, -1, 0}, {100, 4, 5}}, kManyLots,
                                         kBigLot, 0.0, 0.3, 4, {});
    ExpectSound(t);
    for (int r = 0; r < t.RecordCount(); ++r) {
        EXPECT_EQ(t.At(r, kStepAcceptance), 0.0);
        EXPECT_EQ(t.At(r, StepOutcomeValue(1, StepOutcome::Rejection)), 1.0);
        EXPECT_EQ(t.At(r, StepOutcomeValue(1, StepOutcome::Indecision)), 0.0);
        EXPECT_EQ(t.At(r, StepControlledNumberValue(0)), 50.0);
        EXPECT_EQ(t.At(r, kStepQualityControl), kBigLot + 0.0);
    }
}

TEST(StepPlanCurves, NonConformingCountOfTheSingleLotIgnoresRoundingOfTheProduct) {
    // 0.29 x 100 is 28.999999999999996 in binary: the lot holds 29 non-conforming items, so a
    // sample of the whole lot counts 29 and rejects at 29.
    CurveTable t = AtQuality({{100, 28, 29}}, 0.29, kSingleLot, 100);
    EXPECT_EQ(t.At(0, kStepAcceptance), 0.0);
    EXPECT_EQ(t.At(0, StepOutcomeValue(1, StepOutcome::Rejection)), 1.0);
    // A count that is not whole is cut: 0.295 x 100 = 29.5 still holds 29.
    EXPECT_EQ(AtQuality({{100, 29, 30}}, 0.295, kSingleLot, 100).At(0, kStepAcceptance), 1.0);
}

TEST(StepPlanCurves, WideBandsAreNotLimitedToFiftyCounts) {
    // A band of 199 counts: a fixed 50-count distribution would lose the lots with counts
    // above ac + 50 that reach step 2 (or write past its end).
    const std::vector<PlanStep> steps{{300, 0, 200}, {300, 100, 101}};
    CurveTable t = AtQuality(steps, 0.2);
    std::vector<double> ref = ReferenceRecord(steps, kBigLot, 0.2);
    EXPECT_NEAR(t.At(0, StepOutcomeValue(1, StepOutcome::Indecision)), ref[12], 1e-9);
    EXPECT_NEAR(t.At(0, kStepAcceptance), ref[1], 1e-9);
    EXPECT_NEAR(t.At(0, StepControlledNumberValue(1)), ref[3], 1e-7);
    // Almost every lot has a first count near 60: all of them go on to step 2.
    EXPECT_GT(t.At(0, StepOutcomeValue(1, StepOutcome::Indecision)), 0.999);
}

}  // namespace
