// Binomial and hypergeometric tables by the forward recursion of the point probabilities, with
// the low tail below e^-100 cut to exact zeros; Abramowitz and Stegun 26.2.23 for the normal
// quantile. Large samples jump to their first significant count with Loader's saddle-point
// log-probabilities (C. Loader, "Fast and accurate computation of binomial probabilities", 2000).
#include "engine/probability_table.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr double kLowTailLog = -100.0;  // counts below e^-100 are stored as exact zeros
constexpr double kLn2Pi = 1.837877066409345483560659472811;

// A logarithmic scan longer than this is replaced by a bisection on the log-probability,
// which is increasing up to the mode.
constexpr int kMaxLinearScan = 2000;

// log(n!) - log(sqrt(2 pi n) (n/e)^n) for a whole n >= 0.
double StirlingError(double n) {
    if (n <= 15.0) {
        if (n == 0.0) {
            return 0.0;
        }
        return std::lgamma(n + 1.0) - (n + 0.5) * std::log(n) + n - 0.5 * kLn2Pi;
    }
    const double s0 = 1.0 / 12, s1 = 1.0 / 360, s2 = 1.0 / 1260, s3 = 1.0 / 1680, s4 = 1.0 / 1188;
    double nn = n * n;
    if (n > 500) {
        return (s0 - s1 / nn) / n;
    }
    if (n > 80) {
        return (s0 - (s1 - s2 / nn) / nn) / n;
    }
    if (n > 35) {
        return (s0 - (s1 - (s2 - s3 / nn) / nn) / nn) / n;
    }
    return (s0 - (s1 - (s2 - (s3 - s4 / nn) / nn) / nn) / nn) / n;
}

// x log(x / m) + m - x without the cancellation of the direct form when x is close to m.
double DevianceTerm(double x, double m) {
    if (std::fabs(x - m) < 0.1 * (x + m)) {
        double v = (x - m) / (x + m);
        double sum = (x - m) * v;
        double term = 2.0 * x * v;
        v *= v;
        for (int j = 1; j < 1000; ++j) {
            term *= v;
            double next = sum + term / (2 * j + 1);
            if (next == sum) {
                return next;
            }
            sum = next;
        }
        return sum;
    }
    return x * std::log(x / m) + m - x;
}

}  // namespace

// log b(x; n, p), accurate to a few units in the last place for any sample size.
double BinomialLogPmf(double x, double n, double p, double q) {
    if (p == 0.0) {
        return x == 0.0 ? 0.0 : -HUGE_VAL;
    }
    if (q == 0.0) {
        return x == n ? 0.0 : -HUGE_VAL;
    }
    if (x == 0.0) {
        if (n == 0.0) {
            return 0.0;
        }
        return p < 0.1 ? -DevianceTerm(n, n * q) - n * p : n * std::log(q);
    }
    if (x == n) {
        return q < 0.1 ? -DevianceTerm(n, n * p) - n * q : n * std::log(p);
    }
    double lc = StirlingError(n) - StirlingError(x) - StirlingError(n - x) -
                DevianceTerm(x, n * p) - DevianceTerm(n - x, n * q);
    double lf = kLn2Pi + std::log(x) + std::log1p(-x / n);
    return lc - 0.5 * lf;
}

// log h(k; N, D, n) as a ratio of binomial probabilities with p = n / N.
double HypergeometricLogPmf(double k, double N, double D, double n) {
    double p = n / N;
    double q = (N - n) / N;
    return BinomialLogPmf(k, D, p, q) + BinomialLogPmf(n - k, N - D, p, q) -
           BinomialLogPmf(n, N, p, q);
}

