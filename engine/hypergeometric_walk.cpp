// Hypergeometric points from log-factorials in double-double (each log k taken in extended
// precision and split into two doubles, the sums error-free by Knuth's two-sum), or from
// Loader's saddle-point terms for large lots; tails by the forward recursion of the points.
#include "engine/hypergeometric_walk.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/probability_table.h"

namespace engine {

namespace {

// A tail sum stops once a term adds less than 2^-64 of it: below the last bit of the sum.
constexpr double kNegligibleShare = 0x1p-64;
// Points from which the ratios of neighbours are carried: far from underflow.
constexpr double kTrustedPoint = 1e-280;
// At most this many ratios are chained to reach a point from a known one.
constexpr int kShortWay = 32;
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

bool ValidLaw(Count R, Count G, Count n) {
    return G >= 0 && G <= R && n >= 0 && n <= R;
}

// log k! = high[k] + low[k] for k = 0..kLogFactorialLots + 2, built once for the whole program
// (a few milliseconds) and shared by every computation, each of which may be one lot quality.
struct LogFactorials {
    std::vector<double> high;
    std::vector<double> low;

    LogFactorials() {
        const std::size_t size =
            static_cast<std::size_t>(HypergeometricPoints::kLogFactorialLots) + 3;
        high.assign(size, 0.0);
        low.assign(size, 0.0);
        double sumHigh = 0.0;
        double sumLow = 0.0;
        for (std::size_t k = 2; k < size; ++k) {
            // log k to 64 bits where long double has them, split into two doubles.
            const long double term = std::log(static_cast<long double>(k));
            const double termHigh = static_cast<double>(term);
            const double termLow = static_cast<double>(term - static_cast<long double>(termHigh));
            double s = 0.0;
            double e = 0.0;
            TwoSum(sumHigh, termHigh, s, e);
            sumLow += e + termLow;
            TwoSum(s, sumLow, sumHigh, sumLow);
            high[k] = sumHigh;
            low[k] = sumLow;
        }
    }
};

const LogFactorials& SharedLogFactorials() {
    static const LogFactorials table;  // built on first use, safely across threads
    return table;
}

}  // namespace

HypergeometricPoints::HypergeometricPoints(int lotSize) {
    if (lotSize >= 0 && lotSize <= kLogFactorialLots) {
        const LogFactorials& table = SharedLogFactorials();
        m_high = table.high.data();
        m_low = table.low.data();
        m_tableLots = kLogFactorialLots + 2;  // the largest R whose factorials it holds
    }
}

void HypergeometricPoints::LogFactorialSum(Count R, Count G, Count n, Count k, double& high,
                                           double& low) const {
    high = 0.0;
    low = 0.0;
    auto add = [&](Count i, double sign) {
        double s = 0.0;
        double e = 0.0;
        TwoSum(high, sign * m_high[i], s, e);
        high = s;
        low += e + sign * m_low[i];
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

double HypergeometricPoints::LogPoint(Count R, Count G, Count n, Count k) const {
    if (!InHypergeometricSupport(R, G, n, k)) {
        return -HUGE_VAL;
    }
    if (n == 0 || n == R || G == 0 || G == R) {
        return 0.0;  // the support is a single count
    }
    if (R > m_tableLots) {
        return HypergeometricLogPmf(static_cast<double>(k), static_cast<double>(R),
                                    static_cast<double>(G), static_cast<double>(n));
    }
    double high = 0.0;
    double low = 0.0;
    LogFactorialSum(R, G, n, k, high, low);
    return high + low;
}

double HypergeometricPoints::Point(Count R, Count G, Count n, Count k) const {
    if (!InHypergeometricSupport(R, G, n, k)) {
        return 0.0;
    }
    if (n == 0 || n == R || G == 0 || G == R) {
        return 1.0;
    }
    if (R > m_tableLots) {
        return std::exp(LogPoint(R, G, n, k));
    }
    double high = 0.0;
    double low = 0.0;
    LogFactorialSum(R, G, n, k, high, low);
    return std::exp(high) * (1.0 + low);  // low is below half a unit of high: exp(low) = 1 + low
}

int HypergeometricMode(Count R, Count G, Count n) {
    const double n1 = static_cast<double>(n) + 1.0;
    const double G1 = static_cast<double>(G) + 1.0;
    return static_cast<int>(std::floor(n1 * G1 / (static_cast<double>(R) + 2.0)));
}

double HypergeometricPoints::Known(Count R, Count G, Count n, Count k, double point) const {
    return point >= kTrustedPoint ? point : Point(R, G, n, k);
}

double HypergeometricPoints::SumDown(Count R, Count G, Count n, Count k, Count lowest,
                                     double first) const {
    double term = first;
    double sum = term;
    for (Count j = k; j > lowest && term > 0.0; --j) {
        term *= HypergeometricDownRatio(R, G, n, j);
        sum += term;
        if (term <= sum * kNegligibleShare) {
            break;
        }
    }
    return sum;
}

double HypergeometricPoints::SumUp(Count R, Count G, Count n, Count k, Count highest,
                                   double first) const {
    double term = first;
    double sum = term;
    for (Count j = k; j < highest && term > 0.0; ++j) {
        term *= HypergeometricUpRatio(R, G, n, j);
        sum += term;
        if (term <= sum * kNegligibleShare) {
            break;
        }
    }
    return sum;
}

double HypergeometricPoints::Lower(Count R, Count G, Count n, Count k, double pointAtK) const {
    if (!ValidLaw(R, G, n)) {
        return 0.0;
    }
    const Count lowest = std::max(Count{0}, n - (R - G));
    const Count highest = std::min(n, G);
    if (k < lowest) {
        return 0.0;
    }
    if (k >= highest) {
        return 1.0;
    }
    const Count mode = std::clamp(Count{HypergeometricMode(R, G, n)}, lowest, highest);
    if (k < mode) {
        return SumDown(R, G, n, k, lowest, Known(R, G, n, k, pointAtK));
    }
    const double next = pointAtK >= kTrustedPoint ? pointAtK * HypergeometricUpRatio(R, G, n, k)
                                                  : Point(R, G, n, k + 1);
    return 1.0 - SumUp(R, G, n, k + 1, highest, next);
}

double HypergeometricPoints::Upper(Count R, Count G, Count n, Count k, double pointAtK) const {
    if (!ValidLaw(R, G, n)) {
        return 0.0;
    }
    const Count lowest = std::max(Count{0}, n - (R - G));
    const Count highest = std::min(n, G);
    if (k <= lowest) {
        return 1.0;
    }
    if (k > highest) {
        return 0.0;
    }
    const Count mode = std::clamp(Count{HypergeometricMode(R, G, n)}, lowest, highest);
    if (k > mode) {
        return SumUp(R, G, n, k, highest, Known(R, G, n, k, pointAtK));
    }
    const double previous = pointAtK >= kTrustedPoint
                                ? pointAtK * HypergeometricDownRatio(R, G, n, k)
                                : Point(R, G, n, k - 1);
    return 1.0 - SumDown(R, G, n, k - 1, lowest, previous);
}

double HypergeometricPoints::PointFrom(Count R, Count n, Count G0, Count k0, double p0, Count G1,
                                       Count k1) const {
    const Count diagonal = G1 - G0;
    const Count along = k1 - (k0 + diagonal);
    if (!(p0 >= kTrustedPoint) || std::abs(diagonal) + std::abs(along) > kShortWay ||
        !InHypergeometricSupport(R, G1, n, k1)) {
        return Point(R, G1, n, k1);
    }
    double p = p0;
    Count G = G0;
    Count k = k0;
    for (Count step = 0; step < std::abs(diagonal); ++step) {
        const Count d = diagonal > 0 ? 1 : -1;
        if (!InHypergeometricSupport(R, G + d, n, k + d)) {
            return Point(R, G1, n, k1);
        }
        // h(k - 1; G - 1) / h(k; G) = k (R - G + 1)/(G (n - k + 1)), and its inverse upwards.
        const double kd = static_cast<double>(k);
        const double Gd = static_cast<double>(G);
        p *= d < 0 ? kd * (static_cast<double>(R - G) + 1.0) /
                         (Gd * (static_cast<double>(n - k) + 1.0))
                   : (Gd + 1.0) * static_cast<double>(n - k) /
                         ((kd + 1.0) * static_cast<double>(R - G));
        G += d;
        k += d;
    }
    for (; k < k1; ++k) {
        p *= HypergeometricUpRatio(R, G, n, k);
    }
    for (; k > k1; --k) {
        p *= HypergeometricDownRatio(R, G, n, k);
    }
    return p >= kTrustedPoint ? p : Point(R, G1, n, k1);
}

void DiagonalPoint::Start(const HypergeometricPoints& points, Count R, Count n, Count G, Count k,
                          double known) {
    m_points = &points;
    m_R = R;
    m_n = n;
    m_G = G;
    m_k = k;
    m_inside = InHypergeometricSupport(R, G, n, k);
    if (m_inside && known >= kScaledBelow) {
        m_moves = 0;
        m_scale = 0;
        m_value = known;
        return;
    }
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
    const double G = static_cast<double>(m_G);
    const double k = static_cast<double>(m_k);
    --m_G;
    --m_k;
    const bool inside = InHypergeometricSupport(m_R, m_G, m_n, m_k);
    if (!inside || !m_inside || ++m_moves >= kAnchorMoves) {
        m_inside = inside;
        Anchor();
        return;
    }
    m_value *=
        k * (static_cast<double>(m_R) - G + 1.0) / (G * (static_cast<double>(m_n) - k + 1.0));
    Rescale();
}

void DiagonalPoint::Up() {
    const double G = static_cast<double>(m_G);
    const double k = static_cast<double>(m_k);
    ++m_G;
    ++m_k;
    const bool inside = InHypergeometricSupport(m_R, m_G, m_n, m_k);
    if (!inside || !m_inside || ++m_moves >= kAnchorMoves) {
        m_inside = inside;
        Anchor();
        return;
    }
    m_value *=
        (G + 1.0) * (static_cast<double>(m_n) - k) / ((k + 1.0) * (static_cast<double>(m_R) - G));
    Rescale();
}

}  // namespace engine
