// The hypergeometric law Hyp(R, G, n) of the number of marked items in a sample of n drawn
// without replacement from R items of which G are marked, as the single-lot plans read it:
// point probabilities, both tails each summed over its own side, and one point probability
// followed along a diagonal (G, k) -> (G -+ 1, k -+ 1), which is how the law of the next
// sample changes from one cumulative count to its neighbour.
#pragma once

#include <vector>

namespace engine {

class HypergeometricPoints {
  public:
    // Serves every R up to lotSize. Lots up to kLogFactorialLots items get a table of log k!
    // carried in two doubles, so that a point costs a few additions and one exponential and
    // is exact to about 1e-16; larger lots use Loader's saddle-point terms.
    explicit HypergeometricPoints(int lotSize);

    // h(k; R, G, n); 0 outside the support max(0, n - (R - G)) <= k <= min(n, G).
    double Point(int R, int G, int n, int k) const;
    // log h(k; R, G, n), -inf outside the support.
    double LogPoint(int R, int G, int n, int k) const;

    // P(X <= k) and P(X >= k). The tail away from the mode is summed term by term from k
    // outwards until the terms no longer count; the other side is 1 minus that tail, which
    // then is at most about one half, so neither loses digits by cancellation.
    double Lower(int R, int G, int n, int k) const;
    double Upper(int R, int G, int n, int k) const;

    static constexpr int kLogFactorialLots = 1 << 16;

  private:
    // log h(k; R, G, n) from the table as high + low, |low| below half a unit of high.
    void LogFactorialSum(int R, int G, int n, int k, double& high, double& low) const;
    double SumDown(int R, int G, int n, int k, int lowest) const;
    double SumUp(int R, int G, int n, int k, int highest) const;

    std::vector<double> m_high;  // log k! = m_high[k] + m_low[k]
    std::vector<double> m_low;
};

// Whether k lies in the support of Hyp(R, G, n).
inline bool InHypergeometricSupport(int R, int G, int n, int k) {
    return G >= 0 && G <= R && n >= 0 && n <= R && k >= 0 && k <= n && k <= G && n - k <= R - G;
}

// Mode of Hyp(R, G, n): the integer part of (n + 1)(G + 1)/(R + 2).
int HypergeometricMode(int R, int G, int n);

// h(k; R, G, n) for a moving (G, k), R and n fixed. Neighbouring points differ by the ratio
// h(k - 1; R, G - 1, n) / h(k; R, G, n) = k (R - G + 1) / (G (n - k + 1)); a value far out in a
// tail is carried with a binary scale, so that it climbs back without having underflowed to
// zero, and every kAnchorMoves moves it is recomputed so that the rounding of the ratios does
// not pile up.
class DiagonalPoint {
  public:
    void Start(const HypergeometricPoints& points, int R, int n, int G, int k);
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
    int m_R = 0;
    int m_n = 0;
    int m_G = 0;
    int m_k = 0;
    bool m_inside = false;
    double m_value = 0.0;
    int m_scale = 0;  // the point is m_value 2^(-512 m_scale)
    int m_moves = 0;
};

}  // namespace engine
