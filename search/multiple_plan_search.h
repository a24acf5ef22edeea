// Optimal multiple plans of 2 to 9 equal steps from the lines of Wald's sequential probability
// ratio test, with branch-and-bound over the variants, and the multiple layout of the search
// result file.
#pragma once

#include <string>
#include <vector>

#include "engine/plan_step.h"

namespace search {

// Why a search found its plan or none.
enum class MultipleSearchOutcome {
    Found,
    NoCandidate,         // the window held no sample size, or no valid variant scored below
                         // the starting criterion of 100
    UnusableObjectives,  // k outside 2..9, levels not 0 < p1 < p2 < 1, a risk not strictly
                         // between 0 and 1, or alpha + beta >= 1 (the two lines cross)
    SampleTooLarge,      // every sample size of the window lies beyond 9,999,999 items
    BandsTooWide,        // no plan, and variants were dropped for leaving more than 50
                         // undecided counts at a step: levels so close that wider bands
                         // would keep the search busy for more than about a second
    NotSettled,          // the continuous single plan did not settle
};

struct MultipleSearchResult {
    bool Found = false;
    MultipleSearchOutcome Outcome = MultipleSearchOutcome::NoCandidate;
    int SampleSize = 0;                   // common to every step
    std::vector<engine::PlanStep> Steps;  // k steps; zeros when nothing was found
    double ProducerRisk = 0.0;            // 1 - Pa(p1)
    double ConsumerRisk = 0.0;            // Pa(p2)
    double Criterion = 100.0;             // |beta - betaR| / beta + |alpha - alphaR| / alpha
    double ContinuousSampleSize = 0.0;    // the real single plan the window was centred from
    std::string FileText;                 // the exact text of "ob.res" in the multiple layout
};

// The largest sample size a plan dialog accepts (its lot size limit).
inline constexpr int kLargestMultipleSampleSize = 9999999;

// k steps (2..9); the objectives as fractions (0.05 for 5 %).
MultipleSearchResult FindOptimalMultiplePlan(int k, double p1Fraction, double p2Fraction,
                                             double alphaFraction, double betaFraction);

// Reads the k step lines of search result text in the multiple layout (the step number of each
// line skipped). Returns false when a line is missing or malformed; steps is then unchanged.
bool ReadMultipleSearchResults(const std::string& text, int k,
                               std::vector<engine::PlanStep>& steps);

}  // namespace search
