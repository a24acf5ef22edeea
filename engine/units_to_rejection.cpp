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
constexpr int kLongestDirectSample = 64;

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

// (nabla^q f)(m) = sum over l of C(q, l) (-1)^(q - l) f(m - l), f(k) = point(k) (0 below 0).
template <class Point>
double BackwardDifference(int q, int m, Point point) {
    double sum = 0.0;
    double choose = 1.0;
    for (int l = 0; l <= q && l <= m; ++l) {
        const double sign = (q - l) % 2 == 0 ? 1.0 : -1.0;
        sum += sign * choose * point(m - l);
        choose = choose * (q - l) / (l + 1);
    }
    return sum;
}

void SumBySeries(double lambda, int bMax, const ProbabilityTable& end, std::vector<double>& out) {
    const auto atEnd = [&end](int k) { return end.P(k); };
    const auto atStart = [](int k) { return k == 0 ? 1.0 : 0.0; };
    for (int b = 1; b <= bMax; ++b) {
        const int m = b - 1;
        // The integral and the half end value D(0) = 1 - F_n(m); D(n) = 0.
        double sum = b / lambda * end.Upper(b + 1) + 0.5 * end.Upper(b);
        // D^(i)(t) = -lambda^i (nabla^(i-1) P_t)(m), at t = n minus at t = 0.
        double power = lambda;
        for (int k = 1; k <= kOrders; ++k) {
            const int q = 2 * k - 2;
            const double change =
                BackwardDifference(q, m, atEnd) - BackwardDifference(q, m, atStart);
            sum -= kBernoulliTerms[static_cast<std::size_t>(k - 1)] * power * change;
            power *= lambda * lambda;
        }
        out[static_cast<std::size_t>(b)] = std::max(sum, 0.0);
    }
}

}  // namespace

void UnitsToRejection(int n, double lambda, int bMax, std::vector<double>& out) {
    out.assign(1, 0.0);
    if (n <= 0 || !(lambda > 0.0) || bMax < 1) {
        return;
    }
    ProbabilityTable end;
    PoissonCountTable(n * lambda, bMax + 1, end);
    // Beyond the upper cut of the whole sample's law no lot is rejected within it.
    bMax = std::min(bMax, end.Last() + 1);
    if (bMax < 1) {
        return;
    }
    out.assign(static_cast<std::size_t>(bMax) + 1, 0.0);
    if (lambda <= kLargestSeriesLambda && n > kLongestDirectSample) {
        SumBySeries(lambda, bMax, end, out);
    } else {
        SumByUnits(n, lambda, bMax, end, out);
    }
}

}  // namespace engine
