// A lower bound on the share of lots at AQL that a double plan's first sample leaves undecided,
// over every plan with given sample sizes that meets both risks: the Lagrangian dual of that
// least share, each first-sample count free to be accepted, rejected or sent to a second sample
// with a threshold of its own. Any pair of multipliers gives a bound; a few steps of ascent from
// the last pair used make it close, since the pairs of neighbouring sample sizes lie close.
#pragma once

#include <cstdint>

#include "search/dense_binomial.h"
#include "search/plan_risks.h"

namespace search {

class UndecidedShareBound {
  public:
    explicit UndecidedShareBound(const RiskObjectives& objectives);

    // first: Bin(n1) at AQL and LQL; second: Bin(n2) at AQL and LQL. Stops once the bound
    // passes stopAbove (the share that already rules the sizes out). A bound above 1 means that
    // no plan with these sizes meets both risks.
    double Least(const DenseBinomial (&first)[2], const DenseBinomial* second, double stopAbove);

    std::int64_t Work() const { return m_work; }

  private:
    // The dual function at multipliers (lambda on alpha, mu on beta), with the risks the
    // minimising decisions spend: its slopes.
    double Dual(double lambda, double mu, double& alphaSpent, double& betaSpent);
    // Bisection of the dual along one multiplier, the other held; keeps the best value seen.
    void Ascend(bool alongLambda, double& best);

    RiskObjectives m_o;
    double m_logRatioTotal = 0.0;  // log of the likelihood ratio per count, LQL over AQL
    double m_logRatioNone = 0.0;   // log of the likelihood ratio per item with no count
    const DenseBinomial* m_first = nullptr;
    const DenseBinomial* m_second = nullptr;
    double m_lambda = 1.0;
    double m_mu = 1.0;
    double m_stopAbove = 0.0;
    int m_lo = 0;  // the first-sample counts the dual sums over
    int m_hi = -1;
    std::int64_t m_work = 0;
};

}  // namespace search
