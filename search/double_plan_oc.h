// Exact binomial operating characteristic of a double plan with real sample sizes, with the
// drops of the acceptance probability per extra item in each sample, and the Newton adjustment
// of the two sample sizes until the plan meets alpha and beta.
#pragma once

#include <vector>

#include "search/double_plan_design.h"

namespace search {

struct DoublePlanOcResult {
    double Pa = 0.0;   // probability of accepting
    double Pr = 0.0;   // probability of rejecting
    double G1 = 0.0;   // drop of Pa per extra item in the first sample
    double G2 = 0.0;   // the same for the second sample
    double Asn = 0.0;  // mean number of items inspected
};

// The longest run of counts carrying probability that a table holds; a plan needing more is not
// evaluated.
inline constexpr long long kDoublePlanOcMaxWindow = 200000;

// F(k) = P(X <= k) and G(k) = F(k) for n minus F(k) for n + 1, X binomial (n, p), real n, for
// counts 0..maxCount. Only the counts from the first one above the low-tail cut (log-probability
// -60) to the last whose probability has not underflowed to 0 are stored; counts below read 0,
// counts above read the last stored values, as the full table would.
class SampleTable {
  public:
    // False when the stored run would pass kDoublePlanOcMaxWindow.
    bool Fill(double n, double p, long long maxCount);

    double F(long long k) const;
    double G(long long k) const;
    long long First() const { return m_first; }
    long long Last() const { return m_last; }

  private:
    std::vector<double> m_f;  // entry i holds count m_first + i
    std::vector<double> m_g;
    long long m_first = 0;
    long long m_last = -1;  // m_last < m_first: every count reads 0
};

// The two tables of one plan, kept across passes so that refilling allocates nothing.
struct DoublePlanOcWork {
    SampleTable First;
    SampleTable Second;
};

// Pa, Pr, G1, G2 and the ASN at quality p of the plan (n1, n2, c1, R1 = r1 - 1, K = r2 - 1),
// 0 <= p < 1, c1 < R1 <= K. False when a table would pass its window.
bool DoublePlanOc(double p, double n1, double n2, int c1, int R1, int K, DoublePlanOcWork& work,
                  DoublePlanOcResult& result);

inline constexpr int kRefineMaxPasses = 40;

// Adjusts n1 and n2 until the plan (c1, R1, K) meets alpha at p1 and beta at p2 within a relative
// 1e-4; on success returns true with the ASN at p0 of the final sizes. False (the plan dropped)
// after 40 passes, on a singular system, or when the plan cannot be evaluated.
bool RefineDoublePlan(int c1, int R1, int K, double& n1, double& n2,
                      const DoubleObjectives& objectives, DoublePlanOcWork& work, double& asn);

}  // namespace search
