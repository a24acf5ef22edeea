// Curves of progressive plans: the exact distribution of the cumulative count of non-conforming
// items is carried from one item to the next between the acceptance and rejection bounds, by
// Bernoulli steps for a stream of lots and by draws without replacement for a single lot.

#include "engine/progressive_plan_curves.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "engine/empty_lot_curves.h"
#include "engine/plan_step.h"

namespace engine {
namespace {

// A line within this distance of a whole number is that number, so that the binary rounding of
// hA, hR and s cannot move a bound where a line passes exactly through a count.
constexpr double kWholeTolerance = 1e-9;
// Bounds saturate here, so that widths and counts computed from them never overflow an int.
constexpr double kBoundLimit = 1.0e9;
// The item loop ends once more than this share of the lots is decided.
constexpr double kDecidedShare = 0.99999;
// Window ends below 1e-30 are dropped: no more cells leave than the one the window gains per
// item, so 1e7 items lose under 1e-23, under 1e-15 even weighted by NMAX + N <= 2e7 items.
constexpr double kNegligible = 1e-30;
// Working cells for plans outside the dialogs' ranges (a band of a million counts).
constexpr long long kMaxCells = 1LL << 20;

double SnapToWhole(double value) {
    const double whole = std::nearbyint(value);
    return std::fabs(value - whole) <= kWholeTolerance ? whole : value;
}

// Integer part (truncation), saturated at +-kBoundLimit; value is not NaN.
int SaturatedIntegerPart(double value) {
    if (value >= kBoundLimit) {
        return static_cast<int>(kBoundLimit);
    }
    if (value <= -kBoundLimit) {
        return -static_cast<int>(kBoundLimit);
    }
    return static_cast<int>(value);
}

struct Plan {
    double hA = 0.0;
    double hR = 0.0;
    double s = 0.0;
    int N = 0;
    bool singleLot = false;
    int NMAX = 0;
    int RMAX = 0;
};

struct Outcome {
    double Pacc = 0.0;   // accepted on the acceptance line
    double Prej = 0.0;   // rejected
    double Prmax = 0.0;  // rejected while the rejection bound is RMAX
    double Ptr = 0.0;    // undecided at NMAX, counted as accepted
    double ASN = 0.0;    // items inspected per lot
    double B = 0.0;      // items inspected in accepted lots
    double Pexh = 0.0;   // undecided when the last item of a single lot is inspected
};

// Carries the undecided distribution through the items of one lot quality. Cell k of a work
// array is the count L + k, L the acceptance bound of the last item; only the window lo..hi of
// cells that still carry probability is propagated, and the cells just outside it are zero.
class ProgressivePropagator {
  public:
    explicit ProgressivePropagator(const Plan& plan) : m_plan(plan) {
        // The band holds counts L..Ub, Ub - L <= integer part of (hR - hA) + 2 (one more when
        // a line is taken as the whole number just above it); the propagation also reads the
        // zero cell past the band, and a band never exceeds RMAX + 2 or NMAX + 2 counts.
        const double bandBound = std::floor(plan.hR - plan.hA) + 8.0;
        long long cells = kMaxCells;  // also when hR - hA is NaN
        if (bandBound < 4.0) {
            cells = 4;
        } else if (bandBound < static_cast<double>(kMaxCells)) {
            cells = static_cast<long long>(bandBound);
        }
        cells = std::min(cells, static_cast<long long>(std::max(plan.RMAX, 0)) + 4);
        cells = std::min(cells, static_cast<long long>(std::max(plan.NMAX, 0)) + 4);
        m_cells = std::max(cells, 4LL);
        m_u.assign(static_cast<std::size_t>(m_cells), 0.0);
        m_v.assign(static_cast<std::size_t>(m_cells), 0.0);
    }

    Outcome Run(double p, int D);

