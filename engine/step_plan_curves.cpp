// Single, double and multiple attribute plans: the distribution of the cumulative count over the
// undecided band is carried from step to step; curtailed inspection uses the negative-binomial
// identity E[items to the m-th conforming one; accepted] = m P(Bin(n + 1, x) <= ac) / (1 - x).
#include "engine/step_plan_curves.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/probability_table.h"

namespace engine {

namespace {

// A step as the computation reads it. Plans the dialogs refuse but a document can still hold
// are brought to the nearest plan that means something (see NormaliseSteps).
struct WorkStep {
    int n = 0;     // sample size
    int ac = 0;    // acceptance number, -1..re - 1
    int re = 0;    // rejection number, 0 or more
    int cmax = 0;  // highest count the tables of this step are read at
    int band = 0;  // undecided counts ac + 1..re - 1 carried to the next step (0 for the last)
    std::int64_t cumulative = 0;  // n_1 + ... + n_s
};

constexpr int kLargeBand = 32;  // above this, band loops are cut to the significant counts
// Bound on table counts, leaving room for the count + 1 that the tables are read at.
constexpr std::int64_t kIntCeiling = std::numeric_limits<int>::max() / 2;

// Counts are never negative and never exceed the cumulative sample size, so every acceptance
// number below -1 means -1 and every number far above the samples means "never reached"; the
// last step decides everything by its rejection number, as the plan dialogs store it. None of
// this changes a plan the dialogs accept, and it keeps every table bound and band length small
// and non-negative.
std::vector<WorkStep> NormaliseSteps(std::span<const PlanStep> steps, bool singleLot, int N) {
    std::vector<WorkStep> work(steps.size());
    std::int64_t cumulative = 0;
    for (std::size_t s = 0; s < steps.size(); ++s) {
        WorkStep& w = work[s];
        // A sample larger than a single lot inspects the whole lot.
        w.n = std::max(steps[s].SampleSize, 0);
        if (singleLot) {
            w.n = std::min(w.n, std::max(N, 0));
        }
        cumulative += w.n;
        w.cumulative = cumulative;
        // Beyond cumulative + 1 every table reads exactly 0 or 1 already, so the cap changes
        // no value while it keeps the tables of a huge stored number small.
        const std::int64_t ceiling = std::min<std::int64_t>(cumulative + 2, kIntCeiling);
        w.re = static_cast<int>(std::clamp<std::int64_t>(steps[s].RejectionNumber, 0, ceiling));
        const bool last = s + 1 == steps.size();
        w.ac = last ? w.re - 1
                    : static_cast<int>(
                          std::clamp<std::int64_t>(steps[s].AcceptanceNumber, -1, w.re - 1));
        w.band = last ? 0 : w.re - w.ac - 1;
        // Step 1 reads its tables up to re_1, a later step up to re_s - ac_(s-1); a rejection
        // number below the previous acceptance number reads nothing above 0.
        w.cmax = s == 0 ? w.re : std::max(w.re - work[s - 1].ac, 0);
    }
    return work;
}

// D = integer part of N x; a product within 1e-9 of a whole number is that number, since
// N x carries the rounding of x (0.29 x 100 = 28.999999999999996).
int DefectiveCount(int N, double x) {
    const double product = static_cast<double>(N) * x;
    const double nearest = std::round(product);
    const double whole = std::fabs(product - nearest) < 1e-9 ? nearest : std::floor(product);
    return static_cast<int>(std::clamp(whole, 0.0, static_cast<double>(std::max(N, 0))));
}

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
    StepPlanEvaluator(std::span<const PlanStep> steps, int lotKind, int N)
        : m_singleLot(lotKind == kSingleLot),
          m_N(N),
          m_steps(NormaliseSteps(steps, m_singleLot, N)) {
        int cmax = 0;
        int band = 0;
        for (const WorkStep& w : m_steps) {
            cmax = std::max(cmax, w.cmax);
            band = std::max(band, w.band);
        }
        m_counts.Reserve(cmax);
        m_curtailed.Reserve(cmax);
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
    void FillTables(const WorkStep& step, double x, int D) {
        if (m_singleLot) {
            HypergeometricTable(m_N, D, step.n, step.cmax, m_counts);
        } else {
            BinomialTable(step.n, x, step.cmax, m_counts);
        }
        // The curtailment terms need Bin(n + 1, x) whatever the lot kind.
        BinomialTable(step.n + 1, x, step.cmax, m_curtailed);
    }

    double CountMode(const WorkStep& step, double x, int D) const {
        if (m_singleLot) {
            return (step.n + 1.0) * (D + 1.0) / (m_N + 2.0);
        }
        return (step.n + 1.0) * x;
    }

    // Items inspected when inspection stops as soon as acceptance is certain (at the
    // (n - a)-th conforming item), times the probability of accepting: 0 when a >= n, since
    // acceptance is then certain before the first item.
    double CurtailedAcceptance(int n, int a, double x) const {
        if (a < 0 || x == 1.0 || a >= n) {
            return 0.0;
        }
        return (n - a) * m_curtailed.C(a) / (1.0 - x);
    }

    // The same for lots rejected at the b-th non-conforming item; 0 when b <= 0.
    double CurtailedRejection(int b, double x) const {
        if (x == 0.0 || b <= 0) {
            return 0.0;
        }
        return b * (1.0 - m_curtailed.C(b)) / x;
    }

    bool m_singleLot;
    int m_N;
    std::vector<WorkStep> m_steps;
    ProbabilityTable m_counts;     // X_s: binomial for many lots, hypergeometric for one lot
    ProbabilityTable m_curtailed;  // Bin(n_s + 1, x), read by the curtailment terms
    std::vector<double> m_w;       // m_w[j]: reached this step with count ac_(s-1) + j
    std::vector<double> m_next;    // the same for the next step
    std::vector<double> m_acceptance;
    std::vector<double> m_indecision;
    std::vector<double> m_rejection;
};

void StepPlanEvaluator::Evaluate(double x, double* record) {
    const double N = m_N;
    const int D = m_singleLot ? DefectiveCount(m_N, x) : 0;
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
    FillTables(first, x, D);
    const double n1 = first.n;
    const double a1 = first.ac >= 0 ? m_counts.C(first.ac) : 0.0;
    const double r1 = 1.0 - m_counts.C(first.re - 1);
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
        SignificantCounts(m_counts, first.cmax, CountMode(first, x, D), lo, hi);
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
        FillTables(step, x, D);

        // The counts of this step's sample that can carry probability, for the band update.
        int kLo = 0;
        int kHi = step.cmax;
        if (!last && step.band > kLargeBand) {
            SignificantCounts(m_counts, step.cmax, CountMode(step, x, D), kLo, kHi);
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
            const double accept = a >= 0 ? m_counts.C(a) : 0.0;
            const double reject = 1.0 - m_counts.C(b - 1);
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

    record[kStepQuality] = x;
    record[kStepAcceptance] = pa;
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
        record[StepOutcomeValue(step, StepOutcome::Acceptance)] = m_acceptance[s];
        record[StepOutcomeValue(step, StepOutcome::Indecision)] = m_indecision[s];
        record[StepOutcomeValue(step, StepOutcome::Rejection)] = m_rejection[s];
    }
}

}  // namespace

CurveTable ComputeStepPlanCurves(std::span<const PlanStep> steps, int lotKind, int N, double xmin,
                                 double xmax, int G, std::span<const double> specificValues) {
    CurveTable table;
    table.StepCount = static_cast<int>(steps.size());
    table.ValuesPerRecord = StepPlanValuesPerRecord(table.StepCount);
    table.Form = CurveTextForm::Significant6;
    const int grid = std::max(G, 0);
    const std::size_t records = static_cast<std::size_t>(grid) + specificValues.size();
    table.Values.assign(records * static_cast<std::size_t>(table.ValuesPerRecord), 0.0);

    StepPlanEvaluator evaluator(steps, lotKind, N);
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
    return table;
}

}  // namespace engine
