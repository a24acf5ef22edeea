// E[T_b; T_b <= n] = sum over t = 0..n-1 of D(t), D(t) = F_t(b - 1) - F_n(b - 1), F_t the law
// of the count of t units (Poisson of mean t lambda). D is a smooth function of t whose
// derivatives are finite differences of Poisson points, dF_t(m)/dt = -lambda P_t(m), and whose
// integral is the gamma law's (b / lambda) P(X_n >= b + 1); so for a small lambda the sum is the
// Euler-Maclaurin series to ten terms, whose remainder is below 2 zeta(20) (2 lambda)^19 /
// (2 pi)^20 (2e-16 at lambda = 0.5). Short samples and larger lambda are summed unit by unit.
#include "engine/units_to_rejection.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/compensated_sum.h"
#include "engine/poisson_table.h"
#include "engine/probability_table.h"

namespace engine {

namespace {

// B_2k / (2k)!, k = 1..10.
constexpr std::array<double, 10> kBernoulliTerms = {
    0.08333333333333333,   -0.001388888888888889,  3.306878306878307e-05,  -8.267195767195768e-07,
    2.08767569878681e-08,  -5.284190138687493e-10, 1.3382536530684679e-11, -3.3896802963225827e-13,
    8.586062056277845e-15, -2.174868698558062e-16,
};
constexpr int kOrders = static_cast<int>(kBernoulliTerms.size());
// The series holds to the last digit for lambda up to this; above it, and for samples this
// short, the units are summed one by one.
constexpr double kLargestSeriesLambda = 0.5;
constexpr int kLongestDirectSample = 8;
// The series stops at the first order whose remainder bound 2 (2 lambda)^(2k - 1) / (2 pi)^(2k)
// (zeta(2k) taken as 1 + 2e-4) is below this: the bound of all ten orders at lambda = 0.5.
constexpr double kRemainderBound = 2.2e-16;
constexpr double kTwoPi = 6.283185307179586476925286766559;

// The orders of the series that lambda needs, 1..kOrders.
int SeriesOrders(double lambda) {
    const double ratio = (2.0 * lambda) * (2.0 * lambda) / (kTwoPi * kTwoPi);
    double bound = 2.0002 * 2.0 * lambda / (kTwoPi * kTwoPi);  // k = 1
    for (int k = 1; k < kOrders; ++k, bound *= ratio) {
        if (bound <= kRemainderBound) {
            return k;
        }
    }
    return kOrders;
}

// F_t(m) - F_n(m) >= 0 for t <= n, from whichever tails keep their digits.
double LawDifference(const ProbabilityTable& at, const ProbabilityTable& end, int m) {
    const double difference =
        end.Lower(m) <= 0.5 ? at.Lower(m) - end.Lower(m) : end.Upper(m + 1) - at.Upper(m + 1);
    return std::max(difference, 0.0);
}

// The sum of D(t) unit by unit; the units whose count law lies past every m add nothing.
void SumByUnits(int n, double lambda, int bMax, const ProbabilityTable& end,
                std::vector<double>& out) {
    std::vector<CompensatedSum> sums(static_cast<std::size_t>(bMax) + 1);
    ProbabilityTable at;
    for (int t = 0; t < n; ++t) {
        PoissonCountTable(t * lambda, bMax, at);
        if (at.Lower(bMax - 1) == 0.0) {
            break;  // F_t is 0 up to bMax - 1, and F_n below it
        }
        for (int b = 1; b <= bMax; ++b) {
            sums[static_cast<std::size_t>(b)].Add(LawDifference(at, end, b - 1));
        }
    }
    for (int b = 1; b <= bMax; ++b) {
        out[static_cast<std::size_t>(b)] = sums[static_cast<std::size_t>(b)].Value();
    }
}

void SumBySeries(double lambda, int bMax, const ProbabilityTable& end, std::vector<double>& out,
                 std::vector<double>& d) {
    // d[m] = (nabla^q P_n)(m) - (nabla^q P_0)(m) for m = 0..bMax - 1, nabla f(m) = f(m - 1) -
    // f(m) (f = 0 below 0), raised one order at a time over the whole range; P_0 puts all its
    // mass at 0.
    d.resize(static_cast<std::size_t>(bMax));
    for (int m = 0; m < bMax; ++m) {
        d[static_cast<std::size_t>(m)] = end.P(m) - (m == 0 ? 1.0 : 0.0);
    }
    // The integral and the half end value D(0) = 1 - F_n(m); D(n) = 0.
    for (int b = 1; b <= bMax; ++b) {
        out[static_cast<std::size_t>(b)] = b / lambda * end.Upper(b + 1) + 0.5 * end.Upper(b);
    }
    // D^(i)(t) = -lambda^i (nabla^(i-1) P_t)(m): the term of order 2k - 1 at t = n minus t = 0.
    double power = lambda;
    const int highestDifference = 2 * SeriesOrders(lambda) - 2;
    for (int q = 0; q <= highestDifference; ++q) {
        if (q % 2 == 0) {
            const double factor = kBernoulliTerms[static_cast<std::size_t>(q / 2)] * power;
            for (int m = 0; m < bMax; ++m) {
                out[static_cast<std::size_t>(m) + 1] -= factor * d[static_cast<std::size_t>(m)];
            }
            power *= lambda * lambda;
        }
        for (int m = bMax - 1; m >= 0; --m) {
            const double below = m > 0 ? d[static_cast<std::size_t>(m) - 1] : 0.0;
            d[static_cast<std::size_t>(m)] = below - d[static_cast<std::size_t>(m)];
        }
    }
    for (int b = 1; b <= bMax; ++b) {
        out[static_cast<std::size_t>(b)] = std::max(out[static_cast<std::size_t>(b)], 0.0);
    }
}

}  // namespace

void UnitsToRejection(int n, double lambda, int bMax, const ProbabilityTable& end,
                      std::vector<double>& out, std::vector<double>& scratch) {
    out.assign(1, 0.0);
    if (n <= 0 || !(lambda > 0.0) || bMax < 1) {
        return;
    }
    // Beyond the upper cut of the whole sample's law no lot is rejected within it.
    bMax = std::min(bMax, end.Last() + 1);
    if (bMax < 1) {
        return;
    }
    out.assign(static_cast<std::size_t>(bMax) + 1, 0.0);
    if (lambda <= kLargestSeriesLambda && n > kLongestDirectSample) {
        SumBySeries(lambda, bMax, end, out, scratch);
    } else {
        SumByUnits(n, lambda, bMax, end, out);
    }
}

}  // namespace engine
