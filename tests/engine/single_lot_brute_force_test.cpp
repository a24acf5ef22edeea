// Single-lot plans against brute force: on lots of at most 12 items every arrangement of the D
// non-conforming items in draw order is equally likely, so inspecting each arrangement item by
// item, as each truncation rule says, and averaging gives every value of a record exactly (up
// to the rounding of the average). Nothing here uses a probability law.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/curve_record_layout.h"
#include "engine/curve_table.h"
#include "engine/plan_step.h"
#include "engine/progressive_plan_curves.h"
#include "engine/step_plan_curves.h"

namespace {

using engine::ComputeProgressivePlanCurves;
using engine::ComputeStepPlanCurves;
using engine::CurveTable;
using engine::kSingleLot;
using engine::PlanStep;
using engine::StepOutcome;
using engine::StepOutcomeValue;

// Calls visit(items) for every arrangement of D non-conforming (true) items among N.
template <typename Visit>
void ForEachArrangement(int N, int D, Visit visit) {
    std::vector<bool> items(static_cast<std::size_t>(N), false);
    std::fill(items.end() - D, items.end(), true);
    do {
        visit(items);
    } while (std::next_permutation(items.begin(), items.end()));
}

// --- Step plans ------------------------------------------------------------------------------

// Items inspected in a sample of n entering with count c, up to the first item before which the
// decision is certain: acceptance when even n - t more non-conforming items leave the count at
// ac or below, rejection when the count has reached re.
int StopWithin(const std::vector<bool>& items, int from, int n, int c, int ac, int re,
               bool stopOnAccept) {
    int count = c;
    for (int t = 0; t < n; ++t) {
        if ((stopOnAccept && count + (n - t) <= ac) || count >= re) {
            return t;
        }
        count += items[static_cast<std::size_t>(from + t)] ? 1 : 0;
    }
    return n;
}

// The mean quality after control takes the formula of a stream of lots: x in the part of an
// accepted lot left uninspected, weighted by the lot's exact acceptance at each step.
std::vector<double> StepPlanByArrangements(const std::vector<PlanStep>& steps, int N, int D,
                                           double x) {
    using namespace engine;
    const int S = static_cast<int>(steps.size());
    std::vector<double> sum(static_cast<std::size_t>(StepPlanValuesPerRecord(S)), 0.0);
    auto at = [&sum](int value) -> double& { return sum[static_cast<std::size_t>(value)]; };
    double arrangements = 0;
    double pr = 0;
    ForEachArrangement(N, D, [&](const std::vector<bool>& items) {
        arrangements += 1;
        int position = 0;
        int count = 0;
        for (int s = 0; s < S; ++s) {
            const PlanStep& step = steps[static_cast<std::size_t>(s)];
            const int n = std::min(step.SampleSize, N - position);
            if (s > 0) {
                at(StepOutcomeValue(s, StepOutcome::Indecision)) += 1;  // reached step s + 1
            }
            int found = count;
            for (int t = 0; t < n; ++t) {
                found += items[static_cast<std::size_t>(position + t)] ? 1 : 0;
            }
            const int ac = step.AcceptanceNumber;
            const int re = step.RejectionNumber;
            const int complete = StopWithin(items, position, n, count, ac, re, true);
            const int ifReject = StopWithin(items, position, n, count, ac, re, false);
            at(StepControlledNumberValue(0)) += n;
            at(StepControlledNumberValue(1)) += complete;
            at(StepControlledNumberValue(2)) += ifReject;
            at(StepControlledNumberValue(3)) += s == 0 ? n : complete;
            at(StepControlledNumberValue(4)) += s == 0 ? n : ifReject;
            if (found <= ac) {
                at(kStepAcceptance) += 1;
                at(StepOutcomeValue(s + 1, StepOutcome::Acceptance)) += 1;
                at(kStepQualityControl) += position + n;
                at(kStepQualityControlFirst) += position + complete;
                at(kStepQualityControlFurther) += s == 0 ? n : position + complete;
                at(kStepQualityAfterControl) += x * (N - position - n) / N;
                return;
            }
            if (found >= re) {
                pr += 1;
                at(StepOutcomeValue(s + 1, StepOutcome::Rejection)) += 1;
                return;
            }
            position += n;
            count = found;
        }
    });
    // Rejected lots are inspected whole.
    for (int value : {kStepQualityControl, kStepQualityControlFirst, kStepQualityControlFurther}) {
        at(value) += N * pr;
    }
    for (double& v : sum) {
        v /= arrangements;
    }
    return sum;
}

// A quality whose lot of N items holds exactly D non-conforming ones, half an item away from
// the next whole number.
double QualityHolding(int N, int D) {
    return D == N ? 1.0 : (D + 0.5) / N;
}

// Every value after the lot quality.
void ExpectRecord(const CurveTable& table, const std::vector<double>& expected) {
    ASSERT_EQ(table.ValuesPerRecord, static_cast<int>(expected.size()));
    for (std::size_t k = 1; k < expected.size(); ++k) {
        const double tolerance = 1e-12 * std::max(1.0, std::fabs(expected[k]));
        EXPECT_NEAR(table.At(0, static_cast<int>(k)), expected[k], tolerance) << "value " << k;
    }
}

TEST(SingleLotBruteForce, StepPlansAgreeWithEveryArrangement) {
    struct Case {
        const char* what;
        int N;
        std::vector<PlanStep> steps;
    } cases[] = {
        {"double plan, lot of 10", 10, {{3, 0, 2}, {3, 1, 2}}},
        {"three steps, no acceptance at step 1", 12, {{4, -1, 2}, {3, 1, 3}, {3, 2, 3}}},
        {"four steps", 12, {{2, 0, 3}, {3, 1, 3}, {2, 2, 4}, {3, 3, 4}}},
        {"three samples of 5 from 11 items: the last takes the one left",
         11,
         {{5, 0, 3}, {5, 1, 3}, {5, 2, 3}}},
        {"two samples taking the whole lot", 12, {{6, 1, 4}, {6, 3, 4}}},
        {"wide bands", 12, {{4, 0, 4}, {4, 2, 5}, {4, 4, 5}}},
        {"acceptance number above the second sample", 9, {{3, 0, 3}, {2, 3, 4}}},
    };
    for (const Case& c : cases) {
        for (int D = 0; D <= c.N; ++D) {
            SCOPED_TRACE(std::string(c.what) + ", D = " + std::to_string(D));
            const double x = QualityHolding(c.N, D);
            const CurveTable table = ComputeStepPlanCurves(c.steps, kSingleLot, c.N, x, x, 2, {});
            ExpectRecord(table, StepPlanByArrangements(c.steps, c.N, D, x));
        }
    }
}

// --- Progressive plans -----------------------------------------------------------------------

struct ProgressivePlan {
    double hA, hR, s;
    int N, NMAX, RMAX;
};

// A line within 1e-9 of a whole number is that number.
double Snapped(double line) {
    const double whole = std::round(line);
    return std::fabs(line - whole) <= 1e-9 ? whole : line;
}

std::vector<double> ProgressiveByArrangements(const ProgressivePlan& plan, int D) {
    double arrangements = 0, accepted = 0, truncated = 0, atRmax = 0, items = 0;
    double itemsAccepted = 0, fullyInspected = 0;
    ForEachArrangement(plan.N, D, [&](const std::vector<bool>& lot) {
        arrangements += 1;
        int count = 0;
        for (int n = 1; n <= plan.N && n <= plan.NMAX; ++n) {
            count += lot[static_cast<std::size_t>(n - 1)] ? 1 : 0;
            const double a = Snapped(plan.hA + n * plan.s);
            const int L = a > 0 ? static_cast<int>(a) : -1;
            const int lineBound = static_cast<int>(Snapped(plan.hR + n * plan.s)) + 1;
            const int U = std::min(lineBound, plan.RMAX);
            if (count <= L) {
                accepted += 1;
                items += n;
                itemsAccepted += n;
                return;
            }
            if (count >= U) {
                atRmax += lineBound >= plan.RMAX ? 1 : 0;
                items += n;
                fullyInspected += 1;
                return;
            }
            if (n == plan.NMAX || n == plan.N) {
                truncated += 1;  // counted as accepted, the lot's last item truncating too
                items += n;
                itemsAccepted += n;
                return;
            }
        }
    });
    std::vector<double> record(engine::kProgressiveValuesPerRecord, 0.0);
    record[engine::kProgressiveAcceptance] = (accepted + truncated) / arrangements;
    record[engine::kProgressiveTruncatedAtNMax] = truncated / arrangements;
    record[engine::kProgressiveRejectedAtRMax] = atRmax / arrangements;
    record[engine::kProgressiveControlledNumber] = items / arrangements;
    const double x = QualityHolding(plan.N, D);
    record[engine::kProgressiveQualityAfterControl] =
        x * record[engine::kProgressiveAcceptance] - x * itemsAccepted / arrangements / plan.N;
    record[engine::kProgressiveQualityControl] =
        (itemsAccepted + plan.N * fullyInspected) / arrangements;
    return record;
}

TEST(SingleLotBruteForce, ProgressivePlansAgreeWithEveryArrangement) {
    const ProgressivePlan plans[] = {
        {-1.0, 1.5, 0.3, 10, 20, 4},    // lots undecided at their last item
        {-0.8, 1.2, 0.25, 12, 7, 3},    // truncation at 7 items
        {-1.5, 2.5, 0.45, 9, 9, 100},   // truncation at the last item
        {-2.2, 1.3, 0.15, 12, 100, 2},  // rejection capped at 2
    };
    for (const ProgressivePlan& plan : plans) {
        for (int D = 0; D <= plan.N; ++D) {
            SCOPED_TRACE(testing::Message() << "hA " << plan.hA << " N " << plan.N << " D " << D);
            const double specific[] = {QualityHolding(plan.N, D)};
            const CurveTable table =
                ComputeProgressivePlanCurves(plan.hA, plan.hR, plan.s, plan.N, kSingleLot,
                                             plan.NMAX, plan.RMAX, 0.0, 0.0, 0, specific);
            ExpectRecord(table, ProgressiveByArrangements(plan, D));
        }
    }
}

}  // namespace
