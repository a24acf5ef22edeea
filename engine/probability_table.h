// Point and cumulative probabilities of the number of non-conforming items in a sample:
// binomial for a stream of lots, hypergeometric for one finite lot; the upper normal quantile
// of Abramowitz and Stegun 26.2.23.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Probabilities below e^-100 (about 3.7e-44) at either end of a binomial table are left out:
// they change no value a curve shows by more than that much.
inline constexpr double kTableCutLog = -100.0;
inline constexpr double kTableCut = 3.720075976020836e-44;  // e^-100

// P(k) and C(k) = P(0) + ... + P(k) for k = 0..cmax. The table stores only the counts that carry
// probability: every count below them reads as P = C = 0, every count above as P = 0 with C the
// last cumulative value, and every count beyond the largest possible one as P = 0, C = 1. That
// keeps a table of a sample of millions to the few thousand counts that carry probability,
// while reading as the full table would. Any k may be read, negative ones (P = C = 0) included.
// A binomial count table also holds its upper sums P(X >= k), added from the top down, so that
// an upper tail keeps its digits instead of being formed as 1 minus a sum close to 1.
class ProbabilityTable {
  public:
    // Room for the counts 0..cmax, or for as many as a table usually stores when cmax is
    // large; a fill that needs more grows the storage once and keeps it, so that refilling for
    // another lot quality allocates nothing.
    void Reserve(int cmax);

    double P(int k) const {
        if (k < m_first || k > m_last) {
            return 0.0;
        }
        return m_point[static_cast<std::size_t>(k - m_first)];
    }
    double C(int k) const {
        if (k < m_first) {
            return 0.0;
        }
        if (k > m_last) {
            return k > m_largestCount ? 1.0 : m_cumulativeAbove;
        }
        return m_cumulative[static_cast<std::size_t>(k - m_first)];
    }
    // P(X <= k): C(k), which a rounding may take just past 1, kept within [0, 1].
    double Lower(int k) const { return k < 0 ? 0.0 : (C(k) < 1.0 ? C(k) : 1.0); }
    // P(X >= k) for k <= cmax + 1: from the upper sums of a count table (BinomialCountTable),
    // its own tail; from 1 - C(k - 1) for any other table, which keeps its digits only while
    // C(k - 1) stays well below 1.
    double Upper(int k) const;
    int Cmax() const { return m_cmax; }

    // The stored counts First()..Last() (none when Last() < First()), contiguous from Points()
    // and Cumulatives(); UpperSums() has one entry more, for Last() + 1, when HasUpperSums().
    int First() const { return m_first; }
    int Last() const { return m_last; }
    int LargestCount() const { return m_largestCount; }
    double CumulativeAbove() const { return m_cumulativeAbove; }
    const double* Points() const { return m_point.data(); }
    const double* Cumulatives() const { return m_cumulative.data(); }
    const double* UpperSums() const { return m_upper.data(); }
    bool HasUpperSums() const { return m_hasUpperSums; }

    // Exchanges the point storage with `cells`, which then holds the counts First()..Last() from
    // index 0: a band read from a table takes its points without a copy. The table reads as
    // empty until it is filled again.
    void HandPointsOver(std::vector<double>& cells);

    // For the table builders: counts first.. are stored at index 0, 1, ...; EndFill says
    // which was the last stored one (last < first when none) and the largest count the sample
    // can hold.
    void BeginFill(int cmax, int first);
    void Store(std::size_t index, double point, double cumulative) {
        if (index >= m_point.size()) {
            Grow(index);
        }
        m_point[index] = point;
        m_cumulative[index] = cumulative;
    }
    void EndFill(int last, int largestCount);
    // After EndFill: the upper sums, from the stored points and the mass above the last stored
    // count (0 when the table ends at its upper cut or at the largest count).
    void FillUpperSums(double massAbove);

    // For the binomial builder, which finds its points from the mode outwards: room for
    // `count` points at PointStorage() and as many cumulative values at CumulativeStorage()
    // (valid until the next PointStorage), then SetFirst once the lowest stored count is known.
    double* PointStorage(std::size_t count);
    double* CumulativeStorage();
    void SetFirst(int first) { m_first = first; }
    void FillCumulatives(std::size_t count);

  private:
    std::vector<double> m_point;       // entry i holds count m_first + i
    std::vector<double> m_cumulative;  // idem
    std::vector<double> m_upper;       // entry i: P(X >= m_first + i), i = 0..m_last - m_first + 1
    int m_cmax = -1;
    int m_first = 0;
    int m_last = -1;
    int m_largestCount = -1;
    double m_cumulativeAbove = 0.0;  // C(k) for m_last < k <= m_largestCount
    bool m_hasUpperSums = false;

    void Grow(std::size_t index);
};

// b(k; n, p) for k = 0..cmax, 0 <= p < 1, n >= 0. Counts whose probability lies below e^-100
// at the low end of the distribution are exact zeros; past the mode the terms go on until they
// underflow. Each term follows from its neighbour by b(k) = b(k-1) (n-k+1) p / (k q), starting
// where the start keeps its digits: at b(0) = q^n for a sample of up to 1000 items (as always)
// and for a larger one of small mean (q then taken exactly), otherwise at the mode from Loader's
// saddle-point value, going out both ways; the rounding of q is taken out of the ratio. So no
// term inherits the rounding of a long chain of logarithms or of the rounded q, and a table of
// 100,000 items sums to 1 within a few units of the last place. The stored values depend on n
// and p alone, whatever cmax.
void BinomialTable(int n, double p, int cmax, ProbabilityTable& table);

// What a count table holds besides its points. A band carried to the next step reads the
// points alone, and the running sums would be most of the cost of a table of millions of items:
// with PointsOnly the cumulative values and upper sums of a large table are left unset (they
// must not be read), the points being the same to the bit.
enum class TableSums { WithSums, PointsOnly };

// The same with the upper tail cut at e^-100 too, and the upper sums, as the curve computations
// read the counts of their samples: both tails then stop a few tens of standard deviations from
// the mode.
void BinomialCountTable(int n, double p, int cmax, ProbabilityTable& table,
                        TableSums sums = TableSums::WithSums);

// About how many counts a binomial count table of n and p stores, for sizing storage once.
std::size_t BinomialStoredCountsEstimate(int n, double p);

// h(k; N, D, n) for k = 0..cmax, 0 <= D <= N, 0 <= n <= N: the count of non-conforming items in
// a sample of n drawn without replacement from a lot of N holding D. Same low-tail cut as the
// binomial table; the first term is formed in logarithms so that large samples do not underflow.
void HypergeometricTable(int N, int D, int n, int cmax, ProbabilityTable& table);

// log b(x; n, p) and log h(k; N, D, n) by Loader's saddle-point terms, accurate to a few units
// in the last place for any sample size; -inf where the probability is 0.
double BinomialLogPmf(double x, double n, double p, double q);
double HypergeometricLogPmf(double k, double N, double D, double n);

// z with P(Z > z) = p for a standard normal Z (absolute error below 4.5e-4). Returns 0 on
// success, 1 when p lies outside [0, 1], in which case z is left unchanged.
int UpperNormalQuantile(double p, double& z);

double AbsoluteValue(double x);

}  // namespace engine
