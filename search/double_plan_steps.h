// The steps of the continuous double plan optimisation: its start point, the damped Newton step
// on (N1, alpha1, beta1) from finite-difference derivatives of the ASN, and the update of the two
// shape fractions from the design's indecision band.
#pragma once

#include "search/double_plan_design.h"

namespace search {

// The start point and the upper bound of N1 from the normal approximation of a single plan.
DoublePoint DoubleStartPoint(const DoubleObjectives& objectives, double& n1Max);

// The Newton step -H^-1 g for gradient g = (gN, ga, gb) and the symmetric Hessian
// H = {HNN, HNa, HNb, Haa, Hab, Hbb}: the full step when det H > 0, else one-dimensional steps
// per coordinate where its curvature is positive. False when a step is not finite.
bool DoubleNewtonStep(const double (&g)[3], const double (&h)[6], double (&step)[3]);

inline constexpr int kDoubleMaxHalvings = 200;

// Moves the point by the step, halved until N1 stays in [0, n1Max] and alpha1, beta1 in
// [0, alpha / 1.04) and [0, beta / 1.04). False (point unchanged) when no halving within the cap
// fits.
bool DoubleBoundedMove(DoublePoint& point, const double (&step)[3], double n1Max, double alpha,
                       double beta);

enum class FractionOutcome {
    Moved,    // the fractions changed (clamped to [0.01, 1])
    Settled,  // the fractions and the ASN have settled: the optimisation ends
    Stuck,    // no update can be formed (no number, a solver without a fixed point)
};

// The fraction pass for the design d of point (N1, f1, f2): kA and kB are the second-stage
// acceptance numbers, kept from the previous pass when their targets cannot be formed.
FractionOutcome DoubleFractionUpdate(const DoubleDesign& d, DoublePoint& point,
                                     const DoubleObjectives& objectives, bool asnSettled,
                                     double& kA, double& kB);

}  // namespace search
