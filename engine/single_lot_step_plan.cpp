// Single-lot step plans. For every step the counts c reaching it are swept twice: downwards for
// the lower tails (acceptance, curtailed acceptance), upwards for the upper tails
// (rejection, curtailed rejection), each tail moving from c to its neighbour by one point
// probability, L(G, k) = L(G - 1, k - 1) + ((R - n)/R) h(k; R - 1, G - 1, n); every tail is
// thus a sum of positive terms. Curtailed inspection stops at the m-th item of a kind: among R
// items holding G of that kind, E[position; within the first n] is
// m (R + 1)/(G + 1) P(Hyp(R + 1, G + 1, n + 1) >= m + 1), the without-replacement form of the
// many-lots identity m P(Bin(n + 1, x) >= m + 1)/x.
#include "engine/single_lot_step_plan.h"

#include <algorithm>
#include <utility>

#include "engine/curve_record_layout.h"
#include "engine/interruption.h"

namespace engine {

namespace {

double Probability(double p) {
    return std::clamp(p, 0.0, 1.0);
}

// P(X <= k0 - c) for X ~ Hyp(R, G0 - c, n), followed as c falls by one. point and term, when
// not negative, are the point of the law at k0 - c and the first term that joins.
class LowerTailSweep {
  public:
    void Start(const HypergeometricPoints& points, Count R, Count n, Count G0, Count k0, Count c,
               double point = -1.0, double term = -1.0) {
        m_value = points.Lower(R, G0 - c, n, k0 - c, point);
        m_share = R > n ? static_cast<double>(R - n) / static_cast<double>(R) : 0.0;
        if (m_share > 0.0) {
            // The term that joins when c falls to c - 1: h(k0 - c + 1; R - 1, G0 - c, n).
            m_term.Start(points, R - 1, n, G0 - c, k0 - c + 1, term);
        }
    }
    double Value() const { return m_value; }
    void Fall() {
        if (m_share > 0.0) {
            m_value += m_share * m_term.Value();
            m_term.Up();
        }
    }

  private:
    double m_value = 0.0;
    double m_share = 0.0;  // (R - n)/R: the share of the draws that leave a given item out
    DiagonalPoint m_term;
};

// P(X >= k0 - c) for X ~ Hyp(R, G0 - c, n), followed as c rises by one.
class UpperTailSweep {
  public:
    void Start(const HypergeometricPoints& points, Count R, Count n, Count G0, Count k0, Count c,
               double point = -1.0, double term = -1.0) {
        m_value = points.Upper(R, G0 - c, n, k0 - c, point);
        m_share = R > n ? static_cast<double>(R - n) / static_cast<double>(R) : 0.0;
        if (m_share > 0.0) {
            // The term that joins when c rises to c + 1: h(k0 - c - 1; R - 1, G0 - c - 1, n).
            m_term.Start(points, R - 1, n, G0 - c - 1, k0 - c - 1, term);
        }
    }
    double Value() const { return m_value; }
    void Rise() {
        if (m_share > 0.0) {
            m_value += m_share * m_term.Value();
            m_term.Down();
        }
    }

