// Single, double and multiple plans on a stream of lots: every count follows the count law in
// the lot quality (binomial for items, Poisson for nonconformities), and the distribution of the
// cumulative count over a step's undecided band is carried to the next step by a convolution with
// the law of the next sample. The record has the layout StepPlanValue
// (engine/curve_record_layout.h).
#pragma once

#include <cstddef>
#include <vector>

#include "engine/count_law.h"
#include "engine/probability_table.h"
#include "engine/step_plan_steps.h"

namespace engine {

class ManyLotsStepPlan {
  public:
    // steps as NormaliseSteps gives them for the count kind; N the lot size. Nonconformities
    // on a single lot follow the same Poisson law, the samples capped at the lot.
    ManyLotsStepPlan(std::vector<WorkStep> steps, int N, CountKind countKind = CountKind::Items);
    // The tables and bands go back to the thread's spare storage for the next plan.
    ~ManyLotsStepPlan();
    ManyLotsStepPlan(const ManyLotsStepPlan&) = delete;
    ManyLotsStepPlan& operator=(const ManyLotsStepPlan&) = delete;

    // Writes the record of lot quality x, StepPlanValuesPerRecord(S) values.
    void Evaluate(double x, double* record);

  private:
    // The laws of one sample size, shared by every step that draws it, read up to cmax: the
    // counts, and for the curtailed-inspection terms Bin(n + 1, x) (items) or the units to the
    // b-th nonconformity for b = unitsLo.. (UnitsToRejection), found for the b the steps' bands
    // ask and kept for the next step of the same sample size.
    struct SampleLaw {
        int n = 0;
        int cmax = 0;
        ProbabilityTable counts;
        ProbabilityTable curtailed;
        std::vector<double> units;
        int unitsLo = 1;
        int unitsHi = 0;  // none found yet for this lot quality
    };
    // The units to the b-th nonconformity of the law for b = bLo..bHi, found unless kept.
    void FindUnitsToRejection(SampleLaw& law, double x, int bLo, int bHi);

    // What one step adds, summed over the counts that reach it.
    struct StepSums {
        double reached = 0.0;          // H: probability of reaching the step
        double accepted = 0.0;         // A
        double rejected = 0.0;         // R
        double goesOn = 0.0;           // U: probability of going on to the next step
        double curtailedAccept = 0.0;  // F: items inspected in lots accepted, curtailed
        double curtailedReject = 0.0;  // T: items inspected in lots rejected, curtailed
    };

    StepSums EvaluateStep(std::size_t s, double x, double decidedBefore);
    // The band of step s after its sample: the convolution of the counts reaching it with its
    // sample's law, or the law of the whole cumulative sample while no lot has been decided.
    void CarryBand(std::size_t s, double x, double decidedBefore);

    // Everything sized by the lot qualities, taken from the thread's spare storage and given
    // back, so that the next plan on this thread reuses it.
    struct Workspace {
        std::vector<SampleLaw> laws;
        ProbabilityTable cumulativeLaw;  // the count of n_1 + ... + n_s
        // The counts reaching the current step: band[i] is count m_bandLo + i, for
        // m_bandLo..m_bandHi (none when m_bandLo > m_bandHi); next receives the next band.
        std::vector<double> band;
        std::vector<double> next;
        std::vector<double> unitsScratch;  // working storage of UnitsToRejection
    };

    std::vector<WorkStep> m_steps;
    int m_N;
    SampleCountLaw m_law;
    Workspace m_work;
    std::vector<std::size_t> m_lawOfStep;
    int m_bandLo = 0;
    int m_bandHi = -1;
    double m_bandMass = 0.0;  // BandMass of the band, found as the step before went on
    std::vector<double> m_acceptance;
    std::vector<double> m_indecision;
    std::vector<double> m_rejection;
};

}  // namespace engine
