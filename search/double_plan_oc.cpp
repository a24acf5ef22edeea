// Exact binomial operating characteristic of a double plan for real sample sizes: point
// probabilities by the recursion b(j) = b(j-1) (n-j+1) p / ((1-p) j) after a logarithmic scan of
// the negligible low counts, and the Newton adjustment of (n1, n2) on alpha and beta.
#include "search/double_plan_oc.h"

#include <algorithm>
#include <cmath>

namespace search {

namespace {

constexpr double kLowTailCut = -60.0;
// Beyond this many scan steps the first significant count is found by bisection on ln b(j).
constexpr int kScanSteps = 1000;

// ln b(j; n, p) through the log-gamma function, for the long low tails of large samples.
double LogPoint(double n, double p, double j) {
    return std::lgamma(n + 1.0) - std::lgamma(j + 1.0) - std::lgamma(n - j + 1.0) +
           j * std::log(p) + (n - j) * std::log(1.0 - p);
}

// Steps larger than 15 % of the size they change are shortened, both together (a vanished size
// allows no step).
void LimitStep(double size, double& d1, double& d2, double step) {
    if (size == 0.0) {
        if (step != 0.0) {
            d1 = 0.0;
            d2 = 0.0;
        }
        return;
    }
    if (std::fabs(step) / size > 0.15) {
        const double scale = 0.15 * size / std::fabs(step);
        d1 *= scale;
        d2 *= scale;
    }
}

}  // namespace

bool SampleTable::Fill(double n, double p, long long maxCount) {
    m_first = 0;
    m_last = -1;
    if (maxCount < 0) {
        return true;
    }
    const double odds = p / (1.0 - p);
    // Counts whose log-probability lies below -60 carry nothing the risks can see: scan past them
    // in logarithms so that (1 - p)^n cannot underflow the recursion.
    double logB = n * std::log(1.0 - p);
    long long first = 0;
    for (int step = 0; logB < kLowTailCut && first < maxCount && step < kScanSteps; ++step) {
        ++first;
        const double factor = (n - static_cast<double>(first) + 1.0) * odds / first;
        if (!(factor > 0.0)) {
            return true;  // past the sample size with nothing significant: every count reads 0
        }
        logB += std::log(factor);
    }
    if (logB < kLowTailCut && first < maxCount) {
        // ln b rises up to the mode: bisect for the first count at or above the cut.
        long long lo = first;
        long long hi = std::min<long long>(maxCount, static_cast<long long>((n + 1.0) * p));
        if (hi <= lo || LogPoint(n, p, static_cast<double>(hi)) < kLowTailCut) {
            return true;
        }
        while (hi - lo > 1) {
            const long long mid = lo + (hi - lo) / 2;
            (LogPoint(n, p, static_cast<double>(mid)) < kLowTailCut ? lo : hi) = mid;
        }
        first = hi;
        logB = LogPoint(n, p, static_cast<double>(first));
    }
    if (logB < kLowTailCut) {
        return true;  // the scan passed the last needed count
    }
    m_first = first;
    double b = std::exp(logB);
    double sumF = 0.0;
    double sumG = 0.0;
    std::size_t stored = 0;
    for (long long k = first; k <= maxCount; ++k) {
        if (k > first) {
            b *= (n - static_cast<double>(k) + 1.0) * odds / static_cast<double>(k);
            if (b == 0.0) {
                break;  // every later term is 0 too: the sums stay as they are
            }
        }
        if (k - first >= kDoublePlanOcMaxWindow) {
            m_last = -1;
            return false;
        }
        sumF += b;
        // b vanishes exactly where n + 1 - k does (whole n): that term is 0, not 0/0.
        if (b != 0.0) {
            sumG +=
                b * ((n + 1.0) * p - static_cast<double>(k)) / (n + 1.0 - static_cast<double>(k));
        }
        if (stored == m_f.size()) {
            m_f.resize(std::max<std::size_t>(64, 2 * stored));
            m_g.resize(m_f.size());
        }
        m_f[stored] = sumF;
        m_g[stored] = sumG;
        ++stored;
    }
    m_last = first + static_cast<long long>(stored) - 1;
    return true;
}

double SampleTable::F(long long k) const {
    if (k < m_first || m_last < m_first) {
        return 0.0;
    }
    return m_f[static_cast<std::size_t>(std::min(k, m_last) - m_first)];
}

double SampleTable::G(long long k) const {
    if (k < m_first || m_last < m_first) {
        return 0.0;
    }
    return m_g[static_cast<std::size_t>(std::min(k, m_last) - m_first)];
}

bool DoublePlanOc(double p, double n1, double n2, int c1, int R1, int K, DoublePlanOcWork& work,
                  DoublePlanOcResult& result) {
    const long long kTotal = K;
    if (!work.First.Fill(n1, p, R1) || !work.Second.Fill(n2, p, kTotal - c1)) {
        return false;
    }
    const SampleTable& t1 = work.First;
    const SampleTable& t2 = work.Second;
    double pa = t1.F(c1);
    double pr = 1.0 - t1.F(R1);
    double g1 = t1.G(c1);
    double g2 = 0.0;
    // Only the counts of the first sample that carry probability add to the sums.
    const long long lo = std::max<long long>({static_cast<long long>(c1) + 1, t1.First(), 0});
    const long long hi = std::min<long long>(R1, t1.Last());
    for (long long i = lo; i <= hi; ++i) {
        const double point = t1.F(i) - t1.F(i - 1);
        const double drop = t1.G(i) - t1.G(i - 1);
        const double accept2 = t2.F(kTotal - i);
        pa += point * accept2;
        pr += point * (1.0 - accept2);
        g1 += drop * accept2;
        g2 += point * t2.G(kTotal - i);
    }
    result.Pa = pa;
    result.Pr = pr;
    result.G1 = g1;
    result.G2 = g2;
    result.Asn = n1 + n2 * (t1.F(R1) - t1.F(c1));
    return true;
}

bool RefineDoublePlan(int c1, int R1, int K, double& n1, double& n2,
                      const DoubleObjectives& objectives, DoublePlanOcWork& work, double& asn) {
    if (c1 >= R1 || R1 > K) {
        return false;
    }
    const double alpha = objectives.alpha;
    const double beta = objectives.beta;
    for (int pass = 0; pass < kRefineMaxPasses; ++pass) {
        DoublePlanOcResult at1;
        DoublePlanOcResult at2;
        if (!DoublePlanOc(objectives.p1, n1, n2, c1, R1, K, work, at1) ||
            !DoublePlanOc(objectives.p2, n1, n2, c1, R1, K, work, at2)) {
            return false;
        }
        const double e1 = alpha - at1.Pr;
        const double e2 = beta - at2.Pa;
        if (!std::isfinite(e1) || !std::isfinite(e2)) {
            return false;
        }
        if (std::fabs(e1) / alpha + std::fabs(e2) / beta < 1e-4) {
            DoublePlanOcResult at0;
            if (!DoublePlanOc(objectives.p0, n1, n2, c1, R1, K, work, at0)) {
                return false;
            }
            asn = at0.Asn;
            return std::isfinite(asn);
        }
        // G1 d1 + G2 d2 = e1 at p1 and = -e2 at p2, by Cramer's rule.
        const double det = at1.G1 * at2.G2 - at1.G2 * at2.G1;
        if (det == 0.0 || !std::isfinite(det)) {
            return false;  // the two sizes no longer move the two risks independently
        }
        double d1 = (e1 * at2.G2 + at1.G2 * e2) / det;
        double d2 = (-at1.G1 * e2 - e1 * at2.G1) / det;
        LimitStep(n1, d1, d2, d1);
        LimitStep(n2, d1, d2, d2);
        n1 += d1;
        n2 += d2;
        if (!std::isfinite(n1) || !std::isfinite(n2)) {
            return false;
        }
    }
    return false;
}

}  // namespace search
