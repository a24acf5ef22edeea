// The continuous double plan of one point: Camp-Paulson acceptance numbers by a secant iteration,
// the second sample from the normal approximation of its two conditions, refined by Newton's
// method with forward differences; the binomial point probability by the Stirling series.
#include "search/double_plan_design.h"

#include <cmath>

#include "engine/probability_table.h"
#include "search/camp_paulson.h"

namespace search {

namespace {

// A conditional second-stage risk and its upper normal quantile.
struct StageRisk {
    double risk = 0.5;
    double z = 0.0;
};

// (risk - spent) / inconclusive. A risk outside [0, 1] gets a zero quantile; one that cannot be
// formed at all (nothing inconclusive) stands for the risk that zero quantile means, one half.
StageRisk ConditionalRisk(double risk, double spent, double inconclusive) {
    StageRisk stage;
    if (inconclusive == 0.0) {
        return stage;
    }
    const double conditional = (risk - spent) / inconclusive;
    if (!std::isfinite(conditional)) {
        return stage;
    }
    stage.risk = conditional;
    if (conditional >= 0.0 && conditional <= 1.0) {
        engine::UpperNormalQuantile(conditional, stage.z);
    }
    return stage;
}

}  // namespace

double StirlingLogTerm(double x) {
    const double y = x + 1.0;
    const double u = 1.0 / (y * y);
    const double series =
        1.0 - u / 30.0 +
        u * u * (1.0 / 105.0 - u / 140.0 + u * u * (1.0 / 99.0 - 0.02301032301 * u + u * u / 13.0));
    return (x + 0.5) * std::log(y) + series / (12.0 * y);
}

double StirlingBinomialPmf(double n, double k, double p) {
    // 0.08106146676 = 1 - ln sqrt(2 pi): what the three Stirling terms leave over ln C(n, k).
    return std::exp(StirlingLogTerm(n) - StirlingLogTerm(k) - StirlingLogTerm(n - k) +
                    0.08106146676 + (n - k) * std::log(1.0 - p) + k * std::log(p));
}

int SecantAcceptanceNumber(double target, double n, double p, double& c) {
    // Written so that a NaN argument fails its check.
    int error = 0;
    if (!(target >= 0.0 && target <= 1.0)) {
        error = kSecantTargetOutOfRange;
    }
    if (!(p >= 0.0 && p <= 1.0)) {
        error = kSecantLevelOutOfRange;
    }
    if (!(n >= 0.0)) {
        error = kSecantNegativeSize;
    }
    if (error != 0) {
        return error;
    }
    // Above one half, solve for the conforming items, where the approximation is symmetric.
    const bool mirrored = p > 0.5;
    const double q = mirrored ? 1.0 - p : p;
    const double t = mirrored ? 1.0 - target : target;
    double x = -1.0;
    if (t != 0.0) {
        double z = 0.0;
        engine::UpperNormalQuantile(t, z);
        x = n * q - z * std::sqrt(n * q * (1.0 - q));
        bool settled = false;
        for (int iteration = 0; iteration < kSecantMaxIterations; ++iteration) {
            const double y0 = CampPaulsonCdf(n, x, q);
            const double y1 = CampPaulsonCdf(n, 1.01 * x, q);
            if (std::fabs(y1 - y0) < 1e-50) {
                settled = true;
                break;
            }
            // Secant step with the slope measured over a 1 % change of c.
            const double next = x * (1.0 + 0.01 * (t - y0) / (y1 - y0));
            if (!std::isfinite(next)) {
                break;
            }
            const double change = std::fabs(next - x);
            x = next;
            if (change < 1e-6) {
                settled = true;
                break;
            }
        }
        if (!settled) {
            return kSecantNotSettled;
        }
    }
    c = mirrored ? n - x - 1.0 : x;
    return 0;
}

DoubleDesign DesignDoublePlan(const DoublePoint& point, const DoubleObjectives& objectives,
                              double previousC1) {
    const double p1 = objectives.p1;
    const double p2 = objectives.p2;
    const double n1 = point.N1;
    const double sigma1 = std::sqrt(p1 * (1.0 - p1));
    const double sigma2 = std::sqrt(p2 * (1.0 - p2));
    DoubleDesign design;
    design.c1 = previousC1;

    // The first sample rejects at p1 with probability alpha1 and accepts at p2 with beta1.
    double kA = 0.0;
    const int errorA = SecantAcceptanceNumber(1.0 - point.alpha1, n1, p1, kA);
    const int errorC = SecantAcceptanceNumber(point.beta1, n1, p2, design.c1);
    if (errorA == kSecantNotSettled || errorC == kSecantNotSettled) {
        return design;
    }
    design.r1 = kA + 1.0;
    const double c1 = design.c1;
    const double r1 = design.r1;

    // Representative first-sample counts of an inconclusive first sample at p1 and at p2.
    const double band = r1 - c1 - 2.0;
    const double cA = c1 + 1.0 + point.f1 * band;
    const double cB = c1 + 1.0 + point.f2 * band;
    design.I1 = CampPaulsonCdf(n1, r1 - 1.0, p1) - CampPaulsonCdf(n1, c1, p1);
    design.I2 = CampPaulsonCdf(n1, r1 - 1.0, p2) - CampPaulsonCdf(n1, c1, p2);
    const StageRisk stageA = ConditionalRisk(objectives.alpha, point.alpha1, design.I1);
    const StageRisk stageB = ConditionalRisk(objectives.beta, point.beta1, design.I2);

    // Normal approximation: after cA the second sample accepts with 1 - alpha2 at p1, after cB
    // with beta2 at p2; a quadratic in sqrt(N2).
    const double b = sigma1 * stageA.z + sigma2 * stageB.z;
    double delta = b * b - 4.0 * (p2 - p1) * (cB - cA);
    if (delta < 1e-7) {
        delta = 1e-7;
    }
    const double root = (std::sqrt(delta) + b) / (2.0 * (p2 - p1));
    double n2 = root * root;
    double r2 = n2 * p1 + std::sqrt(n2) * sigma1 * stageA.z + cA + 1.0;

    // Newton's method on the Camp-Paulson form of the same two conditions.
    bool settled = false;
    for (int pass = 0; pass < kDesignNewtonMaxPasses; ++pass) {
        const double u1 = r2 - cA - 1.0;
        const double u2 = r2 - cB - 1.0;
        const double dn = 0.01 * std::sqrt(n2);
        const double dc = dn * (p1 + p2) / 2.0;
        const double y1 = CampPaulsonCdf(n2, u1, p1);
        const double y2 = CampPaulsonCdf(n2, u2, p2);
        const double t1 = y1 - (1.0 - stageA.risk);
        const double t2 = stageB.risk - y2;
        if (std::fabs(t1) + std::fabs(t2) < 1e-7) {
            settled = true;
            break;
        }
        const double dAn = y1 - CampPaulsonCdf(n2 + dn, u1, p1);
        const double dAc = y1 - CampPaulsonCdf(n2, u1 + dc, p1);
        const double dBn = CampPaulsonCdf(n2 + dn, u2, p2) - y2;
        const double dBc = CampPaulsonCdf(n2, u2 + dc, p2) - y2;
        const double det = dAn * dBc - dBn * dAc;
        // Flat probabilities (both saturated): no direction left to follow.
        if (std::fabs(det) <= 1e-50) {
            settled = true;
            break;
        }
        n2 += dn * (dBc * t1 - dAc * t2) / det;
        if (n2 < 0.01) {
            n2 = 0.01;
        }
        r2 += dc * (dAn * t2 - dBn * t1) / det;
        if (!std::isfinite(n2) || !std::isfinite(r2)) {
            break;
        }
    }
    design.N2 = n2;
    design.r2 = r2;
    design.Asn = n1 + n2 * (CampPaulsonCdf(n1, r1 - 1.0, objectives.p0) -
                            CampPaulsonCdf(n1, c1, objectives.p0));
    design.Settled = settled && std::isfinite(design.c1) && std::isfinite(design.r1) &&
                     std::isfinite(design.N2) && std::isfinite(design.r2) &&
                     std::isfinite(design.I1) && std::isfinite(design.I2) &&
                     std::isfinite(design.Asn);
    return design;
}

}  // namespace search
