// Dense binomial tables: the engine's table copied over the counts between the first and the
// last that carry probability, found by walking out from the mode.
#include "search/dense_binomial.h"

#include <algorithm>
#include <cmath>

#include "engine/poisson_table.h"

namespace search {

void DenseBinomial::Fill(int n, double p, engine::CountKind count) {
    m_sample = std::max(n, 0);
    if (count == engine::CountKind::Nonconformities) {
        FillPoisson(n, p);
        return;
    }
    m_n = std::max(n, 0);
    engine::BinomialTable(m_n, p, m_n, m_table);
    int k = static_cast<int>(std::clamp(std::floor((m_n + 1.0) * p), 0.0, double(m_n)));
    m_lo = k;
    m_hi = k;
    while (m_lo > 0 && m_table.P(m_lo - 1) != 0.0) {
        --m_lo;
    }
    while (m_hi < m_n && m_table.P(m_hi + 1) != 0.0) {
        ++m_hi;
    }
    CopyStored();
    m_top = m_table.C(m_hi + 1 <= m_n ? m_hi + 1 : m_hi);
}

void DenseBinomial::CopyStored() {
    const auto size = static_cast<std::size_t>(std::max(m_hi - m_lo + 1, 0));
    if (m_point.size() < size) {
        m_point.resize(size);
        m_cumulative.resize(size);
    }
    for (int j = m_lo; j <= m_hi; ++j) {
        m_point[Index(j)] = m_table.P(j);
        m_cumulative[Index(j)] = m_table.C(j);
    }
}

void DenseBinomial::FillPoisson(int n, double p) {
    m_n = engine::kUnboundedCount;
    engine::PoissonCountTable(std::max(n, 0) * p, engine::kUnboundedCount - 1, m_table);
    m_lo = m_table.First();
    m_hi = m_table.Last();
    CopyStored();
    m_top = m_table.C(m_hi);
}

double BandAcceptance(const DenseBinomial& first, const DenseBinomial& second, int dLo, int dHi,
                      int a) {
    const int lo = std::max(dLo, first.Lo());
    const int hi = std::min({dHi, first.Hi(), a - second.Lo()});  // beyond: second.C is 0
    const double* p = first.Points() - first.Lo();
    const double* c = second.Cumulatives() - second.Lo();
    double sum = 0.0;
    int d = lo;
    // a - d above the second sample: every count accepted.
    for (const int end = std::min(hi, a - second.N() - 1); d <= end; ++d) {
        sum += p[d];
    }
    // a - d above the counts that carry probability: the cumulative stands at its top.
    const double top = second.Top();
    for (const int end = std::min(hi, a - second.Hi() - 1); d <= end; ++d) {
        sum += p[d] * top;
    }
    for (; d <= hi; ++d) {
        sum += p[d] * c[a - d];
    }
    return sum;
}

}  // namespace search
