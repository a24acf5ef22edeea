// Single, double and multiple plans on one finite lot: every sample is drawn from the items the
// earlier samples left, so the count of sample s, given the cumulative count c so far, is
// Hyp(N - n_1 - ... - n_(s-1), D - c, n_s). The record has the layout of the many-lots one
// (StepPlanValue, engine/curve_record_layout.h).
#pragma once

#include <vector>

#include "engine/hypergeometric_walk.h"
#include "engine/single_lot_band.h"
#include "engine/step_plan_steps.h"

namespace engine {

class SingleLotStepPlan {
  public:
    // steps as NormaliseSteps gives them for a single lot of N items.
    SingleLotStepPlan(std::vector<WorkStep> steps, int N);

    // Writes the record of lot quality x, StepPlanValuesPerRecord(S) values.
    void Evaluate(double x, double* record);

  private:
    // What one step adds, summed over the counts that reach it.
    struct StepSums {
        double reached = 0.0;          // H: probability of reaching the step
        double accepted = 0.0;         // A
        double rejected = 0.0;         // R
        double goesOn = 0.0;           // U: probability of going on to the next step
        double curtailedAccept = 0.0;  // F: items inspected in lots accepted, curtailed
        double curtailedReject = 0.0;  // T: items inspected in lots rejected, curtailed
    };

    // undecidedSoFar: no lot was decided before the step (but for less than the band carries).
    StepSums EvaluateStep(const WorkStep& step, bool last, int R, int D, bool undecidedSoFar);
    void BandOfCumulativeSample(const WorkStep& step, int D);
    void EvaluateEmptySample(const WorkStep& step, bool last, StepSums& sums);
    void LowerSweeps(const WorkStep& step, int cLo, int cHi, int R, int D,
                     const PointAnchor& anchor, StepSums& sums);
    void UpperSweeps(const WorkStep& step, int cLo, int cHi, int R, int D,
                     const PointAnchor& anchor, StepSums& sums);

    void ReserveBands();

    // Bands from this many counts get fresh storage for every lot quality: the five arrays of
    // such a band (40 bytes a count) would otherwise come to be written all over, some
    // hundreds of megabytes for the largest lots, as the lot quality moves the mass.
    static constexpr int kRenewedBandCells = 1 << 20;

    std::vector<WorkStep> m_steps;
    int m_N;
    int m_bandCells = 1;  // the widest band of the plan
    HypergeometricPoints m_points;
    CountMass m_reach;                  // the counts reaching the current step
    CountMass m_next;                   // the counts going on to the next step
    std::vector<double> m_lowerCounts;  // the band's counts below its seed, from the seed down
    BandPropagation m_band;
    std::vector<double> m_acceptance;
    std::vector<double> m_indecision;
    std::vector<double> m_rejection;
};

}  // namespace engine