  private:
    // First item after `from`, up to `last`, whose acceptance bound exceeds `previous`; last + 1
    // when there is none. Needs s >= 0, so that the bound never falls.
    long long NextAcceptanceRise(long long from, int last, long long previous) const {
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

    Plan m_plan;
    long long m_cells = 0;
    std::vector<double> m_u;
    std::vector<double> m_v;
};

// p is the probability that an item is non-conforming (many lots); D the number of
// non-conforming items of the single lot.
Outcome ProgressivePropagator::Run(double p, int D) {
    Outcome out;
    const Plan& plan = m_plan;
    const int last = plan.singleLot ? std::min(plan.NMAX, plan.N) : plan.NMAX;
    // Nothing ever moves the count when no item is non-conforming: the items before the
    // acceptance bound next rises can be skipped (it never falls unless s < 0).
    const bool countStays = (plan.singleLot ? D == 0 : p == 0.0) && !(plan.s < 0.0);

    double* u = m_u.data();
    double* v = m_v.data();
    long long lo = 1;  // count 0 with the bound -1 before the first item
    long long hi = 1;
    u[0] = 0.0;
    u[1] = 1.0;
    u[2] = 0.0;
    long long Lp = -1;

    // A 64-bit item number, so that an NMAX at the top of the int range still ends the loop.
    for (long long n = 1; n <= last; ++n) {
        const int item = static_cast<int>(n);
        // Since s < 1 the acceptance bound rises by at most one per item; keeping it so makes
        // odd lines harmless.
        long long L = ProgressiveAcceptanceBound(plan.hA, plan.s, item);
        L = std::clamp(L, Lp, Lp + 1);
        const long long lineBound = ProgressiveRejectionBound(plan.hR, plan.s, item);
        const bool atRmax = lineBound >= plan.RMAX;
        const long long Ub = std::clamp(std::min(lineBound, static_cast<long long>(plan.RMAX)),
                                        L + 1, L + m_cells - 2);
        const long long w = Ub - L + 1;
        const long long shift = L - Lp;

        // New cell j holds count L + j: from count L + j - 1 by a non-conforming item (cell
        // j - 1 + shift of u) and from count L + j by a conforming one (cell j + shift).
        const long long jLo = lo - shift;
        long long jHi = hi + 1 - shift;
        const double* from = u + shift;
        if (plan.singleLot) {
            jHi = std::min(jHi, static_cast<long long>(D) - L);  // no count above D
            const long long R = plan.N - n + 1;                  // items left in the lot
            const double invR = 1.0 / static_cast<double>(R);
            // Beside count L + j - 1 the lot holds remBase - j non-conforming items; beside
            // count L + j it holds keepBase + j conforming ones. Whole numbers, so that a
            // transition that cannot happen gets exactly 0.
            const double remBase = static_cast<double>(static_cast<long long>(D) - L + 1);
            const double keepBase = static_cast<double>(R - (static_cast<long long>(D) - L));
            // Cell numbers fit an int (the arrays hold at most kMaxCells); an int converts to
            // double in packed instructions, which keeps the loop vectorised.
            const int first = static_cast<int>(jLo);
            const int lastCell = static_cast<int>(jHi);
            for (int j = first; j <= lastCell; ++j) {
                const double jd = static_cast<double>(j);
                v[j] = ((remBase - jd) * from[j - 1] + (keepBase + jd) * from[j]) * invR;
            }
        } else {
            const double q = 1.0 - p;
            for (long long j = jLo; j <= jHi; ++j) {
                v[j] = p * from[j - 1] + q * from[j];
            }
        }

        const double accepted = (jLo == 0 && jHi >= 0) ? v[0] : 0.0;
        double rejected = 0.0;
        for (long long j = std::max(jLo, w - 1); j <= jHi; ++j) {
            rejected += v[j];
        }
        out.Pacc += accepted;
        out.Prej += rejected;
        if (atRmax) {
            out.Prmax += rejected;
        }
        long long newLo = std::max(jLo, 1LL);
        long long newHi = std::min(jHi, w - 2);
        if (n == plan.NMAX) {
            for (long long j = newLo; j <= newHi; ++j) {
                out.Ptr += v[j];
            }
        }
        out.ASN += static_cast<double>(n) * (accepted + rejected + out.Ptr);
        out.B += static_cast<double>(n) * (accepted + out.Ptr);
        if (out.Prej + out.Pacc > kDecidedShare) {
            return out;
        }
        while (newLo <= newHi && v[newLo] < kNegligible) {
            ++newLo;
        }
        while (newHi >= newLo && v[newHi] < kNegligible) {
            --newHi;
        }
        if (newLo > newHi) {
            return out;  // nothing undecided is left: later items add nothing
        }
        v[newLo - 1] = 0.0;
        v[newHi + 1] = 0.0;
        std::swap(u, v);
        lo = newLo;
        hi = newHi;
        Lp = L;
        if (countStays && n < last) {
            // The mass rests at count 0 until the acceptance bound reaches it or inspection
            // ends; the items in between decide nothing.
            const long long next = NextAcceptanceRise(n, last, Lp);
            const long long resume = std::min(next, static_cast<long long>(plan.NMAX));
            n = std::max(n, std::min(resume, static_cast<long long>(last) + 1) - 1);
        }
    }
    if (plan.singleLot && last < plan.NMAX) {
        // Every item of the lot was inspected without a decision.
        for (long long j = lo; j <= hi; ++j) {
            out.Pexh += u[j];
        }
    }
    return out;
}

}  // namespace

int ProgressiveAcceptanceBound(double hA, double s, int n) {
    const double line = SnapToWhole(hA + static_cast<double>(n) * s);
    return line > 0.0 ? SaturatedIntegerPart(line) : -1;
}

int ProgressiveRejectionBound(double hR, double s, int n) {
    const double line = SnapToWhole(hR + static_cast<double>(n) * s);
    if (std::isnan(line)) {
        return static_cast<int>(kBoundLimit);
    }
    return SaturatedIntegerPart(line) + 1;
}

CurveTable ComputeProgressivePlanCurves(double hA, double hR, double s, int N, int lotKind,
                                        int NMAX, int RMAX, double max, double min, int G,
                                        std::span<const double> specificValues) {
    if (IsEmptyLot(lotKind, N)) {
        return EmptyLotProgressivePlanCurves(max, min, G, specificValues);
    }
    CurveTable table;
    table.ValuesPerRecord = kProgressiveValuesPerRecord;
    table.StepCount = 0;
    table.Form = CurveTextForm::Fixed6;

    const Plan plan{hA, hR, s, N, lotKind == kSingleLot, NMAX, RMAX};
    ProgressivePropagator propagator(plan);

    const int gridCount = std::max(G, 0);
    const std::size_t recordCount = static_cast<std::size_t>(gridCount) + specificValues.size();
    table.Values.reserve(recordCount * kProgressiveValuesPerRecord);

    const auto evaluate = [&](double x) {
        // Qualities outside 0..1 (or NaN) are propagated as the nearest sound one.
        const double p = x > 0.0 ? (x < 1.0 ? x : 1.0) : 0.0;
        // N x within 1e-9 of a whole number is that number (0.29 x 100 = 28.999999999999996
        // holds 29 non-conforming items); 0 <= N x <= N, so the integer part fits an int.
        int D = 0;
        if (plan.singleLot && N > 0) {
            D = static_cast<int>(std::trunc(SnapToWhole(static_cast<double>(N) * p)));
            D = std::clamp(D, 0, N);
        }
        const Outcome out = propagator.Run(p, D);
        const double Pa = out.Pacc + out.Ptr;
        // An empty lot (a size of 0 or less) leaves nothing to inspect or to remain.
        const double lotSize = N > 0 ? static_cast<double>(N) : 0.0;
        double record[kProgressiveValuesPerRecord] = {};
        record[kProgressiveQuality] = x;
        record[kProgressiveAcceptance] = Pa;
        record[kProgressiveTruncatedAtNMax] = out.Ptr;
        record[kProgressiveRejectedAtRMax] = out.Prmax;
        // A single lot inspected to its last item undecided counts all its items; the mean
        // quality values follow from the counts with the formulas of a stream of lots.
        const double exhausted = plan.singleLot ? out.Pexh : 0.0;
        record[kProgressiveControlledNumber] = out.ASN + lotSize * exhausted;
        record[kProgressiveQualityAfterControl] = N > 0 ? p * Pa - p * out.B / lotSize : 0.0;
        record[kProgressiveQualityControl] = out.B + lotSize * (out.Prej + exhausted);
        table.Values.insert(table.Values.end(), std::begin(record), std::end(record));
    };

    const double xmin = min / 100.0;
    const double xmax = max / 100.0;
    for (int j = 1; j <= gridCount; ++j) {
        // A single grid value is the minimum.
        const double x = gridCount > 1 ? xmin + static_cast<double>(j - 1) * (xmax - xmin) /
                                                    static_cast<double>(gridCount - 1)
                                       : xmin;
        evaluate(x);
    }
    for (const double x : specificValues) {
        evaluate(x);
    }
    return table;
}

}  // namespace engine
