// The Lagrangian bound on the share of lots that go on. With multipliers lambda on alpha and mu
// on beta, each count x takes the cheapest of three decisions: accept (costing mu P2(x)),
// reject (lambda P1(x)), or go on (P1(x), the share itself, plus the cheapest threshold on the
// items that follow). Since the likelihood ratio of a path only depends on its total count and
// items, the best threshold of every x accepts the totals whose ratio is below lambda / mu: one
// cut on the total count. The dual value minus lambda and mu times the risks left is below the
// share of every way of deciding that meets both risks, whatever the multipliers: a lot that
// goes on is decided at best as by the most powerful test on all the items it may add.
#include "search/undecided_share_bound.h"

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
    // The log-likelihood ratio of k counts among n items is k (A - B) + n B, A and B those of
    // one item with a count and one without; of k nonconformities in n units, Poisson of means
    // n AQL and n LQL, it is k log(LQL / AQL) - n (LQL - AQL).
    if (o.Count == engine::CountKind::Nonconformities) {
        m_logRatioPerCount = std::log(o.Lql / o.Aql);
        m_logRatioPerItem = -(o.Lql - o.Aql);
    } else {
        const double withCount = std::log(o.Lql / o.Aql);
        m_logRatioPerItem = std::log((1.0 - o.Lql) / (1.0 - o.Aql));
        m_logRatioPerCount = withCount - m_logRatioPerItem;
    }
}

UndecidedLots FirstSampleLots(const DenseBinomial (&first)[2]) {
    // Counts without mass at a quality add nothing to the dual: the common ones only.
    UndecidedLots lots;
    lots.Lo = std::max(first[kAql].Lo(), first[kLql].Lo());
    lots.Hi = std::min(first[kAql].Hi(), first[kLql].Hi());
    lots.Aql = first[kAql].Points() + (lots.Lo - first[kAql].Lo());
    lots.Lql = first[kLql].Points() + (lots.Lo - first[kLql].Lo());
    lots.Items = first[kAql].Sample();
    return lots;
}

double UndecidedShareBound::Dual(double lambda, double mu, double& alphaSpent, double& betaSpent) {
    const DenseBinomial& second1 = *m_restAql;
    const DenseBinomial& second2 = *m_restLql;
    const int n = m_lots.Items + second1.Sample();
    // Totals k whose log-likelihood ratio after n items is below log(lambda / mu) are accepted.
    const double cut = (std::log(lambda / mu) - n * m_logRatioPerItem) / m_logRatioPerCount;
    const double total = std::ceil(cut) - 1.0;
    const int n2 = second1.N();
    alphaSpent = 0.0;
    betaSpent = 0.0;
    double value = 0.0;
    for (int x = m_lots.Lo; x <= m_lots.Hi; ++x) {
        const double p1 = m_lots.Aql[x - m_lots.Lo];
        const double p2 = m_lots.Lql[x - m_lots.Lo];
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
    m_work += kDualWorkPerCount * (m_lots.Hi - m_lots.Lo + 1);
    return value - lambda * m_alphaLeft - mu * m_betaLeft;
}

void UndecidedShareBound::Ascend(bool alongLambda, double& best) {
    double& multiplier = alongLambda ? m_lambda : m_mu;
    const double objective = alongLambda ? m_alphaLeft : m_betaLeft;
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

double UndecidedShareBound::Least(const UndecidedLots& lots, const DenseBinomial& restAql,
                                  const DenseBinomial& restLql, double spentAlpha, double spentBeta,
                                  double stopAbove) {
    m_restAql = &restAql;
    m_restLql = &restLql;
    m_alphaLeft = m_o.Alpha - spentAlpha;
    m_betaLeft = m_o.Beta - spentBeta;
    m_stopAbove = stopAbove;
    // Counts of negligible mass at both qualities add next to nothing to the dual: left out,
    // which only lowers the bound.
    m_lots = lots;
    const auto negligible = [&](int x) {
        return lots.Aql[x - lots.Lo] < kNegligibleMass && lots.Lql[x - lots.Lo] < kNegligibleMass;
    };
    while (m_lots.Lo <= m_lots.Hi && negligible(m_lots.Lo)) {
        ++m_lots.Lo;
    }
    while (m_lots.Hi >= m_lots.Lo && negligible(m_lots.Hi)) {
        --m_lots.Hi;
    }
    m_lots.Aql += m_lots.Lo - lots.Lo;
    m_lots.Lql += m_lots.Lo - lots.Lo;
    m_work += lots.Hi - lots.Lo + 1;
    double alphaSpent = 0.0;
    double betaSpent = 0.0;
    double best = Dual(m_lambda, m_mu, alphaSpent, betaSpent);
    for (int round = 0; round < kRounds && best <= stopAbove; ++round) {
        Ascend(true, best);
        Ascend(false, best);
    }
    const double margin = kRoundingMargin * (1.0 + m_lambda * m_o.Alpha + m_mu * m_o.Beta);
    return std::max(best - margin, 0.0);
}

double UndecidedShareBound::Least(const DenseBinomial (&first)[2], const DenseBinomial* second,
                                  double stopAbove) {
    return Least(FirstSampleLots(first), second[kAql], second[kLql], 0.0, 0.0, stopAbove);
}

}  // namespace search
