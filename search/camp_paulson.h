// The standard normal distribution function and the Camp-Paulson normal approximation of the
// binomial distribution function for real sample sizes and counts, shared by the double and
// multiple plan searches.
#pragma once

namespace search {

// Phi(x), the standard normal distribution function.
double NormalCdf(double x);

// Approximation of P(X <= k) for X binomial (n, p), n and k real.
double CampPaulsonCdf(double n, double k, double p);

}  // namespace search
