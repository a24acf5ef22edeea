// Progressive plans item by item: Bernoulli steps for a stream of lots, draws without
// replacement for a single lot, a Poisson increment per unit for nonconformities (whose counts
// may jump past the rejection bound, which takes them by the increment's upper tail). The items
// before either line can be reached start from the binomial (or hypergeometric) law of the whole
// sample so far; on a stream of lots, eight items at a time, the cells that no line can reach
// within them move by Bin(8, x) in one pass, and only the cells near the lines go item by item (the
// two sets evolve independently, so the sum of their results is the exact state).
#include "engine/progressive_propagation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/compensated_sum.h"
#include "engine/interruption.h"
#include "engine/poisson_table.h"
#include "engine/progressive_lines.h"
#include "engine/vector_clones.h"

namespace engine {

namespace {

// The item loop ends once more than this share of the lots is decided.
constexpr double kDecidedShare = 0.99999;
// Window ends below 1e-30 are dropped: no more cells leave than the window gains, one per
// item, so 1e5 items lose under 1e-25, under 1e-18 even weighted by NMAX + N.
constexpr double kNegligible = 1e-30;
// Working cells for plans outside the dialogs' ranges (a band of a million counts).
constexpr long long kMaxCells = 1LL << 20;
constexpr int kGroup = ProgressivePropagator::kGroupItems;
// A group pays for itself once the cells out of reach of the lines are this many.
constexpr long long kLeastGroupInterior = 4 * kGroup;
// Items below this are as quickly gone through one by one as read from a table.
constexpr long long kLeastStartItems = 16;

// out[i] = sum over k of K[k] in[i - k], k = 0..8: the counts of the cells out of reach of
// the lines after eight items.
LOTWISE_VECTOR_CLONES void GroupKernel(double* __restrict out, const double* __restrict in,
                                       const double* kernel, long long count) {
    const double k0 = kernel[0], k1 = kernel[1], k2 = kernel[2], k3 = kernel[3], k4 = kernel[4];
    const double k5 = kernel[5], k6 = kernel[6], k7 = kernel[7], k8 = kernel[8];
    for (long long i = 0; i < count; ++i) {
        double s = k0 * in[i];
        s += k1 * in[i - 1];
        s += k2 * in[i - 2];
        s += k3 * in[i - 3];
        s += k4 * in[i - 4];
        s += k5 * in[i - 5];
        s += k6 * in[i - 6];
        s += k7 * in[i - 7];
        s += k8 * in[i - 8];
        out[i] = s;
    }
}
static_assert(kGroup == 8, "GroupKernel has kGroup + 1 taps");

// out[i] = p in[i - 1] + q in[i]: one item on a stream of lots.
LOTWISE_VECTOR_CLONES void ItemStep(double* __restrict out, const double* __restrict in, double p,
                                    double q, long long count) {
    for (long long i = 0; i < count; ++i) {
        out[i] = p * in[i - 1] + q * in[i];
    }
}
// One item drawn from a single lot: out[j] = ((remBase - j) in[j - 1] + (keepBase + j) in[j])
// invR for j = first..last, the chances of a non-conforming and a conforming draw beside each
// count. Cell numbers are ints: an int converts to double in packed instructions.
LOTWISE_VECTOR_CLONES void SingleLotItemStep(double* __restrict out, const double* __restrict in,
                                             double remBase, double keepBase, double invR,
                                             int first, int last) {
    for (int j = first; j <= last; ++j) {
        const double jd = static_cast<double>(j);
        out[j] = ((remBase - jd) * in[j - 1] + (keepBase + jd) * in[j]) * invR;
    }
}

// Windows from this many cells take the cloned loop; narrower ones the inline one.
constexpr long long kWideItem = 64;

// The cells of an edge window, index j of the group's coordinates at cells[j - base]; lo..hi
// carry probability, the cells just outside are zero.
struct EdgeWindow {
    double* cells = nullptr;
    long long base = 0;
    long long lo = 1;
    long long hi = 0;

