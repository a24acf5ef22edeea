// The scheme's Markov chain: the states enumerated through the switching rules' transition
// function, and the exact figures of one lot quality from the dense systems of its few states.
#include "standards/scheme_chain.h"

#include <cmath>
#include <limits>
#include <map>
#include <utility>

namespace standards {

namespace {

// The order must follow the values of LotOutcome: the constructor fills each row of m_next by
// position in this list, while Next reads it by the outcome's own value.
constexpr std::array<LotOutcome, 3> kOutcomes = {LotOutcome::Accepted, LotOutcome::AcceptedInGap,
                                                 LotOutcome::NotAccepted};

using Matrix = std::vector<double>;  // n x n, row-major

// The states reached from `from` along steps of positive probability, from itself included.
template <class Steps>
std::vector<char> ReachedFrom(const Steps& steps, int from) {
    std::vector<char> reached(steps.size(), 0);
    std::vector<int> pending = {from};
    reached[static_cast<std::size_t>(from)] = 1;
    while (!pending.empty()) {
        const int i = pending.back();
        pending.pop_back();
        for (const auto& edge : steps[static_cast<std::size_t>(i)]) {
            // A state is marked when it is queued, not when it is taken out, so it enters the
            // pending list once at most and cycles in the chain cannot keep the loop running.
            if (!reached[static_cast<std::size_t>(edge.To)]) {
                reached[static_cast<std::size_t>(edge.To)] = 1;
                pending.push_back(edge.To);
            }
        }
    }
    return reached;
}

// Solves a x = b by Gaussian elimination with partial pivoting; a is n x n and nonsingular.
std::vector<double> Solve(Matrix a, std::vector<double> b) {
    const std::size_t n = b.size();
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t pivot = k;
        for (std::size_t i = k + 1; i < n; ++i) {
            // The largest entry left in the column becomes the pivot. This avoids dividing by a
            // zero diagonal while another row could serve, and keeps the factors at 1 or below in
            // size, which limits the growth of rounding errors.
            if (std::abs(a[i * n + k]) > std::abs(a[pivot * n + k])) {
                pivot = i;
            }
        }
        if (pivot != k) {
            for (std::size_t j = 0; j < n; ++j) {
                std::swap(a[k * n + j], a[pivot * n + j]);
            }
            std::swap(b[k], b[pivot]);
        }
        const double diagonal = a[k * n + k];
        for (std::size_t i = k + 1; i < n; ++i) {
            const double factor = a[i * n + k] / diagonal;
            if (factor == 0.0) {
                continue;
            }
            // Columns before k are already zero in both rows, so the subtraction can start at the
            // pivot's column.
            for (std::size_t j = k; j < n; ++j) {
                a[i * n + j] -= factor * a[k * n + j];
            }
            b[i] -= factor * b[k];
        }
    }
    std::vector<double> x(n, 0.0);
    // The test decrements before the body runs, so k goes from n - 1 down to 0 without the
    // unsigned index wrapping inside the loop. Each x[k] needs only the later unknowns, which are
    // solved by then.
    for (std::size_t k = n; k-- > 0;) {
        double sum = b[k];
        for (std::size_t j = k + 1; j < n; ++j) {
            sum -= a[k * n + j] * x[j];
        }
        x[k] = sum / a[k * n + k];
    }
    return x;
}

// The stationary law of an irreducible chain of transition matrix p (m x m) by the
// Grassmann-Taksar-Heyman elimination: each state is censored out in turn, its exit
// probability summed rather than taken as 1 - its self-loop.
std::vector<double> StationaryLaw(Matrix p, std::size_t m) {
    // States leave from the last down to state 1, and state 0 stays as the reference. With p =
    // {0.9, 0.1; 0.5, 0.5}, state 1 has exit 0.5, its column entry becomes 0.1 / 0.5 = 0.2, the
    // unscaled law is {1, 0.2} and the result {5/6, 1/6}.
    for (std::size_t n = m; n-- > 1;) {
        double exit = 0.0;
        for (std::size_t j = 0; j < n; ++j) {
            // Only moves to lower states count, as the higher ones are already folded into this
            // row. The sum is above 0 because the chain is irreducible; a state with no way out
            // would cause a division by zero below.
            exit += p[n * m + j];
        }
        for (std::size_t i = 0; i < n; ++i) {
            p[i * m + n] /= exit;
        }
        for (std::size_t i = 0; i < n; ++i) {
            const double via = p[i * m + n];
            if (via == 0.0) {
                continue;
            }
            for (std::size_t j = 0; j < n; ++j) {
                // The path from i through n to j becomes a direct step from i to j. The scaled
                // column n is left in place, because the second pass reads it to rebuild the law.
                p[i * m + j] += via * p[n * m + j];
            }
        }
    }
    std::vector<double> law(m, 0.0);
    // State 0 gets a provisional weight of 1. Each later state is then built from the lower ones
    // through the scaled columns, in rising order, and the division by the total at the end makes
    // the shares add up to 1.
    law[0] = 1.0;
    double total = 1.0;
    for (std::size_t j = 1; j < m; ++j) {
        for (std::size_t i = 0; i < j; ++i) {
            law[j] += law[i] * p[i * m + j];
        }
        total += law[j];
    }
    for (double& share : law) {
        share /= total;
    }
    return law;
}

// The expected steps until exit from state 0 of a transient chain of steps q (t x t) and exit
// probabilities: (I - Q) t = 1 solved by censoring the states out one by one, every diagonal
// summed from the exits of the censored chain rather than taken as 1 - its self-loop, so that
// no subtraction loses the digits of a rare exit (the same reason as the GTH elimination).
double ExpectedStepsToExit(Matrix q, std::vector<double> exit) {
    const std::size_t t = exit.size();
    std::vector<double> steps(t, 1.0);  // right-hand side, then the solution
    std::vector<double> diagonal(t, 0.0);
    for (std::size_t k = t; k-- > 0;) {
        // The way out of k is its exit plus its moves to lower states, the higher ones being
        // folded in already. It must be above 0, which holds when each state can reach the exit.
        // For one state with self-loop 0.99 and exit 0.01 this is 0.01, giving 1 / 0.01 = 100
        // steps.
        double leaving = exit[k];
        for (std::size_t j = 0; j < k; ++j) {
            leaving += q[k * t + j];
        }
        diagonal[k] = leaving;
        for (std::size_t i = 0; i < k; ++i) {
            const double via = q[i * t + k] / leaving;
            if (via == 0.0) {
                continue;
            }
            for (std::size_t j = 0; j < k; ++j) {
                q[i * t + j] += via * q[k * t + j];
            }
            // A detour through k passes on k's chance of exit and, in the next line, the steps
            // spent there. Leaving out either would make the remaining smaller chain differ from
            // the full one.
            exit[i] += via * exit[k];
            steps[i] += via * steps[k];
        }
    }
    // The order is now upwards: the equation of state k refers only to lower states, whose entries
    // in steps already hold final values, while its own still holds the right-hand side.
    for (std::size_t k = 0; k < t; ++k) {
        double sum = steps[k];
        for (std::size_t j = 0; j < k; ++j) {
            sum += q[k * t + j] * steps[j];
        }
        steps[k] = sum / diagonal[k];
    }
    return steps[0];
}

}  // namespace

