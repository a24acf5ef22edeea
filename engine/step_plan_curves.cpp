// Single, double and multiple attribute plans on many lots: the distribution of the cumulative
// count over the undecided band is carried from step to step; curtailed inspection uses the
// negative-binomial identity E[items to the m-th conforming one; accepted] =
// m P(Bin(n + 1, x) <= ac) / (1 - x). Every tail is read from its own side (BinomialTails).
// A single lot is computed by SingleLotStepPlan.
#include "engine/step_plan_curves.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/binomial_tails.h"
#include "engine/empty_lot_curves.h"
#include "engine/probability_table.h"
#include "engine/single_lot_step_plan.h"
#include "engine/step_plan_steps.h"

namespace engine {

namespace {

constexpr int kLargeBand = 32;  // above this, band loops are cut to the significant counts

// The counts lo..hi outside which the table's point probabilities are exact zeros, found by
// walking out from the mode (the probabilities rise to it and fall after it). Empty (lo > hi)
// when every count 0..cmax is zero.
void SignificantCounts(const ProbabilityTable& table, int cmax, double mode, int& lo, int& hi) {
    int k = static_cast<int>(std::clamp(std::floor(mode), 0.0, static_cast<double>(cmax)));
    if (table.P(k) == 0.0) {
        // Only possible when the mode lies above cmax and the low tail covers 0..cmax; any
        // other surprise falls back to the whole range.
        lo = k == cmax ? 1 : 0;
        hi = k == cmax ? 0 : cmax;
        return;
    }
    lo = hi = k;
    while (lo > 0 && table.P(lo - 1) != 0.0) {
        --lo;
    }
    while (hi < cmax && table.P(hi + 1) != 0.0) {
        ++hi;
    }
}

class StepPlanEvaluator {
  public:
    StepPlanEvaluator(std::vector<WorkStep> steps, int N) : m_N(N), m_steps(std::move(steps)) {
        int cmax = 0;
        int band = 0;
        for (const WorkStep& w : m_steps) {
            cmax = std::max(cmax, w.cmax);
            band = std::max(band, w.band);
        }
        m_counts.Reserve(cmax);
        m_curtailed.Reserve(cmax);
        m_countTails.Reserve(cmax);
        m_curtailedTails.Reserve(cmax);
        // Band entries 1..band, sized from the plan (no fixed limit on the band width).
        m_w.assign(static_cast<std::size_t>(band) + 1, 0.0);
        m_next.assign(static_cast<std::size_t>(band) + 1, 0.0);
        m_acceptance.resize(m_steps.size());
        m_indecision.resize(m_steps.size());
        m_rejection.resize(m_steps.size());
    }

    // Writes the record of lot quality x, StepPlanValuesPerRecord(S) values.
    void Evaluate(double x, double* record);

  private:
    void FillTables(const WorkStep& step, double x) {
        BinomialTable(step.n, x, step.cmax, m_counts);
        m_countTails.Fill(m_counts, step.n, x);
        // The curtailment terms read Bin(n + 1, x).
        BinomialTable(step.n + 1, x, step.cmax, m_curtailed);
        m_curtailedTails.Fill(m_curtailed, step.n + 1, x);
    }

    static double CountMode(const WorkStep& step, double x) { return (step.n + 1.0) * x; }

    // Items inspected when inspection stops as soon as acceptance is certain (at the
    // (n - a)-th conforming item), times the probability of accepting: 0 when a >= n, since
    // acceptance is then certain before the first item.
    double CurtailedAcceptance(int n, int a, double x) const {
        if (a < 0 || x == 1.0 || a >= n) {
            return 0.0;
        }
        return (n - a) * m_curtailedTails.Lower(a) / (1.0 - x);
    }

    // The same for lots rejected at the b-th non-conforming item; 0 when b <= 0.
    double CurtailedRejection(int b, double x) const {
        if (x == 0.0 || b <= 0) {
            return 0.0;
        }
        return b * m_curtailedTails.Upper(b + 1) / x;
    }

