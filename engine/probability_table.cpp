// Binomial and hypergeometric tables by the recursion of the point probabilities, with the
// tails below e^-100 cut to exact zeros; Abramowitz and Stegun 26.2.23 for the normal quantile.
// Large samples start from their mode, or jump to their first significant count, with Loader's
// saddle-point probabilities (C. Loader, "Fast and accurate computation of binomial
// probabilities", 2000).
#include "engine/probability_table.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anchored_chain.h"
#include "engine/compensated_sum.h"
#include "engine/saddle_point.h"
#include "engine/vector_clones.h"

namespace engine {

namespace {

constexpr double kLowTailLog = kTableCutLog;  // counts below e^-100 are stored as exact zeros
constexpr double kLn2Pi = 1.837877066409345483560659472811;

// A logarithmic scan longer than this is replaced by a bisection on the log-probability,
// which is increasing up to the mode.
constexpr int kMaxLinearScan = 2000;

}  // namespace

// log(n!) - log(sqrt(2 pi n) (n/e)^n) for whole n = 0..15, to the last digit (the series below
// needs n > 15, and lgamma minus its Stirling terms would cancel most digits).
constexpr double kSmallStirlingErrors[] = {
    0.0,
    0.0810614667953272582197,
    0.0413406959554092940938,
    0.0276779256849983391488,
    0.0207906721037650931115,
    0.0166446911898211921632,
    0.0138761288230707479987,
    0.0118967099458917700951,
    0.0104112652619720964975,
    0.00925546218271273291773,
    0.00833056343336287125647,
    0.00757367548795184079497,
    0.00694284010720952986566,
    0.00640899418800420706844,
    0.00595137011275884773562,
    0.00555473355196280137104,
};
constexpr int kLargestSmallStirling = 15;

double StirlingError(double n) {
    if (n <= kLargestSmallStirling) {
        if (n >= 0.0 && n == std::floor(n)) {
            return kSmallStirlingErrors[static_cast<int>(n)];
        }
        return n == 0.0 ? 0.0 : std::lgamma(n + 1.0) - (n + 0.5) * std::log(n) + n - 0.5 * kLn2Pi;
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

namespace {

// b(x; n, p) itself, for the count a table starts from: Loader's exponent is small near the
// mode, so the value keeps nearly all its digits, where the exponential of the whole
// log-probability would carry the rounding of a logarithm of the prefactor. Only the end
// counts are formed from their powers, in logarithms of the probabilities exact to the double.
double BinomialPoint(double x, double n, double p, double q) {
    if (x == 0.0) {
        return std::exp(n * std::log1p(-p));
    }
    if (x == n) {
        return std::exp(n * std::log(p));
    }
    const double lc = StirlingError(n) - StirlingError(x) - StirlingError(n - x) -
                      DevianceTerm(x, n * p) - DevianceTerm(n - x, n * q);
    constexpr double kTwoPi = 6.283185307179586476925286766559;
    return std::exp(lc) / std::sqrt(kTwoPi * x * ((n - x) / n));
}

}  // namespace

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

// A table stores its significant counts only, a few tens of standard deviations wide; its
// storage grows to what a fill needs, so a small table allocates little.
constexpr std::size_t kInitialStoredCounts = 1 << 10;

void ProbabilityTable::Reserve(int cmax) {
    const std::size_t size =
        std::min(static_cast<std::size_t>(std::max(cmax, 0)) + 2, kInitialStoredCounts);
    if (m_point.size() < size) {
        m_point.resize(size);
        m_cumulative.resize(size);
    }
}

void ProbabilityTable::Grow(std::size_t index) {
    const std::size_t size = std::max(2 * m_point.size(), index + 2);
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
    m_hasUpperSums = false;
}

void ProbabilityTable::EndFill(int last, int largestCount) {
    m_last = last;
    m_largestCount = largestCount;
    m_cumulativeAbove =
        last >= m_first ? m_cumulative[static_cast<std::size_t>(last - m_first)] : 0.0;
}

void ProbabilityTable::HandPointsOver(std::vector<double>& cells) {
    m_point.swap(cells);
    // The builders write a cumulative value beside every point they store.
    if (m_cumulative.size() < m_point.size()) {
        m_cumulative.resize(m_point.size());
    }
    m_last = m_first - 1;
    m_cumulativeAbove = 0.0;
    m_hasUpperSums = false;
}

double* ProbabilityTable::CumulativeStorage() {
    return m_cumulative.data();
}

double* ProbabilityTable::PointStorage(std::size_t count) {
    if (m_point.size() < count + 1) {
        Grow(count);
    }
    return m_point.data();
}

void ProbabilityTable::FillCumulatives(std::size_t count) {
    PrefixSum sum;
    for (std::size_t i = 0; i < count; ++i) {
        m_cumulative[i] = sum.Add(m_point[i]);
    }
}

void ProbabilityTable::FillUpperSums(double massAbove) {
    const std::size_t count =
        m_last >= m_first ? static_cast<std::size_t>(m_last - m_first) + 1 : 0;
    if (m_upper.size() < count + 1) {
        m_upper.resize(std::max(count + 1, 2 * m_upper.size()));
    }
    m_upper[count] = massAbove;
    RunningSums<SumOrder::FromTop>(m_point.data(), count, massAbove, m_upper.data());
    m_hasUpperSums = true;
}

double ProbabilityTable::Upper(int k) const {
    if (k <= 0 || k <= m_first) {
        // Nothing is stored below k: the whole mass, up to the low cut, lies at or above it.
        return k > m_largestCount ? 0.0 : 1.0;
    }
    if (k > m_largestCount) {
        return 0.0;
    }
    if (!m_hasUpperSums) {
        const double complement = 1.0 - C(k - 1);
        return complement > 0.0 ? complement : 0.0;
    }
    if (k > m_last + 1) {
        return 0.0;  // beyond the upper cut
    }
    // The terms' own roundings may take a sum of them just past 1.
    const double upper = m_upper[static_cast<std::size_t>(k - m_first)];
    return upper < 1.0 ? upper : 1.0;
}

namespace {

// Samples up to this size whose first term q^n is not cut are built up from it, as the
// recursion from b(0) has always built them: q rounded to a double shifts each term by at most
// n ulps of q, below 1e-13 here, and short tables keep the values they always had.
constexpr int kLargestShortSample = 1000;

// p / q with q = 1 - p taken exactly (its rounding error added back), as a rounded value and
// the small rest, so that a long chain of ratios does not move its terms by that rounding.
struct Odds {
    double hi = 0.0;
    double lo = 0.0;
};

Odds OddsOf(double p) {
    const double q = 1.0 - p;
    const double qError = -p - (q - 1.0);  // 1 - p - q, exactly
    Odds r;
    r.hi = p / q;
    // p - hi (q + qError): the fused product gives p - hi q without rounding.
    r.lo = (std::fma(-r.hi, q, p) - r.hi * qError) / q;
    return r;
}

// The probabilities above `from`, by b(k) = b(k-1) (n - k + 1) r / k while they stay at or
// above `cut`; their sum.
double MassAbove(double term, int from, int n, double r, double cut) {
    double sum = 0.0;
    for (int k = from + 1; k <= n; ++k) {
        term *= (static_cast<double>(n) - k + 1) * r / k;
        if (term < cut) {
            break;
        }
        sum += term;
    }
    return sum;
}

// out[i] = b(k - i) / b(k - i + 1) = (k - i + 1) / ((n - k + i) r), the ratios below the mode;
// whole numbers as doubles are exact, so the ratio is the one term-by-term recursion forms.
LOTWISE_VECTOR_CLONES void BinomialRatiosDown(double* out, int k, double dn, double r, int cells) {
    for (int i = 0; i < cells; ++i) {
        const double c = static_cast<double>(k - i);
        out[i] = (c + 1.0) / ((dn - c) * r);
    }
}

// out[i] = b(k + i) / b(k + i - 1) = (n - k - i + 1) r / (k + i), the ratios above the mode.
LOTWISE_VECTOR_CLONES void BinomialRatiosUp(double* out, int k, double dn, double r, int cells) {
    for (int i = 0; i < cells; ++i) {
        const double c = static_cast<double>(k + i);
        out[i] = (dn - c + 1.0) * r / c;
    }
}

// A count m below the mode whose log-probability lies this far below the cut holds no stored
// count at or below it: Loader's value is good to far less than this, so every table of the
// same n and p agrees on it whatever its cmax.
constexpr double kSureBelowCut = 1.0;

// b(k; n, p) for k = 0..cmax with the low tail cut at e^-100 and the terms past the mode kept
// while they are at least upperCut. The stored values depend on n and p alone, not on cmax.
// Without fromModeSums a table built from its mode keeps its points alone (TableSums).
void FillBinomial(int n, double p, int cmax, double upperCut, bool upperSums, bool fromModeSums,
                  ProbabilityTable& table) {
    n = std::max(n, 0);
    const int m = std::min(n, cmax);
    if (m < 0) {
        table.BeginFill(std::max(cmax, 0), 0);
        table.EndFill(-1, n);
        if (upperSums) {
            table.FillUpperSums(0.0);
        }
        return;
    }
    if (p >= 1.0) {
        // Every item non-conforming: all the mass at k = n.
        table.BeginFill(cmax, n);
        if (n <= m) {
            table.Store(0, 1.0, 1.0);
        }
        table.EndFill(n <= m ? n : n - 1, n);
        if (upperSums && n <= m) {
            table.FillUpperSums(0.0);
        }
        return;
    }
    if (!(p > 0.0)) {
        p = 0.0;  // no item non-conforming (a NaN is read as such)
    }
    const double q = 1.0 - p;
    const double dn = n;

    const double shortLogFirst = n <= kLargestShortSample ? dn * std::log(q) : kLowTailLog - 1.0;
    if (shortLogFirst >= kLowTailLog) {
        const double r = p / q;
        table.BeginFill(cmax, 0);
        double term = std::exp(shortLogFirst);
        double sum = term;
        table.Store(0, term, sum);
        int k = 1;
        for (; k <= m; ++k) {
            term *= (dn - k + 1) * r / k;
            if (term < upperCut) {
                break;  // past the mode
            }
            sum += term;
            table.Store(static_cast<std::size_t>(k), term, sum);
        }
        const int last = k - 1;
        table.EndFill(last, n);
        if (upperSums) {
            table.FillUpperSums(last == m && m < n ? MassAbove(term, m, n, r, upperCut) : 0.0);
        }
        return;
    }

    const Odds odds = OddsOf(p);
    // Each ratio carries r = odds.hi for odds.hi + odds.lo: the term j counts from where the
    // recursion starts is (1 + lo/hi)^j times too small, to first order 1 + j lo/hi (below
    // 1e-10); the terms are set right as they are summed.
    const double relativeRest = odds.hi > 0.0 ? odds.lo / odds.hi : 0.0;
    const double exactLogFirst = dn * std::log1p(-p);
    if (exactLogFirst >= kLowTailLog) {
        // A small mean: up from b(0) = q^n, q taken exactly (q^n of the rounded q is pow's, to
        // the last place; (1 + qError/q)^n is 1 + n qError/q to far below that).
        const double qError = -p - (q - 1.0);
        const double r = odds.hi;
        table.BeginFill(cmax, 0);
        double term = std::pow(q, dn) * (1.0 + dn * (qError / q));
        PrefixSum sum;
        table.Store(0, term, sum.Add(term));
        int k = 1;
        for (; k <= m; ++k) {
            term *= (dn - k + 1) * r / k;
            if (term < upperCut) {
                break;  // past the mode
            }
            const double point = relativeRest == 0.0 ? term : term * (1.0 + k * relativeRest);
            table.Store(static_cast<std::size_t>(k), point, sum.Add(point));
        }
        const int last = k - 1;
        table.EndFill(last, n);
        if (upperSums) {
            table.FillUpperSums(last == m && m < n ? MassAbove(term, m, n, r, upperCut) : 0.0);
        }
        return;
    }

    // From the mode down to the low cut and up to the upper cut or m.
    const int mode = static_cast<int>(std::clamp(std::floor((dn + 1.0) * p), 0.0, dn));
    if (m < mode && BinomialLogPmf(m, dn, p, q) < kLowTailLog - kSureBelowCut) {
        // Every count up to m lies in the low tail.
        table.BeginFill(cmax, m + 1);
        table.EndFill(m, n);
        return;
    }
    const double modeTerm = BinomialPoint(mode, dn, p, q);
    const double r = odds.hi;
    // The runs chain from the mode: a saddle-point value far from it is good only to about
    // |log b| units of the last place, the chain to the square root of its length.
    auto noAnchor = [](int) { return 0.0; };
    constexpr bool kChained = false;
    // Each ratio carries r for odds.hi + odds.lo: a term i counts below the mode is
    // (1 + lo/hi)^i too large, i above it as much too small.
    const TableSide down{
        mode - 1,
        -1,
        0,
        kTableCut,
        modeTerm,
        kChained,
        -relativeRest,
        noAnchor,
        [dn, r](double* out, int k, int cells) { BinomialRatiosDown(out, k, dn, r, cells); }};
    const TableSide up{
        mode + 1,
        1,
        m,
        upperCut,
        modeTerm,
        kChained,
        relativeRest,
        noAnchor,
        [dn, r](double* out, int k, int cells) { BinomialRatiosUp(out, k, dn, r, cells); }};
    const double term = FillOutwardsFromMode(table, cmax, mode, m, n, down, up, fromModeSums);
    const int last = table.Last();
    if (upperSums && fromModeSums && mode <= m && table.First() <= last) {
        table.FillUpperSums(last == m && m < n ? MassAbove(term, m, n, r, upperCut) : 0.0);
    }
}

}  // namespace

std::size_t BinomialStoredCountsEstimate(int n, double p) {
    // Within e^-100 of the mode lie about sqrt(2 100 n p q) counts on either side; a skewed
    // tail of a small n p reaches a few tens of counts further.
    constexpr double kSpread = 2.0 * (-kTableCutLog + 5.0);
    constexpr double kSkewedTail = 64.0;
    const double variance = n > 0 && p > 0.0 && p < 1.0 ? n * p * (1.0 - p) : 0.0;
    const double half = std::ceil(std::sqrt(kSpread * variance)) + kSkewedTail;
    return static_cast<std::size_t>(std::min(2.0 * half + 1.0, std::max(n, 0) + 1.0));
}

void BinomialTable(int n, double p, int cmax, ProbabilityTable& table) {
    // Past the mode the terms go on until they leave the normal double range: subnormal terms
    // carry no precision.
    FillBinomial(n, p, cmax, std::numeric_limits<double>::min(), false, true, table);
}

void BinomialCountTable(int n, double p, int cmax, ProbabilityTable& table, TableSums sums) {
    FillBinomial(n, p, cmax, kTableCut, true, sums == TableSums::WithSums, table);
}

void HypergeometricTable(int N, int D, int n, int cmax, ProbabilityTable& table) {
    int largest = std::min(n, D);
    int m = std::min(cmax, largest);
    // n + D may pass the int range for lots near its top; the lowest count is at most n.
    const int f = static_cast<int>(std::max(0LL, static_cast<long long>(n) + D - N));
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