namespace {

// Smallest count in [low, high] whose log-probability reaches the cut, for a log-probability
// increasing on that interval; high + 1 when none does.
template <typename LogPmf>
int FirstSignificantCount(int low, int high, LogPmf logPmf) {
    if (logPmf(high) < kLowTailLog) {
        return high + 1;
    }
    while (low < high) {
        int mid = low + (high - low) / 2;
        if (logPmf(mid) < kLowTailLog) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    return low;
}

// Fills counts first+1..m by P(k) = P(k-1) ratio(k), stopping once a term leaves the normal
// double range past the mode: subnormal terms carry no precision, and the smallest one rounds
// back to itself for every ratio above one half, which would drag the tail on for millions of
// counts. Returns the last count stored.
template <typename Ratio>
int FillRecursion(ProbabilityTable& table, int first, int m, double firstTerm, Ratio ratio) {
    table.Store(0, firstTerm, firstTerm);
    double term = firstTerm;
    double sum = firstTerm;
    int k = first + 1;
    for (; k <= m; ++k) {
        term *= ratio(k);
        if (term < std::numeric_limits<double>::min()) {
            break;
        }
        sum += term;
        table.Store(static_cast<std::size_t>(k - first), term, sum);
    }
    return k - 1;
}

}  // namespace

// A table stores its significant counts only, a few tens of standard deviations wide: this
// covers samples of millions without growing.
constexpr std::size_t kUsualStoredCounts = 1 << 17;

void ProbabilityTable::Reserve(int cmax) {
    std::size_t size =
        std::min(static_cast<std::size_t>(std::max(cmax, 0)) + 1, kUsualStoredCounts);
    if (m_point.size() < size) {
        m_point.resize(size);
        m_cumulative.resize(size);
    }
}

void ProbabilityTable::Grow(std::size_t index) {
    std::size_t size = std::max(2 * m_point.size(), index + 1);
    m_point.resize(size);
    m_cumulative.resize(size);
}

void ProbabilityTable::BeginFill(int cmax, int first) {
    Reserve(cmax);
    m_cmax = cmax;
    m_first = first;
    m_last = first - 1;
    m_largestCount = cmax;
    m_cumulativeAbove = 0.0;
}

void ProbabilityTable::EndFill(int last, int largestCount) {
    m_last = last;
    m_largestCount = largestCount;
    m_cumulativeAbove =
        last >= m_first ? m_cumulative[static_cast<std::size_t>(last - m_first)] : 0.0;
}

void BinomialTable(int n, double p, int cmax, ProbabilityTable& table) {
    n = std::max(n, 0);
    int m = std::min(n, cmax);
    if (m < 0) {
        table.BeginFill(std::max(cmax, 0), 0);
        table.EndFill(-1, n);
        return;
    }
    if (p >= 1.0) {
        // Every item non-conforming: all the mass at k = n.
        table.BeginFill(cmax, n);
        if (n <= m) {
            table.Store(0, 1.0, 1.0);
        }
        table.EndFill(n <= m ? n : n - 1, n);
        return;
    }
    double q = 1.0 - p;
    double r = p / q;
    double dn = n;
    auto ratio = [dn, r](int k) { return (dn - k + 1) * r / k; };

    // Scan up from P(0) = q^n in logarithms until the terms reach e^-100.
    double logTerm = dn * std::log(q);
    int i = 0;
    while (logTerm < kLowTailLog && i <= m) {
        if (i == kMaxLinearScan) {
            // A long scan in a large sample: find the first significant count directly.
            int mode = static_cast<int>(std::min(std::floor((dn + 1) * p), dn));
            int high = std::min(m, mode);
            auto logPmf = [dn, p, q](int k) { return BinomialLogPmf(k, dn, p, q); };
            i = i > high ? m + 1 : FirstSignificantCount(i, high, logPmf);
            if (i <= m) {
                logTerm = logPmf(i);
            }
            break;
        }
        ++i;
        if (i <= m) {
            logTerm += std::log((dn - i + 1) * r / i);
        }
    }
    if (i > m || logTerm < kLowTailLog) {
        table.BeginFill(cmax, m + 1);
        table.EndFill(m, n);
        return;
    }
    table.BeginFill(cmax, i);
    table.EndFill(FillRecursion(table, i, m, std::exp(logTerm), ratio), n);
}

void HypergeometricTable(int N, int D, int n, int cmax, ProbabilityTable& table) {
    int largest = std::min(n, D);
    int m = std::min(cmax, largest);
    int f = std::max(0, n + D - N);
    if (m < f) {
        table.BeginFill(std::max(cmax, 0), std::max(m + 1, 0));
        table.EndFill(std::max(m, -1), largest);
        return;
    }
    const double dN = N, dD = D, dn = n;
    auto ratio = [dN, dD, dn](int k) {
        return (dD - k + 1) * (dn - k + 1) / (k * (dN - dD - dn + k));
    };
    auto logPmf = [dN, dD, dn](int k) { return HypergeometricLogPmf(k, dN, dD, dn); };

    // First term P(f): the product of its n - f factors when that is short and stays well
    // inside the double range, otherwise in logarithms.
    double logTerm = 0.0;
    int factors = n - f;
    bool direct = false;
    if (factors <= 1000) {
        double product = 1.0;
        for (int t = 0; t < factors; ++t) {
            product *= f == 0 ? 1.0 - dD / (dN - t) : (dn - t) / (dN - t);
        }
        if (product >= 1e-280) {
            logTerm = std::log(product);
            direct = true;
            if (logTerm >= kLowTailLog) {
                table.BeginFill(cmax, f);
                table.EndFill(FillRecursion(table, f, m, product, ratio), largest);
                return;
            }
        }
    }
    if (!direct) {
        logTerm = logPmf(f);
    }
    int i = f;
    while (logTerm < kLowTailLog && i <= m) {
        if (i - f == kMaxLinearScan) {
            int mode = static_cast<int>(std::floor((dn + 1) * (dD + 1) / (dN + 2)));
            int high = std::min(m, mode);
            i = i > high ? m + 1 : FirstSignificantCount(i, high, logPmf);
            if (i <= m) {
                logTerm = logPmf(i);
            }
            break;
        }
        ++i;
        if (i <= m) {
            logTerm += std::log(ratio(i));
        }
    }
    if (i > m || logTerm < kLowTailLog) {
        table.BeginFill(cmax, m + 1);
        table.EndFill(m, largest);
        return;
    }
    table.BeginFill(cmax, i);
    table.EndFill(FillRecursion(table, i, m, std::exp(logTerm), ratio), largest);
}

int UpperNormalQuantile(double p, double& z) {
    if (p < 0.0 || p > 1.0) {
        return 1;
    }
    double sign = 1.0;
    double tail = p;
    if (p > 0.5) {
        tail = 1.0 - p;
        sign = -1.0;
    }
    double value = 6.0;
    if (tail >= 1e-10) {
        double t = std::sqrt(std::log(1.0 / (tail * tail)));
        value = t - (2.515517 + 0.802853 * t + 0.010328 * t * t) /
                        (1.0 + 1.432788 * t + 0.189269 * t * t + 0.001308 * t * t * t);
    }
    z = sign * value;
    return 0;
}

double AbsoluteValue(double x) {
    return x > 0 ? x : -x;
}

}  // namespace engine