    int m_N;
    std::vector<WorkStep> m_steps;
    ProbabilityTable m_counts;     // X_s ~ Bin(n_s, x)
    ProbabilityTable m_curtailed;  // Bin(n_s + 1, x), read by the curtailment terms
    BinomialTails m_countTails;
    BinomialTails m_curtailedTails;
    std::vector<double> m_w;     // m_w[j]: reached this step with count ac_(s-1) + j
    std::vector<double> m_next;  // the same for the next step
    std::vector<double> m_acceptance;
    std::vector<double> m_indecision;
    std::vector<double> m_rejection;
};

void StepPlanEvaluator::Evaluate(double x, double* record) {
    const double N = m_N;
    // Items left in an accepted lot after Ncum items were inspected; none once the samples
    // exceed the lot, and no lot at all gives no quality after control.
    auto remainingShare = [&](std::int64_t inspected) {
        return m_N > 0 ? static_cast<double>(std::max<std::int64_t>(m_N - inspected, 0)) : 0.0;
    };
    const double divisor = m_N > 0 ? N : 1.0;

    if (m_steps.empty()) {
        // No step inspects anything: every lot passes as it is.
        std::fill(record, record + kStepFirstPerStepValue, 0.0);
        record[kStepQuality] = x;
        record[kStepAcceptance] = 1.0;
        record[kStepQualityAfterControl] = x;
        return;
    }

    // Step 1.
    const WorkStep& first = m_steps[0];
    FillTables(first, x);
    const double n1 = first.n;
    const double a1 = first.ac >= 0 ? m_countTails.Lower(first.ac) : 0.0;
    const double r1 = m_countTails.Upper(first.re);
    const double i1 = 1.0 - (r1 + a1);
    const double f1 = CurtailedAcceptance(first.n, first.ac, x);
    const double t1 = CurtailedRejection(first.re, x);

    double pa = a1;
    double pr = r1;
    double m0 = n1;
    double m1 = n1 * i1 + t1 + f1;
    double m2 = n1 * (1.0 - r1) + t1;
    double m3 = n1;
    double m4 = n1;
    double k0 = n1 * a1;
    double k1 = f1;
    double k3 = n1 * a1;
    double q = remainingShare(first.cumulative) * a1 * x / divisor;
    m_acceptance[0] = a1;
    m_rejection[0] = r1;

    // W after step 1, cut to the counts that carry probability.
    int wLo = 1;
    int wHi = first.band;
    if (first.band > kLargeBand) {
        int lo = 0;
        int hi = 0;
        SignificantCounts(m_counts, first.cmax, CountMode(first, x), lo, hi);
        wLo = std::max(1, lo - first.ac);
        wHi = std::min(first.band, hi - first.ac);
    }
    for (int j = wLo; j <= wHi; ++j) {
        m_w[static_cast<std::size_t>(j)] = m_counts.P(first.ac + j);
    }

    for (std::size_t s = 1; s < m_steps.size(); ++s) {
        const WorkStep& prev = m_steps[s - 1];
        const WorkStep& step = m_steps[s];
        const bool last = s + 1 == m_steps.size();
        FillTables(step, x);

        // The counts of this step's sample that can carry probability, for the band update.
        int kLo = 0;
        int kHi = step.cmax;
        if (!last && step.band > kLargeBand) {
            SignificantCounts(m_counts, step.cmax, CountMode(step, x), kLo, kHi);
        }

        double h = 0.0, as = 0.0, rs = 0.0, fs = 0.0, ts = 0.0;
        int nextLo = step.band + 1;
        int nextHi = 0;
        for (int j = wLo; j <= wHi; ++j) {
            const double w = m_w[static_cast<std::size_t>(j)];
            if (w == 0.0) {
                continue;
            }
            const int c = prev.ac + j;
            const int a = step.ac - c;
            const int b = step.re - c;
            const double accept = a >= 0 ? m_countTails.Lower(a) : 0.0;
            const double reject = m_countTails.Upper(b);
            h += w;
            as += w * accept;
            rs += w * reject;
            fs += w * CurtailedAcceptance(step.n, a, x);
            ts += w * CurtailedRejection(b, x);
            if (!last) {
                // Count c + (a + i) = ac_s + i stays undecided for i = 1..band_s.
                const int iLo = std::max({1, -a, kLo - a});
                const int iHi = std::min(step.band, kHi - a);
                for (int i = iLo; i <= iHi; ++i) {
                    m_next[static_cast<std::size_t>(i)] += w * m_counts.P(a + i);
                }
                nextLo = std::min(nextLo, iLo);
                nextHi = std::max(nextHi, iHi);
            }
        }
        // W := W'; only the entries that were written need clearing.
        for (int j = wLo; j <= wHi; ++j) {
            m_w[static_cast<std::size_t>(j)] = 0.0;
        }
        m_w.swap(m_next);
        wLo = nextLo;
        wHi = nextHi;

        const double ns = step.n;
        const double us = h - as - rs;
        pa += as;
        pr += rs;
        q += remainingShare(step.cumulative) * as * x / divisor;
        m0 += ns * h;
        m1 += ns * us + ts + fs;
        m3 += ns * us + ts + fs;
        m2 += ns * (h - rs) + ts;
        m4 += ns * (h - rs) + ts;
        k0 += static_cast<double>(step.cumulative) * as;
        k1 += static_cast<double>(prev.cumulative) * as + fs;
        k3 += static_cast<double>(prev.cumulative) * as + fs;
        m_acceptance[s] = as;
        m_rejection[s] = rs;
        // The indecision shown for the previous step is the probability of reaching this one.
        m_indecision[s - 1] = h;
    }
    for (int j = wLo; j <= wHi; ++j) {
        m_w[static_cast<std::size_t>(j)] = 0.0;
    }
    m_indecision[m_steps.size() - 1] = 0.0;

    // Sums of probabilities that add up to 1 may pass it by a rounding.
    auto probability = [](double p) { return std::clamp(p, 0.0, 1.0); };
    record[kStepQuality] = x;
    record[kStepAcceptance] = probability(pa);
    const double controlled[kStepControlledNumberCount] = {m0, m1, m2, m3, m4};
    for (int t = 0; t < kStepControlledNumberCount; ++t) {
        record[StepControlledNumberValue(t)] = controlled[t];
    }
    record[kStepQualityControl] = k0 + N * pr;
    record[kStepQualityControlFirst] = k1 + N * pr;
    record[kStepQualityControlFurther] = k3 + N * pr;
    record[kStepQualityAfterControl] = q;
    for (std::size_t s = 0; s < m_steps.size(); ++s) {
        const int step = static_cast<int>(s) + 1;
        record[StepOutcomeValue(step, StepOutcome::Acceptance)] = probability(m_acceptance[s]);
        record[StepOutcomeValue(step, StepOutcome::Indecision)] = probability(m_indecision[s]);
        record[StepOutcomeValue(step, StepOutcome::Rejection)] = probability(m_rejection[s]);
    }
}

}  // namespace

CurveTable ComputeStepPlanCurves(std::span<const PlanStep> steps, int lotKind, int N, double xmin,
                                 double xmax, int G, std::span<const double> specificValues) {
    if (IsEmptyLot(lotKind, N)) {
        return EmptyLotStepPlanCurves(steps, xmin, xmax, G, specificValues);
    }
    CurveTable table;
    table.StepCount = static_cast<int>(steps.size());
    table.ValuesPerRecord = StepPlanValuesPerRecord(table.StepCount);
    table.Form = CurveTextForm::Significant6;
    const int grid = std::max(G, 0);
    const std::size_t records = static_cast<std::size_t>(grid) + specificValues.size();
    table.Values.assign(records * static_cast<std::size_t>(table.ValuesPerRecord), 0.0);

    const bool singleLot = lotKind == kSingleLot;
    std::vector<WorkStep> work = NormaliseSteps(steps, singleLot, N);
    auto run = [&](auto& evaluator) {
        double* record = table.Values.data();
        for (int j = 1; j <= grid; ++j) {
            // A grid of one value is its minimum.
            const double x = grid > 1 ? xmin + (xmax - xmin) * (j - 1) / (grid - 1) : xmin;
            evaluator.Evaluate(x, record);
            record += table.ValuesPerRecord;
        }
        for (double x : specificValues) {
            evaluator.Evaluate(x, record);
            record += table.ValuesPerRecord;
        }
    };
    if (singleLot) {
        SingleLotStepPlan evaluator(std::move(work), N);
        run(evaluator);
    } else {
        StepPlanEvaluator evaluator(std::move(work), N);
        run(evaluator);
    }
    return table;
}

}  // namespace engine
