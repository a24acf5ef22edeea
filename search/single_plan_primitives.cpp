// Abramowitz and Stegun 26.2.22 and 26.2.19, the Camp-Paulson normal approximation of the
// binomial distribution, exact binomial tails summed outward from the mode, and the walk to the
// largest sample size that keeps the producer's risk.
#include "search/single_plan_primitives.h"

#include <algorithm>
#include <cmath>

namespace search {

namespace {

// Upper tail of the standard normal at f by the polynomial of Abramowitz and Stegun 26.2.19.
double UpperTail(double f) {
    double g = std::fabs(f);
    double h =
        1.0 + 0.049867347 * g *
                  (1.0 + 0.423944678 * g *
                             (1.0 + 0.15503644 * g *
                                        (1.0 + 0.0115948 * g *
                                                   (1.0 + 1.28647 * g * (1.0 + 0.110103 * g)))));
    double h2 = h * h;
    double h4 = h2 * h2;
    double h8 = h4 * h4;
    double q = 0.5 / (h8 * h8);
    return f > 0.0 ? q : 1.0 - q;
}

// Terms smaller than this, relative to the mode's, carry no probability a risk can show.
constexpr double kNegligibleTerm = 1e-300;

// The walk goes item by item for this many steps, which settles every ordinary search exactly
// as the plain walk does; longer walks gallop (the risk grows with n, so the boundary is one).
constexpr int kItemSteps = 64;

}  // namespace

double RationalNormalQuantile(double P) {
    double t = std::sqrt(-2.0 * std::log(P));
    return t - (2.30753 + 0.27061 * t) / (1.0 + 0.99229 * t + 0.04481 * t * t);
}

double SymmetricCampPaulsonCdf(double c, double n, double p) {
    if (n <= c) {
        return 1.0;
    }
    bool complement = false;
    if (p > 0.5) {
        c = n - c - 1.0;
        p = 1.0 - p;
        complement = true;
    }
    double a = 1.0 / (c + 1.0);
    double m = n - c;
    // pow, not cbrt: a negative base (c below -1) must give no number.
    double e = std::pow(p / (1.0 - p) * a * m, 1.0 / 3.0);
    double f = ((9.0 - 1.0 / m) * e - 9.0 + a) / (3.0 * std::sqrt(e * e / m + a));
    double result = UpperTail(f);
    return complement ? 1.0 - result : result;
}

BinomialSplit BinomialTails(std::int64_t r, std::int64_t n, double p) {
    if (r <= 0) {
        return {0.0, 1.0};
    }
    if (r > n || p <= 0.0) {
        return {1.0, 0.0};
    }
    if (p >= 1.0) {
        return {0.0, 1.0};
    }
    // Sum outward from the mode with its term taken as 1 and normalise at the end: no term
    // underflows and no power (1 - p)^n is formed, whatever the sample size.
    double q = 1.0 - p;
    double nd = static_cast<double>(n);
    std::int64_t mode =
        std::clamp<std::int64_t>(static_cast<std::int64_t>(std::floor((nd + 1.0) * p)), 0, n);
    double below = 0.0;
    double atLeast = 0.0;
    (mode < r ? below : atLeast) += 1.0;
    double term = 1.0;
    for (std::int64_t k = mode; k > 0;) {
        // b(k - 1) = b(k) k q / ((n - k + 1) p)
        term *= static_cast<double>(k) * q / (static_cast<double>(n - k + 1) * p);
        --k;
        if (term < kNegligibleTerm) {
            break;
        }
        (k < r ? below : atLeast) += term;
    }
    term = 1.0;
    for (std::int64_t k = mode; k < n;) {
        // b(k + 1) = b(k) (n - k) p / ((k + 1) q)
        term *= static_cast<double>(n - k) * p / (static_cast<double>(k + 1) * q);
        ++k;
        if (term < kNegligibleTerm) {
            break;
        }
        (k < r ? below : atLeast) += term;
    }
    double total = below + atLeast;
    return {below / total, atLeast / total};
}

double BinomialBelow(std::int64_t r, std::int64_t n, double p) {
    return BinomialTails(r, n, p).Below;
}

std::int64_t WalkProducerBoundary(double cw, std::int64_t start, double p1, double alpha,
                                  std::int64_t limit, WalkMode mode) {
    auto within = [&](std::int64_t n) {
        return 1.0 - SymmetricCampPaulsonCdf(cw, static_cast<double>(n), p1) <= alpha;
    };
    std::int64_t n = start;
    int d = 0;
    for (int step = 0; mode == WalkMode::ItemByItem || step < kItemSteps; ++step) {
        if (within(n)) {
            if (d > 0) {
                return n;
            }
            if (n > limit) {
                return limit + 1;
            }
            ++n;
            d = -1;
        } else {
            if (d < 0) {
                return n - 1;
            }
            --n;
            d = +1;
        }
    }
    if (d < 0) {
        // Going up: n - 1 is within; double the stride until an n is not, then bisect.
        std::int64_t lo = n - 1;
        std::int64_t stride = kItemSteps;
        while (within(lo + stride)) {
            lo += stride;
            if (lo > limit) {
                return limit + 1;
            }
            stride *= 2;
        }
        std::int64_t hi = lo + stride;
        while (hi - lo > 1) {
            std::int64_t mid = lo + (hi - lo) / 2;
            (within(mid) ? lo : hi) = mid;
        }
        return lo;
    }
    // Going down: n + 1 is not within; every n at or below cw is (the risk is 0 there).
    std::int64_t hi = n + 1;
    std::int64_t stride = kItemSteps;
    while (!within(hi - stride)) {
        hi -= stride;
        stride *= 2;
    }
    std::int64_t lo = hi - stride;
    while (hi - lo > 1) {
        std::int64_t mid = lo + (hi - lo) / 2;
        (within(mid) ? lo : hi) = mid;
    }
    return lo;
}

}  // namespace search
