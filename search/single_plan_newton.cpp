// The continuous solution (n, c) of the single plan search: the normal approximation of
// Abramowitz and Stegun 26.2.22 as start, refined by a damped Newton method with difference
// quotients on the Camp-Paulson approximation of the binomial distribution.
#include <cmath>
#include <cstdint>
#include <limits>

#include "search/single_plan_primitives.h"  // declares SolveContinuousSinglePlan

namespace search {

namespace {

constexpr int kMaxCorrections = 50;  // the test k > 50 allows 51 corrections
constexpr double kStopCriterion = 0.0001;
constexpr double kMaxRelativeStep = 0.02;

double SignOf(double x) {
    return x < 0.0 ? -1.0 : 1.0;
}

}  // namespace

SingleContinuousSolution SolveContinuousSinglePlan(double aqlPercent, double lqlPercent,
                                                   double alphaPercent, double betaPercent) {
    const double p1 = aqlPercent / 100.0;
    const double p2 = lqlPercent / 100.0;
    const double a = alphaPercent / 100.0;
    const double b = betaPercent / 100.0;
    SingleContinuousSolution solution;

    // Normal start, in percent units.
    double za = RationalNormalQuantile(a);
    double zb = RationalNormalQuantile(b);
    double s1 = std::sqrt(aqlPercent * (100.0 - aqlPercent));
    double s2 = std::sqrt(lqlPercent * (100.0 - lqlPercent));
    double root = (s1 * za + s2 * zb) / (lqlPercent - aqlPercent);
    double n = root * root;
    if (!(n <= static_cast<double>(std::numeric_limits<std::int32_t>::max()))) {
        solution.StartTooLarge = true;  // also catches a start that is no number
        return solution;
    }
    double c = (n * lqlPercent - std::sqrt(n) * s2 * zb) / 100.0;

    for (int k = 0;; ++k) {
        double P1 = SymmetricCampPaulsonCdf(c, n, p1);
        double P2 = SymmetricCampPaulsonCdf(c, n, p2);
        // The deviations are divided by the risks in percent: a combined error below 1 %.
        double criterion = std::fabs(1.0 - P1 - a) / alphaPercent + std::fabs(P2 - b) / betaPercent;
        if (std::isnan(criterion)) {
            solution.NoNumber = true;  // c went below -1: the refinement ends as if met
            break;
        }
        if (criterion < kStopCriterion || k > kMaxCorrections) {
            break;
        }
        double a11 = (SymmetricCampPaulsonCdf(c, n + 0.5, p1) - P1) / 0.5;
        double a12 = (SymmetricCampPaulsonCdf(c + 0.05, n, p1) - P1) / 0.05;
        double a21 = (SymmetricCampPaulsonCdf(c, n + 0.5, p2) - P2) / 0.5;
        double a22 = (SymmetricCampPaulsonCdf(c + 0.05, n, p2) - P2) / 0.05;
        double e1 = a + P1 - 1.0;
        double e2 = P2 - b;
        double W = a21 * a12 - a22 * a11;
        double dn = (a22 * e1 - a12 * e2) / W;
        double dc = (a11 * e2 - a21 * e1) / W;
        if (!std::isfinite(dn) || !std::isfinite(dc)) {
            // A singular system, as once c has reached n and every value is 1: the last
            // finite point is the solution.
            solution.Singular = true;
            break;
        }
        if (std::fabs(dn) / n > kMaxRelativeStep) {
            double scale = kMaxRelativeStep * n * SignOf(dn) / dn;
            dn *= scale;
            dc *= scale;
        }
        if (std::fabs(dc) / c > kMaxRelativeStep) {
            double scale = kMaxRelativeStep * c * SignOf(dc) / dc;
            dn *= scale;
            dc *= scale;
        }
        if (!std::isfinite(n + dn) || !std::isfinite(c + dc)) {
            solution.Singular = true;
            break;
        }
        n += dn;
        c += dc;
        ++solution.Corrections;
    }
    solution.SampleSize = n;
    solution.AcceptanceNumber = c;
    return solution;
}

}  // namespace search
