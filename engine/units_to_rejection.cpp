// E[T_b; T_b <= n] = sum over t = 0..n-1 of D(t), D(t) = F_t(b - 1) - F_n(b - 1), F_t the law
// of the count of t units (Poisson of mean t lambda). D is a smooth function of t whose
// derivatives are finite differences of Poisson points, dF_t(m)/dt = -lambda P_t(m), and whose
// integral is the gamma law's (b / lambda) P(X_n >= b + 1); so the sum is the Euler-Maclaurin
// series, B_2k / (2k)! = (-1)^(k+1) 2 zeta(2k) / (2 pi)^(2k), whose remainder after k orders is
// below 2 zeta(2k) (2 lambda)^(2k - 1) / (2 pi)^(2k): to 2e-16 with ten orders at lambda = 0.5,
// to 1e-12 with thirty at lambda = 2. Short samples and larger lambda are summed unit by unit.
#include "engine/units_to_rejection.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/compensated_sum.h"
#include "engine/poisson_table.h"

namespace engine {

namespace {

constexpr int kMostOrders = 30;
// The series stops at the first order whose remainder bound is below this.
constexpr double kRemainderBound = 2.2e-16;
// The series holds to about 1e-12 for lambda up to this; above it, and for samples this short,
// the units are summed one by one.
constexpr double kLargestSeriesLambda = 2.0;
constexpr int kLongestDirectSample = 8;
constexpr double kTwoPi = 6.283185307179586476925286766559;
// B_2k / (2k)!, k = 1..10, to the last digit.
constexpr double kBernoulliTerms[] = {
    0.08333333333333333,   -0.001388888888888889,  3.306878306878307e-05,  -8.267195767195768e-07,
    2.08767569878681e-08,  -5.284190138687493e-10, 1.3382536530684679e-11, -3.3896802963225827e-13,
    8.586062056277845e-15, -2.174868698558062e-16,
};
constexpr int kTabledOrders = static_cast<int>(std::size(kBernoulliTerms));

// zeta(2k) for k > 10 from its first five terms: the rest is below 6^(1 - 2k), 1e-17 and less.
double ZetaEven(int k) {
    return 1.0 + std::pow(2.0, -2.0 * k) + std::pow(3.0, -2.0 * k) + std::pow(4.0, -2.0 * k) +
           std::pow(5.0, -2.0 * k);
}

// F_t(m) - F_n(m) >= 0 for t <= n, from whichever tails keep their digits.
double LawDifference(const ProbabilityTable& at, const ProbabilityTable& end, int m) {
    const double difference =
        end.Lower(m) <= 0.5 ? at.Lower(m) - end.Lower(m) : end.Upper(m + 1) - at.Upper(m + 1);
    return std::max(difference, 0.0);
}

// The sum of D(t) unit by unit; the units whose count law lies past every m add nothing.
void SumByUnits(int n, double lambda, int bLo, int bHi, const ProbabilityTable& end,
                std::vector<double>& out) {
    std::vector<CompensatedSum> sums(out.size());
    ProbabilityTable at;
    for (int t = 0; t < n; ++t) {
        PoissonCountTable(t * lambda, bHi, at);
        if (at.Lower(bHi - 1) == 0.0) {
            break;  // F_t is 0 up to bHi - 1, and F_n below it
        }
        for (int b = bLo; b <= bHi; ++b) {
            sums[static_cast<std::size_t>(b - bLo)].Add(LawDifference(at, end, b - 1));
        }
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = sums[i].Value();
    }
}

// The number of orders the series takes at lambda, with B_2k / (2k)! for each.
int SeriesOrders(double lambda, double (&coefficients)[kMostOrders]) {
    const double ratio = (2.0 * lambda) * (2.0 * lambda) / (kTwoPi * kTwoPi);
    // zeta(2k) <= zeta(2) = 1.645 in the bound.
    constexpr double kZetaBound = 1.645;
    double bound = kZetaBound * 2.0 * 2.0 * lambda / (kTwoPi * kTwoPi);  // k = 1
    double scale = 2.0 / (kTwoPi * kTwoPi);                              // 2 / (2 pi)^(2k)
    for (int k = 1; k <= kMostOrders; ++k) {
        coefficients[k - 1] = k <= kTabledOrders ? kBernoulliTerms[k - 1]
                                                 : (k % 2 == 1 ? 1.0 : -1.0) * scale * ZetaEven(k);
        if (bound <= kRemainderBound || k == kMostOrders) {
            return k;
        }
        bound *= ratio;
        scale /= kTwoPi * kTwoPi;
    }
    return kMostOrders;
}

void SumBySeries(double lambda, int bLo, int bHi, const ProbabilityTable& end,
                 std::vector<double>& out, std::vector<double>& d) {
    double coefficients[kMostOrders] = {};
    const int orders = SeriesOrders(lambda, coefficients);
    const int highestDifference = 2 * orders - 2;
    // d[m - mFrom] = (nabla^q P_n)(m) - (nabla^q P_0)(m), nabla f(m) = f(m - 1) - f(m) (f = 0
    // below 0), raised one order at a time; the order q at m reads down to m - q, so the range
    // starts that far below the lowest m = bLo - 1. P_0 puts all its mass at 0.
    const int mFrom = std::max(bLo - 1 - highestDifference, 0);
    const int mTo = bHi - 1;
    d.resize(static_cast<std::size_t>(mTo - mFrom + 1));
    for (int m = mFrom; m <= mTo; ++m) {
        d[static_cast<std::size_t>(m - mFrom)] = end.P(m) - (m == 0 ? 1.0 : 0.0);
    }
    // The integral and the half end value D(0) = 1 - F_n(m); D(n) = 0.
    for (int b = bLo; b <= bHi; ++b) {
        out[static_cast<std::size_t>(b - bLo)] = b / lambda * end.Upper(b + 1) + 0.5 * end.Upper(b);
    }
    // D^(i)(t) = -lambda^i (nabla^(i-1) P_t)(m): the term of order 2k - 1 at t = n minus t = 0.
    double power = lambda;
    for (int q = 0; q <= highestDifference; ++q) {
        if (q % 2 == 0) {
            const double factor = coefficients[q / 2] * power;
            for (int b = bLo; b <= bHi; ++b) {
                out[static_cast<std::size_t>(b - bLo)] -=
                    factor * d[static_cast<std::size_t>(b - 1 - mFrom)];
            }
            power *= lambda * lambda;
        }
        // The lowest cell of the range has no neighbour below unless the range starts at 0.
        for (int m = mTo; m >= mFrom; --m) {
            const double below = m > mFrom ? d[static_cast<std::size_t>(m - 1 - mFrom)] : 0.0;
            d[static_cast<std::size_t>(m - mFrom)] = below - d[static_cast<std::size_t>(m - mFrom)];
        }
    }
    for (double& value : out) {
        value = std::max(value, 0.0);
    }
}

}  // namespace

void UnitsToRejection(int n, double lambda, int bLo, int bHi, const ProbabilityTable& end,
                      std::vector<double>& out, std::vector<double>& scratch) {
    out.clear();
    bLo = std::max(bLo, 1);
    // Beyond the upper cut of the whole sample's law no lot is rejected within it.
    bHi = std::min(bHi, end.Last() + 1);
    if (n <= 0 || !(lambda > 0.0) || bLo > bHi) {
        return;
    }
    out.assign(static_cast<std::size_t>(bHi - bLo) + 1, 0.0);
    if (lambda <= kLargestSeriesLambda && n > kLongestDirectSample) {
        SumBySeries(lambda, bLo, bHi, end, out, scratch);
    } else {
        SumByUnits(n, lambda, bLo, bHi, end, out);
    }
}

}  // namespace engine
