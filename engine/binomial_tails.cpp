// Upper sums of a binomial table: the terms above the table's last count by the recursion
// b(k + 1) = b(k) (n - k) p / ((k + 1) q), added until they fall below half a unit of the
// sum's last place, then the stored terms from the top down.
#include "engine/binomial_tails.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

constexpr double kHalf = 0.5;  // above it a cumulative sum is read through its complement
constexpr double kNegligibleShare = 0x1p-54;  // half a unit of the last place

}  // namespace

void BinomialTails::Reserve(int cmax) {
    const std::size_t size = static_cast<std::size_t>(std::max(cmax, 0)) + 2;
    if (m_upper.size() < size) {
        m_upper.resize(size);
    }
}

void BinomialTails::Fill(const ProbabilityTable& table, int n, double p) {
    m_table = &table;
    const int cmax = table.Cmax();
    m_from = cmax + 2;  // no upper sum is needed while C(cmax) stays at or below one half
    if (cmax < 0 || table.C(cmax) <= kHalf) {
        return;
    }
    // The mass above cmax: the terms there fall from the median on.
    double above = 0.0;
    if (n > cmax) {
        if (p >= 1.0) {
            above = 1.0;
        } else {
            const double r = p / (1.0 - p);
            double term = table.P(cmax);
            for (int k = cmax + 1; k <= n && term > 0.0; ++k) {
                const double ratio = (n - k + 1.0) * r / k;
                term *= ratio;
                above += term;
                // Past a ratio of one half the terms left add up to less than this one.
                if (term < std::numeric_limits<double>::min() ||
                    (ratio < 0.5 && term <= above * kNegligibleShare)) {
                    break;
                }
            }
        }
    }
    // The stored upper sums start where the cumulative sum passes one half.
    int from = cmax + 1;
    while (from > 0 && table.C(from - 1) > kHalf) {
        --from;
    }
    m_from = from;
    const std::size_t size = static_cast<std::size_t>(cmax + 2 - from);
    if (m_upper.size() < size) {
        m_upper.resize(size);
    }
    double sum = above;
    m_upper[static_cast<std::size_t>(cmax + 1 - from)] = sum;
    for (int k = cmax; k >= from; --k) {
        sum += table.P(k);
        m_upper[static_cast<std::size_t>(k - from)] = sum;
    }
}

double BinomialTails::Lower(int k) const {
    // Above one half the cumulative sum carries all its digits; only a rounding can take it
    // past 1.
    return k < 0 ? 0.0 : std::min(m_table->C(k), 1.0);
}

double BinomialTails::Upper(int k) const {
    if (k <= 0) {
        return 1.0;
    }
    if (k < m_from) {
        return 1.0 - m_table->C(k - 1);
    }
    const std::size_t index = static_cast<std::size_t>(k - m_from);
    return index < m_upper.size() ? m_upper[index] : 0.0;
}

}  // namespace engine
