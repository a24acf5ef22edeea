// The continuous double plan of one point (N1, alpha1, beta1, f1, f2): acceptance numbers from
// the Camp-Paulson approximation solved by a secant iteration, the second sample from the normal
// approximation refined by Newton's method, and the Stirling-series binomial point probability.
#pragma once

namespace search {

// The objectives of one double plan search, all fractions.
struct DoubleObjectives {
    double p1 = 0.0;     // acceptable quality level
    double p2 = 0.0;     // limiting quality level
    double alpha = 0.0;  // producer's risk at p1
    double beta = 0.0;   // consumer's risk at p2
    double p0 = 0.0;     // quality level at which the ASN is minimised
};

// S(x) = ln Gamma(x + 1) + x + 1 - ln sqrt(2 pi) by the Stirling series; x > -1.
double StirlingLogTerm(double x);

// b(k; n, p) for real n and k: the binomial coefficient extended through S. Not a number when
// k <= -1 or n - k <= -1, where the logarithms of the series have no argument.
double StirlingBinomialPmf(double n, double k, double p);

// Result codes of SecantAcceptanceNumber.
inline constexpr int kSecantTargetOutOfRange = 1;  // T outside [0, 1]
inline constexpr int kSecantLevelOutOfRange = 2;   // p outside [0, 1]
inline constexpr int kSecantNegativeSize = 3;      // n < 0
inline constexpr int kSecantNotSettled = 4;        // no fixed point within the iteration cap
inline constexpr int kSecantMaxIterations = 10000;

// The real c with CampPaulsonCdf(n, c, p) = target. Returns 0 and writes c, or an error code
// and leaves c as it was.
int SecantAcceptanceNumber(double target, double n, double p, double& c);

// A point of the continuous optimisation.
struct DoublePoint {
    double N1 = 0.0;      // first sample size
    double alpha1 = 0.0;  // share of alpha spent on the first sample
    double beta1 = 0.0;   // share of beta spent on the first sample
    double f1 = 0.0;      // where in the indecision band the first count lies at p1
    double f2 = 0.0;      // the same at p2
};

struct DoubleDesign {
    double c1 = 0.0;   // real first-sample acceptance number
    double r1 = 0.0;   // real first-sample rejection number
    double N2 = 0.0;   // real second sample size
    double r2 = 0.0;   // real rejection number of the total
    double I1 = 0.0;   // probability that the first sample is inconclusive at p1
    double I2 = 0.0;   // the same at p2
    double Asn = 0.0;  // mean sample number at p0
    // False when a solver reached its iteration cap or a value is not finite: the design is
    // then no basis for a step of the optimisation.
    bool Settled = false;
};

inline constexpr int kDesignNewtonMaxPasses = 1000;

// The design of a point; previousC1 is the c1 kept when its secant reports an error.
DoubleDesign DesignDoublePlan(const DoublePoint& point, const DoubleObjectives& objectives,
                              double previousC1);

}  // namespace search
