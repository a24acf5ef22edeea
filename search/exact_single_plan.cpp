// The exact optimal single plan by a walk along the consumer's boundary. For an acceptance
// number c, beta(n, c) falls and alpha(n, c) rises with n, so the plans with that c that meet
// both risks are the sizes from nB(c), the first that meets beta, up to the last that meets
// alpha: there are some exactly when alpha(nB(c), c) <= alpha. nB(c) never falls as c grows,
// so the answer is (nB(c), c) for the first such c. The walk moves n and c up by one at a time
// with the recursions of the binomial probabilities, restarting them from the engine's tables
// now and then so that rounding cannot build up; it starts near the least size any test needs.
#include "search/exact_single_plan.h"

#include <algorithm>
#include <cmath>

#include "engine/probability_table.h"
#include "search/exact_single_poisson_plan.h"

namespace search {

namespace {

constexpr std::int64_t kLargestSample = 9999999;
// Steps between two restarts of the recursions from fresh tables: a few units in the last
// place per step stay far below the band NearObjective leaves to the plan's curves.
constexpr int kRestartSteps = 4096;

// P(X <= c), P(X > c) and P(X = c) for X binomial (n, p) while n and c move up by one.
class BinomialWalker {
  public:
    explicit BinomialWalker(double p) : m_p(p), m_q(1.0 - p) {}

    void Restart(std::int64_t n, std::int64_t c) {
        engine::BinomialTable(static_cast<int>(n), m_p, static_cast<int>(c), m_table);
        m_cdf = m_table.C(static_cast<int>(c));
        m_upper = 1.0 - m_cdf;
        m_point = m_table.P(static_cast<int>(c));
    }

    // n -> n + 1: P(X' <= c) = P(X <= c) - p P(X = c), b(c; n + 1) = b(c; n) (n + 1) q / (n + 1 -
    // c).
    void IncreaseN(std::int64_t n, std::int64_t c) {
        const double moved = m_p * m_point;
        m_cdf -= moved;
        m_upper += moved;
        m_point *= static_cast<double>(n + 1) * m_q / static_cast<double>(n + 1 - c);
    }

    // c -> c + 1: b(c + 1; n) = b(c; n) (n - c) p / ((c + 1) q).
    void IncreaseC(std::int64_t n, std::int64_t c) {
        m_point *= static_cast<double>(n - c) * m_p / (static_cast<double>(c + 1) * m_q);
        m_cdf += m_point;
        m_upper -= m_point;
    }

    double Cdf() const { return m_cdf; }
    double Upper() const { return m_upper; }

  private:
    double m_p;
    double m_q;
    engine::ProbabilityTable m_table;
    double m_cdf = 0.0;
    double m_upper = 0.0;
    double m_point = 0.0;
};

}  // namespace

ExactSinglePlan FindExactSinglePlan(const RiskObjectives& o) {
    ExactSinglePlan result;
    if (!UsableRiskObjectives(o)) {
        result.Outcome = ExactOutcome::UnusableObjectives;
        return result;
    }
    // No test on fewer than `least` items meets both risks (Neyman-Pearson), so the walk
    // starts at the first c whose beta is still beyond its objective at n0 - 1 = least - 3
    // items: every smaller c meets beta with fewer items, where it cannot meet alpha too. Two
    // items of margin keep the bound safe from the rounding of the test it comes from.
    const std::int64_t least = LeastTotalSampleSize(o, kLargestSample);
    if (least > kLargestSample) {
        return result;
    }
    if (o.Count == engine::CountKind::Nonconformities) {
        return FindExactPoissonSinglePlan(o, least);
    }
    std::int64_t n = std::max<std::int64_t>(least - 2, 1);
    std::int64_t c = 0;
    if (n > 1) {
        engine::ProbabilityTable below;
        const int m = static_cast<int>(n - 1);
        // A dozen standard deviations above the mean C is beyond any beta below 1 - 1e-30;
        // should it not be, the table takes every count.
        const double spread = std::sqrt(m * o.Lql * (1.0 - o.Lql));
        int cmax = static_cast<int>(std::min<double>(m, m * o.Lql + 12.0 * spread + 60.0));
        engine::BinomialTable(m, o.Lql, cmax, below);
        if (!(below.C(cmax) > o.Beta) && cmax < m) {
            cmax = m;
            engine::BinomialTable(m, o.Lql, cmax, below);
        }
        std::int64_t lo = 0;
        std::int64_t hi = cmax;
        while (lo < hi) {
            const std::int64_t mid = lo + (hi - lo) / 2;
            if (below.C(static_cast<int>(mid)) > o.Beta) {
                hi = mid;
            } else {
                lo = mid + 1;
            }
        }
        c = lo;
    }
    BinomialWalker atAql(o.Aql);
    BinomialWalker atLql(o.Lql);
    int sinceRestart = 0;
    auto restart = [&]() {
        atAql.Restart(n, c);
        atLql.Restart(n, c);
        sinceRestart = 0;
    };
    restart();
    auto exactRisks = [&]() {
        return SinglePlanRisks(static_cast<int>(n), static_cast<int>(c), o);
    };
    // Every step raises n or c, c never passes n, and n stops at the largest sample: at most
    // 2 * 9999999 steps.
    for (;;) {
        // nB(c): the first size from the current one whose beta is within the objective.
        for (;;) {
            if (n > kLargestSample) {
                return result;
            }
            const double beta = atLql.Cdf();
            if (ClearlyWithin(beta, o.Beta) ||
                (!ClearlyBeyond(beta, o.Beta) && exactRisks().Beta <= o.Beta)) {
                break;
            }
            atAql.IncreaseN(n, c);
            atLql.IncreaseN(n, c);
            ++n;
            if (++sinceRestart == kRestartSteps) {
                restart();
            }
        }
        const double alpha = atAql.Upper();
        if (ClearlyWithin(alpha, o.Alpha) ||
            (!ClearlyBeyond(alpha, o.Alpha) && exactRisks().Alpha <= o.Alpha)) {
            result.Outcome = ExactOutcome::Found;
            result.SampleSize = static_cast<std::int32_t>(n);
            result.AcceptanceNumber = static_cast<std::int32_t>(c);
            result.Risks = exactRisks();
            return result;
        }
        atAql.IncreaseC(n, c);
        atLql.IncreaseC(n, c);
        ++c;
        if (++sinceRestart == kRestartSteps) {
            restart();
        }
    }
}

}  // namespace search
