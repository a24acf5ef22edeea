// Inspection by groups (pools): the item quality x is mapped to the probability that a group of
// g items tests positive, y = (1 - (1 - x)^g)(1 - FN) + (1 - x)^g FP, and back by its inverse
// x = 1 - ((y + FN - 1) / (FP + FN - 1))^(1/g).
#include "engine/group_testing.h"

#include <algorithm>
#include <cmath>

#include "engine/step_plan_curves.h"

namespace engine {

namespace {

// The binomial tables take no group-positive probability of 1 (their logarithm of 1 - y);
// x close to 1 with FN = 0 gives exactly 1.
constexpr double kHighestGroupQuality = 0.99999;

// A group holds at least one item; a smaller size read from a document means items tested
// one by one.
int EffectiveGroupSize(int g) {
    return std::max(g, 1);
}

}  // namespace

double GroupPositiveProbability(double x, int g, double FN, double FP) {
    // A general power: g may be large.
    const double s = std::pow(1.0 - x, static_cast<double>(EffectiveGroupSize(g)));
    return (1.0 - s) * (1.0 - FN) + s * FP;
}

namespace {

// The group-level levels the classical searches' methods take.
constexpr double kLeastMethodNqa = 0.000001;
constexpr double kLargestMethodNqa = 0.985;
constexpr double kLargestMethodNql = 0.999999;

}  // namespace

bool GroupLevelsSuitMethods(double nqa, double nql) {
    return nqa >= kLeastMethodNqa && nqa < nql && nql <= kLargestMethodNql &&
           nqa <= kLargestMethodNqa;
}

bool GroupLevelsApart(double nqa, double nql) {
    return nqa > 0.0 && nqa < nql && nql < 1.0;
}

void GroupToItemQuality(double* values, int count, double FP, double FN, int g) {
    const double denominator = FP + FN - 1.0;
    const double exponent = 1.0 / EffectiveGroupSize(g);
    for (int i = 0; i < count; ++i) {
        if (denominator == 0.0) {
            // Every quality gives the same y: there is no item quality to recover.
            values[i] = 0.0;
            continue;
        }
        // y has been through six-significant-digit text and may lie just outside FP..1 - FN:
        // a base outside 0..1 would give NaN or a quality outside 0..1.
        const double base = std::clamp((values[i] + FN - 1.0) / denominator, 0.0, 1.0);
        values[i] = 1.0 - std::pow(base, exponent);
    }
}

GroupLevelRange GroupLevelRangeOf(int g, double FN, double FP, double xmin, double xmax) {
    const double ymin = GroupPositiveProbability(xmin, g, FN, FP);
    const double ymax = GroupPositiveProbability(xmax, g, FN, FP);
    return {ymin == 1.0 ? kHighestGroupQuality : ymin,
            ymax > kHighestGroupQuality ? kHighestGroupQuality : ymax};
}

double GroupLevelSpecificValue(double x, int g, double FN, double FP) {
    const double y = GroupPositiveProbability(x, g, FN, FP);
    return y == 1.0 ? kHighestGroupQuality : y;
}

CurveTable ComputeGroupPlanCurves(int g, double FN, double FP, std::span<const PlanStep> steps,
                                  int lotKind, int N, double xmin, double xmax, int G,
                                  std::span<double> specificValues) {
    const GroupLevelRange range = GroupLevelRangeOf(g, FN, FP, xmin, xmax);
    for (double& v : specificValues) {
        v = GroupLevelSpecificValue(v, g, FN, FP);
    }
    return ComputeStepPlanCurves(steps, lotKind, N, range.Minimum, range.Maximum, G,
                                 specificValues);
}

}  // namespace engine