double OutcomeProbability(const LotProbabilities& lot, LotOutcome outcome) {
    switch (outcome) {
        case LotOutcome::Accepted:
            return lot.Accepted;
        case LotOutcome::AcceptedInGap:
            return lot.AcceptedInGap;
        // NotAccepted leaves the switch for the return below it, so the function returns a value
        // on every path.
        case LotOutcome::NotAccepted:
            break;
    }
    return lot.NotAccepted;
}

SchemeChain::SchemeChain(const SwitchingRules& rules) : m_rules(rules) {
    std::map<SwitchingState, int> index;
    m_states.push_back(StartOfScheme());
    index.emplace(m_states.front(), 0);
    // The list grows while it is walked, so the size is read again on each pass and states are
    // reached by index, not by a reference that push_back could invalidate. The walk ends once the
    // rules lead to no new state, so they must have finitely many.
    for (std::size_t i = 0; i < m_states.size(); ++i) {
        std::array<int, 3> next{};
        for (std::size_t o = 0; o < kOutcomes.size(); ++o) {
            const SwitchingState to = NextState(m_states[i], kOutcomes[o], rules);
            // The map leaves a known state untouched and returns its entry. A new state is given
            // the current size of m_states as its number, which is right only because it is
            // appended straight afterwards.
            const auto [at, added] = index.emplace(to, static_cast<int>(m_states.size()));
            if (added) {
                m_states.push_back(to);
            }
            next[o] = at->second;
        }
        m_next.push_back(next);
    }
}

