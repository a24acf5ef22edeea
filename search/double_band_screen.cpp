// The band screen of the exact double search. For a count x sent on, the cost of threshold t
// on the second sample, lambda P1(x) (1 - C1'(t)) + mu P2(x) C2'(t), falls while
// mu P2(x) b2'(t) <= lambda P1(x) b1'(t) and rises after, since the second sample's
// likelihood ratio b2' / b1' grows with t; the first t where it rises falls as x grows (so
// does the first sample's ratio), so a short walk from the one of the count before finds it.
#include "search/double_band_screen.h"

#include <algorithm>

namespace search {

namespace {

constexpr int kAql = 0;
constexpr int kLql = 1;
// The costs are summed in a different order than the risks: a band is screened out only when
// its least cost passes the allowed one by more than this share of the multipliers.
constexpr double kRoundingMargin = 1e-9;

}  // namespace

void DoubleBandScreen::Prepare(const DenseBinomial (&first)[2], const DenseBinomial* second,
                               const RiskObjectives& o, double lambda, double mu) {
    m_lo = std::min(first[kAql].Lo(), first[kLql].Lo());
    m_hi = std::max(first[kAql].Hi(), first[kLql].Hi());
    const auto size = static_cast<std::size_t>(m_hi - m_lo + 2);
    m_accepted.assign(size, 0.0);
    m_rejected.assign(size, 0.0);
    m_goneOn.assign(size, 0.0);
    const DenseBinomial& second1 = second[kAql];
    const DenseBinomial& second2 = second[kLql];
    const int n2 = second1.N();
    // Above both tables' counts the cost no longer changes.
    const int top = std::min(n2, std::max(second1.Hi(), second2.Hi()));
    int rises = 0;  // the first t where the cost rises (top + 1: nowhere)
    for (int x = m_lo; x <= m_hi; ++x) {
        const double p1 = first[kAql].P(x);
        const double p2 = first[kLql].P(x);
        auto risesAt = [&](int t) { return mu * p2 * second2.P(t) > lambda * p1 * second1.P(t); };
        rises = std::clamp(rises, 0, top + 1);
        while (rises > 0 && risesAt(rises - 1)) {
            --rises;
        }
        while (rises <= top && !risesAt(rises)) {
            ++rises;
        }
        const int t = rises - 1;  // the least cost: -1 rejects all sent on
        const double least = lambda * p1 * (1.0 - second1.C(t)) + mu * p2 * second2.C(t);
        const auto i = static_cast<std::size_t>(x - m_lo);
        m_accepted[i + 1] = m_accepted[i] + mu * p2;
        m_rejected[i + 1] = m_rejected[i] + lambda * p1;
        m_goneOn[i + 1] = m_goneOn[i] + least;
    }
    m_allowed = lambda * o.Alpha + mu * o.Beta + kRoundingMargin * (1.0 + lambda + mu);
}

double DoubleBandScreen::Upto(const std::vector<double>& sums, int lo, int k) {
    const int last = static_cast<int>(sums.size()) - 1;
    return sums[static_cast<std::size_t>(std::clamp(k - lo + 1, 0, last))];
}

bool DoubleBandScreen::MayMeet(int ac1, int re1) const {
    const double accepted = Upto(m_accepted, m_lo, ac1);
    const double goneOn = Upto(m_goneOn, m_lo, re1 - 1) - Upto(m_goneOn, m_lo, ac1);
    const double rejected = m_rejected.back() - Upto(m_rejected, m_lo, re1 - 1);
    return accepted + goneOn + rejected <= m_allowed;
}

}  // namespace search