  private:
    double m_value = 0.0;
    double m_share = 0.0;
    DiagonalPoint m_term;
};

// From p = h(k; R, G, n): the first term of its lower sweep, h(k + 1; R - 1, G, n), and of its
// upper sweep, h(k - 1; R - 1, G - 1, n); -1 where a factor vanishes (the term is then outside
// the support, or is found directly).
double LowerTermFrom(double p, Count R, Count G, Count n, Count k) {
    const double below =
        static_cast<double>(R - G) * static_cast<double>(R - n) * (static_cast<double>(k) + 1.0);
    return below > 0.0 ? p * static_cast<double>(G - k) * static_cast<double>(n - k) *
                             static_cast<double>(R) / below
                       : -1.0;
}
double UpperTermFrom(double p, Count R, Count G, Count n, Count k) {
    const double below =
        static_cast<double>(G) * (static_cast<double>(n - k) + 1.0) * static_cast<double>(R - n);
    return below > 0.0 ? p * static_cast<double>(k) * static_cast<double>(R - G - n + k) *
                             static_cast<double>(R) / below
                       : -1.0;
}

}  // namespace

SingleLotStepPlan::SingleLotStepPlan(std::vector<WorkStep> steps, int N)
    : m_steps(std::move(steps)), m_N(N), m_points(N) {
    for (const WorkStep& w : m_steps) {
        m_bandCells = std::max(m_bandCells, w.band);
    }
    ReserveBands();
    m_acceptance.resize(m_steps.size());
    m_indecision.resize(m_steps.size());
    m_rejection.resize(m_steps.size());
}

void SingleLotStepPlan::ReserveBands() {
    m_reach.Reserve(m_bandCells);
    m_next.Reserve(m_bandCells);
    m_band.Reserve(m_bandCells, m_bandCells);
}

void SingleLotStepPlan::EvaluateEmptySample(const WorkStep& step, bool last, StepSums& sums) {
    for (int c = m_reach.Lo(); c <= m_reach.Hi(); ++c) {
        const double w = m_reach.At(c);
        if (c <= step.ac) {
            sums.accepted += w;
        } else if (c >= step.re) {
            sums.rejected += w;
        } else if (!last) {
            m_next.Add(c, w);
        }
    }
}

// Acceptance and curtailed acceptance, from the highest count that can accept down to the
// lowest count reaching the step.
void SingleLotStepPlan::LowerSweeps(const WorkStep& step, int cLo, int cHi, int R, int D,
                                    const PointAnchor& anchor, StepSums& sums) {
    const int n = step.n;
    const int ac = step.ac;
    const int cTop = std::min(cHi, ac);  // above it the sample cannot accept (a = ac - c < 0)
    if (cTop < cLo) {
        return;
    }
    // Lots accepted before the sample ends under curtailment: a = ac - c < n.
    const bool curtailed = cTop > ac - n;
    // The three laws at the starting count, from the one point h(a; R, G, n).
    const int gTop = D - cTop;
    const int aTop = ac - cTop;
    const double p =
        aTop >= 0 ? m_points.PointFrom(R, n, anchor.G, anchor.k, anchor.p, gTop, aTop) : 0.0;
    const bool known = p > 0.0 && aTop < n;
    LowerTailSweep accept;
    LowerTailSweep curtail;
    accept.Start(m_points, R, n, D, ac, cTop, p, known ? LowerTermFrom(p, R, gTop, n, aTop) : -1.0);
    if (curtailed) {
        // h(a; R + 1, G, n + 1) = h(a; R, G, n) (R + 1 - G)(n + 1)/((n + 1 - a)(R + 1)).
        const double pc =
            known ? p * (R + 1.0 - gTop) * (n + 1.0) / ((n + 1.0 - aTop) * (R + 1.0)) : -1;
        // One item more than the lot, which may hold the whole int range: 64-bit counts.
        const Count R1 = Count{R} + 1;
        const Count n1 = Count{n} + 1;
        curtail.Start(m_points, R1, n1, D, ac, cTop, pc,
                      known ? LowerTermFrom(pc, R1, gTop, n1, aTop) : -1.0);
    }
    for (int c = cTop; c >= cLo; --c) {
        CheckInterruption();
        const double w = m_reach.At(c);
        const int a = ac - c;
        const int G = D - c;
        sums.accepted += w * Probability(accept.Value());
        if (curtailed && a < n) {
            // Stop at the (n - a)-th conforming item of the R - G left.
            sums.curtailedAccept +=
                w * (n - a) * (R + 1.0) / (R - G + 1.0) * Probability(curtail.Value());
        }
        if (c > cLo) {
            accept.Fall();
            if (curtailed) {
                curtail.Fall();
            }
        }
    }
}

// Rejection and curtailed rejection, from the lowest count reaching the step upwards.
void SingleLotStepPlan::UpperSweeps(const WorkStep& step, int cLo, int cHi, int R, int D,
                                    const PointAnchor& anchor, StepSums& sums) {
    const int n = step.n;
    const int re = step.re;
    // Curtailed rejection stops at the b-th non-conforming item, b = re - c >= 1.
    const int cTopCurtailed = std::min(cHi, re - 1);
    const bool curtailed = cTopCurtailed >= cLo;

    // Both laws at the starting count, from the anchor h(b; R, G, n) (anchor.c is cLo).
    const int G0 = anchor.G;
    const int b0 = anchor.k;
    const double p = anchor.p;
    const bool known = p > 0.0 && b0 >= 1;
    UpperTailSweep reject;
    UpperTailSweep curtail;
    reject.Start(m_points, R, n, D, re, cLo, p, known ? UpperTermFrom(p, R, G0, n, b0) : -1.0);
    if (curtailed) {
        // h(b + 1; R + 1, G + 1, n + 1) = h(b; R, G, n) (G + 1)(n + 1)/((b + 1)(R + 1)).
        const double pc = p > 0.0 ? p * (G0 + 1.0) * (n + 1.0) / ((b0 + 1.0) * (R + 1.0)) : -1.0;
        // One item more than the lot, and up to one marked item more than it holds: 64-bit.
        const Count R1 = Count{R} + 1;
        const Count n1 = Count{n} + 1;
        curtail.Start(m_points, R1, n1, Count{D} + 1, Count{re} + 1, cLo, pc,
                      pc > 0.0 ? UpperTermFrom(pc, R1, Count{G0} + 1, n1, Count{b0} + 1) : -1.0);
    }
    for (int c = cLo; c <= cHi; ++c) {
        CheckInterruption();
        const double w = m_reach.At(c);
        const int b = re - c;
        const int G = D - c;
        sums.rejected += w * Probability(reject.Value());
        if (curtailed && c <= cTopCurtailed) {
            sums.curtailedReject += w * b * (R + 1.0) / (G + 1.0) * Probability(curtail.Value());
        }
        if (c < cHi) {
            reject.Rise();
            if (curtailed && c < cTopCurtailed) {
                curtail.Rise();
            }
        }
    }
}

// Every lot so far went on: the counts going on are those of the whole cumulative sample drawn
// from the lot, h(t; N, D, n) over the band, found from the mode (or the band's end nearest it)
// outwards by ratios while they carry mass, each recomputed every kAnchorCells counts so that
// the rounding of the ratios does not pile up. The same counts as the band carried step by
// step, in a pass over the band instead of one per count reaching the step.
void SingleLotStepPlan::BandOfCumulativeSample(const WorkStep& step, int D) {
    constexpr int kAnchorCells = 256;
    const int N = std::max(m_N, 0);
    const int n = static_cast<int>(step.cumulative);  // the samples never exceed the lot
    const int bandLo = std::max({step.ac + 1, 0, n - (N - D)});
    const int bandHi = std::min({step.re - 1, n, D});
    if (bandLo > bandHi) {
        return;
    }
    const int seed = std::clamp(HypergeometricMode(N, D, n), bandLo, bandHi);
    const double atSeed = m_points.Point(N, D, n, seed);
    if (atSeed < kCarriedMass) {
        return;  // the band lies in a tail of the law
    }
    m_lowerCounts.clear();
    double p = atSeed;
    int tLo = seed;
    for (int t = seed - 1; t >= bandLo; --t) {
        p = (seed - t) % kAnchorCells == 0 ? m_points.Point(N, D, n, t)
                                           : p * HypergeometricDownRatio(N, D, n, t + 1);
        if (p < kCarriedMass) {
            break;
        }
        m_lowerCounts.push_back(p);
        tLo = t;
    }
    double* out = m_next.Widen(tLo, seed);  // out[i]: count tLo + i
    std::copy(m_lowerCounts.rbegin(), m_lowerCounts.rend(), out);
    p = atSeed;
    out[seed - tLo] = p;
    for (int t = seed + 1; t <= bandHi; ++t) {
        p = (t - seed) % kAnchorCells == 0 ? m_points.Point(N, D, n, t)
                                           : p * HypergeometricUpRatio(N, D, n, t - 1);
        if (p < kCarriedMass) {
            break;
        }
        m_next.Widen(t, t)[0] = p;
    }
}

SingleLotStepPlan::StepSums SingleLotStepPlan::EvaluateStep(const WorkStep& step, bool last, int R,
                                                            int D, bool undecidedSoFar) {
    StepSums sums;
    m_next.Reset(step.ac + 1);
    if (m_reach.Empty()) {
        return sums;
    }
    sums.reached = m_reach.Total();
    if (step.n == 0) {
        EvaluateEmptySample(step, last, sums);
        sums.goesOn = m_next.Total();
        return sums;
    }
    // Only counts the lot can hold reach the step: G = D - c lies in 0..R.
    const int cLo = std::max(m_reach.Lo(), D - R);
    const int cHi = std::min(m_reach.Hi(), D);
    if (cLo > cHi) {
        return sums;
    }
    // One point of the law seen from the lowest count; the starts of every tail and of the
    // band are reached from it by ratios when they lie near.
    const PointAnchor anchor{D - cLo, step.re - cLo,
                             m_points.Point(R, D - cLo, step.n, step.re - cLo)};
    LowerSweeps(step, cLo, cHi, R, D, anchor, sums);
    UpperSweeps(step, cLo, cHi, R, D, anchor, sums);
    if (!last && step.band > 0 && undecidedSoFar) {
        BandOfCumulativeSample(step, D);
    } else if (!last && step.band > 0) {
        m_band.Run(m_points, m_reach, cLo, cHi, R, D, step.n, step.ac + 1, step.re - 1, anchor,
                   m_next);
    }
    sums.goesOn = m_next.Total();
    return sums;
}

void SingleLotStepPlan::Evaluate(double x, double* record) {
    const double N = m_N;
    if (m_steps.empty()) {
        // No step inspects anything: every lot passes as it is.
        std::fill(record, record + kStepFirstPerStepValue, 0.0);
        record[kStepQuality] = x;
        record[kStepAcceptance] = 1.0;
        record[kStepQualityAfterControl] = x;
        return;
    }
    if (m_bandCells >= kRenewedBandCells) {
        // The band storage is written only where mass is carried, which moves with the lot
        // quality: fresh storage for each keeps the memory to one quality's bands.
        m_reach = CountMass();
        m_next = CountMass();
        m_band = BandPropagation();
        ReserveBands();
    }
    const int D = DefectiveCount(m_N, x);
    m_reach.Reset(0);
    m_reach.Add(0, 1.0);
    int R = std::max(m_N, 0);  // items left in the lot

    double pa = 0, pr = 0, m0 = 0, m1 = 0, m2 = 0, m3 = 0, m4 = 0, k0 = 0, k1 = 0, k3 = 0, q = 0;
    std::int64_t before = 0;  // items inspected before the step
    for (std::size_t s = 0; s < m_steps.size(); ++s) {
        CheckInterruption();
        const WorkStep& step = m_steps[s];
        const bool last = s + 1 == m_steps.size();
        const StepSums t = EvaluateStep(step, last, R, D, pa + pr <= kCarriedMass);
        const double n = step.n;
        pa += t.accepted;
        pr += t.rejected;
        // The quality after control of a stream of lots, x in the part of an accepted lot left
        // uninspected, with the exact acceptance of this lot at each step.
        q += static_cast<double>(std::max<std::int64_t>(m_N - step.cumulative, 0)) * t.accepted;
        m0 += n * t.reached;
        m1 += n * t.goesOn + t.curtailedReject + t.curtailedAccept;
        m2 += n * (t.accepted + t.goesOn) + t.curtailedReject;
        k0 += static_cast<double>(step.cumulative) * t.accepted;
        k1 += static_cast<double>(before) * t.accepted + t.curtailedAccept;
        if (s == 0) {
            // Truncation from the second step on leaves the first sample whole.
            m3 = m4 = n;
            k3 = n * t.accepted;
        } else {
            m3 += n * t.goesOn + t.curtailedReject + t.curtailedAccept;
            m4 += n * (t.accepted + t.goesOn) + t.curtailedReject;
            k3 += static_cast<double>(before) * t.accepted + t.curtailedAccept;
            m_indecision[s - 1] = Probability(t.reached);
        }
        m_acceptance[s] = Probability(t.accepted);
        m_rejection[s] = Probability(t.rejected);
        R -= step.n;
        before = step.cumulative;
        std::swap(m_reach, m_next);
    }
    m_indecision[m_steps.size() - 1] = 0.0;
    m_next.Clear();

    record[kStepQuality] = x;
    record[kStepAcceptance] = Probability(pa);
    const double controlled[kStepControlledNumberCount] = {m0, m1, m2, m3, m4};
    for (int t = 0; t < kStepControlledNumberCount; ++t) {
        record[StepControlledNumberValue(t)] = controlled[t];
    }
    record[kStepQualityControl] = k0 + N * pr;
    record[kStepQualityControlFirst] = k1 + N * pr;
    record[kStepQualityControlFurther] = k3 + N * pr;
    record[kStepQualityAfterControl] = m_N > 0 ? q * x / N : 0.0;
    for (std::size_t s = 0; s < m_steps.size(); ++s) {
        const int step = static_cast<int>(s) + 1;
        record[StepOutcomeValue(step, StepOutcome::Acceptance)] = m_acceptance[s];
        record[StepOutcomeValue(step, StepOutcome::Indecision)] = m_indecision[s];
        record[StepOutcomeValue(step, StepOutcome::Rejection)] = m_rejection[s];
    }
}

}  // namespace engine
