// Point and cumulative probabilities of the number of non-conforming items in a sample:
// binomial for a stream of lots, hypergeometric for one finite lot; the upper normal quantile
// of Abramowitz and Stegun 26.2.23.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// P(k) and C(k) = P(0) + ... + P(k) for k = 0..cmax. The table stores only the counts from the
// first one above the low-tail cut to the last one whose probability has not underflowed: every
// count below reads as P = C = 0, every count above as P = 0 with C the last cumulative value,
// and every count beyond the largest possible one as P = 0, C = 1. That keeps a table of a
// sample of millions to the few thousand counts that carry probability, while reading exactly
// as the full table would. Any k may be read, negative ones (P = C = 0) included.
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
    int Cmax() const { return m_cmax; }

    // For the two table builders: counts first.. are stored at index 0, 1, ...; EndFill says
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

  private:
    std::vector<double> m_point;       // entry i holds count m_first + i
    std::vector<double> m_cumulative;  // idem
    int m_cmax = -1;
    int m_first = 0;
    int m_last = -1;
    int m_largestCount = -1;
    double m_cumulativeAbove = 0.0;  // C(k) for m_last < k <= m_largestCount

    void Grow(std::size_t index);
};

// b(k; n, p) for k = 0..cmax, 0 <= p < 1, n >= 0. Counts whose probability lies below e^-100
// at the low end of the distribution are exact zeros; the terms above are produced by the
// recursion b(k) = b(k-1) (n-k+1) p / (k q) until they underflow.
void BinomialTable(int n, double p, int cmax, ProbabilityTable& table);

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
