// Curtailed inspection of a sample of units for nonconformities: inspection stops at the unit
// that brings the count to the rejection number, so a lot rejected within the sample takes the
// units up to that one.
#pragma once

#include <vector>

#include "engine/probability_table.h"

namespace engine {

// unitsToRejection[b - bLo] = E[T_b; T_b <= n] for b = bLo..bHi (bLo >= 1), where each of the
// n units adds a Poisson count of mean lambda and T_b is the unit at which the count first
// reaches b. The range is cut to the counts n units can reach above the tables' cut: beyond it
// every value is 0 and the vector ends there. sampleLaw is the Poisson count table of the n
// units (mean n lambda) read up to bHi at least, as the step plan holds it; scratch is working
// storage.
void UnitsToRejection(int n, double lambda, int bLo, int bHi, const ProbabilityTable& sampleLaw,
                      std::vector<double>& unitsToRejection, std::vector<double>& scratch);

}  // namespace engine
