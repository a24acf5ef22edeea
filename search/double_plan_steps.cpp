// The steps of the continuous double plan optimisation: start point, damped Newton step by the
// adjugate of the finite-difference Hessian, and the shape fractions recovered from the single
// second-stage acceptance numbers that reproduce the band's conditional acceptance probabilities.
#include "search/double_plan_steps.h"

#include <cmath>
#include <limits>

#include "engine/probability_table.h"
#include "search/camp_paulson.h"

namespace search {

namespace {

double Quantile(double p) {
    double z = 0.0;
    engine::UpperNormalQuantile(p, z);
    return z;
}

// |new - old| / old; a vanished old value is never settled.
double RelativeChange(double next, double old) {
    return old != 0.0 ? std::fabs(next - old) / old : std::numeric_limits<double>::infinity();
}

double ClampFraction(double f) {
    return f < 0.0 ? 0.01 : (f > 1.0 ? 1.0 : f);
}

}  // namespace

DoublePoint DoubleStartPoint(const DoubleObjectives& o, double& n1Max) {
    const double sigma1 = std::sqrt(o.p1 * (1.0 - o.p1));
    const double sigma2 = std::sqrt(o.p2 * (1.0 - o.p2));
    const double start =
        (sigma1 * Quantile(o.alpha / 3.0) + sigma2 * Quantile(0.7 * o.beta)) / (o.p2 - o.p1);
    const double bound = (sigma1 * Quantile(o.alpha) + sigma2 * Quantile(o.beta)) / (o.p2 - o.p1);
    n1Max = 0.9 * bound * bound;
    return DoublePoint{start * start / 3.0, o.alpha / 3.0, 0.7 * o.beta, 0.45, 0.55};
}

bool DoubleNewtonStep(const double (&g)[3], const double (&h)[6], double (&step)[3]) {
    const double hNN = h[0], hNa = h[1], hNb = h[2], haa = h[3], hab = h[4], hbb = h[5];
    // Adjugate of the symmetric Hessian.
    const double m00 = haa * hbb - hab * hab;
    const double m01 = hNb * hab - hNa * hbb;
    const double m02 = hNa * hab - hNb * haa;
    const double m11 = hNN * hbb - hNb * hNb;
    const double m12 = hNa * hNb - hNN * hab;
    const double m22 = hNN * haa - hNa * hNa;
    const double det = hNN * m00 + hNa * m01 + hNb * m02;
    if (det > 0.0) {
        step[0] = -(m00 * g[0] + m01 * g[1] + m02 * g[2]) / det;
        step[1] = -(m01 * g[0] + m11 * g[1] + m12 * g[2]) / det;
        step[2] = -(m02 * g[0] + m12 * g[1] + m22 * g[2]) / det;
    } else {
        // Not convex, or singular where the full step would divide by 0: each coordinate takes
        // its own one-dimensional Newton step where its curvature allows one.
        step[0] = hNN > 0.0 ? -g[0] / hNN : 0.0;
        step[1] = haa > 0.0 ? -g[1] / haa : 0.0;
        step[2] = hbb > 0.0 ? -g[2] / hbb : 0.0;
    }
    return std::isfinite(step[0]) && std::isfinite(step[1]) && std::isfinite(step[2]);
}

bool DoubleBoundedMove(DoublePoint& point, const double (&step)[3], double n1Max, double alpha,
                       double beta) {
    // The bounds keep the 4 % probes of the next Newton pass below alpha and beta.
    const double alphaBound = alpha / 1.04;
    const double betaBound = beta / 1.04;
    double dN = step[0];
    double da = step[1];
    double db = step[2];
    for (int halving = 0; halving <= kDoubleMaxHalvings; ++halving) {
        const double n1 = point.N1 + dN;
        const double a1 = point.alpha1 + da;
        const double b1 = point.beta1 + db;
        if (n1 >= 0.0 && n1 <= n1Max && a1 >= 0.0 && a1 < alphaBound && b1 >= 0.0 &&
            b1 < betaBound) {
            point.N1 = n1;
            point.alpha1 = a1;
            point.beta1 = b1;
            return true;
        }
        dN *= 0.5;
        da *= 0.5;
        db *= 0.5;
    }
    return false;
}

FractionOutcome DoubleFractionUpdate(const DoubleDesign& d, DoublePoint& point,
                                     const DoubleObjectives& o, bool asnSettled, double& kA,
                                     double& kB) {
    const double n1 = point.N1;
    const double band = d.r1 - d.c1 - 2.0;
    // Solved acceptance numbers lie within six standard deviations of the mean count, so a
    // band many times wider than the spread of the count comes from a saturated solver.
    if (!(std::fabs(band) <= 20.0 * std::sqrt(std::fabs(n1)) + 100.0)) {
        return FractionOutcome::Stuck;
    }
    // Rejection mass at p1 and acceptance mass at p2 over the real band c1 + 1 .. r1 - 1, whose
    // last count is partial.
    const double whole = std::trunc(band);
    double u = 0.0;
    double v = 0.0;
    auto add = [&](double x, double weight) {
        const double y = d.r2 - x - 1.0;
        u += weight * StirlingBinomialPmf(n1, x, o.p1) * (1.0 - CampPaulsonCdf(d.N2, y, o.p1));
        v += weight * StirlingBinomialPmf(n1, x, o.p2) * CampPaulsonCdf(d.N2, y, o.p2);
    };
    const auto last = static_cast<long long>(whole);
    for (long long i = 0; i <= last; ++i) {
        add(d.c1 + 1.0 + static_cast<double>(i), 1.0);
    }
    add(d.r1 - 1.0, band - whole);
    // Counts outside the real binomial's domain give no number: nothing to update from.
    if (!std::isfinite(u) || !std::isfinite(v)) {
        return FractionOutcome::Stuck;
    }
    // With nothing inconclusive the conditional probability cannot be formed; as a target
    // outside [0, 1] it leaves the acceptance number as it was.
    const double none = std::numeric_limits<double>::quiet_NaN();
    const double accept1 = d.I1 != 0.0 ? 1.0 - u / d.I1 : none;
    const double accept2 = d.I2 != 0.0 ? v / d.I2 : none;
    if (SecantAcceptanceNumber(accept1, d.N2, o.p1, kA) == kSecantNotSettled ||
        SecantAcceptanceNumber(accept2, d.N2, o.p2, kB) == kSecantNotSettled) {
        return FractionOutcome::Stuck;
    }
    const double num1 = d.r2 - kA - d.c1 - 2.0;
    const double num2 = d.r2 - kB - d.c1 - 2.0;
    if (band == 0.0) {
        // An empty band sends each fraction to the end of its range its sign points to.
        if (num1 == 0.0 || num2 == 0.0) {
            return FractionOutcome::Stuck;
        }
        point.f1 = num1 > 0.0 ? 1.0 : 0.01;
        point.f2 = num2 > 0.0 ? 1.0 : 0.01;
        return FractionOutcome::Moved;
    }
    const double f1 = num1 / band;
    const double f2 = num2 / band;
    if (!std::isfinite(f1) || !std::isfinite(f2)) {
        return FractionOutcome::Stuck;
    }
    // The new fractions are clamped before they are compared with the kept (clamped) ones: a
    // fraction whose fixed point lies outside [0, 1] would otherwise never compare as settled.
    const double clamped1 = ClampFraction(f1);
    const double clamped2 = ClampFraction(f2);
    if (RelativeChange(clamped2, point.f2) + RelativeChange(clamped1, point.f1) < 0.01 &&
        asnSettled) {
        return FractionOutcome::Settled;
    }
    point.f1 = clamped1;
    point.f2 = clamped2;
    return FractionOutcome::Moved;
}

}  // namespace search
