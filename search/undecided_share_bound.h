// A lower bound on the share of lots at AQL that a plan sends on to a further sample, over every
// way to decide lots still undecided that meets both risks: the Lagrangian dual of that least
// share, each count free to be accepted, rejected or sent on with a threshold of its own on the
// items that may follow. Any pair of multipliers gives a bound; a few steps of ascent from the
// last pair used make it close, since the pairs of neighbouring plans lie close. It bounds the
// first sample's undecided share of a double plan.
#pragma once

#include <cstdint>

#include "search/dense_binomial.h"
#include "search/plan_risks.h"

namespace search {

// Lots about to be decided on their count d = Lo..Hi after Items items (or units): their masses at
// AQL and LQL (Aql[d - Lo], Lql[d - Lo]).
struct UndecidedLots {
    const double* Aql = nullptr;
    const double* Lql = nullptr;
    int Lo = 0;
    int Hi = -1;
    int Items = 0;
};

// The first sample's counts of a double plan: Bin(n1) at AQL and LQL.
UndecidedLots FirstSampleLots(const DenseBinomial (&first)[2]);

class UndecidedShareBound {
  public:
    explicit UndecidedShareBound(const RiskObjectives& objectives);

    // The least AQL mass of lots that go on, over the decisions that meet both risks with
    // spentAlpha and spentBeta already spent; restAql, restLql: Bin(m) at AQL and LQL, m the
    // most items a lot that goes on may add. Stops once the bound passes stopAbove (the share
    // that already rules the plans out). A bound above the lots' mass means that no decision
    // meets the risks.
    double Least(const UndecidedLots& lots, const DenseBinomial& restAql,
                 const DenseBinomial& restLql, double spentAlpha, double spentBeta,
                 double stopAbove);
    // A double plan's first sample followed by second (Bin(n2)), nothing spent.
    double Least(const DenseBinomial (&first)[2], const DenseBinomial* second, double stopAbove);

    std::int64_t Work() const { return m_work; }
    // The multipliers of the last bound: the ones it ascended to.
    double Lambda() const { return m_lambda; }
    double Mu() const { return m_mu; }

  private:
    // The dual function at multipliers (lambda on alpha, mu on beta), with the risks the
    // minimising decisions spend: its slopes.
    double Dual(double lambda, double mu, double& alphaSpent, double& betaSpent);
    // Bisection of the dual along one multiplier, the other held; keeps the best value seen.
    void Ascend(bool alongLambda, double& best);

    RiskObjectives m_o;
    // The log-likelihood ratio, LQL over AQL, of a total count: per count and per item (unit).
    double m_logRatioPerCount = 0.0;
    double m_logRatioPerItem = 0.0;
    UndecidedLots m_lots;
    const DenseBinomial* m_restAql = nullptr;
    const DenseBinomial* m_restLql = nullptr;
    double m_alphaLeft = 0.0;  // the risks the decisions may still spend
    double m_betaLeft = 0.0;
    double m_lambda = 1.0;
    double m_mu = 1.0;
    double m_stopAbove = 0.0;
    std::int64_t m_work = 0;
};

}  // namespace search
