// Curtailed inspection of a sample of units for nonconformities: inspection stops at the unit
// that brings the count to the rejection number, so a lot rejected within the sample takes the
// units up to that one.
#pragma once

#include <vector>

namespace engine {

// unitsToRejection[b] = E[T_b; T_b <= n] for b = 0..bMax, where each of the n units adds a
// Poisson count of mean lambda and T_b is the unit at which the count first reaches b (T_0 = 0).
// bMax is cut to the counts n units can reach above the tables' cut: beyond it every value is 0
// and the vector ends there.
void UnitsToRejection(int n, double lambda, int bMax, std::vector<double>& unitsToRejection);

}  // namespace engine
