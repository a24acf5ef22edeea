// Sums of many probabilities that keep their digits: a running sum with its rounding errors
// carried along (Neumaier's compensated summation), and a sum of an array by blocks whose plain
// partial sums are then added so. A sum of 100,000 terms keeps the digits of its terms, where
// the plain sum can lose a hundred units of the last place.
#pragma once

#include <cmath>
#include <cstddef>

namespace engine {

class CompensatedSum {
  public:
    explicit CompensatedSum(double start = 0.0) : m_sum(start) {}
    void Add(double term) {
        const double t = m_sum + term;
        m_error += std::fabs(m_sum) >= std::fabs(term) ? (m_sum - t) + term : (term - t) + m_sum;
        m_sum = t;
    }
    double Value() const { return m_sum + m_error; }

  private:
    double m_sum = 0.0;
    double m_error = 0.0;
};

// The sum of x[0..count - 1]: blocks of 64 terms summed in four interleaved plain sums (a
// rounding of at most 16 units per block), the block sums added with compensation.
inline double AccurateSum(const double* x, std::size_t count) {
    constexpr std::size_t kBlock = 64;
    CompensatedSum total;
    std::size_t i = 0;
    for (; i + kBlock <= count; i += kBlock) {
        double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
        for (std::size_t j = i; j < i + kBlock; j += 4) {
            s0 += x[j];
            s1 += x[j + 1];
            s2 += x[j + 2];
            s3 += x[j + 3];
        }
        total.Add((s0 + s1) + (s2 + s3));
    }
    for (; i < count; ++i) {
        total.Add(x[i]);
    }
    return total.Value();
}

}  // namespace engine
