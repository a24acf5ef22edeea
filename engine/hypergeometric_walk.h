// The hypergeometric law Hyp(R, G, n) of the number of marked items in a sample of n drawn
// without replacement from R items of which G are marked, as the single-lot plans read it:
// point probabilities, both tails each summed over its own side, and one point probability
// followed along a diagonal (G, k) -> (G -+ 1, k -+ 1), which is how the law of the next
// sample changes from one cumulative count to its neighbour.
#pragma once

namespace engine {

// Counts are 64-bit: a curtailed sample's law has one item more than the lot, which may hold the
// whole int range.
using Count = long long;

class HypergeometricPoints {
  public:
    // Serves every R up to lotSize. Lots up to kLogFactorialLots items read a table of log k!
    // carried in two doubles (built once and shared), so that a point costs a few additions and
    // one exponential and is exact to about 1e-16; larger lots use Loader's saddle-point terms.
    explicit HypergeometricPoints(int lotSize);

    // h(k; R, G, n); 0 outside the support max(0, n - (R - G)) <= k <= min(n, G).
    double Point(Count R, Count G, Count n, Count k) const;
    // log h(k; R, G, n), -inf outside the support.
    double LogPoint(Count R, Count G, Count n, Count k) const;

    // P(X <= k) and P(X >= k). The tail away from the mode is summed term by term from k
    // outwards until the terms no longer count; the other side is 1 minus that tail, which
    // then is at most about one half, so neither loses digits by cancellation.
    // pointAtK, when not negative, is h(k; R, G, n) already known; it spares the one point a
    // tail evaluates, and is taken only when large enough to carry the term ratios.
    double Lower(Count R, Count G, Count n, Count k, double pointAtK = -1.0) const;
    double Upper(Count R, Count G, Count n, Count k, double pointAtK = -1.0) const;

    // h(k1; R, G1, n) from p0 = h(k0; R, G0, n): along the diagonal to G1, then along k, by the
    // ratios of neighbouring points when the way is short and p0 large enough, otherwise
    // evaluated directly.
    double PointFrom(Count R, Count n, Count G0, Count k0, double p0, Count G1, Count k1) const;

    static constexpr int kLogFactorialLots = 1 << 16;

  private:
    // log h(k; R, G, n) from the table as high + low, |low| below half a unit of high.
    void LogFactorialSum(Count R, Count G, Count n, Count k, double& high, double& low) const;
    // h(j) for j = k, k - 1, ..., lowest (or up to highest), from first = h(k), summed while
    // the terms count.
    double SumDown(Count R, Count G, Count n, Count k, Count lowest, double first) const;
    double SumUp(Count R, Count G, Count n, Count k, Count highest, double first) const;
    double Known(Count R, Count G, Count n, Count k, double point) const;

    // log k! = m_high[k] + m_low[k] for k up to m_tableLots (no table: m_tableLots -1).
    const double* m_high = nullptr;
    const double* m_low = nullptr;
    int m_tableLots = -1;
};

// Whether k lies in the support of Hyp(R, G, n).
inline bool InHypergeometricSupport(Count R, Count G, Count n, Count k) {
    return G >= 0 && G <= R && n >= 0 && n <= R && k >= 0 && k <= n && k <= G && n - k <= R - G;
}

// Mode of Hyp(R, G, n): the integer part of (n + 1)(G + 1)/(R + 2), at most min(n, G).
int HypergeometricMode(Count R, Count G, Count n);

// h(k + 1)/h(k) and h(k - 1)/h(k) for the same law Hyp(R, G, n).
inline double HypergeometricUpRatio(Count R, Count G, Count n, Count k) {
    return static_cast<double>(G - k) * static_cast<double>(n - k) /
           ((static_cast<double>(k) + 1.0) * (static_cast<double>(R - G - n + k) + 1.0));
}
inline double HypergeometricDownRatio(Count R, Count G, Count n, Count k) {
    return static_cast<double>(k) * static_cast<double>(R - G - n + k) /
           ((static_cast<double>(G - k) + 1.0) * (static_cast<double>(n - k) + 1.0));
}

// h(k; R, G, n) for a moving (G, k), R and n fixed. Neighbouring points differ by the ratio
// h(k - 1; R, G - 1, n) / h(k; R, G, n) = k (R - G + 1) / (G (n - k + 1)); a value far out in a
// tail is carried with a binary scale, so that it climbs back without having underflowed to
// zero, and every kAnchorMoves moves it is recomputed so that the rounding of the ratios does
// not pile up.
class DiagonalPoint {
  public:
    // known, when not negative, is the point at (G, k) already known.
    void Start(const HypergeometricPoints& points, Count R, Count n, Count G, Count k,
               double known = -1.0);
    void Down();  // (G, k) -> (G - 1, k - 1)
    void Up();    // (G, k) -> (G + 1, k + 1)
    // The point probability; 0 outside the support and below about 1e-120, which no sum of
    // the plans can tell from 0 beside the probabilities that count.
    double Value() const { return m_scale == 0 ? m_value : 0.0; }

    static constexpr int kAnchorMoves = 256;

  private:
    void Anchor();
    void Rescale();

    const HypergeometricPoints* m_points = nullptr;
    Count m_R = 0;
    Count m_n = 0;
    Count m_G = 0;
    Count m_k = 0;
    bool m_inside = false;
    double m_value = 0.0;
    int m_scale = 0;  // the point is m_value 2^(-512 m_scale)
    int m_moves = 0;
};

}  // namespace engine