    double& At(long long j) { return cells[j - base]; }
};

// One item on an edge window, in place from the top; then the cells at or below the acceptance
// bound a and at or above the rejection bound b leave it.
void EdgeItem(EdgeWindow& w, double p, double q, long long a, long long b, double& accepted,
              double& rejected) {
    if (w.lo > w.hi) {
        return;
    }
    ++w.hi;
    for (long long j = w.hi; j >= w.lo; --j) {
        w.At(j) = p * w.At(j - 1) + q * w.At(j);
    }
    while (w.lo <= w.hi && w.lo <= a) {
        accepted += w.At(w.lo);
        w.At(w.lo) = 0.0;
        ++w.lo;
    }
    while (w.hi >= w.lo && w.hi >= b) {
        rejected += w.At(w.hi);
        w.At(w.hi) = 0.0;
        --w.hi;
    }
}

}  // namespace

ProgressivePropagator::ProgressivePropagator(const ProgressivePlan& plan)
    : m_plan(plan),
      m_acceptanceLine(plan.hA, plan.s, true),
      m_rejectionLine(plan.hR, plan.s, false) {
    // The band holds counts L..Ub, Ub - L <= integer part of (hR - hA) + 2 (one more when a line
    // is taken as the whole number just above it); the propagation also reads the zero cell
    // past the band, and a band never exceeds RMAX + 2 or NMAX + 2 counts.
    const double bandBound = std::floor(plan.hR - plan.hA) + 8.0;
    long long cells = kMaxCells;  // also when hR - hA is NaN
    if (bandBound < 4.0) {
        cells = 4;
    } else if (bandBound < static_cast<double>(kMaxCells)) {
        cells = static_cast<long long>(bandBound);
    }
    cells = std::min(cells, static_cast<long long>(std::max(plan.RMAX, 0)) + 4);
    if (plan.countKind == CountKind::Items) {
        // No more non-conforming items than items.
        cells = std::min(cells, static_cast<long long>(std::max(plan.NMAX, 0)) + 4);
    }
    m_cells = std::max(cells, 4LL);
    // kGroup cells of margin on either side, which a group's kernel reads as zeros.
    m_u.assign(static_cast<std::size_t>(m_cells + 2 * kGroup), 0.0);
    m_v.assign(static_cast<std::size_t>(m_cells + 2 * kGroup), 0.0);
}

[[gnu::always_inline]] inline ProgressivePropagator::ItemBounds ProgressivePropagator::BoundsAt(
    long long n, long long Lp) {
    ItemBounds b;
    // Since s < 1 the acceptance bound rises by at most one per item; keeping it so makes odd
    // lines harmless.
    b.L = std::clamp<long long>(m_acceptanceLine.At(n), Lp, Lp + 1);
    const long long lineBound = m_rejectionLine.At(n);
    b.atRmax = lineBound >= m_plan.RMAX;
    b.Ub = std::clamp(std::min(lineBound, static_cast<long long>(m_plan.RMAX)), b.L + 1,
                      b.L + m_cells - 2);
    return b;
}

long long ProgressivePropagator::UndecidableItems(int last) {
    // The last item (NMAX or the lot's last) goes through the item loop, which takes its
    // truncation.
    const long long cap = static_cast<long long>(std::min(last, m_plan.NMAX)) - 1;
    // With 0 <= s < 1 the acceptance bound never falls and the rejection bound gains at most one
    // per item, so an item that can decide is followed only by such items: the undecidable
    // items are found by bisection.
    if (!(m_plan.s >= 0.0 && m_plan.s < 1.0) || cap < kLeastStartItems ||
        m_plan.hA + kLeastStartItems * m_plan.s > 1.0) {
        return 0;  // (the last test: acceptance is possible by then)
    }
    auto undecidable = [this](long long n) {
        const ItemBounds b = BoundsAt(n, -1);
        return b.L == -1 && b.Ub > n;
    };
    if (!undecidable(kLeastStartItems)) {
        return 0;
    }
    if (undecidable(cap)) {
        return cap;
    }
    long long yes = kLeastStartItems;
    long long no = cap;
    while (no - yes > 1) {
        const long long mid = yes + (no - yes) / 2;
        (undecidable(mid) ? yes : no) = mid;
    }
    return yes;
}

void ProgressivePropagator::StartFromSample(double p, int D, long long items, State& state) {
    const int n = static_cast<int>(items);
    if (m_plan.singleLot) {
        HypergeometricTable(m_plan.N, D, n, n, m_start);
    } else {
        BinomialCountTable(n, p, n, m_start);
    }
    // Count c is cell c + 1 while the acceptance bound is -1.
    const long long first = m_start.First();
    const long long lastCount = m_start.Last();
    double* u = state.u;
    for (long long c = first; c <= lastCount; ++c) {
        u[c + 1] = m_start.P(static_cast<int>(c));
    }
    long long lo = first + 1;
    long long hi = lastCount + 1;
    u[0] = 0.0;
    u[lo - 1] = 0.0;
    u[hi + 1] = 0.0;
    if (CloseWindow(u, lo, hi)) {
        state.lo = lo;
        state.hi = hi;
        state.n = items;
    } else {
        // No count worth carrying (never for a sound plan): item by item from the start.
        u[1] = 1.0;
        u[2] = 0.0;
    }
}

inline bool ProgressivePropagator::Record(long long n, double accepted, double rejected,
                                          bool atRmax, double truncated,
                                          ProgressiveOutcome& out) const {
    out.Pacc += accepted;
    out.Prej += rejected;
    if (atRmax) {
        out.Prmax += rejected;
    }
    out.Ptr += truncated;
    out.ASN += static_cast<double>(n) * (accepted + rejected + out.Ptr);
    out.B += static_cast<double>(n) * (accepted + out.Ptr);
    out.Uninspected +=
        (static_cast<double>(m_plan.N) - static_cast<double>(n)) * (accepted + truncated);
    return !(out.Prej + out.Pacc > kDecidedShare);
}

inline bool ProgressivePropagator::CloseWindow(double* v, long long& lo, long long& hi) {
    while (lo <= hi && v[lo] < kNegligible) {
        ++lo;
    }
    while (hi >= lo && v[hi] < kNegligible) {
        --hi;
    }
    if (lo > hi) {
        return false;  // nothing undecided is left: later items add nothing
    }
    v[lo - 1] = 0.0;
    v[hi + 1] = 0.0;
    return true;
}

bool ProgressivePropagator::AdvanceItems(double p, int D, bool stopWhenWide, long long itemLimit,
                                         State& state, ProgressiveOutcome& result) {
    const ProgressivePlan& plan = m_plan;
    // The state and the sums in locals for the loop, written back when it leaves.
    State st = state;
    ProgressiveOutcome out = result;
    bool goesOn = true;
    for (long long done = 0; st.n < m_last && done < itemLimit; ++done) {
        CheckInterruption();
        if (stopWhenWide && st.hi - st.lo + 1 >= kLeastGroupInterior && st.n + kGroup <= m_last) {
            break;  // wide enough for a group again
        }
        const long long n = st.n + 1;
        const ItemBounds bounds = BoundsAt(n, st.Lp);
        const long long L = bounds.L;
        const long long w = bounds.Ub - L + 1;
        const long long shift = L - st.Lp;

        // New cell j holds count L + j: from count L + j - 1 by a non-conforming item (cell
        // j - 1 + shift of u) and from count L + j by a conforming one (cell j + shift).
        const long long jLo = st.lo - shift;
        long long jHi = st.hi + 1 - shift;
        const double* from = st.u + shift;
        double* v = st.v;
        double rejected = 0.0;
        if (plan.countKind == CountKind::Nonconformities) {
            PoissonItem(st, shift, w - 1, jHi, rejected);
        } else if (plan.singleLot) {
            jHi = std::min(jHi, static_cast<long long>(D) - L);  // no count above D
            const long long R = plan.N - n + 1;                  // items left in the lot
            const double invR = 1.0 / static_cast<double>(R);
            // Beside count L + j - 1 the lot holds remBase - j non-conforming items; beside
            // count L + j it holds keepBase + j conforming ones. Whole numbers, so that a
            // transition that cannot happen gets exactly 0.
            const double remBase = static_cast<double>(static_cast<long long>(D) - L + 1);
            const double keepBase = static_cast<double>(R - (static_cast<long long>(D) - L));
            // Cell numbers fit an int: the arrays hold at most kMaxCells.
            SingleLotItemStep(v, from, remBase, keepBase, invR, static_cast<int>(jLo),
                              static_cast<int>(jHi));
        } else if (jHi - jLo >= kWideItem) {
            ItemStep(v + jLo, from + jLo, p, 1.0 - p, jHi - jLo + 1);
        } else {
            const double q = 1.0 - p;
            for (long long j = jLo; j <= jHi; ++j) {
                v[j] = p * from[j - 1] + q * from[j];
            }
        }

        const double accepted = (jLo == 0 && jHi >= 0) ? v[0] : 0.0;
        for (long long j = std::max(jLo, w - 1); j <= jHi; ++j) {
            rejected += v[j];
        }
        long long newLo = std::max(jLo, 1LL);
        long long newHi = std::min(jHi, w - 2);
        double truncated = 0.0;
        if (n == m_last && newLo <= newHi) {
            truncated = AccurateSum(v + newLo, static_cast<std::size_t>(newHi - newLo + 1));
        }
        if (!Record(n, accepted, rejected, bounds.atRmax, truncated, out) ||
            !CloseWindow(v, newLo, newHi)) {
            goesOn = false;
            break;
        }
        std::swap(st.u, st.v);
        st.lo = newLo;
        st.hi = newHi;
        st.Lp = L;
        st.n = n;
        if (m_countStays && n < m_last) {
            // The mass rests at count 0 until the acceptance bound reaches it or inspection
            // ends; the items in between decide nothing.
            const long long next = NextAcceptanceRise(n, m_last, st.Lp);
            const long long resume = std::min(next, static_cast<long long>(m_last));
            st.n = std::max(n, std::min(resume, static_cast<long long>(m_last) + 1) - 1);
        }
    }
    state = st;
    result = out;
    return goesOn;
}

void ProgressivePropagator::PoissonItem(const State& st, long long shift, long long b,
                                        long long& jHi, double& rejected) const {
    // Old cell i (count Lp + i) goes to new cell i - shift + k with probability P(k); the new
    // cells stop below b, the rejection cell.
    const long long increments = m_unit.Last();
    const long long jLo = st.lo - shift;
    jHi = std::min(st.hi - shift + increments, b - 1);
    double* v = st.v;
    if (jHi >= jLo) {
        std::fill(v + jLo, v + jHi + 1, 0.0);
    }
    const double* points = m_unit.Points();
    CompensatedSum leaving;
    for (long long i = st.lo; i <= st.hi; ++i) {
        const double weight = st.u[i];
        const long long j0 = i - shift;
        const long long taps = std::min(increments, b - 1 - j0);
        for (long long k = 0; k <= taps; ++k) {
            v[j0 + k] += weight * points[k];
        }
        leaving.Add(weight * m_unit.Upper(static_cast<int>(b - j0)));
    }
    rejected = leaving.Value();
}

ProgressivePropagator::GroupResult ProgressivePropagator::AdvanceGroup(double p, State& st,
                                                                       ProgressiveOutcome& out) {
    const long long n0 = st.n;
    // The bounds of the group's items, in cells of the last item's acceptance bound Lp:
    // counts up to a[t] are accepted at item t, counts from b[t] on rejected.
    ItemBounds bounds[kGroup + 1];
    long long a[kGroup + 1];
    long long b[kGroup + 1];
    long long previous = st.Lp;
    long long reachFree = m_cells;  // least b[t] - t
    for (int t = 1; t <= kGroup; ++t) {
        bounds[t] = BoundsAt(n0 + t, previous);
        previous = bounds[t].L;
        a[t] = bounds[t].L - st.Lp;
        b[t] = bounds[t].Ub - st.Lp;
        reachFree = std::min(reachFree, b[t] - t);
    }
    // Cells jMin..jMax can be neither accepted (the count never falls, the bound reaches at most
    // a[kGroup]) nor rejected (the count gains at most one per item) within the group.
    const long long jMin = a[kGroup] + 1;
    const long long jMax = reachFree - 1;
    const long long sLo = std::max(st.lo, jMin);
    const long long sHi = std::min(st.hi, jMax);
    if (sHi - sLo + 1 < kLeastGroupInterior) {
        return GroupResult::NotFormed;
    }
    // The cells near the lines: below sLo and above sHi.
    EdgeWindow edges[2];
    const long long edgeLo[2] = {st.lo, sHi + 1};
    const long long edgeHi[2] = {sLo - 1, st.hi};
    for (int e = 0; e < 2; ++e) {
        EdgeWindow& w = edges[e];
        w.cells = m_edge[e].data();
        w.base = edgeLo[e] - 1;
        w.lo = edgeLo[e];
        w.hi = edgeHi[e];
        const long long width = w.hi - w.lo + 1;
        if (width + kGroup + 3 > static_cast<long long>(kEdgeCells)) {
            return GroupResult::NotFormed;
        }
        // The window, the zero cell below it and the cells it grows into.
        w.At(w.lo - 1) = 0.0;
        for (long long j = w.lo; j <= w.hi; ++j) {
            w.At(j) = st.u[j];
        }
        std::fill(&w.At(w.hi + 1), &w.At(w.hi + kGroup + 2), 0.0);
    }

    const double q = 1.0 - p;
    if (m_kernelOf != p) {
        // Bin(8, p), the law of a group's count, once per lot quality.
        double choose = 1.0;
        for (int k = 0; k <= kGroup; ++k) {
            m_kernel[k] = choose * std::pow(p, k) * std::pow(q, kGroup - k);
            choose = choose * (kGroup - k) / (k + 1);
        }
        m_kernelOf = p;
    }
    const double* kernel = m_kernel;
    // The cells out of reach, moved by the kernel: target cell e (group coordinates) becomes
    // cell e - a[kGroup] after the group. The sources are sLo..sHi: the eight cells on either
    // side (edge cells, copied above, or the margin) are read as zeros.
    const long long shift = a[kGroup];
    double* v = st.v;
    double* u = st.u;
    std::fill(u + sLo - kGroup, u + sLo, 0.0);
    std::fill(u + sHi + 1, u + sHi + kGroup + 1, 0.0);
    GroupKernel(v + (sLo - shift), u + sLo, kernel, sHi + kGroup - sLo + 1);

    // The cells near the lines, item by item.
    double accepted[kGroup + 1] = {};
    double rejected[kGroup + 1] = {};
    for (int t = 1; t <= kGroup; ++t) {
        for (EdgeWindow& w : edges) {
            EdgeItem(w, p, q, a[t], b[t], accepted[t], rejected[t]);
        }
    }
    // Both add up in the cells of the new acceptance bound: the kernel's targets, and the edge
    // windows wherever they reach beyond them (zero first).
    const long long kernelLo = sLo - shift;
    const long long kernelHi = sHi + kGroup - shift;
    long long newLo = kernelLo;
    long long newHi = kernelHi;
    for (const EdgeWindow& w : edges) {
        if (w.lo <= w.hi) {
            newLo = std::min(newLo, w.lo - shift);
            newHi = std::max(newHi, w.hi - shift);
        }
    }
    std::fill(v + newLo, v + kernelLo, 0.0);
    std::fill(v + kernelHi + 1, v + newHi + 1, 0.0);
    for (EdgeWindow& w : edges) {
        for (long long j = w.lo; j <= w.hi; ++j) {
            v[j - shift] += w.At(j);
        }
    }

    const long long end = n0 + kGroup;
    double truncated = 0.0;
    if (end == m_last) {
        truncated = AccurateSum(v + newLo, static_cast<std::size_t>(newHi - newLo + 1));
    }
    for (int t = 1; t <= kGroup; ++t) {
        if (!Record(n0 + t, accepted[t], rejected[t], bounds[t].atRmax,
                    t == kGroup ? truncated : 0.0, out)) {
            return GroupResult::Over;
        }
    }
    if (!CloseWindow(v, newLo, newHi)) {
        return GroupResult::Over;
    }
    std::swap(st.u, st.v);
    st.lo = newLo;
    st.hi = newHi;
    st.Lp = bounds[kGroup].L;
    st.n = end;
    return GroupResult::Advanced;
}

ProgressiveOutcome ProgressivePropagator::Run(double p, int D) {
    ProgressiveOutcome out;
    const ProgressivePlan& plan = m_plan;
    // Inspection stops at NMAX or at the lot's last item, whichever comes first: a lot holds no
    // more items to inspect, and the NMAX rule decides the lots still undecided there.
    m_last = plan.N > 0 ? std::min(plan.NMAX, plan.N) : plan.NMAX;
    const bool poisson = plan.countKind == CountKind::Nonconformities;
    if (poisson) {
        PoissonCountTable(p, kUnboundedCount - 1, m_unit);
    }
    // Nothing ever moves the count when no item is non-conforming: the items before the
    // acceptance bound next rises can be skipped (it never falls unless s < 0).
    m_countStays = (plan.singleLot && !poisson ? D == 0 : p == 0.0) && !(plan.s < 0.0);
    // Groups need bounds that never fall (a slope of 0 or more), a band that can hold more
    // cells out of reach of the lines than a group is worth, and counts that gain at most one
    // per item.
    const bool groups = !plan.singleLot && !poisson && !m_countStays && plan.s >= 0.0 && p > 0.0 &&
                        p < 1.0 && m_cells >= kLeastGroupInterior + 2 * kGroup + 4;
    m_kernelOf = -1.0;

    State st;
    st.u = m_u.data() + kGroup;
    st.v = m_v.data() + kGroup;
    st.u[0] = 0.0;
    st.u[1] = 1.0;  // count 0 with the bound -1 before the first item
    st.u[2] = 0.0;
    // A unit of nonconformities may reach the rejection bound from any count.
    const long long undecidable = m_countStays || poisson ? 0 : UndecidableItems(m_last);
    if (undecidable >= kLeastStartItems) {
        StartFromSample(p, D, undecidable, st);
    }
    // A 64-bit item number, so that an NMAX at the top of the int range still ends the loop.
    constexpr long long kAllItems = std::numeric_limits<long long>::max();
    while (st.n < m_last) {
        CheckInterruption();
        long long items = kAllItems;
        if (groups && st.n + kGroup <= m_last && st.hi - st.lo + 1 >= kLeastGroupInterior) {
            const GroupResult result = AdvanceGroup(p, st, out);
            if (result == GroupResult::Over) {
                return out;
            }
            if (result == GroupResult::Advanced) {
                continue;
            }
            items = kGroup;  // the lines come too close here: a group's items one by one
        }
        // Item by item, until the window is wide enough for a group when groups are possible.
        if (!AdvanceItems(p, D, groups && items == kAllItems, items, st, out)) {
            return out;
        }
    }
    return out;
}

long long ProgressivePropagator::NextAcceptanceRise(long long from, int last,
                                                    long long previous) const {
    if (from >= last || ProgressiveAcceptanceBound(m_plan.hA, m_plan.s, last) <= previous) {
        return static_cast<long long>(last) + 1;
    }
    long long below = from;  // bound <= previous
    long long above = last;  // bound > previous
    while (above - below > 1) {
        const long long mid = below + (above - below) / 2;
        if (ProgressiveAcceptanceBound(m_plan.hA, m_plan.s, static_cast<int>(mid)) > previous) {
            above = mid;
        } else {
            below = mid;
        }
    }
    return above;
}

}  // namespace engine
