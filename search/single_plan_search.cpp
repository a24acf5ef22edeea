// Optimal single plans: a normal-approximation start refined by a damped Newton method on the
// Camp-Paulson approximation, a descent over whole acceptance numbers along the line of equal
// risk through it, and the exact binomial risks of the four plans around the answer.
#include "search/single_plan_search.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "search/single_plan_primitives.h"

namespace search {

namespace {

// The largest boundary a walk may return: nA + 1 and nD must still be 32-bit sample sizes.
constexpr std::int64_t kSizeLimit = std::numeric_limits<std::int32_t>::max() - 1;

// Integer part (towards zero) of a finite value, kept in a range where the walk's sums cannot
// overflow; a start beyond it only lengthens the walk.
std::int64_t IntegerPart(double x) {
    constexpr double kRange = 1e15;
    return static_cast<std::int64_t>(std::fmax(-kRange, std::fmin(kRange, std::trunc(x))));
}

SinglePlanSearchResult Refusal(const char* message) {
    SinglePlanSearchResult result;
    result.Found = false;
    result.Message = message;
    return result;
}

struct DescentEnd {
    double M = 0.0;
    std::int64_t nA = 0;
    std::int64_t nD = 0;
};

// The descent over whole acceptance numbers. Round j (u = c* - j) takes M = integer part of
// max(u, 0), the producer's boundary nA at M and the consumer's risk there; the descent leaves
// at the first round whose risk reaches beta, or at the round after which u <= 0.
class Descent {
  public:
    Descent(double p1, double p2, double alpha, double beta, double h, double nStar, double cStar,
            WalkMode mode)
        : m_p1(p1),
          m_p2(p2),
          m_alpha(alpha),
          m_beta(beta),
          m_h(h),
          m_nStar(nStar),
          m_cStar(cStar),
          m_mode(mode) {}

    // False when a boundary lies beyond the largest sample size.
    bool Run(DescentEnd& end) {
        double u = m_cStar;
        bool leaves = false;
        for (std::int64_t j = 0; !leaves; ++j) {
            if (m_mode == WalkMode::Galloping && j == kLiteralRounds) {
                return RunSkipping(j, end);
            }
            if (!Evaluate(u, end)) {
                return false;
            }
            u -= 1.0;
            leaves = m_betaA >= m_beta || u <= 0.0;
        }
        u += 1.0;
        return Finish(u, true, end);
    }

  private:
    // Ordinary descents end within a few rounds; longer ones (c* far above the answer) skip
    // the rounds that provably do not leave.
    static constexpr std::int64_t kLiteralRounds = 64;

    // Rounds j0.. of a long descent, rounds before j0 known not to leave. The rounds before
    // the last one have M = integer part of (c* - j), one less each round. Over rounds j..j+L-1,
    // M runs from Mhi down to Mlo = Mhi - L + 1 and the boundary nA does not fall below nA(Mlo)
    // (a larger acceptance number admits a larger sample), so with CP increasing in c and
    // decreasing in n, CP(Mhi, nA(Mlo), p2) < beta shows that none of them leaves.
    bool RunSkipping(std::int64_t j, DescentEnd& end) {
        const std::int64_t lastRound =
            m_cStar - 1.0 <= 0.0 ? 0 : static_cast<std::int64_t>(std::ceil(m_cStar - 1.0));
        std::int64_t span = 2;
        for (;;) {
            if (j >= lastRound) {
                return Finish(m_cStar - static_cast<double>(lastRound), false, end);
            }
            std::int64_t rounds = std::min(span, lastRound - j);
            if (rounds >= 2) {
                double mHigh = std::trunc(m_cStar - static_cast<double>(j));
                double mLow = mHigh - static_cast<double>(rounds - 1);
                std::int64_t nLow = Walk(mLow, m_cStar - static_cast<double>(j + rounds - 1));
                if (nLow > kSizeLimit) {
                    return false;
                }
                if (SymmetricCampPaulsonCdf(mHigh, static_cast<double>(nLow), m_p2) < m_beta) {
                    j += rounds;
                    span = rounds * 2;
                } else {
                    span = rounds / 2;
                }
                continue;
            }
            double u = m_cStar - static_cast<double>(j);
            if (!Evaluate(u, end)) {
                return false;
            }
            if (m_betaA >= m_beta) {
                return Finish(u, true, end);
            }
            ++j;
            span = 2;
        }
    }

    // One round at u: end.M, end.nA and the consumer's risk m_betaA.
    bool Evaluate(double u, DescentEnd& end) {
        end.M = std::trunc(std::fmax(u, 0.0));
        end.nA = Walk(end.M, u);
        if (end.nA > kSizeLimit) {
            return false;
        }
        m_betaA = SymmetricCampPaulsonCdf(end.M, static_cast<double>(end.nA), m_p2);
        return true;
    }

