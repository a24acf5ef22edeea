// Both tails of a binomial table, each taken from its own side: P(X <= k) is the cumulative
// sum, P(X >= k) is 1 minus the cumulative sum while that is at most one half and the sum of
// the upper terms from the top down once it passes one half. No tail is then formed as 1 minus
// a sum close to 1, so a small tail keeps its digits, and no probability leaves [0, 1].
#pragma once

#include <vector>

#include "engine/probability_table.h"

namespace engine {

class BinomialTails {
  public:
    // Room for the upper sums of tables read up to cmax, so that refilling allocates nothing.
    void Reserve(int cmax);

    // Reads table, which BinomialTable(n, p, cmax, table) has just filled, and sums the terms
    // above cmax until they no longer count. The table must outlive the reads.
    void Fill(const ProbabilityTable& table, int n, double p);

    double Lower(int k) const;  // P(X <= k), k <= cmax
    double Upper(int k) const;  // P(X >= k), k <= cmax + 1

  private:
    const ProbabilityTable* m_table = nullptr;
    int m_from = 0;               // first count whose upper sum is stored
    std::vector<double> m_upper;  // m_upper[k - m_from] = P(X >= k), m_from <= k <= cmax + 1
};

}  // namespace engine