int SchemeChain::Next(int i, LotOutcome outcome) const {
    return m_next[static_cast<std::size_t>(i)][static_cast<std::size_t>(outcome)];
}

std::vector<std::vector<SchemeChain::Edge>> SchemeChain::Steps(const SeverityLaws& laws) const {
    std::vector<std::vector<Edge>> steps(m_states.size());
    for (std::size_t i = 0; i < m_states.size(); ++i) {
        const std::optional<Severity> severity = PlanSeverityOf(m_states[i].Inspection);
        if (!severity) {
            // A state without a plan severity judges no lot, so it gets a certain step to itself.
            // That makes it absorbing and keeps its row adding up to 1.
            steps[i].push_back({static_cast<int>(i), 1.0});
            continue;
        }
        for (std::size_t o = 0; o < kOutcomes.size(); ++o) {
            const double probability =
                OutcomeProbability(laws[static_cast<std::size_t>(*severity)], kOutcomes[o]);
            // Impossible outcomes leave no edge, since ReachedFrom follows edges without looking
            // at their probability. An edge of 0 would make a state seem reachable and could
            // change the classes or the answer on discontinuation.
            if (probability <= 0.0) {
                continue;
            }
            const int to = m_next[i][o];
            bool merged = false;
            // Different outcomes may lead to the same state. With 0.90 and 0.04 going to one
            // target, a single edge of 0.94 remains.
            for (Edge& edge : steps[i]) {
                if (edge.To == to) {
                    edge.Probability += probability;
                    merged = true;
                }
            }
            if (!merged) {
                steps[i].push_back({to, probability});
            }
        }
    }
    return steps;
}