    // The last round is at u (end holds it when evaluated): its M and nA, and the boundary nD
    // one acceptance number higher.
    bool Finish(double u, bool evaluated, DescentEnd& end) {
        if (!evaluated && !Evaluate(u, end)) {
            return false;
        }
        end.nD = Walk(end.M + 1.0, u);
        return end.nD <= kSizeLimit;
    }

    // The boundary at cw, walking from the line through the continuous solution. The walk's
    // result does not depend on its start (the risk grows with n), so a galloping descent starts
    // from the last boundary found, a few items away.
    std::int64_t Walk(double cw, double u) {
        std::int64_t start = IntegerPart(m_nStar + m_h * (cw - u));
        if (m_mode == WalkMode::Galloping && m_haveLast) {
            start = m_lastN + IntegerPart(m_h * (cw - m_lastM));
        }
        std::int64_t n = WalkProducerBoundary(cw, start, m_p1, m_alpha, kSizeLimit, m_mode);
        m_haveLast = true;
        m_lastM = cw;
        m_lastN = n;
        return n;
    }

    double m_p1, m_p2, m_alpha, m_beta, m_h, m_nStar, m_cStar;
    WalkMode m_mode;
    double m_betaA = 0.0;
    bool m_haveLast = false;
    double m_lastM = 0.0;
    std::int64_t m_lastN = 0;
};

}  // namespace

SinglePlanSearchResult FindOptimalSinglePlansWith(double aqlPercent, double lqlPercent,
                                                  double alphaPercent, double betaPercent,
                                                  WalkMode mode) {
    // Objectives no plan can serve; written so that NaN inputs fail the tests too.
    if (!(aqlPercent > 0.0 && lqlPercent < 100.0 && aqlPercent < lqlPercent)) {
        return Refusal(kSingleLevelsMessage);
    }
    if (!(alphaPercent > 0.0 && alphaPercent < 100.0 && betaPercent > 0.0 && betaPercent < 100.0)) {
        return Refusal(kSingleRisksMessage);
    }
    if (!(alphaPercent + betaPercent < 100.0)) {
        return Refusal(kSingleRiskSumMessage);
    }
    const double p1 = aqlPercent / 100.0;
    const double p2 = lqlPercent / 100.0;
    const double a = alphaPercent / 100.0;
    const double b = betaPercent / 100.0;

    // 1, 2. The continuous solution.
    const SingleContinuousSolution solution =
        SolveContinuousSinglePlan(aqlPercent, lqlPercent, alphaPercent, betaPercent);
    if (solution.StartTooLarge) {
        return Refusal(kSingleSizeMessage);
    }
    const double nStar = solution.SampleSize;
    const double cStar = solution.AcceptanceNumber;
    if (!(nStar <= static_cast<double>(kSizeLimit) && cStar <= static_cast<double>(kSizeLimit))) {
        return Refusal(kSingleSizeMessage);
    }

    // 3. The number of items one more acceptance number is worth.
    const double h = 1.0 + std::log(lqlPercent / aqlPercent) /
                               std::log((100.0 - aqlPercent) / (100.0 - lqlPercent));

    // 5, 6. Descent to the first acceptance number at which the plan spending all of alpha no
    // longer protects the consumer, and the boundary one acceptance number higher.
    Descent descent{p1, p2, a, b, h, nStar, cStar, mode};
    DescentEnd end;
    if (!descent.Run(end)) {
        return Refusal(kSingleSizeMessage);
    }
    std::int64_t nA = end.nA;
    std::int64_t nD = end.nD;
    const double M = end.M;

    // 7, 8. The four plans around the answer with their exact risks.
    if (nA == 0) {
        nA = 1;
    }
    if (nD == 1) {
        nD = 2;
    }
    const std::int64_t acceptance = static_cast<std::int64_t>(M);
    const std::int64_t plans[4][2] = {{nA, acceptance + 1},
                                      {nA + 1, acceptance + 1},
                                      {nD - 1, acceptance + 2},
                                      {nD, acceptance + 2}};
    // A plan whose smallest candidate no lot can hold is no plan the user can install.
    if (nA > kLargestSingleSampleSize) {
        return Refusal(kSingleSizeMessage);
    }
    SinglePlanSearchResult result;
    result.Found = true;
    for (int i = 0; i < 4; ++i) {
        SinglePlanCandidate& candidate = result.Candidates[i];
        candidate.SampleSize = static_cast<std::int32_t>(plans[i][0]);
        candidate.RejectionNumber = static_cast<std::int32_t>(plans[i][1]);
        candidate.Alpha = 100.0 * BinomialTails(plans[i][1], plans[i][0], p1).AtLeast;
        candidate.Beta = 100.0 * BinomialTails(plans[i][1], plans[i][0], p2).Below;
    }
    return result;
}

SinglePlanSearchResult FindOptimalSinglePlans(double aqlPercent, double lqlPercent,
                                              double alphaPercent, double betaPercent) {
    return FindOptimalSinglePlansWith(aqlPercent, lqlPercent, alphaPercent, betaPercent,
                                      WalkMode::Galloping);
}

}  // namespace search
