// Fixed-point solutions of the Camp-Paulson equation CP(n, c, p) = T for the acceptance number
// c or the sample size n, and the real single plan that meets both objectives under that
// approximation: the starting point of the optimal multiple plan search.
#pragma once

namespace search {

// Codes of the two fixed-point solvers. On 1..3 the value is left as it was given. On
// kFixedPointNotSettled (the cap was reached, or an iterate left the numbers) the value holds
// the last finite iterate; for the acceptance number, when the iteration was caught in a cycle
// around its fixed point, the root of the same equation bisected between the cycle's values.
inline constexpr int kFixedPointSettled = 0;
inline constexpr int kFixedPointTargetOutOfRange = 1;    // T outside [0, 1]
inline constexpr int kFixedPointQualityOutOfRange = 2;   // p outside [0, 1]
inline constexpr int kFixedPointArgumentOutOfRange = 3;  // n < 0, or c < -1
inline constexpr int kFixedPointNotSettled = 4;          // no fixed point within the cap

// A generous cap: the averaged iterations settle in a few dozen passes when they settle at all.
inline constexpr int kFixedPointMaxPasses = 1000;

// Real c with CP(n, c, p) = T. When fromNormal is true, c starts from the normal approximation;
// otherwise from the value passed in c.
int FixedPointAcceptanceNumber(double T, double n, double p, bool fromNormal, double& c);

// Real n with CP(n, c, p) = T, starting from the value passed in n.
int FixedPointSampleSize(double T, double c, double p, double& n);

struct ContinuousSingleResult {
    double SampleSize = 0.0;
    bool Settled = false;  // false when the alternation did not settle within its cap
};

inline constexpr int kContinuousSingleMaxPasses = 1000;

// The real sample size of the single plan that accepts at p1 with probability 1 - alpha and at
// p2 with probability beta under the Camp-Paulson approximation; fractions throughout.
ContinuousSingleResult ContinuousSinglePlan(double p1, double p2, double alpha, double beta);

}  // namespace search
