// The Lagrangian bound on a double plan's undecided share. With multipliers lambda on alpha and
// mu on beta, each first-sample count x takes the cheapest of three decisions: accept (costing
// mu P2(x)), reject (lambda P1(x)), or go on (P1(x), the share itself, plus the cheapest second
// sample threshold). Since the likelihood ratio of a count only depends on the total, the best
// threshold of every x accepts the totals whose ratio is below lambda / mu: one cut on the total
// count. The dual value minus lambda alpha and mu beta is below the undecided share of every
// plan that meets both risks, whatever the multipliers.
#include "search/double_plan_bound.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace search {

namespace {

constexpr int kAql = 0;
constexpr int kLql = 1;

// Rounds of ascent along each multiplier in turn, the factor a bracket grows by, the most it
// grows, and the halvings of a bracket (in the logarithm of the multiplier).
constexpr int kRounds = 2;
constexpr double kBracketFactor = 4.0;
constexpr int kMostBracketSteps = 24;
constexpr int kBisections = 6;
constexpr double kLeastMultiplier = 1e-12;
constexpr double kLargestMultiplier = 1e15;
// Counts below this mass at both qualities are left out of the dual.
constexpr double kNegligibleMass = 1e-18;
// The work of the dual per count, in the searches' elementary steps (three thresholds tried).
constexpr std::int64_t kDualWorkPerCount = 24;
// The bound is lowered by this share of the dual's terms, for their rounding.
constexpr double kRoundingMargin = 1e-9;

}  // namespace

UndecidedShareBound::UndecidedShareBound(const RiskObjectives& o) : m_o(o) {
    m_logRatioTotal = std::log(o.Lql / o.Aql);
    m_logRatioNone = std::log((1.0 - o.Lql) / (1.0 - o.Aql));
}

double UndecidedShareBound::Dual(double lambda, double mu, double& alphaSpent, double& betaSpent) {
    const DenseBinomial& first1 = m_first[kAql];
    const DenseBinomial& first2 = m_first[kLql];
    const DenseBinomial& second1 = m_second[kAql];
    const DenseBinomial& second2 = m_second[kLql];
    const int n = first1.N() + second1.N();
    // Totals k with k (A - B) + n B below log(lambda / mu) are accepted, A and B the logs of
    // the ratios per count and per item without one.
    const double cut =
        (std::log(lambda / mu) - n * m_logRatioNone) / (m_logRatioTotal - m_logRatioNone);
    const double total = std::ceil(cut) - 1.0;
    const int n2 = second1.N();
    alphaSpent = 0.0;
    betaSpent = 0.0;
    double value = 0.0;
    for (int x = m_lo; x <= m_hi; ++x) {
        const double p1 = first1.P(x);
        const double p2 = first2.P(x);
        const double accept = mu * p2;
        const double reject = lambda * p1;
        // The second sample's threshold, checked one count either side of the cut's for the
        // rounding of the cut (the cost falls, then rises, with the threshold).
        double goOn = std::numeric_limits<double>::infinity();
        double goOnAlpha = 0.0;
        double goOnBeta = 0.0;
        const double centre = std::clamp(total - x, -2.0, static_cast<double>(n2) + 1.0);
        for (int step = -1; step <= 1; ++step) {
            const int t =
                static_cast<int>(std::clamp(centre + step, -1.0, static_cast<double>(n2)));
            const double a = p1 * (1.0 - second1.C(t));
            const double b = p2 * second2.C(t);
            const double cost = p1 + lambda * a + mu * b;
            if (cost < goOn) {
                goOn = cost;
                goOnAlpha = a;
                goOnBeta = b;
            }
        }
        if (goOn <= accept && goOn <= reject) {
            value += goOn;
            alphaSpent += goOnAlpha;
            betaSpent += goOnBeta;
        } else if (accept <= reject) {
            value += accept;
            betaSpent += p2;
        } else {
            value += reject;
            alphaSpent += p1;
        }
    }
    m_work += kDualWorkPerCount * (m_hi - m_lo + 1);
    return value - lambda * m_o.Alpha - mu * m_o.Beta;
}

void UndecidedShareBound::Ascend(bool alongLambda, double& best) {
    double& multiplier = alongLambda ? m_lambda : m_mu;
    const double objective = alongLambda ? m_o.Alpha : m_o.Beta;
    const double held = multiplier;
    // The slope of the dual along the multiplier: the risk spent beyond its objective.
    auto slopeAt = [&](double m) {
        double alphaSpent = 0.0;
        double betaSpent = 0.0;
        const double value = alongLambda ? Dual(m, m_mu, alphaSpent, betaSpent)
                                         : Dual(m_lambda, m, alphaSpent, betaSpent);
        if (value > best) {
            best = value;
            multiplier = m;
        }
        return (alongLambda ? alphaSpent : betaSpent) - objective;
    };
    double low = held;
    double high = held;
    const double slope = slopeAt(held);
    if (slope == 0.0) {
        return;
    }
    // A bracket of the multiplier where the slope changes sign.
    const bool up = slope > 0.0;
    for (int i = 0; i < kMostBracketSteps && best <= m_stopAbove; ++i) {
        double& end = up ? high : low;
        end = std::clamp(end * (up ? kBracketFactor : 1.0 / kBracketFactor), kLeastMultiplier,
                         kLargestMultiplier);
        const double s = slopeAt(end);
        if ((up && s <= 0.0) || (!up && s >= 0.0)) {
            break;
        }
        (up ? low : high) = end;
    }
    for (int i = 0; i < kBisections && best <= m_stopAbove; ++i) {
        const double middle = std::sqrt(low * high);
        if (slopeAt(middle) > 0.0) {
            low = middle;
        } else {
            high = middle;
        }
    }
}

double UndecidedShareBound::Least(const DenseBinomial (&first)[2], const DenseBinomial* second,
                                  double stopAbove) {
    m_first = first;
    m_second = second;
    m_stopAbove = stopAbove;
    // Counts of negligible mass at both qualities add next to nothing to the dual: left out,
    // which only lowers the bound.
    m_lo = std::max(first[kAql].Lo(), first[kLql].Lo());
    m_hi = std::min(first[kAql].Hi(), first[kLql].Hi());
    const auto negligible = [&](int x) {
        return first[kAql].P(x) < kNegligibleMass && first[kLql].P(x) < kNegligibleMass;
    };
    while (m_lo <= m_hi && negligible(m_lo)) {
        ++m_lo;
    }
    while (m_hi >= m_lo && negligible(m_hi)) {
        --m_hi;
    }
    m_work += first[kAql].Stored();
    double alphaSpent = 0.0;
    double betaSpent = 0.0;
    double best = Dual(m_lambda, m_mu, alphaSpent, betaSpent);
    for (int round = 0; round < kRounds && best <= stopAbove; ++round) {
        Ascend(true, best);
        Ascend(false, best);
    }
    return std::max(best - kRoundingMargin * (1.0 + m_lambda * m_o.Alpha + m_mu * m_o.Beta), 0.0);
}

}  // namespace search
