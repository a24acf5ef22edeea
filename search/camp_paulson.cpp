// The standard normal distribution function (Abramowitz and Stegun 26.2.19) and the Camp-Paulson
// normal approximation of the binomial distribution function, extended to real n and k through
// the cube-root transformation of the F distribution.
#include "search/camp_paulson.h"

#include <cmath>

namespace search {

double NormalCdf(double x) {
    const double t = std::fabs(x);
    // Nested form of 1 + d1 t + ... + d6 t^6: fewer products, same polynomial.
    const double poly =
        1.0 + 0.049867347 * t *
                  (1.0 + 0.4239448732 * t *
                             (1.0 + 0.1550364389 * t *
                                        (1.0 + 0.01159485 * t *
                                                   (1.0 + 1.286473 * t * (1.0 + 0.110103 * t)))));
    const double tail = 0.5 * std::pow(poly, -16.0);  // an infinite poly gives an exact 0
    return x >= 0.0 ? 1.0 - tail : tail;
}

double CampPaulsonCdf(double n, double k, double p) {
    const double m = n - k;
    if (m < 0.0) {
        return 1.0;
    }
    if (k < -0.5) {
        return 0.0;
    }
    // k = n exactly: every count is at most n; the formula would divide by m = 0.
    if (m == 0.0) {
        return 1.0;
    }
    // p = 1 puts all the mass on n > k; the odds p / (1 - p) would be infinite.
    if (p >= 1.0) {
        return 0.0;
    }
    const double a = 1.0 / (k + 1.0);
    const double odds = p > 0.0 ? p / (1.0 - p) : 0.0;
    const double f = std::pow(odds * a * m, 1.0 / 3.0);
    const double z = -(f * (9.0 - 1.0 / m) - 9.0 + a) / (3.0 * std::sqrt(a + f * f / m));
    return NormalCdf(z);
}

}  // namespace search
