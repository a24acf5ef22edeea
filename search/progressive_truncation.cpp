// Optimal truncation of a progressive plan: the lines of Wald's sequential probability ratio
// test, then the exact distribution of the undecided count item by item at AQL and at LQL (as
// the progressive curves propagate it for many lots) and every (NMAX, RMAX) scored on the way.
#include "search/progressive_truncation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/progressive_plan_curves.h"

namespace search {

namespace {

constexpr double kStartingCriterion = 1000.0;

bool StrictlyBetweenZeroAndOne(double x) {
    return x > 0.0 && x < 1.0;  // false for NaN too
}

// One item of the many-lots recursion: cell k of `from` holds count previousL + k, cell k of
// `to` count L + k; cells first..last of `to` are written, the others being zero. Reads stay
// inside the capacity.
void PropagateItem(const std::vector<double>& from, std::vector<double>& to, int shift, int first,
                   int last, double x) {
    const int capacity = static_cast<int>(from.size());
    if (shift == 0) {
        for (int k = first; k <= last; ++k) {
            to[k] = x * from[k - 1] + (1.0 - x) * from[k];
        }
        return;
    }
    if (shift == 1) {
        for (int k = first; k <= last; ++k) {
            to[k] = x * from[k] + (1.0 - x) * from[k + 1];
        }
        return;
    }
    // A slope within 1e-9 of 1 can raise the acceptance bound by two at once.
    for (int k = first; k <= last; ++k) {
        const int a = k + shift - 1;
        const int b = k + shift;
        const double fa = a >= 0 && a < capacity ? from[a] : 0.0;
        const double fb = b >= 0 && b < capacity ? from[b] : 0.0;
        to[k] = x * fa + (1.0 - x) * fb;
    }
}

}  // namespace

ProgressiveTruncation OptimalProgressiveTruncation(double p1Fraction, double p2Fraction,
                                                   double alphaFraction, double betaFraction) {
    ProgressiveTruncation result;
    if (!(StrictlyBetweenZeroAndOne(p1Fraction) && StrictlyBetweenZeroAndOne(p2Fraction) &&
          p1Fraction < p2Fraction && StrictlyBetweenZeroAndOne(alphaFraction) &&
          StrictlyBetweenZeroAndOne(betaFraction) && alphaFraction + betaFraction < 1.0)) {
        result.Outcome = TruncationOutcome::UnusableObjectives;
        return result;
    }
    const double q1 = 1.0 - p1Fraction;
    const double q2 = 1.0 - p2Fraction;
    const double G = std::log(p2Fraction / p1Fraction) + std::log(q1 / q2);
    result.hA = -std::log((1.0 - alphaFraction) / betaFraction) / G;
    result.hR = std::log((1.0 - betaFraction) / alphaFraction) / G;
    result.s = std::log(q1 / q2) / G;
    const double hA = result.hA;
    const double hR = result.hR;
    const double s = result.s;

    // The band never exceeds the integer part of hR - hA plus 2 cells; after n items no count
    // exceeds n, so a wider band never holds mass beyond the item limit plus 2.
    const double bandCells = std::min(std::trunc(hR - hA) + 3.0, kTruncationItemLimit + 3.0);
    const int capacity = static_cast<int>(bandCells) + 3;
    std::vector<double> u(static_cast<std::size_t>(capacity), 0.0);  // at p1
    std::vector<double> z(static_cast<std::size_t>(capacity), 0.0);  // at p2
    std::vector<double> nextU(u.size(), 0.0);
    std::vector<double> nextZ(z.size(), 0.0);
    u[1] = 1.0;
    z[1] = 1.0;

    // Only the cells lo..hi of u and z hold mass: the others are exact zeros, which the
    // recursion keeps zero, so they are neither computed nor scored.
    int lo = 1;
    int hi = 1;
    int previousL = -1;
    double accepted1 = 0.0;
    double accepted2 = 0.0;
    double best = kStartingCriterion;
    bool stopped = false;
    for (int n = 1; n <= kTruncationItemLimit; ++n) {
        const int L = engine::ProgressiveAcceptanceBound(hA, s, n);
        const int Ub = engine::ProgressiveRejectionBound(hR, s, n);
        const long long width = static_cast<long long>(Ub) - L + 1;
        const int shift = L - previousL;
        // The band's rejection cell is width - 1; no count exceeds n.
        const long long top =
            std::min({width - 1, static_cast<long long>(n) - L + 1, capacity - 2LL});
        const int first = static_cast<int>(std::max(0LL, static_cast<long long>(lo) - shift));
        const int last = static_cast<int>(std::min(top, static_cast<long long>(hi) + 1 - shift));
        const bool any = lo <= hi && first <= last;
        if (any) {
            PropagateItem(u, nextU, shift, first, last, p1Fraction);
            PropagateItem(z, nextZ, shift, first, last, p2Fraction);
        }
        // Cell 0 is the acceptance at this item.
        if (any && first == 0) {
            accepted1 += nextU[0];
            accepted2 += nextZ[0];
        }

        // The undecided cells 1..width-2 move on; the decided cells and the one above the band
        // start empty.
        for (int k = lo; k <= hi; ++k) {
            u[k] = 0.0;
            z[k] = 0.0;
        }
        int newLo = std::max(first, 1);
        int newHi = static_cast<int>(std::min<long long>(last, width - 2));
        if (!any) {
            newLo = 1;
            newHi = 0;
        }
        for (int k = newLo; k <= newHi; ++k) {
            u[k] = nextU[k];
            z[k] = nextZ[k];
        }
        while (newLo <= newHi && u[newLo] == 0.0 && z[newLo] == 0.0) {
            ++newLo;
        }
        while (newHi >= newLo && u[newHi] == 0.0 && z[newHi] == 0.0) {
            --newHi;
        }
        lo = newLo;
        hi = newHi;
        previousL = L;

        if (accepted2 > betaFraction || accepted1 > 1.0 - alphaFraction) {
            stopped = true;
            break;
        }
        // Truncating here at RMAX = L + i accepts the undecided counts below L + i and rejects
        // the others. An empty cell repeats the previous score, which only a strictly smaller
        // one may replace: the scores are those of i = 1 and of the cells lo..hi.
        double alphaPrime = 1.0 - accepted1;
        double betaPrime = accepted2;
        int bestI = 0;
        auto score = [&](int i) {
            const double criterion = std::fabs(alphaFraction - alphaPrime) / alphaFraction +
                                     std::fabs(betaFraction - betaPrime) / betaFraction;
            if (criterion < best) {
                best = criterion;
                bestI = i;
                result.AlphaAchieved = alphaPrime;
                result.BetaAchieved = betaPrime;
            }
        };
        score(1);  // cell 0 is always empty
        for (int k = lo; k <= hi; ++k) {
            if (u[k] == 0.0 && z[k] == 0.0) {
                continue;
            }
            alphaPrime -= u[k];
            betaPrime += z[k];
            // beta' only grows with i: once its own term exceeds the best score, no later
            // truncation of this item can score below it.
            if (betaPrime >= betaFraction && (betaPrime - betaFraction) / betaFraction > best) {
                break;
            }
            score(k + 1);
        }
        if (bestI > 0) {
            result.Found = true;
            result.NMAX = n;
            result.RMAX = L + bestI;
        }
    }
    result.ReachedLimit = !stopped;
    result.Outcome = result.Found ? TruncationOutcome::Found : TruncationOutcome::NoCandidate;
    return result;
}

}  // namespace search
