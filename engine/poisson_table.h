// Point and cumulative probabilities of a Poisson count: the number of nonconformities found in
// a sample of units, each unit adding a Poisson count of mean lambda (the nonconformities per
// unit), so that n units hold a Poisson count of mean n lambda.
#pragma once

#include <cstddef>

#include "engine/probability_table.h"

namespace engine {

// A Poisson count has no largest value; tables report this one, far beyond every count a
// sample's band or bound can reach.
inline constexpr int kUnboundedCount = 1 << 30;

// P(k) for a Poisson count of the given mean, read as ProbabilityTable reads any table for
// k = 0..cmax, with both tails cut at e^-100 and the upper sums added from the top down, so that
// each tail keeps its digits. A mean up to 100 is built up from P(0) = e^-mean; a larger one
// from its mode outwards with Loader's saddle-point values, the chain of ratios re-anchored on
// them every 256 counts so that no term inherits the rounding of a long chain. A mean of 0 (or
// not a number) puts all the mass at 0.
// With PointsOnly, a table built from the mode keeps its points alone (TableSums).
void PoissonCountTable(double mean, int cmax, ProbabilityTable& table,
                       TableSums sums = TableSums::WithSums);

// P(X = k) for a Poisson count of the given mean, by Loader's saddle-point value.
double PoissonPoint(double k, double mean);

// About how many counts a Poisson count table of this mean stores, for sizing storage once.
std::size_t PoissonStoredCountsEstimate(double mean);

}  // namespace engine
