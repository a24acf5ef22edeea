// The normal-approximation feasibility gate of the plan searches (Abramowitz and Stegun
// 26.2.23 quantiles).
#include "search/search_feasibility.h"

#include <cmath>
#include <limits>

#include "engine/probability_table.h"
#include "search/double_plan_search.h"

namespace search {

// Squares (sqrt(p1 (1 - p1)) za + sqrt(p2 (1 - p2)) zb) / (p2 - p1), za and zb being the upper
// normal quantiles of the two risks. For 0.01 and 0.05 with risks 0.05 and 0.10 the quantiles are
// about 1.645 and 1.282, the root about 11.07 and the size about 123, returned unrounded.
double NormalApproxSampleSize(double p1Fraction, double p2Fraction, double alphaFraction,
                              double betaFraction) {
    double za = 0.0;
    double zb = 0.0;
    if (engine::UpperNormalQuantile(alphaFraction, za) != 0 ||
        engine::UpperNormalQuantile(betaFraction, zb) != 0) {
        // NaN carries the quantile's failure to CheckFeasibility, where its comparison with the
        // least size is false.
        return std::numeric_limits<double>::quiet_NaN();
    }
    double root = (std::sqrt(p1Fraction * (1.0 - p1Fraction)) * za +
                   std::sqrt(p2Fraction * (1.0 - p2Fraction)) * zb) /
                  (p2Fraction - p1Fraction);
    return root * root;
}

FeasibilityGate CheckFeasibility(GatedSearch search, double p1Fraction, double p2Fraction,
                                 double alphaFraction, double betaFraction) {
    FeasibilityGate gate;
    gate.SampleSize = NormalApproxSampleSize(p1Fraction, p2Fraction, alphaFraction, betaFraction);
    // Any code but Single takes the larger threshold: a size of 2 passes for a single plan and
    // fails for a double one.
    const double least = search == GatedSearch::Single ? kSingleFeasibleSize : kStepFeasibleSize;
    // Written so that a size that is no number fails.
    gate.Passed = gate.SampleSize >= least;
    if (gate.Passed) {
        return gate;
    }
    switch (search) {
        case GatedSearch::Single:
            gate.Message = kNoSinglePlanMessage;
            break;
        case GatedSearch::Double:
            gate.Message = kNoDoublePlanMessage;
            break;
        case GatedSearch::Multiple:
            gate.Message = kNoMultiplePlanMessage;
            break;
        default:
            gate.Message = kNoPlanMessage;
            break;
    }
    return gate;
}

}  // namespace search
