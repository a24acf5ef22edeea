// Averaged fixed-point iterations on the Camp-Paulson normal approximation of the binomial
// distribution (cube-root transformation), solved for the acceptance number or for the sample
// size, and the alternation of the two that gives the continuous single plan.
#include "search/multiple_fixed_point.h"

#include <cmath>

#include "engine/probability_table.h"

namespace search {

namespace {

bool InUnitInterval(double x) {
    return x >= 0.0 && x <= 1.0;  // false for NaN too
}

// The normal deviate of the Camp-Paulson formula at count c, which the fixed point makes equal
// to -z; the formula alone, without the rule that cuts the probability to 0 below c = -0.5.
double CampPaulsonDeviate(double n, double c, double odds) {
    const double m = n - c;
    const double a = 1.0 / (c + 1.0);
    const double f = std::pow(odds * a * m, 1.0 / 3.0);
    return -(f * (9.0 - 1.0 / m) - 9.0 + a) / (3.0 * std::sqrt(a + f * f / m));
}

// When n q is small the averaged iteration can settle into a cycle around its fixed point (the
// map is too steep near c = 0 for the averaging to damp): the root of the same equation is then
// taken by bisection between the closest values of the cycle on either side of it.
constexpr int kCycleMemory = 16;

bool BisectCycle(double n, double odds, double deviate, const double* cycle, int count,
                 double& root) {
    double lo = -1.0;
    double hi = n;
    bool haveLo = false;
    bool haveHi = false;
    for (int i = 0; i < count; ++i) {
        const double x = cycle[i];
        if (!(x > -1.0 && x < n)) {
            continue;
        }
        const double f = CampPaulsonDeviate(n, x, odds);
        if (f < deviate && (!haveLo || x > lo)) {
            lo = x;
            haveLo = true;
        } else if (f > deviate && (!haveHi || x < hi)) {
            hi = x;
            haveHi = true;
        }
    }
    if (!haveLo || !haveHi || !(lo < hi)) {
        return false;
    }
    for (int i = 0; i < 200 && hi - lo > 1e-12; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (CampPaulsonDeviate(n, mid, odds) < deviate) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    root = 0.5 * (lo + hi);
    return true;
}

}  // namespace

int FixedPointAcceptanceNumber(double T, double n, double p, bool fromNormal, double& c) {
    // The last failed check gives the code.
    int error = kFixedPointSettled;
    if (!InUnitInterval(T)) {
        error = kFixedPointTargetOutOfRange;
    }
    if (!InUnitInterval(p)) {
        error = kFixedPointQualityOutOfRange;
    }
    if (!(n >= 0.0)) {
        error = kFixedPointArgumentOutOfRange;
    }
    if (error != kFixedPointSettled) {
        return error;
    }
    // Above p = 0.5 solve for the conforming items, whose proportion is below one half.
    const bool mirrored = p > 0.5;
    const double q = mirrored ? 1.0 - p : p;
    const double target = mirrored ? 1.0 - T : T;
    double z = 0.0;
    engine::UpperNormalQuantile(target, z);

    double x = c;
    if (fromNormal) {
        x = q * n - z * std::sqrt(n * q * (1.0 - q)) - 0.5;
    }
    const double odds = q / (1.0 - q);
    int code = kFixedPointNotSettled;
    double cycle[kCycleMemory] = {};
    bool capped = true;
    for (int pass = 0; pass < kFixedPointMaxPasses; ++pass) {
        const double previous = x;
        // c = -1 would make a = 1 / (c + 1) infinite and c = n would make m vanish: both are
        // moved inside the domain as the values beyond them are.
        if (x <= -1.0) {
            x = -0.99;
        }
        if (x >= n) {
            x = -0.01;
        }
        const double m = n - x;
        const double a = 1.0 / (x + 1.0);
        const double l = std::pow(a * m * odds, 1.0 / 3.0);
        const double L = (3.0 * z * std::sqrt(l * l / m + a) + 9.0 - a) / (9.0 - 1.0 / m);
        // Averaging with the value before the guards damps the plain fixed-point step.
        const double next = (previous + m * odds / (L * L * L) - 1.0) / 2.0;
        if (!std::isfinite(next)) {
            x = previous;
            capped = false;
            break;
        }
        x = next;
        cycle[pass % kCycleMemory] = x;
        if (std::fabs(x - previous) < 1e-6) {
            code = kFixedPointSettled;
            break;
        }
    }
    if (code == kFixedPointNotSettled && capped) {
        double root = x;
        if (BisectCycle(n, odds, -z, cycle, kCycleMemory, root)) {
            x = root;
        }
    }
    c = mirrored ? n - x - 1.0 : x;
    return code;
}

int FixedPointSampleSize(double T, double c, double p, double& n) {
    int error = kFixedPointSettled;
    if (!InUnitInterval(T)) {
        error = kFixedPointTargetOutOfRange;
    }
    if (!InUnitInterval(p)) {
        error = kFixedPointQualityOutOfRange;
    }
    if (!(c >= -1.0)) {
        error = kFixedPointArgumentOutOfRange;
    }
    if (error != kFixedPointSettled) {
        return error;
    }
    // c = -1 exactly: no sample size can accept, and a = 1 / (c + 1) is infinite.
    if (c == -1.0) {
        return kFixedPointNotSettled;
    }
    double w = 0.0;
    engine::UpperNormalQuantile(T, w);
    w = -w;
    const double odds = p / (1.0 - p);
    const double a = 1.0 / (c + 1.0);
    const double h = a * odds;
    double x = n;
    double direction = 0.0;
    for (int pass = 0; pass < kFixedPointMaxPasses; ++pass) {
        const double previous = x;
        if (x < 0.0) {
            x = 0.01;
        }
        const double m = x - c;
        const double l = std::pow(h * m, 1.0 / 3.0);  // NaN for a negative base, as pow gives
        const double L = (9.0 - 3.0 * w * std::sqrt(l * l / m + a) - a) / (9.0 - 1.0 / m);
        const double next = L * L * L / h + c;
        if (!std::isfinite(next)) {
            n = previous;
            return kFixedPointNotSettled;
        }
        const double o = next < previous ? -1.0 : 1.0;
        // Average on the first pass and whenever the direction reverses.
        x = o * direction < 0.5 ? (next + previous) / 2.0 : next;
        direction = o;
        if (std::fabs(x - previous) / x < 1e-6) {
            n = x;
            return kFixedPointSettled;
        }
    }
    n = x;
    return kFixedPointNotSettled;
}

ContinuousSingleResult ContinuousSinglePlan(double p1, double p2, double alpha, double beta) {
    const double sigma1 = std::sqrt(p1 * (1.0 - p1));
    const double sigma2 = std::sqrt(p2 * (1.0 - p2));
    double zAlpha = 0.0;
    double zBeta = 0.0;
    engine::UpperNormalQuantile(alpha, zAlpha);
    engine::UpperNormalQuantile(beta, zBeta);
    const double root = (sigma2 * zBeta + sigma1 * zAlpha) / (p2 - p1);
    double n = root * root;
    double c = 0.0;
    double direction = 0.0;
    ContinuousSingleResult result;
    for (int pass = 0; pass < kContinuousSingleMaxPasses; ++pass) {
        if (!std::isfinite(n)) {
            break;
        }
        const double previous = n;
        // Solver errors leave their values unchanged, which this alternation accepts.
        FixedPointAcceptanceNumber(1.0 - alpha, n, p1, pass == 0, c);
        double next = n;
        FixedPointSampleSize(beta, c, p2, next);
        const double h = next <= previous ? -1.0 : 1.0;
        // The step doubles while its direction holds and is halved when it reverses.
        n = h * direction < 0.0 ? (previous + next) / 2.0 : 2.0 * next - previous;
        direction = h;
        if (std::fabs(previous - n) / n < 1e-6) {
            result.Settled = std::isfinite(n);
            break;
        }
    }
    result.SampleSize = n;
    return result;
}

}  // namespace search
