// Tests of the progressive plan curves: worked examples to six decimals, the bounds of lines
// through whole numbers, the windowed propagation against a plain full-band propagation, and
// plans with odd truncations, lot sizes and ranges.

#include "engine/progressive_plan_curves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "engine/curve_record_layout.h"
#include "engine/number_text.h"
#include "engine/plan_step.h"
#include "engine/progressive_lines.h"

namespace engine {
namespace {

struct ProgressivePlan {
    double hA;
    double hR;
    double s;
    int N;
    int lotKind;
    int NMAX;
    int RMAX;
};

using Record = std::array<double, 7>;

// One lot quality, evaluated as a specific value after an empty grid.
Record Evaluate(const ProgressivePlan& plan, double x) {
    const double specific[] = {x};
    const CurveTable table =
        ComputeProgressivePlanCurves(plan.hA, plan.hR, plan.s, plan.N, plan.lotKind, plan.NMAX,
                                     plan.RMAX, 0.0, 0.0, 0, specific);
    Record record{};
    EXPECT_EQ(table.RecordCount(), 1);
    for (int k = 0; k < 7; ++k) {
        record[k] = table.At(0, k);
    }
    return record;
}

// The lines the way a naive implementation advances them: by adding s after every item.
enum class Lines { Direct, Accumulated };

// The item-by-item propagation over the whole band, cell k holding the count L + k of the
// previous acceptance bound L, written as plainly as possible: no window, no shortcuts.
Record PlainPropagation(const ProgressivePlan& plan, double x, Lines lines) {
    const bool single = plan.lotKind == kSingleLot;
    const int size = static_cast<int>(plan.hR - plan.hA) + 16;
    std::vector<double> U(size, 0.0);
    std::vector<double> V(size, 0.0);
    U[1] = 1.0;
    int Lp = -1;
    double Pacc = 0, Prej = 0, Prmax = 0, Ptr = 0, ASN = 0, B = 0;
    const double product = plan.N * x;
    const int D = std::fabs(product - std::round(product)) <= 1e-9
                      ? static_cast<int>(std::round(product))
                      : static_cast<int>(product);
    int R = plan.N;
    double a = plan.hA;
    double r = plan.hR;
    // Inspection stops at NMAX or at the lot's last item, which then truncates.
    const int last = plan.N > 0 ? std::min(plan.NMAX, plan.N) : plan.NMAX;
    for (int n = 1; n <= last; ++n) {
        int L = 0;
        int Ub = 0;
        if (lines == Lines::Direct) {
            L = ProgressiveAcceptanceBound(plan.hA, plan.s, n);
            Ub = ProgressiveRejectionBound(plan.hR, plan.s, n);
        } else {
            a += plan.s;
            r += plan.s;
            L = a > 0 ? static_cast<int>(a) : -1;
            Ub = static_cast<int>(r) + 1;
        }
        Ub = std::min(Ub, plan.RMAX);
        const int w = Ub - L + 1;
        if (!single) {
            if (L == Lp) {
                V[0] = 0;
                for (int k = 1; k <= w - 1; ++k) {
                    V[k] = x * U[k - 1] + (1 - x) * U[k];
                }
            } else {
                for (int k = 0; k <= w - 1; ++k) {
                    V[k] = x * U[k] + (1 - x) * U[k + 1];
                }
            }
        } else {
            const double dR = R;
            if (L == Lp) {
                V[0] = 0;
                for (int k = 0; k <= w - 2; ++k) {
                    const double rem = D - (Lp + k);
                    V[k + 1] = rem > 0 ? (rem / dR) * U[k] + (1 - (rem - 1) / dR) * U[k + 1] : 0;
                }
            } else {
                for (int k = 0; k <= w - 1; ++k) {
                    const double rem = D - (Lp + k);
                    V[k] = rem > 0 ? (rem / dR) * U[k] + (1 - (rem - 1) / dR) * U[k + 1] : 0;
                }
            }
        }
        Pacc += V[0];
        Prej += V[w - 1];
        if (Ub == plan.RMAX) {
            Prmax += V[w - 1];
        }
        if (n == last && w - 1 >= 2) {
            for (int k = 1; k <= w - 2; ++k) {
                Ptr += V[k];
            }
        }
        ASN += n * (V[0] + V[w - 1] + Ptr);
        B += n * (V[0] + Ptr);
        if (Prej + Pacc > 0.99999) {
            break;
        }
        Lp = L;
        for (int k = 0; k <= w - 2; ++k) {
            U[k] = V[k];
        }
        U[0] = 0;
        U[w - 1] = 0;
        U[w] = 0;
        --R;
    }
    const double Pa = Pacc + Ptr;
    return {x, Pa, Ptr, Prmax, ASN, x * Pa - x * B / plan.N, B + plan.N * Prej};
}

// --- Worked examples, to the six decimals of the result file ---------------------------------

struct WorkedExample {
    const char* source;
    ProgressivePlan plan;
    double x;
    std::vector<std::pair<ProgressivePlanValue, const char*>> expected;
};

const ProgressivePlan kSymmetricPlan{-1, 1, 0.5, 1000000, kManyLots, 100000, 100000};
const ProgressivePlan kSlowPlanMany{-1.5, 2, 0.05, 1000000, kManyLots, 200, 5};
const ProgressivePlan kSlowPlanSingle{-1.5, 2, 0.05, 500, kSingleLot, 200, 5};
const ProgressivePlan kTruncatedPlanMany{-2.3, 3.1, 0.1, 1000000, kManyLots, 60, 7};
const ProgressivePlan kTruncatedPlanSingle{-2.3, 3.1, 0.1, 300, kSingleLot, 60, 7};

const std::vector<WorkedExample>& WorkedExamples() {
    static const std::vector<WorkedExample> examples = {
        {"lines +-1 slope 1/2, perfect lots: first acceptance at item 3 (a_3 = 0.5)",
         kSymmetricPlan,
         0.0,
         {{kProgressiveQuality, "0.000000"},
          {kProgressiveAcceptance, "1.000000"},
          {kProgressiveTruncatedAtNMax, "0.000000"},
          {kProgressiveRejectedAtRMax, "0.000000"},
          {kProgressiveControlledNumber, "3.000000"},
          {kProgressiveQualityAfterControl, "0.000000"},
          {kProgressiveQualityControl, "3.000000"}}},
        {"lines +-1 slope 1/2 at 10 %, worked example",
         kSymmetricPlan,
         0.1,
         {{kProgressiveAcceptance, "0.998626"},
          {kProgressiveControlledNumber, "3.402557"},
          {kProgressiveQualityAfterControl, "0.099862"},
          {kProgressiveQualityControl, "1369.130799"}}},
        {"lines +-1 slope 1/2 at 50 %, worked example",
         kSymmetricPlan,
         0.5,
         {{kProgressiveAcceptance, "0.574996"}, {kProgressiveControlledNumber, "6.749424"}}},
        {"lines -1.5/2 slope 0.05, RMAX 5, many lots at 5 %; rejection line exactly 3 at item 20",
         kSlowPlanMany,
         0.05,
         {{kProgressiveAcceptance, "0.505602"},
          {kProgressiveTruncatedAtNMax, "0.000000"},
          {kProgressiveRejectedAtRMax, "0.346225"},
          {kProgressiveControlledNumber, "57.410050"},
          {kProgressiveQualityAfterControl, "0.025279"}}},
        {"the same lines on a single lot of 500 items with 25 non-conforming (mean values from "
         "the exact rational propagation of tests/data/exact/exact_references.py)",
         kSlowPlanSingle,
         0.05,
         {{kProgressiveAcceptance, "0.492619"},
          {kProgressiveRejectedAtRMax, "0.366523"},
          {kProgressiveControlledNumber, "58.683671"},
          {kProgressiveQualityAfterControl, "0.021906"},
          {kProgressiveQualityControl, "280.944766"}}},
        {"lines -2.3/3.1 slope 0.1, NMAX 60, RMAX 7, many lots at 12 %",
         kTruncatedPlanMany,
         0.12,
         {{kProgressiveAcceptance, "0.419470"},
          {kProgressiveTruncatedAtNMax, "0.257474"},
          {kProgressiveRejectedAtRMax, "0.456594"},
          {kProgressiveControlledNumber, "45.568071"},
          {kProgressiveQualityAfterControl, "0.050334"},
          {kProgressiveQualityControl, "580551.723059"}}},
        {"the same plan on a single lot of 300 items with 36 non-conforming",
         kTruncatedPlanSingle,
         0.12,
         {{kProgressiveAcceptance, "0.401750"},
          {kProgressiveTruncatedAtNMax, "0.260844"},
          {kProgressiveRejectedAtRMax, "0.484503"},
          {kProgressiveControlledNumber, "46.309458"},
          {kProgressiveQualityAfterControl, "0.039903"},
          {kProgressiveQualityControl, "200.242395"}}},
    };
    return examples;
}

TEST(ProgressivePlanCurves, WorkedExamplesToSixDecimals) {
    for (const WorkedExample& example : WorkedExamples()) {
        SCOPED_TRACE(example.source);
        const Record record = Evaluate(example.plan, example.x);
        for (const auto& [value, text] : example.expected) {
            EXPECT_EQ(FormatFixed(record[value], 6), text) << "value " << value;
        }
    }
}

// Sequential-test lines for AQL 1 %, LQL 5 %, alpha 5 %, beta 10 %, truncated at 214 items and a
// count of 5: the truncated plan accepts with 1 - alpha' and beta' of the truncation search.
TEST(ProgressivePlanCurves, TruncatedSequentialTestMeetsItsRisks) {
    const double p1 = 0.01, p2 = 0.05, alpha = 0.05, beta = 0.10;
    const double G = std::log(p2 / p1) + std::log((1 - p1) / (1 - p2));
    const double hA = -std::log((1 - alpha) / beta) / G;
    const double hR = std::log((1 - beta) / alpha) / G;
    const double s = std::log((1 - p1) / (1 - p2)) / G;
    const ProgressivePlan plan{hA, hR, s, 1000000, kManyLots, 214, 5};
    EXPECT_EQ(FormatFixed(Evaluate(plan, 0.01)[kProgressiveAcceptance], 6), "0.951843");
    EXPECT_EQ(FormatFixed(Evaluate(plan, 0.05)[kProgressiveAcceptance], 6), "0.098655");
}

// --- Lines through whole numbers -------------------------------------------------------------

struct BoundCase {
    const char* source;
    double origin;
    double s;
    int n;
    bool rejection;
    int expected;
};

TEST(ProgressivePlanCurves, BoundsOfLinesThroughWholeNumbers) {
    const BoundCase cases[] = {
        {"2 + 20 x 0.05 = 3: reject on 4", 2, 0.05, 20, true, 4},
        {"-1.5 + 30 x 0.05 = 0: no acceptance yet", -1.5, 0.05, 30, false, -1},
        {"-1.5 + 31 x 0.05 = 0.05: accept on 0", -1.5, 0.05, 31, false, 0},
        {"3.1 + 9 x 0.1 = 4: reject on 5", 3.1, 0.1, 9, true, 5},
        {"-2.3 + 23 x 0.1 = 0: no acceptance yet", -2.3, 0.1, 23, false, -1},
        {"-2.3 + 33 x 0.1 = 1: accept on 1", -2.3, 0.1, 33, false, 1},
        {"1 + 2 x 0.5 = 2: reject on 3", 1, 0.5, 2, true, 3},
        {"-1 + 3 x 0.5 = 0.5: accept on 0", -1, 0.5, 3, false, 0},
        {"-999.999 + 999999000 x 10^-6 = 0: no acceptance yet", -999.999, 0.000001, 999999000,
         false, -1},
        {"-999.999 + 999999001 x 10^-6 = 10^-6: accept on 0", -999.999, 0.000001, 999999001, false,
         0},
        {"999.999 + 1000 x 10^-6 = 1000: reject on 1001", 999.999, 0.000001, 1000, true, 1001},
    };
    for (const BoundCase& c : cases) {
        SCOPED_TRACE(c.source);
        const int bound = c.rejection ? ProgressiveRejectionBound(c.origin, c.s, c.n)
                                      : ProgressiveAcceptanceBound(c.origin, c.s, c.n);
        EXPECT_EQ(bound, c.expected);
    }
}

TEST(ProgressivePlanCurves, BoundsOfOddLinesSaturate) {
    EXPECT_EQ(ProgressiveAcceptanceBound(1e300, 0.5, 1), 1000000000);
    EXPECT_EQ(ProgressiveRejectionBound(1e300, 0.5, 1), 1000000001);
    EXPECT_EQ(ProgressiveRejectionBound(-1e300, 0.5, 1), -999999999);
    EXPECT_EQ(ProgressiveAcceptanceBound(NAN, 0.5, 1), -1);
    EXPECT_EQ(ProgressiveRejectionBound(1, NAN, 1), 1000000000);
    EXPECT_EQ(ProgressiveAcceptanceBound(-1, 0.5, INT_MAX), 1000000000);
}

// A bound remembered over the items that share it reads as the line evaluated at every item,
// forwards, on a jump back and near the top of the item range, for lines through whole
// numbers, flat and tiny slopes and slopes too steep for runs.
TEST(ProgressivePlanCurves, RememberedBoundsMatchTheLineAtEveryItem) {
    struct Line {
        double h;
        double s;
    };
    const Line lines[] = {{-1.5, 0.05}, {2, 0.05},     {-999.999, 0.000001}, {999.999, 0.000001},
                          {-2.3, 0.1},  {3, 0.0},      {-0.5, 0.125},        {-1, 0.5},
                          {NAN, 0.01},  {1e300, 0.01}, {-4, 0.0123456789}};
    const long long starts[] = {1, 5000, 2147480000};
    for (const Line& line : lines) {
        for (const bool acceptance : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << line.h << " + n " << line.s << (acceptance ? " a" : " r"));
            SteppedBound bound(line.h, line.s, acceptance);
            for (const long long start : starts) {
                for (long long n = start; n < start + 3000 && n <= INT_MAX; ++n) {
                    const int item = static_cast<int>(n);
                    const int expected = acceptance
                                             ? ProgressiveAcceptanceBound(line.h, line.s, item)
                                             : ProgressiveRejectionBound(line.h, line.s, item);
                    ASSERT_EQ(bound.At(n), expected) << "item " << n;
                }
            }
            EXPECT_EQ(bound.At(7), acceptance ? ProgressiveAcceptanceBound(line.h, line.s, 7)
                                              : ProgressiveRejectionBound(line.h, line.s, 7));
        }
    }
}

// Adding s item after item misses these whole numbers (2.9999999999999964 after 20 items of
// 0.05, 7.6e-16 after 30): the plan rejects on 3 at item 20 and accepts at item 30, and every
// example of the slow plans moves.
TEST(ProgressivePlanCurves, RunningSumsOfTheSlopeWouldMoveTheBounds) {
    struct Case {
        ProgressivePlan plan;
        double x;
        double paRunningSum;  // what the running sum gives
    };
    const Case cases[] = {{kSlowPlanMany, 0.05, 0.505126},
                          {kSlowPlanSingle, 0.05, 0.491977},
                          {kTruncatedPlanMany, 0.12, 0.420275},
                          {kTruncatedPlanSingle, 0.12, 0.402648}};
    for (const Case& c : cases) {
        const Record summed = PlainPropagation(c.plan, c.x, Lines::Accumulated);
        EXPECT_EQ(FormatFixed(summed[kProgressiveAcceptance], 6), FormatFixed(c.paRunningSum, 6));
        const Record direct = Evaluate(c.plan, c.x);
        EXPECT_NE(FormatFixed(direct[kProgressiveAcceptance], 6),
                  FormatFixed(summed[kProgressiveAcceptance], 6));
    }
    const Record summed = PlainPropagation(kTruncatedPlanMany, 0.12, Lines::Accumulated);
    EXPECT_EQ(FormatFixed(summed[kProgressiveTruncatedAtNMax], 6), "0.254994");
    EXPECT_EQ(FormatFixed(summed[kProgressiveRejectedAtRMax], 6), "0.438280");
    EXPECT_EQ(FormatFixed(summed[kProgressiveControlledNumber], 6), "45.122585");
    EXPECT_EQ(FormatFixed(summed[kProgressiveQualityAfterControl], 6), "0.050430");
    EXPECT_EQ(FormatFixed(summed[kProgressiveQualityControl], 6), "579746.569489");
}

// 100 x 0.29 = 28.999999999999996 in binary: the lot still holds 29 non-conforming items.
TEST(ProgressivePlanCurves, SingleLotCountOfNonConformingItemsIgnoresRounding) {
    const ProgressivePlan plan{-1.5, 2, 0.05, 100, kSingleLot, 200, 5};
    const double pa29 = Evaluate(plan, 0.29)[kProgressiveAcceptance];
    EXPECT_EQ(pa29, Evaluate(plan, 0.2900001)[kProgressiveAcceptance]);  // 29.00001 items: 29
    EXPECT_NE(pa29, Evaluate(plan, 0.2899999)[kProgressiveAcceptance]);  // 28.99999 items: 28
}

// --- Windowed propagation against the plain one ----------------------------------------------

void ExpectPlainPropagation(const ProgressivePlan& plan) {
    const double qualities[] = {0.0, 0.003, 0.05, 0.12, 0.25, 0.37, 0.5, 0.93, 0.99999};
    for (const double x : qualities) {
        SCOPED_TRACE(testing::Message() << "hA " << plan.hA << " hR " << plan.hR << " lot kind "
                                        << plan.lotKind << " x " << x);
        const Record windowed = Evaluate(plan, x);
        const Record plain = PlainPropagation(plan, x, Lines::Direct);
        for (int k = 0; k < 7; ++k) {
            EXPECT_NEAR(windowed[k], plain[k], 1e-11 * std::max(1.0, std::fabs(plain[k])))
                << "value " << k;
        }
    }
}

TEST(ProgressivePlanCurves, MatchesPlainFullBandPropagation) {
    const ProgressivePlan plans[] = {
        kSymmetricPlan,
        kSlowPlanMany,
        kSlowPlanSingle,
        kTruncatedPlanMany,
        kTruncatedPlanSingle,
        // Wide band, lines crossing whole numbers, lot smaller than NMAX.
        {-7.25, 9.75, 0.25, 1000000, kManyLots, 3000, 60},
        {-7.25, 9.75, 0.25, 90, kSingleLot, 3000, 60},
        // RMAX reached by the acceptance line (band of 2 cells at the end).
        {-3.0, 4.0, 0.3, 1000000, kManyLots, 100000, 3},
        {-3.0, 4.0, 0.3, 200, kSingleLot, 100000, 3},
    };
    for (const ProgressivePlan& plan : plans) {
        ExpectPlainPropagation(plan);
    }
}

// hR - hA = 2.9 gives bands of 4 counts above the acceptance bound (2.9 rounded down, plus 2), and
// the propagation reads and clears the cell one past them: with arrays of only 4 + 1 cells the
// widest items go out of bounds (or, guarded, lose their top count) and these results move.
TEST(ProgressivePlanCurves, WidestBandKeepsTheCellPastIt) {
    EXPECT_EQ(ProgressiveRejectionBound(1.0, 0.05, 57) - ProgressiveAcceptanceBound(-1.9, 0.05, 57),
              4);
    ExpectPlainPropagation({-1.9, 1.0, 0.05, 100000, kManyLots, 400, 1000});
    ExpectPlainPropagation({-1.9, 1.0, 0.05, 250, kSingleLot, 400, 1000});
    ExpectPlainPropagation({-0.999, 1.999, 0.37, 100000, kManyLots, 400, 1000});
}

// --- Records of a curve range ----------------------------------------------------------------

TEST(ProgressivePlanCurves, RecordsFollowTheGridThenTheSpecificValues) {
    const double specific[] = {0.123, 0.02};
    const CurveTable table = ComputeProgressivePlanCurves(-1, 1, 0.5, 1000000, kManyLots, 100000,
                                                          100000, 20.0, 0.0, 5, specific);
    EXPECT_EQ(table.ValuesPerRecord, 7);
    EXPECT_EQ(table.StepCount, 0);
    EXPECT_EQ(table.Form, CurveTextForm::Fixed6);
    ASSERT_EQ(table.RecordCount(), 7);
    const double expectedX[] = {0.0, 0.05, 0.1, 0.15, 0.2, 0.123, 0.02};
    for (int r = 0; r < 7; ++r) {
        EXPECT_DOUBLE_EQ(table.At(r, kProgressiveQuality), expectedX[r]);
        EXPECT_NEAR(table.At(r, kProgressiveAcceptance),
                    Evaluate(kSymmetricPlan, expectedX[r])[kProgressiveAcceptance], 1e-12);
    }
    EXPECT_EQ(FormatFixed(table.At(2, kProgressiveAcceptance), 6), "0.998626");
}

// --- Perfect lots: nothing moves until the acceptance line reaches count 0 -------------------

TEST(ProgressivePlanCurves, PerfectLotsWaitForTheAcceptanceLine) {
    struct Case {
        const char* source;
        ProgressivePlan plan;
        double Pa;
        double Ptr;
        double asn;
    };
    const Case cases[] = {
        {"-3 + n 10^-6 > 0 from item 3000001 on",
         {-3, 5, 1e-6, 9999999, kManyLots, 9999999, 9999999},
         1,
         0,
         3000001},
        {"the same on a single lot (no count to move)",
         {-3, 5, 1e-6, 9999999, kSingleLot, 9999999, 9999999},
         1,
         0,
         3000001},
        {"acceptance line still negative at NMAX: all lots truncated",
         {-999.999, 999.999, 1e-6, 9999999, kManyLots, 9999999, 100000},
         1,
         1,
         9999999},
        {"a lot of 1000 items runs out before the acceptance line reaches 0: its last item "
         "truncates",
         {-3, 5, 1e-3, 1000, kSingleLot, 9999999, 100},
         1,
         1,
         1000},
        {"the same on many lots of 1000", {-3, 5, 1e-3, 1000, kManyLots, 9999999, 100}, 1, 1, 1000},
        {"NMAX 5 before the line reaches 0", {-3, 5, 0.5, 1000, kManyLots, 5, 100}, 1, 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const Record record = Evaluate(c.plan, 0.0);
        EXPECT_DOUBLE_EQ(record[kProgressiveAcceptance], c.Pa);
        EXPECT_DOUBLE_EQ(record[kProgressiveTruncatedAtNMax], c.Ptr);
        EXPECT_DOUBLE_EQ(record[kProgressiveRejectedAtRMax], 0.0);
        EXPECT_DOUBLE_EQ(record[kProgressiveControlledNumber], c.asn);
        if (c.plan.lotKind == kManyLots) {
            EXPECT_DOUBLE_EQ(record[kProgressiveQualityControl],
                             c.asn);  // every inspected lot is accepted
        }
    }
    // Small enough for the plain propagation: the skipped items change nothing.
    const ProgressivePlan plan{-30, 5, 0.01, 5000, kSingleLot, 4000, 100};
    const Record record = Evaluate(plan, 0.0001);  // 0.5 non-conforming item: none in the lot
    const Record plain = PlainPropagation(plan, 0.0001, Lines::Direct);
    for (int k = 0; k < 7; ++k) {
        EXPECT_DOUBLE_EQ(record[k], plain[k]);
    }
}

// --- Plans a saved document can hold ---------------------------------------------------------

TEST(ProgressivePlanCurves, OddPlansGiveSoundFiniteRecords) {
    const ProgressivePlan plans[] = {
        {-1, 1, 0.5, 1000, kManyLots, 0, 100},    // NMAX 0
        {-1, 1, 0.5, 1000, kManyLots, -7, 100},   // NMAX negative
        {-1, 1, 0.5, 1000, kManyLots, 100, 0},    // RMAX 0
        {-1, 1, 0.5, 1000, kSingleLot, 100, -5},  // RMAX negative
        {-1, 1, 0.5, 0, kManyLots, 100, 100},     // lot size 0
        {-1, 1, 0.5, -20, kSingleLot, 100, 100},  // lot size negative
        {-1, 1, 0.5, 1, kSingleLot, 9999999, 9999999},
        {-0.001, 0.001, 0.999999, 9999999, kSingleLot, 9999999, 9999999},
        {-999.999, 999.999, 0.999999, 9999999, kManyLots, 100000, 2},
        {-1, 1, 0.5, 1000, 7, 100, 100},             // unknown lot kind: many lots
        {5, 2, 0.5, 1000, kManyLots, 100, 100},      // lines crossed
        {-1, 1, 0.0, 1000, kManyLots, 1000, 100},    // flat lines
        {-1, 1, -0.3, 1000, kSingleLot, 1000, 100},  // falling lines
        {-1, 1, 2.5, 1000, kManyLots, 1000, 100},    // lines steeper than one per item
        {-1, 1e12, 0.5, 1000, kManyLots, 1000, 1000000000},
        {-1, NAN, 0.5, 1000, kManyLots, 100, 100},
        {-1, 1, 0.5, INT_MAX, kManyLots, INT_MAX, INT_MAX},  // largest numbers a file can hold
        {-1, 1, 0.5, INT_MAX, kSingleLot, INT_MAX, INT_MAX},
        {-999.999, 999.999, 1e-6, INT_MAX, kSingleLot, INT_MAX, INT_MAX},
    };
    const double specific[] = {0.0, 0.5, 0.99999, 1.0, 1.5, -0.2};
    for (const ProgressivePlan& plan : plans) {
        SCOPED_TRACE(testing::Message()
                     << "hA " << plan.hA << " hR " << plan.hR << " s " << plan.s << " N " << plan.N
                     << " NMAX " << plan.NMAX << " RMAX " << plan.RMAX);
        const CurveTable table =
            ComputeProgressivePlanCurves(plan.hA, plan.hR, plan.s, plan.N, plan.lotKind, plan.NMAX,
                                         plan.RMAX, 99.0, 0.0, 12, specific);
        ASSERT_EQ(table.RecordCount(), 18);
        for (int r = 0; r < table.RecordCount(); ++r) {
            for (int k = kProgressiveAcceptance; k <= kProgressiveQualityControl; ++k) {
                EXPECT_TRUE(std::isfinite(table.At(r, k))) << "record " << r << " value " << k;
            }
            for (int k = kProgressiveAcceptance; k <= kProgressiveRejectedAtRMax; ++k) {
                EXPECT_GE(table.At(r, k), 0.0);
                EXPECT_LE(table.At(r, k), 1.0 + 1e-12);
            }
        }
    }
}

TEST(ProgressivePlanCurves, OddTruncationsAndLotSizes) {
    const auto expectRecord = [](const Record& actual, const Record& expected) {
        for (int k = 0; k < 7; ++k) {
            EXPECT_DOUBLE_EQ(actual[k], expected[k]) << "value " << k;
        }
    };
    // NMAX 0 inspects nothing: nothing is decided.
    expectRecord(Evaluate({-1, 1, 0.5, 1000, kManyLots, 0, 100}, 0.2), {0.2, 0, 0, 0, 0, 0, 0});
    // RMAX 0 or below: every count reaches the rejection bound at the first item.
    expectRecord(Evaluate({-1, 1, 0.5, 1000, kManyLots, 100, 0}, 0.2), {0.2, 0, 0, 1, 1, 0, 1000});
    expectRecord(Evaluate({-1, 1, 0.5, 1000, kSingleLot, 100, -3}, 0.2),
                 {0.2, 0, 0, 1, 1, 0, 1000});
    // RMAX 1 rejects on the first non-conforming item; the line accepts after item 3.
    const Record rmax1 = Evaluate({-1, 1, 0.5, 1000, kManyLots, 100, 1}, 0.2);
    EXPECT_DOUBLE_EQ(rmax1[kProgressiveAcceptance], 0.8 * 0.8 * 0.8);
    EXPECT_DOUBLE_EQ(rmax1[kProgressiveRejectedAtRMax], 1 - 0.8 * 0.8 * 0.8);
    // A lot size of 0 leaves nothing after control and adds no full inspection.
    const Record empty = Evaluate({-1, 1, 0.5, 0, kManyLots, 100000, 100000}, 0.5);
    const Record large = Evaluate({-1, 1, 0.5, 1000, kManyLots, 100000, 100000}, 0.5);
    EXPECT_EQ(empty[kProgressiveAcceptance], large[kProgressiveAcceptance]);
    EXPECT_EQ(empty[kProgressiveControlledNumber], large[kProgressiveControlledNumber]);
    EXPECT_EQ(empty[kProgressiveQualityAfterControl], 0.0);
    EXPECT_LT(empty[kProgressiveQualityControl], large[kProgressiveQualityControl]);
    // A single lot of 2 items: inspection ends with the lot, whose last item truncates: no line
    // is reached by then, so every lot is accepted with both items inspected.
    const Record tiny = Evaluate({-1, 1, 0.5, 2, kSingleLot, 100, 100}, 0.5);
    EXPECT_DOUBLE_EQ(tiny[kProgressiveAcceptance], 1.0);
    EXPECT_DOUBLE_EQ(tiny[kProgressiveTruncatedAtNMax], 1.0);
    EXPECT_DOUBLE_EQ(tiny[kProgressiveRejectedAtRMax], 0.0);
    EXPECT_DOUBLE_EQ(tiny[kProgressiveControlledNumber], 2.0);
    EXPECT_DOUBLE_EQ(tiny[kProgressiveQualityAfterControl], 0.0);
    EXPECT_DOUBLE_EQ(tiny[kProgressiveQualityControl], 2.0);
}

// A lot smaller than NMAX: inspection stops at its last item, which truncates as NMAX does
// (the lots undecided there are accepted), so no more than N items per lot enter the mean
// controlled number, the quality control and the quality after control, and acceptance and
// rejection sum to 1. Exact rational propagation, tests/data/exact/exact_references.py
// (progressive): Pa, Ptr, Prmax, ASN, AOQ, ATI.
TEST(ProgressivePlanCurves, LotsSmallerThanNMaxTruncateAtTheirLastItem) {
    const struct {
        ProgressivePlan plan;
        double x;
        std::array<double, 6> exact;
    } cases[] = {
        {{-1, 1, 0.5, 2, kManyLots, 100, 100}, 0.3, {1, 1, 0, 2, 0, 2}},
        {{-1, 1, 0.5, 5, kManyLots, 100, 100},
         0.3,
         {0.95599, 0.30429, 0, 3.9513, 0.059682, 4.0053}},
        {{-1.5, 2, 0.05, 40, kManyLots, 200, 5},
         0.05,
         {0.85182717127364505, 0.64792034552785438, 0, 35.873916822528258, 0.0022939517896401452,
          38.164838568287884}},
        // One non-conforming item of 2: accepted at the first item when it is conforming,
        // truncated at the second otherwise.
        {{-0.2, 1.5, 0.45, 2, kSingleLot, 5, 3}, 0.5, {1, 0.5, 0, 1.5, 0.125, 1.5}},
        {{-1.5, 2, 0.05, 40, kSingleLot, 200, 5},
         0.05,
         {1, 0.9538461538461539, 0, 39.584615384615383, 0.00051923076923076922,
          39.584615384615383}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "N " << c.plan.N << " lot kind " << c.plan.lotKind);
        const Record record = Evaluate(c.plan, c.x);
        for (int k = kProgressiveAcceptance; k <= kProgressiveQualityControl; ++k) {
            const double exact = c.exact[static_cast<std::size_t>(k - 1)];
            EXPECT_NEAR(record[k], exact, 1e-12 * std::max(1.0, exact)) << "value " << k;
        }
        EXPECT_LE(record[kProgressiveControlledNumber], c.plan.N);
        EXPECT_LE(record[kProgressiveQualityControl], c.plan.N);
        EXPECT_GE(record[kProgressiveQualityAfterControl], 0.0);
    }
}

TEST(ProgressivePlanCurves, OddCurveRanges) {
    const double specific[] = {0.3};
    const CurveTable one = ComputeProgressivePlanCurves(-1, 1, 0.5, 1000, kManyLots, 100, 100, 80.0,
                                                        10.0, 1, specific);
    ASSERT_EQ(one.RecordCount(), 2);
    EXPECT_DOUBLE_EQ(one.At(0, kProgressiveQuality), 0.1);
    EXPECT_DOUBLE_EQ(one.At(1, kProgressiveQuality), 0.3);
    const CurveTable none = ComputeProgressivePlanCurves(-1, 1, 0.5, 1000, kManyLots, 100, 100,
                                                         80.0, 10.0, -4, specific);
    ASSERT_EQ(none.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(none.At(0, kProgressiveQuality), 0.3);
}

}  // namespace
}  // namespace engine
