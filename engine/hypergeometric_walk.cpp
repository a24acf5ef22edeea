// Hypergeometric points from log-factorials in double-double (each log k taken in extended
// precision and split into two doubles, the sums error-free by Knuth's two-sum), or from
// Loader's saddle-point terms for large lots; tails by the forward recursion of the points.
#include "engine/hypergeometric_walk.h"

#include <algorithm>
#include <cmath>

#include "engine/probability_table.h"

namespace engine {

namespace {

// A tail sum stops once a term adds less than 2^-64 of it: below the last bit of the sum.
constexpr double kNegligibleShare = 0x1p-64;
// Points below 2^-400 are carried as m_value 2^(-512 scale).
constexpr double kScaledBelow = 0x1p-400;
constexpr double kUnscaledFrom = 0x1p112;
constexpr double kScaleUp = 0x1p512;
constexpr double kScaleDown = 0x1p-512;
const double kLogScaledBelow = -400.0 * std::log(2.0);
const double kLogScale = 512.0 * std::log(2.0);

// s + e = a + b exactly (Knuth's two-sum).
inline void TwoSum(double a, double b, double& s, double& e) {
    s = a + b;
    const double bb = s - a;
    e = (a - (s - bb)) + (b - bb);
}

bool ValidLaw(int R, int G, int n) {
    return G >= 0 && G <= R && n >= 0 && n <= R;
}

}  // namespace

HypergeometricPoints::HypergeometricPoints(int lotSize) {
    if (lotSize < 0 || lotSize > kLogFactorialLots) {
        return;
    }
    const std::size_t size = static_cast<std::size_t>(lotSize) + 3;
    m_high.assign(size, 0.0);
    m_low.assign(size, 0.0);
    double high = 0.0;
    double low = 0.0;
    for (std::size_t k = 2; k < size; ++k) {
        // log k to 64 bits where long double has them, split into two doubles.
        const long double term = std::log(static_cast<long double>(k));
        const double termHigh = static_cast<double>(term);
        const double termLow = static_cast<double>(term - static_cast<long double>(termHigh));
        double s = 0.0;
        double e = 0.0;
        TwoSum(high, termHigh, s, e);
        low += e + termLow;
        TwoSum(s, low, high, low);
        m_high[k] = high;
        m_low[k] = low;
    }
}

void HypergeometricPoints::LogFactorialSum(int R, int G, int n, int k, double& high,
                                           double& low) const {
    high = 0.0;
    low = 0.0;
    auto add = [&](int i, double sign) {
        double s = 0.0;
        double e = 0.0;
        TwoSum(high, sign * m_high[static_cast<std::size_t>(i)], s, e);
        high = s;
        low += e + sign * m_low[static_cast<std::size_t>(i)];
    };
    // log [C(G, k) C(R - G, n - k) / C(R, n)]
    add(G, 1.0);
    add(k, -1.0);
    add(G - k, -1.0);
    add(R - G, 1.0);
    add(n - k, -1.0);
    add(R - G - n + k, -1.0);
    add(R, -1.0);
    add(n, 1.0);
    add(R - n, 1.0);
    double s = 0.0;
    double e = 0.0;
    TwoSum(high, low, s, e);
    high = s;
    low = e;
}

double HypergeometricPoints::LogPoint(int R, int G, int n, int k) const {
    if (!InHypergeometricSupport(R, G, n, k)) {
        return -HUGE_VAL;
    }
    if (n == 0 || n == R || G == 0 || G == R) {
        return 0.0;  // the support is a single count
    }
    if (static_cast<std::size_t>(R) >= m_high.size()) {
        return HypergeometricLogPmf(k, R, G, n);
    }
    double high = 0.0;
    double low = 0.0;
    LogFactorialSum(R, G, n, k, high, low);
    return high + low;
}

double HypergeometricPoints::Point(int R, int G, int n, int k) const {
    if (!InHypergeometricSupport(R, G, n, k)) {
        return 0.0;
    }
    if (n == 0 || n == R || G == 0 || G == R) {
        return 1.0;
    }
    if (static_cast<std::size_t>(R) >= m_high.size()) {
        return std::exp(HypergeometricLogPmf(k, R, G, n));
    }
    double high = 0.0;
    double low = 0.0;
    LogFactorialSum(R, G, n, k, high, low);
    return std::exp(high) * (1.0 + low);  // low is below half a unit of high: exp(low) = 1 + low
}

int HypergeometricMode(int R, int G, int n) {
    return static_cast<int>(std::floor((n + 1.0) * (G + 1.0) / (R + 2.0)));
}

// h(j) for j = k, k - 1, ..., lowest, summed while the terms count.
double HypergeometricPoints::SumDown(int R, int G, int n, int k, int lowest) const {
    double term = Point(R, G, n, k);
    double sum = term;
    const double rest = static_cast<double>(R) - G - n;
    for (int j = k; j > lowest && term > 0.0; --j) {
        term *= j * (rest + j) / ((G - j + 1.0) * (n - j + 1.0));
        sum += term;
        if (term <= sum * kNegligibleShare) {
            break;
        }
    }
    return sum;
}

// h(j) for j = k, k + 1, ..., highest, summed while the terms count.
double HypergeometricPoints::SumUp(int R, int G, int n, int k, int highest) const {
    double term = Point(R, G, n, k);
    double sum = term;
    const double rest = static_cast<double>(R) - G - n;
    for (int j = k; j < highest && term > 0.0; ++j) {
        term *= (G - j) * static_cast<double>(n - j) / ((j + 1.0) * (rest + j + 1.0));
        sum += term;
        if (term <= sum * kNegligibleShare) {
            break;
        }
    }
    return sum;
}

double HypergeometricPoints::Lower(int R, int G, int n, int k) const {
    if (!ValidLaw(R, G, n)) {
        return 0.0;
    }
    const int lowest = std::max(0, n - (R - G));
    const int highest = std::min(n, G);
    if (k < lowest) {
        return 0.0;
    }
    if (k >= highest) {
        return 1.0;
    }
    const int mode = std::clamp(HypergeometricMode(R, G, n), lowest, highest);
    if (k < mode) {
        return SumDown(R, G, n, k, lowest);
    }
    return 1.0 - SumUp(R, G, n, k + 1, highest);
}

double HypergeometricPoints::Upper(int R, int G, int n, int k) const {
    const int lowest = std::max(0, n - (R - G));
    const int highest = std::min(n, G);
    if (!ValidLaw(R, G, n)) {
        return 0.0;
    }
    if (k <= lowest) {
        return 1.0;
    }
    if (k > highest) {
        return 0.0;
    }
    const int mode = std::clamp(HypergeometricMode(R, G, n), lowest, highest);
    if (k > mode) {
        return SumUp(R, G, n, k, highest);
    }
    return 1.0 - SumDown(R, G, n, k - 1, lowest);
}

void DiagonalPoint::Start(const HypergeometricPoints& points, int R, int n, int G, int k) {
    m_points = &points;
    m_R = R;
    m_n = n;
    m_G = G;
    m_k = k;
    m_inside = InHypergeometricSupport(R, G, n, k);
    Anchor();
}

void DiagonalPoint::Anchor() {
    m_moves = 0;
    m_scale = 0;
    m_value = m_inside ? m_points->Point(m_R, m_G, m_n, m_k) : 0.0;
    if (!m_inside || m_value >= kScaledBelow) {
        return;
    }
    // Far out in a tail: keep the point with a binary scale.
    const double logValue = m_points->LogPoint(m_R, m_G, m_n, m_k);
    m_scale = std::max(1, static_cast<int>(std::ceil((kLogScaledBelow - logValue) / kLogScale)));
    m_value = std::exp(logValue + m_scale * kLogScale);
}

void DiagonalPoint::Rescale() {
    if (m_value < kScaledBelow) {
        if (m_value > 0.0) {
            m_value *= kScaleUp;
            ++m_scale;
        }
    } else if (m_scale > 0 && m_value >= kUnscaledFrom) {
        m_value *= kScaleDown;
        --m_scale;
    }
}

void DiagonalPoint::Down() {
    const double G = m_G;
    const double k = m_k;
    --m_G;
    --m_k;
    const bool inside = InHypergeometricSupport(m_R, m_G, m_n, m_k);
    if (!inside || !m_inside || ++m_moves >= kAnchorMoves) {
        m_inside = inside;
        Anchor();
        return;
    }
    m_value *= k * (m_R - G + 1.0) / (G * (m_n - k + 1.0));
    Rescale();
}

void DiagonalPoint::Up() {
    const double G = m_G;
    const double k = m_k;
    ++m_G;
    ++m_k;
    const bool inside = InHypergeometricSupport(m_R, m_G, m_n, m_k);
    if (!inside || !m_inside || ++m_moves >= kAnchorMoves) {
        m_inside = inside;
        Anchor();
        return;
    }
    m_value *= (G + 1.0) * (m_n - k) / ((k + 1.0) * (m_R - G));
    Rescale();
}

}  // namespace engine
