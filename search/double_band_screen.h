// A quick test that a first-sample band of a double plan cannot meet both risks, whatever its
// second-stage acceptance number. With multipliers lambda on alpha and mu on beta, every plan
// that meets both has lambda alpha + mu beta <= lambda Alpha + mu Beta; the left side is at
// least the sum over the first sample's counts of what each costs at best: mu P2(x) when
// accepted, lambda P1(x) when rejected, and for a count sent on the least over the thresholds
// on the second sample of its rejected share at AQL and accepted share at LQL. Summed ahead per
// count, a band's least cost is three differences of running sums.
#pragma once

#include <vector>

#include "search/dense_binomial.h"
#include "search/plan_risks.h"

namespace search {

class DoubleBandScreen {
  public:
    // first and second: Bin(n1) and Bin(n2) at AQL and LQL; multipliers lambda, mu > 0.
    void Prepare(const DenseBinomial (&first)[2], const DenseBinomial* second,
                 const RiskObjectives& objectives, double lambda, double mu);

    // False only when no ac2 lets the band ac1 < X1 < re1 meet both risks.
    bool MayMeet(int ac1, int re1) const;

    // Counts whose costs were summed, for the searches' work counts.
    int Counts() const { return m_hi - m_lo + 1; }

  private:
    // Sum of the costs of the counts up to k, from the running sums (entry i: counts up to
    // m_lo + i - 1).
    static double Upto(const std::vector<double>& sums, int lo, int k);

    int m_lo = 0;
    int m_hi = -1;
    std::vector<double> m_accepted;  // running sums of mu P2(x)
    std::vector<double> m_rejected;  // of lambda P1(x)
    std::vector<double> m_goneOn;    // of the least risk cost of x sent on
    double m_allowed = 0.0;          // lambda Alpha + mu Beta, with the rounding margin
};

}  // namespace search