std::vector<double> SchemeChain::LongRunLaw(const SeverityLaws& laws) const {
    const std::vector<std::vector<Edge>> steps = Steps(laws);
    const std::size_t n = steps.size();
    const std::vector<char> fromStart = ReachedFrom(steps, 0);
    std::vector<std::vector<char>> reach(n);
    for (std::size_t i = 0; i < n; ++i) {
        // States that the start cannot reach keep an empty row, so these rows must not be indexed;
        // the loop below skips such an i, and any j reached from a valid i has a filled row.
        if (fromStart[i]) {
            reach[i] = ReachedFrom(steps, static_cast<int>(i));
        }
    }
    // A state is recurrent when every state it reaches leads back to it; the recurrent states
    // fall into closed classes of states reaching each other.
    std::vector<int> classOf(n, -1);
    std::vector<std::vector<std::size_t>> classes;
    for (std::size_t i = 0; i < n; ++i) {
        if (!fromStart[i] || classOf[i] >= 0) {
            continue;
        }
        bool recurrent = true;
        for (std::size_t j = 0; j < n && recurrent; ++j) {
            recurrent = !reach[i][j] || reach[j][i];
        }
        if (!recurrent) {
            continue;
        }
        std::vector<std::size_t> members;
        for (std::size_t j = 0; j < n; ++j) {
            // All that a recurrent state reaches leads back to it, so its reached set is the whole
            // class. Setting classOf for the members keeps the outer loop from listing the class
            // again.
            if (reach[i][j]) {
                classOf[j] = static_cast<int>(classes.size());
                members.push_back(j);
            }
        }
        classes.push_back(members);
    }

    // The chance of ending in each class: 1 for a single class, else the absorption
    // probabilities from the start through the transient states.
    std::vector<double> weight(classes.size(), 1.0);
    if (classes.size() > 1) {
        std::vector<std::size_t> transient;
        std::vector<int> position(n, -1);
        for (std::size_t i = 0; i < n; ++i) {
            if (fromStart[i] && classOf[i] < 0) {
                position[i] = static_cast<int>(transient.size());
                transient.push_back(i);
            }
        }
        const std::size_t t = transient.size();
        Matrix a(t * t, 0.0);
        for (std::size_t r = 0; r < t; ++r) {
            // The matrix is I - Q, with Q the steps among transient states. A self-loop is
            // subtracted from the diagonal too, and edges into a closed class have no column here:
            // they go to the right-hand side.
            a[r * t + r] = 1.0;
            for (const Edge& edge : steps[transient[r]]) {
                const int column = position[static_cast<std::size_t>(edge.To)];
                if (column >= 0) {
                    a[r * t + static_cast<std::size_t>(column)] -= edge.Probability;
                }
            }
        }
        for (std::size_t c = 0; c < classes.size(); ++c) {
            if (classOf[0] >= 0) {
                weight[c] = classOf[0] == static_cast<int>(c) ? 1.0 : 0.0;
                continue;
            }
            std::vector<double> b(t, 0.0);
            for (std::size_t r = 0; r < t; ++r) {
                for (const Edge& edge : steps[transient[r]]) {
                    if (classOf[static_cast<std::size_t>(edge.To)] == static_cast<int>(c)) {
                        b[r] += edge.Probability;
                    }
                }
            }
            // The matrix is passed by value, so it is intact for the next class. If the start
            // stays put with 0.5 and moves to two classes with 0.2 and 0.3, their weights are 0.2
            // / 0.5 = 0.4 and 0.3 / 0.5 = 0.6.
            weight[c] = Solve(a, b)[static_cast<std::size_t>(position[0])];
        }
    }

    std::vector<double> law(n, 0.0);
    for (std::size_t c = 0; c < classes.size(); ++c) {
        const std::vector<std::size_t>& members = classes[c];
        const std::size_t m = members.size();
        std::vector<int> position(n, -1);
        for (std::size_t k = 0; k < m; ++k) {
            position[members[k]] = static_cast<int>(k);
        }
        Matrix p(m * m, 0.0);
        for (std::size_t k = 0; k < m; ++k) {
            for (const Edge& edge : steps[members[k]]) {
                // The class is closed, so each edge of a member ends at another member and the
                // position is never -1.
                p[k * m + static_cast<std::size_t>(position[static_cast<std::size_t>(edge.To)])] +=
                    edge.Probability;
            }
        }
        const std::vector<double> stationary = StationaryLaw(p, m);
        for (std::size_t k = 0; k < m; ++k) {
            law[members[k]] += weight[c] * stationary[k];
        }
    }
    return law;
}

