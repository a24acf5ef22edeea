// Groups/pools plans found by the classical searches at the group-level quality levels
// nqa = y(AQL) and nql = y(LQL), y the probability that a group tests positive; the
// normal-approximation feasibility test (Abramowitz and Stegun 26.2.23 quantiles).
#include "search/group_plan_search.h"

#include <cmath>
#include <limits>

#include "engine/group_testing.h"
#include "engine/number_text.h"
#include "engine/probability_table.h"

namespace search {

namespace {

constexpr int kLargestGroupSize = 100;
constexpr double kNoGap = -999999.0;

}  // namespace

double NormalApproxSampleSize(double p1, double p2, double alpha, double beta) {
    double za = 0.0;
    double zb = 0.0;
    if (engine::UpperNormalQuantile(alpha, za) != 0 || engine::UpperNormalQuantile(beta, zb) != 0) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    double root = (std::sqrt(p1 * (1.0 - p1)) * za + std::sqrt(p2 * (1.0 - p2)) * zb) / (p2 - p1);
    return root * root;
}

const char* FeasibilityMessage(int planType) {
    switch (planType) {
        case 1:
            return "No simple plan exists for the case proposed";
        case 2:
            return kNoDoublePlanMessage;
        case 3:
            return "No multiple plan exists for the case proposed";
        default:
            return "No plan exists for the case proposed";
    }
}

GroupSearchResult FindOptimalGroupPlans(engine::GroupSearchCriteria criteria) {
    GroupSearchResult result;
    const int g = criteria.GroupSize;
    const double FN = criteria.FalseNegative;
    const double FP = criteria.FalsePositive;
    result.Nqa = engine::GroupPositiveProbability(criteria.Aql, g, FN, FP);
    result.Nql = engine::GroupPositiveProbability(criteria.Lql, g, FN, FP);
    result.GroupLevelsText = "nqa : " + engine::FormatGeneral(result.Nqa) + "\n" +
                             "nql : " + engine::FormatGeneral(result.Nql) + "\n";

    const int planType = criteria.PlanType;
    const double n = NormalApproxSampleSize(result.Nqa, result.Nql, criteria.Alpha, criteria.Beta);
    const double threshold = planType == 1 ? kSingleFeasibleSize : kStepFeasibleSize;
    // Written so that a size that is no number (equal levels, a risk outside [0, 1]) fails.
    if (!(n >= threshold)) {
        result.Code = -1;
        result.Message = FeasibilityMessage(planType);
        return result;
    }

    switch (planType) {
        case 1:
            // The single search takes percentages.
            result.Single = FindOptimalSinglePlans(100.0 * result.Nqa, 100.0 * result.Nql,
                                                   100.0 * criteria.Alpha, 100.0 * criteria.Beta);
            if (!result.Single.Found) {
                result.Code = -1;
                result.Message = result.Single.Message;
            }
            break;
        case 2:
            // The group-level AQL is also the quality at which the mean sample number is least.
            result.Double = FindOptimalDoublePlans(result.Nqa, result.Nql, criteria.Alpha,
                                                   criteria.Beta, result.Nqa);
            break;
        case 3:
            result.Multiple = FindOptimalMultiplePlan(criteria.StepCount, result.Nqa, result.Nql,
                                                      criteria.Alpha, criteria.Beta);
            break;
        default:
            break;
    }
    return result;
}

int FindGroupSize(double aql, double lql, double FP, double FN) {
    double best = kNoGap;
    int size = 0;
    for (int g = 1; g <= kLargestGroupSize; ++g) {
        double gap = engine::GroupPositiveProbability(lql, g, FN, FP) -
                     engine::GroupPositiveProbability(aql, g, FN, FP);
        if (gap > best) {  // strictly: on ties the smaller size stays
            best = gap;
            size = g;
        }
    }
    return size;
}

}  // namespace search
