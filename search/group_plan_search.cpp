// Groups/pools plans found by the classical searches at the group-level quality levels
// nqa = y(AQL) and nql = y(LQL), y the probability that a group tests positive.
#include "search/group_plan_search.h"

#include "engine/group_testing.h"
#include "engine/number_text.h"

namespace search {

namespace {

constexpr int kLargestGroupSize = 100;
constexpr double kNoGap = -999999.0;

}  // namespace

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
    result.Gate = CheckFeasibility(static_cast<GatedSearch>(planType), result.Nqa, result.Nql,
                                   criteria.Alpha, criteria.Beta);
    // Then levels the methods do not take refuse them, as the group search dialog once did.
    if (result.Gate.Passed && !engine::GroupLevelsSuitMethods(result.Nqa, result.Nql)) {
        result.Gate.Passed = false;
        result.Gate.Message = engine::kGroupSizeTooHighMessage;
    }
    if (!result.Gate.Passed) {
        result.Code = -1;
        result.Message = result.Gate.Message;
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

int FindGroupSize(double aqlFraction, double lqlFraction, double falsePositiveFraction,
                  double falseNegativeFraction) {
    const double FP = falsePositiveFraction;
    const double FN = falseNegativeFraction;
    double best = kNoGap;
    int size = 0;
    for (int g = 1; g <= kLargestGroupSize; ++g) {
        double gap = engine::GroupPositiveProbability(lqlFraction, g, FN, FP) -
                     engine::GroupPositiveProbability(aqlFraction, g, FN, FP);
        if (gap > best) {  // strictly: on ties the smaller size stays
            best = gap;
            size = g;
        }
    }
    return size;
}

}  // namespace search
