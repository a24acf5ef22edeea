// Optimal double plans: a damped Newton method on (N1, alpha1, beta1) alternating with an update
// of the two shape fractions minimises the Camp-Paulson ASN at p0; the whole numbers around the
// optimum are then refined on exact binomial risks.
#include "search/double_plan_search.h"

#include <cmath>

#include "engine/number_text.h"
#include "engine/probability_table.h"
#include "search/double_plan_design.h"
#include "search/double_plan_oc.h"
#include "search/double_plan_steps.h"
#include "search/double_search_result_text.h"

namespace search {

namespace {

constexpr int kMaxPasses = 20;
constexpr double kInt32Limit = 2147483647.0;
// The largest sample any plan dialog accepts (a sample never exceeds the largest lot size).
constexpr double kLargestSample = 9999999.0;

// Whether a double plan can meet the objectives at all; the normal-approximation sample size of
// a single plan, the scale of a double plan's samples, must stay within what a plan can hold.
bool Servable(const DoubleObjectives& o) {
    const bool ordered = o.p1 > 0.0 && o.p1 < o.p2 && o.p2 < 1.0 && o.p0 >= 0.0 && o.p0 < 1.0;
    const bool risks =
        o.alpha > 0.0 && o.alpha < 1.0 && o.beta > 0.0 && o.beta < 1.0 && o.alpha + o.beta < 1.0;
    if (!ordered || !risks) {
        return false;
    }
    double za = 0.0;
    double zb = 0.0;
    engine::UpperNormalQuantile(o.alpha, za);
    engine::UpperNormalQuantile(o.beta, zb);
    const double root =
        (std::sqrt(o.p1 * (1.0 - o.p1)) * za + std::sqrt(o.p2 * (1.0 - o.p2)) * zb) / (o.p2 - o.p1);
    return root * root <= kLargestSample;
}

// The first phase: the continuous optimisation of the point and its fractions.
class ContinuousSearch {
  public:
    explicit ContinuousSearch(const DoubleObjectives& objectives) : m_objectives(objectives) {
        m_point = DoubleStartPoint(objectives, m_n1Max);
    }

    // True when the optimisation settled within the pass limit.
    bool Run();

    const DoublePoint& Point() const { return m_point; }
    const DoubleDesign& Settled() const { return m_passDesign; }
    ContinuousSolution Solution() const {
        return {m_point.N1,      m_lastDesign.N2, m_lastDesign.c1,
                m_lastDesign.r1, m_lastDesign.r2, m_passDesign.Asn};
    }

  private:
    DoubleDesign Design(const DoublePoint& at) {
        m_lastDesign = DesignDoublePlan(at, m_objectives, m_lastDesign.c1);
        return m_lastDesign;
    }
    void NewtonPass(double asn);

