// Sums of many probabilities that keep their digits: a running sum with its rounding errors
// carried along (compensated summation), and a sum of an array by blocks whose plain
// partial sums are then added so. A sum of 100,000 terms keeps the digits of its terms, where
// the plain sum can lose a hundred units of the last place.
#pragma once

#include <cmath>
#include <cstddef>

namespace engine {

class CompensatedSum {
  public:
    explicit CompensatedSum(double start = 0.0) : m_sum(start) {}
    // Knuth's two-sum: the rounding error of each addition exactly, without a branch, and off
    // the chain of additions the sum itself waits for.
    void Add(double term) {
        const double t = m_sum + term;
        const double back = t - m_sum;
        m_error += (m_sum - (t - back)) + (term - back);
        m_sum = t;
    }
    double Value() const { return m_sum + m_error; }

  private:
    double m_sum = 0.0;
    double m_error = 0.0;
};

// Running sums of a sequence of terms, each close to its exact value: a plain partial sum within
// blocks of 64 terms (off by at most 64 units of its last place) on top of the compensated sum
// of the blocks before. The partial sum is one addition per term, as quick as a plain running
// sum.
class PrefixSum {
  public:
    // The sum of the terms so far, this one included.
    double Add(double term) {
        m_partial += term;
        const double value = m_base.Value() + m_partial;
        if (++m_inBlock == kBlock) {
            m_base.Add(m_partial);
            m_partial = 0.0;
            m_inBlock = 0;
        }
        return value;
    }

  private:
    static constexpr int kBlock = 64;
    CompensatedSum m_base;
    double m_partial = 0.0;
    int m_inBlock = 0;
};

// Running sums formed as PrefixSum forms them (from 0, the same to the bit): out[i] = start +
// x[0] + ... + x[i] for i < count, or, read from the top (FromTop), start + x[count - 1] + ... +
// x[i].
// The plain sums of the blocks of 64 go four blocks abreast, so that no addition waits on the
// one before it; only the compensated sum of the block totals runs in turn.
enum class SumOrder { FromBottom, FromTop };

template <SumOrder Order>
void RunningSums(const double* x, std::size_t count, double start, double* out) {
    constexpr std::size_t kBlock = 64;
    constexpr std::size_t kAbreast = 4;
    // Position i of the sum's order is array index at(i).
    auto at = [count](std::size_t i) { return Order == SumOrder::FromBottom ? i : count - 1 - i; };
    const std::size_t blocks = count / kBlock;
    std::size_t b = 0;
    for (; b + kAbreast <= blocks; b += kAbreast) {
        double partial[kAbreast] = {};
        for (std::size_t i = 0; i < kBlock; ++i) {
            for (std::size_t k = 0; k < kAbreast; ++k) {
                const std::size_t index = at((b + k) * kBlock + i);
                partial[k] += x[index];
                out[index] = partial[k];
            }
        }
    }
    for (std::size_t i = b * kBlock; i < count; ++i) {
        const std::size_t index = at(i);
        out[index] = (i % kBlock == 0 ? 0.0 : out[at(i - 1)]) + x[index];
    }
    // Each block on top of the compensated sum of those before it.
    CompensatedSum base(start);
    for (std::size_t first = 0; first < count; first += kBlock) {
        const double below = base.Value();
        const std::size_t end = first + kBlock < count ? first + kBlock : count;
        const double total = out[at(end - 1)];
        for (std::size_t i = first; i < end; ++i) {
            out[at(i)] = below + out[at(i)];
        }
        if (end - first == kBlock) {
            base.Add(total);
        }
    }
}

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