double SchemeChain::ExpectedLotsBeforeDiscontinuation(const SeverityLaws& laws) const {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    const std::vector<std::vector<Edge>> steps = Steps(laws);
    const std::size_t n = steps.size();
    // The state count serves as the mark for not found, as no state has that index.
    std::size_t discontinued = n;
    for (std::size_t i = 0; i < n; ++i) {
        if (m_states[i].Inspection == SchemeSeverity::Discontinued) {
            discontinued = i;
        }
    }
    if (discontinued == n) {
        return kNever;
    }
    const std::vector<char> fromStart = ReachedFrom(steps, 0);
    // The states that lead to discontinuation: reached from it along the steps reversed.
    std::vector<std::vector<Edge>> reversed(n);
    for (std::size_t i = 0; i < n; ++i) {
        for (const Edge& edge : steps[i]) {
            // The weight of 1 is a filler: ReachedFrom uses the target alone.
            reversed[static_cast<std::size_t>(edge.To)].push_back({static_cast<int>(i), 1.0});
        }
    }
    const std::vector<char> leadsToEnd = ReachedFrom(reversed, static_cast<int>(discontinued));
    std::vector<int> position(n, -1);
    std::vector<std::size_t> transient;
    for (std::size_t i = 0; i < n; ++i) {
        if (fromStart[i] && i != discontinued) {
            // A state from which discontinuation cannot be reached keeps inspecting for ever.
            if (!leadsToEnd[i]) {
                // One such state reached with positive probability is enough: a chance of never
                // ending makes the expectation infinite, and the elimination would have no finite
                // answer.
                return kNever;
            }
            position[i] = static_cast<int>(transient.size());
            transient.push_back(i);
        }
    }
    // Steps between the transient states and into discontinuation, for the elimination.
    const std::size_t t = transient.size();
    Matrix q(t * t, 0.0);
    std::vector<double> exit(t, 0.0);
    for (std::size_t r = 0; r < t; ++r) {
        for (const Edge& edge : steps[transient[r]]) {
            const int column = position[static_cast<std::size_t>(edge.To)];
            if (column >= 0) {
                q[r * t + static_cast<std::size_t>(column)] += edge.Probability;
            } else {
                // The one target without a position is the discontinued state, since whatever a
                // transient state reaches is also reached from the start.
                exit[r] += edge.Probability;
            }
        }
    }
    // The transient states were collected in index order, so the start is row 0, the row whose
    // expectation is returned.
    return ExpectedStepsToExit(std::move(q), std::move(exit));
}

SchemeChain::FirstLots SchemeChain::FirstLotsFigures(const SeverityLaws& laws, int lots) const {
    const std::vector<std::vector<Edge>> steps = Steps(laws);
    const std::size_t n = steps.size();
    // States without a plan keep 0, so lots after discontinuation add nothing to the accepted
    // count.
    std::vector<double> acceptance(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        if (const std::optional<Severity> severity = PlanSeverityOf(m_states[i].Inspection)) {
            const LotProbabilities& lot = laws[static_cast<std::size_t>(*severity)];
            acceptance[i] = lot.Accepted + lot.AcceptedInGap;
        }
    }
    std::vector<double> law(n, 0.0);
    std::vector<double> next(n, 0.0);
    law[0] = 1.0;
    double accepted = 0.0;
    for (int lot = 0; lot < lots; ++lot) {
        std::fill(next.begin(), next.end(), 0.0);
        for (std::size_t i = 0; i < n; ++i) {
            if (law[i] == 0.0) {
                continue;
            }
            // Acceptance is added from the law before this lot moves the chain, as the lot is
            // judged under the current state. Two lots with acceptance 0.9 and 0.8 sum to 1.7, a
            // share of 0.85.
            accepted += law[i] * acceptance[i];
            for (const Edge& edge : steps[i]) {
                next[static_cast<std::size_t>(edge.To)] += law[i] * edge.Probability;
            }
        }
        law.swap(next);
    }
    FirstLots figures;
    for (std::size_t i = 0; i < n; ++i) {
        if (m_states[i].Inspection == SchemeSeverity::Discontinued) {
            // The discontinued state is never left, so its mass after the last lot is the chance
            // of having entered it at any of the lots.
            figures.DiscontinuedWithin = law[i];
        }
    }
    // The divisor is the full number of lots, including those after discontinuation. With no lots
    // the share is 0 instead of a division by zero.
    figures.AcceptedShare = lots > 0 ? accepted / lots : 0.0;
    return figures;
}

}  // namespace standards
