// The numerical pieces of the optimal single plan search: the rational normal quantile of
// Abramowitz and Stegun 26.2.22, the Camp-Paulson approximation of the binomial distribution
// made symmetric in p, the exact binomial tails and the walk to the producer's-risk boundary.
#pragma once

#include <cstdint>

#include "search/single_plan_search.h"

namespace search {

// z with upper-tail probability P, meant for 0 < P < 0.5 (Abramowitz and Stegun 26.2.22).
double RationalNormalQuantile(double P);

// Camp-Paulson approximation of P(X <= c) for X binomial (n, p), n and c real. The cube root of
// a negative base (c below -1) yields NaN, as pow does.
double SymmetricCampPaulsonCdf(double c, double n, double p);

// P(X < r) and P(X >= r) for X binomial (n, p), each summed from its own terms so that both
// keep their relative accuracy, for any sample size.
struct BinomialSplit {
    double Below = 0.0;
    double AtLeast = 0.0;
};
BinomialSplit BinomialTails(std::int64_t r, std::int64_t n, double p);

// The exact P(X < r) for X binomial (n, p), r and n whole numbers.
double BinomialBelow(std::int64_t r, std::int64_t n, double p);

// How the search finds the producer's boundaries. Both give the same plans: the walk's result
// does not depend on its start, the approximate risk growing with n.
enum class WalkMode {
    Galloping,   // item by item near the start, then doubling steps and a bisection; a long
                 // descent skips the rounds that provably do not leave
    ItemByItem,  // one item at a time from the line, every round of the descent (the plain path)
};

// The largest sample size n whose approximate producer's risk 1 - CP(cw, n, p1) is within
// alpha, walking from start. Returns limit + 1 when the boundary lies beyond limit.
std::int64_t WalkProducerBoundary(double cw, std::int64_t start, double p1, double alpha,
                                  std::int64_t limit, WalkMode mode);

// The continuous solution (n, c) of the search, from the normal start and the damped Newton
// refinement on SymmetricCampPaulsonCdf. Inputs in percent, validated by the search.
struct SingleContinuousSolution {
    double SampleSize = 0.0;
    double AcceptanceNumber = 0.0;
    int Corrections = 0;         // Newton steps applied
    bool NoNumber = false;       // ended on an evaluation that gave no number (c below -1)
    bool Singular = false;       // ended on a singular system, at the last finite point
    bool StartTooLarge = false;  // the normal start passes the 32-bit sample sizes
};
SingleContinuousSolution SolveContinuousSinglePlan(double aqlPercent, double lqlPercent,
                                                   double alphaPercent, double betaPercent);

// The search with a chosen walk; FindOptimalSinglePlans uses WalkMode::Galloping.
SinglePlanSearchResult FindOptimalSinglePlansWith(double aqlPercent, double lqlPercent,
                                                  double alphaPercent, double betaPercent,
                                                  WalkMode mode);

}  // namespace search
