// A binomial (or, for nonconformities, Poisson) distribution held over the counts that carry
// probability, in plain arrays, for the inner sums of the exact searches; it reads exactly as
// the engine's table it is made from.
#pragma once

#include <vector>

#include "engine/count_law.h"
#include "engine/probability_table.h"

namespace search {

class DenseBinomial {
  public:
    // b(k; n, p) for every count, from engine::BinomialTable (0 <= p < 1, n >= 0); for
    // nonconformities the Poisson law of mean n p, whose counts have no largest value (N()
    // is then engine::kUnboundedCount).
    void Fill(int n, double p, engine::CountKind count = engine::CountKind::Items);

    int N() const { return m_n; }
    // The sample size the table was filled for, under either law.
    int Sample() const { return m_sample; }
    int Lo() const { return m_lo; }  // P(k) > 0 exactly for Lo() <= k <= Hi()
    int Hi() const { return m_hi; }
    double P(int k) const { return k < m_lo || k > m_hi ? 0.0 : m_point[Index(k)]; }
    double C(int k) const {
        if (k < m_lo) {
            return 0.0;
        }
        if (k > m_hi) {
            return k > m_n ? 1.0 : m_top;
        }
        return m_cumulative[Index(k)];
    }
    // The arrays from count Lo(): entry i holds count Lo() + i.
    const double* Points() const { return m_point.data(); }
    const double* Cumulatives() const { return m_cumulative.data(); }
    double Top() const { return m_top; }  // C(k) for Hi() < k <= N()
    // Entries written by the last fill, for the searches' work counts.
    int Stored() const { return m_hi - m_lo + 1; }

  private:
    void FillPoisson(int n, double p);
    // The table's counts Lo()..Hi() into the arrays.
    void CopyStored();
    std::size_t Index(int k) const { return static_cast<std::size_t>(k - m_lo); }

    engine::ProbabilityTable m_table;
    std::vector<double> m_point;
    std::vector<double> m_cumulative;
    int m_n = 0;
    int m_sample = 0;
    int m_lo = 0;
    int m_hi = -1;
    double m_top = 0.0;
};

// Pa of the band counts d = dLo..dHi of a first table followed by a second one with cumulative
// acceptance number a: the sum of first.P(d) second.C(a - d) in increasing d, as the step-plan
// curves form it.
double BandAcceptance(const DenseBinomial& first, const DenseBinomial& second, int dLo, int dHi,
                      int a);

}  // namespace search
