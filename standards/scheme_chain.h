// The Markov chain of an inspection scheme: its states are the switching rules' own states
// reachable from the start of the scheme, its steps the rules' transition function weighted by
// each severity's per-lot probabilities at one lot quality. Solved exactly: the long-run law by
// the Grassmann-Taksar-Heyman elimination (no subtraction, stable however rare a state), the
// lots before discontinuation by Gaussian elimination on the transient states, the first M lots
// by carrying the law of the state lot after lot.
#pragma once

#include <array>
#include <vector>

#include "standards/switching_rules.h"

namespace standards {

// How a lot fares under one severity's plan at a lot quality. The three add up to 1; each is
// given, rather than one taken as the rest, so that a rare outcome keeps its digits.
struct LotProbabilities {
    double Accepted = 0.0;
    double AcceptedInGap = 0.0;  // reduced plan only: accepted, normal inspection reinstated
    double NotAccepted = 0.0;
};

// One entry per plan severity, indexed by Severity.
using SeverityLaws = std::array<LotProbabilities, 3>;

class SchemeChain {
  public:
    // The states reachable from StartOfScheme under the rules, in the order they are first
    // reached; state 0 is the start.
    explicit SchemeChain(const SwitchingRules& rules);

    int StateCount() const { return static_cast<int>(m_states.size()); }
    const SwitchingState& State(int i) const { return m_states[static_cast<std::size_t>(i)]; }
    // The state a lot's outcome leads to from state i.
    int Next(int i, LotOutcome outcome) const;
    const SwitchingRules& Rules() const { return m_rules; }

    // The long-run share of lots judged in each state from the start of the scheme: the
    // stationary law of the closed class the start leads to (weighted by the chance of reaching
    // each, should the probabilities leave several), zero on states left for good.
    std::vector<double> LongRunLaw(const SeverityLaws& laws) const;

    // The expected number of lots judged until inspection is discontinued, the lot that
    // discontinues it included; +infinity when it may never be discontinued.
    double ExpectedLotsBeforeDiscontinuation(const SeverityLaws& laws) const;

    struct FirstLots {
        double DiscontinuedWithin = 0.0;  // probability of discontinuation within the lots
        double AcceptedShare = 0.0;       // expected fraction of them accepted (none once
                                          // discontinued)
    };
    FirstLots FirstLotsFigures(const SeverityLaws& laws, int lots) const;

  private:
    struct Edge {
        int To = 0;
        double Probability = 0.0;
    };
    // The steps out of each state with a probability above 0, merged by target.
    std::vector<std::vector<Edge>> Steps(const SeverityLaws& laws) const;

    SwitchingRules m_rules;
    std::vector<SwitchingState> m_states;
    std::vector<std::array<int, 3>> m_next;  // by LotOutcome
};

// The probability of one outcome of a severity's lot.
double OutcomeProbability(const LotProbabilities& lot, LotOutcome outcome);

}  // namespace standards
