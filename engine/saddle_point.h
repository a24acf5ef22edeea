// The two terms of Loader's saddle-point probabilities, shared by the binomial and Poisson
// tables (C. Loader, "Fast and accurate computation of binomial probabilities", 2000).
#pragma once

namespace engine {

// log(n!) - log(sqrt(2 pi n) (n/e)^n) for a whole n >= 0.
double StirlingError(double n);

// x log(x / m) + m - x without the cancellation of the direct form when x is close to m.
double DevianceTerm(double x, double m);

}  // namespace engine
