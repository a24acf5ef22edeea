// The enumeration of the variants of a multiple plan for one common sample size: the base
// acceptance and rejection numbers from the lines of Wald's sequential test, each raised by 0
// or 1, visited in counter order with branch-and-bound; the best plan over every sample size.
#pragma once

#include <array>
#include <vector>

#include "engine/probability_table.h"

namespace search {

inline constexpr int kMaxMultipleSteps = 9;

// The most undecided counts a step before the last may leave (re - ac - 1) when the band limit
// is on. Wider bands come only from levels so close that the lines lie dozens of counts apart.
inline constexpr int kMaxUndecidedCounts = 50;

// Above this many multiply-adds of the step convolutions (an upper bound that ignores pruning)
// a search keeps its bands within kMaxUndecidedCounts: about a second of work.
inline constexpr double kConvolutionBudget = 1.0e9;

// The best plan so far; the criterion is also the pruning bound.
struct MultipleBestPlan {
    bool Found = false;
    int SampleSize = 0;
    std::array<int, kMaxMultipleSteps> Acceptance{};
    std::array<int, kMaxMultipleSteps> Rejection{};
    double ProducerRisk = 0.0;
    double ConsumerRisk = 0.0;
    double Criterion = 100.0;
};

// The integer parts of the sequential test's lines for k steps of n items: at N = j n items the
// acceptance line s N - h1 (-1 while negative) and the rejection line s N + h2, lowered to the
// last step's rejection number, for the first k - 1 steps; the last step accepts up to the
// integer part of k n s and rejects above. False when a line leaves the range of counts.
bool LineNumbers(int k, int n, double s, double h1, double h2,
                 std::array<int, kMaxMultipleSteps>& ac, std::array<int, kMaxMultipleSteps>& re);

// Visits the variants in the order of the counter v = 1, 2, .., 4^(k-1), in which bits 2t - 2
// and 2t - 1 of v raise the acceptance and the rejection number of step k - t (v = 4^(k-1)
// raises none and comes last), and keeps the first plan of smallest criterion. A variant is
// evaluated only when its numbers never decrease from step to step and every step before the
// last leaves at least one undecided count (and, with the band limit, at most
// kMaxUndecidedCounts). The variants that share their first steps share
// their computation, and all the variants of a prefix that fails the pruning test are passed
// over: each is shown unable to beat the bound, so the plan kept is the one the exhaustive
// enumeration keeps.
class MultipleVariantSearch {
  public:
    MultipleVariantSearch(int k, double p1, double p2, double alpha, double beta);

    // All the variants for sample size n (n >= 1) with the lines' slope s and origins h1
    // (acceptance line s N - h1) and h2 (rejection line s N + h2). Returns false, evaluating
    // nothing, when the numbers of this sample size do not fit the 32-bit counts.
    bool SearchSampleSize(int n, double s, double h1, double h2);

    // An upper bound on the multiply-adds of the convolutions for sample size n, every
    // variant counted; 0 when the numbers do not fit the 32-bit counts.
    double ConvolutionWork(int n, double s, double h1, double h2);

    // With the limit on, the variants that leave more than kMaxUndecidedCounts undecided
    // counts at a step are dropped.
    void LimitBands(bool on) { m_limitBands = on; }

    const MultipleBestPlan& Best() const { return m_best; }

    // Whether some variant was dropped for a band wider than kMaxUndecidedCounts.
    bool DroppedWideBands() const { return m_droppedWide; }

  private:
    enum class Pass { AllButBase, BaseOnly };

    bool BaseNumbers(int n, double s, double h1, double h2);
    void ChooseStep(int j, bool onBasePath, Pass pass);
    void FinishLastStep();
    bool PrepareUnion(int j);

    int m_k;
    double m_p[2];
    double m_alpha;
    double m_beta;
    int m_n = 0;
    MultipleBestPlan m_best;
    bool m_droppedWide = false;
    bool m_limitBands = false;

    engine::ProbabilityTable m_table[2];  // one step's binomial distribution at p1 and at p2
    std::array<int, kMaxMultipleSteps> m_baseAc{};
    std::array<int, kMaxMultipleSteps> m_baseRe{};
    std::array<int, kMaxMultipleSteps> m_ac{};
    std::array<int, kMaxMultipleSteps> m_re{};
    // After step j (0-based) at quality i: acceptance and rejection so far.
    double m_pa[2][kMaxMultipleSteps] = {};
    double m_pr[2][kMaxMultipleSteps] = {};
    // Masses of the counts m_baseAc[j] + 1 .. m_baseRe[j] after step j, for every variant of
    // step j under the current prefix (each variant reads its own undecided band from it).
    std::vector<double> m_union[2][kMaxMultipleSteps];
};

}  // namespace search
