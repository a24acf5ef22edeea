// A running sum with its rounding errors carried along (Neumaier's compensated summation): a
// sum of 100,000 terms keeps the digits of its terms, where the plain sum can lose a hundred
// units of the last place.
#pragma once

#include <cmath>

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

}  // namespace engine
