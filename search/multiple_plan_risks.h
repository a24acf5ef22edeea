// The realised risks of one multiple plan of equal steps under the binomial model, and its
// criterion (relative deviation from the objectives), with the branch-and-bound test that
// abandons the evaluation once the plan cannot beat a given bound.
#pragma once

#include <span>
#include <vector>

#include "engine/probability_table.h"

namespace search {

// Work arrays of MultiplePlanRisks, sized on first use and reused.
struct MultiplePlanWorkspace {
    engine::ProbabilityTable Table;
    std::vector<double> Undecided;      // mass of each undecided count after the current step
    std::vector<double> NextUndecided;  // idem after the next step
};

// The building blocks of one step, shared by MultiplePlanRisks and the search so that both give
// the same numbers to the last bit. The undecided counts before the step are lo..hi, count d
// holding mass[d - lo]; the table is the binomial distribution of one step's sample.

// Masses accepted (cumulative count at most ac) and rejected (at least re) at the step, each
// summed over d in increasing order.
void StepDecisionMasses(const engine::ProbabilityTable& table, const double* mass, int lo, int hi,
                        int ac, int re, double& accepted, double& rejected);

// Masses of the cumulative counts from..to after the step: out[d' - from] is the sum, over d
// in increasing order with d <= d', of mass(d) P(d' - d).
void PropagateUndecided(const engine::ProbabilityTable& table, const double* mass, int lo, int hi,
                        int from, int to, double* out);

struct MultiplePlanRisksResult {
    double Criterion = 0.0;     // |beta - betaR| / beta + |alpha - alphaR| / alpha
    double ProducerRisk = 0.0;  // alphaR = 1 - Pa(p1)
    double ConsumerRisk = 0.0;  // betaR = Pa(p2)
    int PrunedAt = 0;           // 0, or the step after which the evaluation was abandoned;
                                // the criterion and risks are then not computed (left at 0)
};

// A plan of k = ac.size() steps of n items each; ac[j] and re[j] compare with the cumulative
// count after step j + 1, ac[j] = -1 meaning no acceptance, re[k-1] = ac[k-1] + 1. The caller
// keeps the plan valid: ac and re non-decreasing, re[j] >= ac[j] + 2 before the last step.
// Evaluated at p1 then p2; abandoned after step j when, at p1, (Pr - alpha) / alpha > best or,
// at p2, (Pa - beta) / beta > best: both only grow from step to step.
MultiplePlanRisksResult MultiplePlanRisks(int n, std::span<const int> ac, std::span<const int> re,
                                          double p1, double p2, double alpha, double beta,
                                          double best, MultiplePlanWorkspace& work);

}  // namespace search
