// Many-lots step plans. Curtailed inspection of items uses the negative-binomial identity
// E[items to the m-th conforming one; accepted] = m P(Bin(n + 1, x) <= ac) / (1 - x); of
// nonconformities, the units to the rejection number (UnitsToRejection), acceptance never being
// certain before the last unit. Every tail is read from its own side of the table. Each sample size
// gets one pair of tables per lot quality; the band is carried by a contiguous multiply-add over
// pre-clamped bounds, and while no lot has been decided at all (up to the tables' cut) the band is
// the binomial law of the whole cumulative sample, read directly from its table.
#include "engine/many_lots_step_plan.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/band_sums.h"
#include "engine/curve_record_layout.h"
#include "engine/interruption.h"
#include "engine/thread_spare.h"
#include "engine/units_to_rejection.h"

namespace engine {

namespace {

// Cumulative samples whose law is read from one table; the caller's counts are ints.
constexpr std::int64_t kLargestCumulativeTable = std::numeric_limits<int>::max() / 2;

}  // namespace

ManyLotsStepPlan::ManyLotsStepPlan(std::vector<WorkStep> steps, int N, CountKind countKind)
    : m_steps(std::move(steps)), m_N(N), m_law(countKind), m_work(ThreadSpare<Workspace>::Take()) {
    m_lawOfStep.resize(m_steps.size());
    std::size_t laws = 0;  // the spare laws keep their tables' storage; their sizes are reset
    for (std::size_t s = 0; s < m_steps.size(); ++s) {
        const WorkStep& step = m_steps[s];
        std::size_t law = 0;
        while (law < laws && m_work.laws[law].n != step.n) {
            ++law;
        }
        if (law == laws) {
            if (laws == m_work.laws.size()) {
                m_work.laws.emplace_back();
            }
            m_work.laws[laws].n = step.n;
            m_work.laws[laws].cmax = 0;
            ++laws;
        }
        m_work.laws[law].cmax = std::max(m_work.laws[law].cmax, step.cmax);
        m_lawOfStep[s] = law;
    }
    m_work.laws.resize(laws);
    m_acceptance.resize(m_steps.size());
    m_indecision.resize(m_steps.size());
    m_rejection.resize(m_steps.size());
}

ManyLotsStepPlan::~ManyLotsStepPlan() {
    ThreadSpare<Workspace>::Give(std::move(m_work));
}

void ManyLotsStepPlan::CarryBand(std::size_t s, double x, double decidedBefore) {
    const WorkStep& step = m_steps[s];
    const int bandLo = step.ac + 1;
    const int bandHi = step.re - 1;
    int lo = 1;
    int hi = 0;
    if (s > 0 && decidedBefore <= kTableCut && step.cumulative <= kLargestCumulativeTable) {
        // Every lot so far went on (but for less than the tables leave out): the counts
        // reaching the next step are those of the whole cumulative sample, its points alone.
        m_law.CountTable(step.cumulative, x, bandHi, m_work.cumulativeLaw, TableSums::PointsOnly);
        lo = std::max(bandLo, m_work.cumulativeLaw.First());
        hi = std::min(bandHi, m_work.cumulativeLaw.Last());
        if (lo <= hi && lo == m_work.cumulativeLaw.First()) {
            // The band starts at the table's first count: its points as they lie.
            m_work.cumulativeLaw.HandPointsOver(m_work.next);
        } else if (lo <= hi) {
            const std::size_t cells = static_cast<std::size_t>(hi - lo) + 1;
            if (m_work.next.size() < cells) {
                m_work.next.resize(cells);
            }
            const double* from =
                m_work.cumulativeLaw.Points() + (lo - m_work.cumulativeLaw.First());
            std::copy(from, from + cells, m_work.next.begin());
        }
    } else {
        const ProbabilityTable& counts = m_work.laws[m_lawOfStep[s]].counts;
        lo = std::max(bandLo, m_bandLo + counts.First());
        hi = std::min(bandHi, m_bandHi + counts.Last());
        if (lo <= hi) {
            const std::size_t cells = static_cast<std::size_t>(hi - lo) + 1;
            if (m_work.next.size() < cells) {
                m_work.next.resize(cells);
            }
            ConvolveBand({m_work.band.data(), m_bandLo, m_bandHi}, counts, m_work.next.data(), lo,
                         hi);
        }
    }
    TrimBand(m_work.next.data(), lo, hi);
    m_work.band.swap(m_work.next);
    m_bandLo = lo;
    m_bandHi = hi;
}

void ManyLotsStepPlan::FindUnitsToRejection(SampleLaw& law, double x, int bLo, int bHi) {
    if (bLo > bHi || (bLo >= law.unitsLo && bHi <= law.unitsHi)) {
        return;  // nothing asked, or kept from a step before
    }
    // One range for both when they lie close, so that the next steps of this sample find
    // theirs in it; a range far from the kept one replaces it.
    constexpr int kJoinedSlack = 256;
    if (law.unitsLo <= law.unitsHi) {
        const int lo = std::min(bLo, law.unitsLo);
        const int hi = std::max(bHi, law.unitsHi);
        if (static_cast<long long>(hi) - lo <= 2LL * (bHi - bLo) + kJoinedSlack) {
            bLo = lo;
            bHi = hi;
        }
    }
    UnitsToRejection(law.n, x, bLo, bHi, law.counts, law.units, m_work.unitsScratch);
    law.unitsLo = bLo;
    law.unitsHi = bLo + static_cast<int>(law.units.size()) - 1;
    if (law.unitsHi < bHi) {
        law.unitsHi = bHi;  // the b beyond the sample's reach are 0, read so past the end
    }
}

ManyLotsStepPlan::StepSums ManyLotsStepPlan::EvaluateStep(std::size_t s, double x,
                                                          double decidedBefore) {
    const WorkStep& step = m_steps[s];
    const SampleLaw& law = m_work.laws[m_lawOfStep[s]];
    const BandView band{m_work.band.data(), m_bandLo, m_bandHi};
    StepSums sums;
    sums.reached = m_bandMass;
    sums.accepted = AcceptedMass(band, law.counts, step.ac);
    sums.rejected = RejectedMass(band, law.counts, step.re);
    if (m_law.Kind() == CountKind::Items) {
        sums.curtailedAccept = CurtailedAcceptance(band, law.curtailed, step.n, step.ac, x);
        sums.curtailedReject = CurtailedRejection(band, law.curtailed, step.re, x);
    } else {
        // Any unit may carry more nonconformities: an accepted lot takes its whole sample.
        sums.curtailedAccept = step.n * sums.accepted;
        // b = re - c over the band's counts.
        SampleLaw& own = m_work.laws[m_lawOfStep[s]];
        FindUnitsToRejection(own, x, std::max(step.re - m_bandHi, 1), step.re - m_bandLo);
        sums.curtailedReject = UnitsToReachRejection(band, own.units, own.unitsLo, step.re);
    }
    if (step.band > 0) {
        CarryBand(s, x, decidedBefore);
        sums.goesOn = BandMass({m_work.band.data(), m_bandLo, m_bandHi});
    } else {
        m_bandLo = 1;
        m_bandHi = 0;
    }
    m_bandMass = sums.goesOn;
    return sums;
}

void ManyLotsStepPlan::Evaluate(double x, double* record) {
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

    for (SampleLaw& law : m_work.laws) {
        CheckInterruption();
        m_law.CountTable(law.n, x, law.cmax, law.counts);
        if (m_law.Kind() == CountKind::Items) {
            BinomialCountTable(law.n + 1, x, law.cmax, law.curtailed);
        }
        law.unitsLo = 1;
        law.unitsHi = 0;  // found anew at this lot quality
    }
    // The widest band this quality can carry, so that the band storage is sized once: no
    // more counts than the band holds nor than the law of the cumulative sample stores.
    std::size_t widest = 1;
    for (const WorkStep& step : m_steps) {
        if (step.band > 0) {
            const int cumulative =
                static_cast<int>(std::min(step.cumulative, kLargestCumulativeTable));
            widest = std::max(widest, std::min(static_cast<std::size_t>(step.band),
                                               m_law.StoredCountsEstimate(cumulative, x)));
        }
    }
    if (m_work.band.size() < widest) {
        m_work.band.resize(widest);
        m_work.next.resize(widest);
    }
    // Before the first sample every lot holds the count 0.
    m_work.band[0] = 1.0;
    m_bandLo = 0;
    m_bandHi = 0;
    m_bandMass = 1.0;

    double pa = 0.0, pr = 0.0, m0 = 0.0, m1 = 0.0, m2 = 0.0, m3 = 0.0, m4 = 0.0;
    double k0 = 0.0, k1 = 0.0, k3 = 0.0, q = 0.0;
    double decided = 0.0;  // accepted or rejected at the steps so far
    for (std::size_t s = 0; s < m_steps.size(); ++s) {
        CheckInterruption();
        const WorkStep& step = m_steps[s];
        const StepSums sums = EvaluateStep(s, x, decided);
        decided += sums.accepted + sums.rejected;
        const double ns = step.n;
        const double before = static_cast<double>(s > 0 ? m_steps[s - 1].cumulative : 0);
        pa += sums.accepted;
        pr += sums.rejected;
        q += remainingShare(step.cumulative) * sums.accepted * x / divisor;
        m0 += ns * sums.reached;
        m1 += ns * sums.goesOn + sums.curtailedReject + sums.curtailedAccept;
        m2 += ns * (sums.reached - sums.rejected) + sums.curtailedReject;
        k0 += static_cast<double>(step.cumulative) * sums.accepted;
        k1 += before * sums.accepted + sums.curtailedAccept;
        if (s == 0) {
            // Truncation from the second step on inspects the first sample completely.
            m3 += ns;
            m4 += ns;
            k3 += ns * sums.accepted;
        } else {
            m3 += ns * sums.goesOn + sums.curtailedReject + sums.curtailedAccept;
            m4 += ns * (sums.reached - sums.rejected) + sums.curtailedReject;
            k3 += before * sums.accepted + sums.curtailedAccept;
        }
        m_acceptance[s] = sums.accepted;
        m_rejection[s] = sums.rejected;
        // The indecision shown for a step is the probability of going on to the next one.
        m_indecision[s] = sums.goesOn;
    }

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

}  // namespace engine
