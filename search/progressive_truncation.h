// The lines of Wald's sequential test for AQL/alpha and LQL/beta and the truncation (NMAX, RMAX)
// whose truncated progressive plan meets the two risks most closely.
#pragma once

namespace search {

// Why the search found its truncation or none.
enum class TruncationOutcome {
    Found,
    NoCandidate,         // no truncation scored below the starting criterion of 1000
    UnusableObjectives,  // levels not 0 < p1 < p2 < 1, a risk not strictly between 0 and 1,
                         // or alpha + beta >= 1, where the two lines cross
};

// A search for nonconformities: the method truncates the lines of items only, so the lines of
// the Poisson test are truncated by the exact search alone.
inline constexpr const char* kItemTruncationMessage =
    "the search's method truncates the lines of non-conforming items only";

// The item limit of the search.
inline constexpr int kTruncationItemLimit = 5000;

struct ProgressiveTruncation {
    bool Found = false;         // false when no truncation scored below the starting criterion
    bool ReachedLimit = false;  // the item loop ran to its limit of 5000 without its stop rule
    TruncationOutcome Outcome = TruncationOutcome::NoCandidate;
    double hA = 0.0;  // the lines are given whenever the objectives are usable, found or not
    double hR = 0.0;
    double s = 0.0;
    int NMAX = 0;                // 0 when nothing was found
    int RMAX = 0;                // 0 when nothing was found
    double AlphaAchieved = 0.0;  // alpha'
    double BetaAchieved = 0.0;   // beta'
};

// The objectives as fractions (0.05 for 5 %).
ProgressiveTruncation OptimalProgressiveTruncation(double p1Fraction, double p2Fraction,
                                                   double alphaFraction, double betaFraction);

}  // namespace search