    DoubleObjectives m_objectives;
    DoublePoint m_point;
    double m_n1Max = 0.0;
    DoubleDesign m_lastDesign;  // the last design evaluated; its c1 is kept when a secant fails
    DoubleDesign m_passDesign;  // the design of the current pass's point
    double m_kA = 0.0;          // the second-stage acceptance numbers of the fraction pass
    double m_kB = 0.0;
};

bool ContinuousSearch::Run() {
    double prevAsn = 0.0;
    bool newtonDone = false;
    for (int pass = 1; pass <= kMaxPasses; ++pass) {
        m_passDesign = Design(m_point);
        // A point without a design gives the optimisation nothing to go on.
        if (!m_passDesign.Settled) {
            return false;
        }
        const double a = m_passDesign.Asn;
        const bool settled = a != 0.0 && std::fabs(prevAsn - a) / a < 0.0005;
        if (!settled && !newtonDone) {
            NewtonPass(a);
            newtonDone = true;
            continue;
        }
        const FractionOutcome outcome =
            DoubleFractionUpdate(m_passDesign, m_point, m_objectives, settled, m_kA, m_kB);
        if (outcome == FractionOutcome::Settled) {
            return true;
        }
        // A pass that cannot update the fractions would repeat itself unchanged up to the pass
        // limit: the optimisation has not settled.
        if (outcome == FractionOutcome::Stuck) {
            return false;
        }
        newtonDone = false;
        prevAsn = a;
    }
    return false;
}

// One damped Newton step on the ASN over (N1, alpha1, beta1), with the fractions held:
// forward-difference gradient, central second differences, mixed differences off the diagonal.
void ContinuousSearch::NewtonPass(double a) {
    const DoublePoint& x = m_point;
    DoublePoint probe[9] = {x, x, x, x, x, x, x, x, x};
    probe[0].N1 *= 1.01;
    probe[1].N1 *= 0.99;
    probe[2].alpha1 *= 1.04;
    probe[3].alpha1 *= 0.96;
    probe[4].beta1 *= 1.04;
    probe[5].beta1 *= 0.96;
    probe[6].N1 *= 1.01;
    probe[6].alpha1 *= 1.04;
    probe[7].N1 *= 1.01;
    probe[7].beta1 *= 1.04;
    probe[8].alpha1 *= 1.04;
    probe[8].beta1 *= 1.04;
    double asn[9];
    bool usable = true;
    for (int i = 0; i < 9; ++i) {
        const DoubleDesign d = Design(probe[i]);
        asn[i] = d.Asn;
        usable = usable && d.Settled;
    }
    const double hN = 0.01 * x.N1;
    const double ha = 0.04 * x.alpha1;
    const double hb = 0.04 * x.beta1;
    // A probe without a design, or a coordinate at 0 (no difference to take): no step.
    if (!usable || hN == 0.0 || ha == 0.0 || hb == 0.0) {
        return;
    }
    const double g[3] = {(asn[0] - a) / hN, (asn[2] - a) / ha, (asn[4] - a) / hb};
    const double h[6] = {
        (asn[0] - 2.0 * a + asn[1]) / (hN * hN),    (asn[6] - asn[0] - asn[2] + a) / (hN * ha),
        (asn[7] - asn[0] - asn[4] + a) / (hN * hb), (asn[2] - 2.0 * a + asn[3]) / (ha * ha),
        (asn[8] - asn[2] - asn[4] + a) / (ha * hb), (asn[4] - 2.0 * a + asn[5]) / (hb * hb)};
    double step[3];
    if (DoubleNewtonStep(g, h, step)) {
        DoubleBoundedMove(m_point, step, m_n1Max, m_objectives.alpha, m_objectives.beta);
    }
}

// The whole plans around the continuous optimum, each refined on exact binomial risks.
std::vector<DoublePlanRecord> IntegerPlans(const DoubleObjectives& o, const DoublePoint& point,
                                           const DoubleDesign& d) {
    std::vector<DoublePlanRecord> records;
    const double c1 = std::trunc(d.c1);
    const double r1 = std::trunc(d.r1);
    const double r2 = std::trunc(d.r2);
    // Whole numbers that do not fit the plan's 32-bit fields give no candidate.
    const double limit = kInt32Limit - 2.0;
    if (!(std::fabs(c1) < limit && std::fabs(r1) < limit && std::fabs(r2) < limit)) {
        return records;
    }
    // Slope of the sequential probability ratio test lines.
    const double ratio = std::log((1.0 - o.p1) / (1.0 - o.p2));
    const double slope = ratio / (std::log(o.p2 / o.p1) + ratio);
    const double total = point.N1 + d.N2;
    DoublePlanOcWork work;
    const int a0 = static_cast<int>(c1);
    const int rej0 = static_cast<int>(r1);
    const int k0 = static_cast<int>(r2);
    for (int a = a0; a <= a0 + 1; ++a) {
        for (int rej1 = rej0 - 1; rej1 <= rej0; ++rej1) {
            for (int k = k0 - 1; k <= k0; ++k) {
                if (a + 1 > rej1 || rej1 > k) {
                    continue;
                }
                // Moving an acceptance number by one unit moves the sample size by 1/s items.
                double n1 = (a - d.c1) / slope + point.N1;
                double n2 = (k + 1.0 - d.r2) / slope + total - n1;
                double asn = 0.0;
                if (!RefineDoublePlan(a, rej1, k, n1, n2, o, work, asn)) {
                    continue;
                }
                // Each sample must hold at least one item, and fit 32 bits, as the text reads.
                const double size1 = engine::RoundToSignificant6(n1);
                const double size2 = engine::RoundToSignificant6(n2);
                if (!(size1 >= 1.0 && size2 >= 1.0 && size1 < kInt32Limit && size2 < kInt32Limit)) {
                    continue;
                }
                records.push_back({n1, n2, static_cast<double>(a), rej1 + 1.0, k + 1.0, asn});
            }
        }
    }
    return records;
}

}  // namespace

DoubleSearchResult FindOptimalDoublePlans(double p1Fraction, double p2Fraction,
                                          double alphaFraction, double betaFraction,
                                          double p0Fraction) {
    DoubleSearchResult result;
    const DoubleObjectives objectives{p1Fraction, p2Fraction, alphaFraction, betaFraction,
                                      p0Fraction};
    result.Status = 1;
    if (!Servable(objectives)) {
        result.Outcome = DoubleSearchOutcome::NoPlanServes;
        result.Message = kNoDoublePlanMessage;
        result.FileText = DoubleSearchResultText(1, {}, ContinuousSolution{});
        return result;
    }
    ContinuousSearch search(objectives);
    if (!search.Run()) {
        result.Outcome = DoubleSearchOutcome::NotSettled;
        result.Message = kDoubleNotSettledMessage;
        result.FileText = DoubleSearchResultText(1, {}, search.Solution());
        return result;
    }
    result.Status = 0;
    result.Records = IntegerPlans(objectives, search.Point(), search.Settled());
    result.FileText = DoubleSearchResultText(0, result.Records, search.Solution());
    for (const DoublePlanRecord& record : result.Records) {
        result.Plans.push_back(CandidateAsRead(record));
    }
    result.Found = !result.Plans.empty();
    result.Outcome =
        result.Found ? DoubleSearchOutcome::Found : DoubleSearchOutcome::NoPlanSurvived;
    if (!result.Found) {
        result.Message = kNoOptimalPlansMessage;
    }
    return result;
}

}  // namespace search
