// The exact optimal double plan. For a first sample n1 the ASN at AQL depends only on the first
// sample's band, n1 + n2 (C1(re1 - 1) - C1(ac1)), which grows with re1 and falls with ac1; for
// a band, alpha falls and beta grows with ac2, so the band meets both objectives exactly when
// its smallest ac2 that meets alpha also meets beta. The bands of one n1 are visited in order
// of ASN (a merge of the rows re1 = const, each ordered by falling ac1), so the first band that
// meets both is that n1's best; n1 runs up from the least total size any test needs
// (Neyman-Pearson) while n1 stays below the best ASN found, which every plan exceeds. A size
// whose least undecided share (undecided_share_bound.h) already costs more than the best ASN found
// is ruled out before its bands are visited; a coarse look over the sizes first gives that
// bound a close plan to beat. A band whose least risk cost under the bound's multipliers
// already passes what both objectives allow (double_band_screen.h) is passed over unevaluated. The
// least share of sizes (b, f b) is also below that of every smaller (n1, f n1): a plan of n1 is one
// of b that draws its counts by chance from b's and ignores the rest, which the bound's free
// decisions include. So the bound at the end of a run of sizes rules out the whole run at once,
// where even its first size would cost more, and the runs grow while they succeed.
#include "search/exact_double_plan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <tuple>
#include <vector>

#include "search/dense_binomial.h"
#include "search/double_band_screen.h"
#include "search/exact_double_plan_key.h"
#include "search/undecided_share_bound.h"

namespace search {

namespace {

constexpr std::int64_t kLargestSample = 9999999;
// Elementary steps (table entries, band terms, heap moves) before the search gives up: about a
// second of work on a current desktop processor.
constexpr std::int64_t kWorkLimit = 1000000000;
// Sizes of the coarse look for a first plan to beat, and the bands each may evaluate.
constexpr std::int64_t kProbeSizes = 32;
constexpr std::int64_t kProbeBands = 4000;
// First samples from which the bound on the undecided share is worth its cost (below, the
// bands of a size are few) and the coarse look with it.
constexpr std::int64_t kLeastBoundedFirstSample = 256;
// The most sizes searched without the bound after it failed to rule one out.
constexpr int kLongestBoundBackoff = 63;
// The bound is skipped only while it costs more than this share of a size's bands.
constexpr std::int64_t kBoundShareOfBands = 4;
// The longest run of sizes one bound may rule out.
constexpr std::int64_t kLongestRuledRun = std::int64_t{1} << 16;
// Progress is reported, and cancel asked, after this much work.
constexpr std::int64_t kProgressWork = 1 << 20;

constexpr int kAql = 0;
constexpr int kLql = 1;

using PlanKey = DoublePlanKey;

// A band of the first sample, ordered by ASN, then ac1, then re1.
struct Band {
    double Asn;
    int ac1;
    int re1;
    bool operator>(const Band& other) const {
        return std::tie(Asn, ac1, re1) > std::tie(other.Asn, other.ac1, other.re1);
    }
};

class ExactDoubleSearch {
  public:
    ExactDoubleSearch(const RiskObjectives& o, const SearchProgressCallback& progress)
        : m_o(o), m_progress(progress), m_bound(o) {}

    ExactOutcome Run();
    const PlanKey& Best() const { return m_best; }
    std::int64_t Work() const { return m_work; }
    std::int64_t Evaluated() const { return m_evaluated; }

  private:
    void FillFirst(int n1);
    bool RulesOutRun(std::int64_t from, std::int64_t to, int factor);
    void RuleOutRuns(std::int64_t n1, int factor);
    void SearchFamily(int n1, int factor);
    void VisitFamily(int n1, int factor);
    bool EvaluateBand(int ac1, int re1, int lowest, int& ac2);
    double Acceptance(int quality, int ac1, int re1, int ac2);
    bool MeetsAlpha(int ac1, int re1, int ac2);
    bool MeetsBeta(int ac1, int re1, int ac2, double beta);
    int SmallestAc2MeetingAlpha(int ac1, int re1, int lo, int hi, int start);
    double C1(int quality, int k) const { return m_first[quality].C(k); }
    int LargestRe1() const;
    int LargestAc2(int re1) const;
    bool Report();

    RiskObjectives m_o;
    const SearchProgressCallback& m_progress;
    PlanKey m_best;
    std::int64_t m_work = 0;
    std::int64_t m_nextReport = kProgressWork;
    std::int64_t m_evaluated = 0;
    std::int64_t m_bandLimit = 0;  // the evaluations at which a probe stops (0: none)
    double m_done = 0.0;           // the share of the scan of n1 done, for the progress report
    bool m_stop = false;
    ExactOutcome m_stopOutcome = ExactOutcome::NoPlan;

    int m_n1 = 0;
    int m_n2 = 0;
    DenseBinomial m_first[2];    // Bin(n1) at AQL and LQL
    DenseBinomial m_doubled[2];  // Bin(2 n1)
    const DenseBinomial* m_second = m_first;
    int m_lo1 = 0;  // counts of the first sample carrying probability at AQL
    int m_hi1 = 0;
    int m_ac2Hint = 0;
    std::vector<Band> m_heap;
    std::vector<int> m_rowAc2;  // per row re1 - re1Min: a lower bound of ac2 for its next band
    UndecidedShareBound m_bound;
    DoubleBandScreen m_screen;    // for the bands of the current size, with the bound's multipliers
    int m_boundSkip[2] = {0, 0};  // per family: sizes still to search without the bound
    int m_boundBackoff[2] = {0, 0};
    std::int64_t m_boundWork[2] = {0, 0};  // per family: the work of its last bound and bands
    std::int64_t m_bandWork[2] = {0, 0};
    std::int64_t m_bandsFrom = -1;  // the work when the last size's bands began (-1: none)
    // Per family: the sizes up to m_ruledTo are ruled out; the next run tried is m_run long.
    std::int64_t m_ruledTo[2] = {0, 0};
    std::int64_t m_run[2] = {2, 2};
    DenseBinomial m_runFirst[2];  // the tables at the end of a run: Bin(b), Bin(2 b)
    DenseBinomial m_runDoubled[2];
};

bool ExactDoubleSearch::Report() {
    if (m_work >= kWorkLimit) {
        m_stop = true;
        m_stopOutcome = ExactOutcome::WorkLimit;
        return false;
    }
    if (m_work < m_nextReport) {
        return true;
    }
    m_nextReport = m_work + kProgressWork;
    if (m_progress && !m_progress(SearchProgress{m_done, m_evaluated})) {
        m_stop = true;
        m_stopOutcome = ExactOutcome::Cancelled;
        return false;
    }
    return true;
}

void ExactDoubleSearch::FillFirst(int n1) {
    m_n1 = n1;
    m_first[kAql].Fill(n1, m_o.Aql, m_o.Count);
    m_first[kLql].Fill(n1, m_o.Lql, m_o.Count);
    m_lo1 = m_first[kAql].Lo();
    m_hi1 = m_first[kAql].Hi();
    m_work += 8 * (m_first[kAql].Stored() + m_first[kLql].Stored()) + 256;
}

// Whether no plan of the family with a first sample from..to can beat the best: the least
// undecided share of (to, factor to) bounds that of every smaller size, and the ASN
// n1 (1 + factor share) is then above the best from n1 = from on.
bool ExactDoubleSearch::RulesOutRun(std::int64_t from, std::int64_t to, int factor) {
    const int b = static_cast<int>(to);
    m_runFirst[kAql].Fill(b, m_o.Aql, m_o.Count);
    m_runFirst[kLql].Fill(b, m_o.Lql, m_o.Count);
    m_work += 8 * (m_runFirst[kAql].Stored() + m_runFirst[kLql].Stored()) + 256;
    const DenseBinomial* second = m_runFirst;
    if (factor == 2) {
        m_runDoubled[kAql].Fill(2 * b, m_o.Aql, m_o.Count);
        m_runDoubled[kLql].Fill(2 * b, m_o.Lql, m_o.Count);
        m_work += 8 * (m_runDoubled[kAql].Stored() + m_runDoubled[kLql].Stored()) + 256;
        second = m_runDoubled;
    }
    const double rulesOut = std::min(
        1.0, (m_best.Asn - static_cast<double>(from)) / static_cast<double>(factor * from));
    const std::int64_t boundWork = m_bound.Work();
    const double least = m_bound.Least(m_runFirst, second, rulesOut);
    m_work += m_bound.Work() - boundWork;
    return least > rulesOut;
}

// Rules out the longest run of sizes from n1 on that the bound can, halving the run after each
// that fails down to two sizes (single sizes are the per-size bound's), doubling it after each
// that succeeds.
void ExactDoubleSearch::RuleOutRuns(std::int64_t n1, int factor) {
    const auto family = static_cast<std::size_t>(factor - 1);
    std::int64_t& run = m_run[family];
    const std::int64_t last = kLargestSample / factor;
    while (run >= 2 && n1 > m_ruledTo[family] && n1 < last && Report()) {
        const std::int64_t to = std::min(n1 + run - 1, last);
        if (RulesOutRun(n1, to, factor)) {
            m_ruledTo[family] = to;
            run = std::min(2 * run, kLongestRuledRun);
            return;
        }
        run /= 2;
    }
}

// Pa at one quality, summed as the step-plan curves sum it: the first sample's acceptance, then
// the band's second-stage acceptances in increasing count.
double ExactDoubleSearch::Acceptance(int quality, int ac1, int re1, int ac2) {
    const DenseBinomial& first = m_first[quality];
    m_work += re1 - ac1;
    return first.C(ac1) + BandAcceptance(first, m_second[quality], ac1 + 1, re1 - 1, ac2);
}

bool ExactDoubleSearch::MeetsAlpha(int ac1, int re1, int ac2) {
    const double alpha = 1.0 - Acceptance(kAql, ac1, re1, ac2);
    if (ClearlyWithin(alpha, m_o.Alpha) || ClearlyBeyond(alpha, m_o.Alpha)) {
        return ClearlyWithin(alpha, m_o.Alpha);
    }
    return DoublePlanRisks(m_n1, ac1, re1, m_n2, ac2 + 1, m_o).Alpha <= m_o.Alpha;
}

bool ExactDoubleSearch::MeetsBeta(int ac1, int re1, int ac2, double beta) {
    if (ClearlyWithin(beta, m_o.Beta) || ClearlyBeyond(beta, m_o.Beta)) {
        return ClearlyWithin(beta, m_o.Beta);
    }
    return DoublePlanRisks(m_n1, ac1, re1, m_n2, ac2 + 1, m_o).Beta <= m_o.Beta;
}

// The largest rejection number of the first sample worth trying: n1 for items; for
// nonconformities, whose count may pass the sample size, one above the counts that carry
// probability at AQL (a larger one only adds to beta).
int ExactDoubleSearch::LargestRe1() const {
    return m_o.Count == engine::CountKind::Nonconformities ? m_hi1 + 1 : m_n1;
}

// The largest ac2 worth trying in a band of rejection number re1: n1 + n2 - 1 for items; for
// nonconformities the one from which every count d < re1 of the first sample leaves the second
// above the counts that carry probability at both qualities, where both Pa stop changing.
int ExactDoubleSearch::LargestAc2(int re1) const {
    if (m_o.Count != engine::CountKind::Nonconformities) {
        return m_n1 + m_n2 - 1;
    }
    return re1 - 1 + std::max(m_second[kAql].Hi(), m_second[kLql].Hi());
}

// alpha falls as ac2 grows: gallop from start, then bisect. hi + 1 when none.
int ExactDoubleSearch::SmallestAc2MeetingAlpha(int ac1, int re1, int lo, int hi, int start) {
    auto meets = [&](int ac2) { return MeetsAlpha(ac1, re1, ac2); };
    int fails = lo - 1;  // largest value known to fail (lo - 1: none known)
    int holds = hi + 1;  // smallest value known to hold (hi + 1: none known)
    start = std::clamp(start, lo, hi);
    if (meets(start)) {
        holds = start;
        for (long long step = 1; holds > lo; step *= 2) {
            const int probe = static_cast<int>(std::max<long long>(lo, holds - step));
            if (meets(probe)) {
                holds = probe;
            } else {
                fails = probe;
                break;
            }
        }
    } else {
        fails = start;
        for (long long step = 1; fails < hi; step *= 2) {
            const int probe = static_cast<int>(std::min<long long>(hi, fails + step));
            if (meets(probe)) {
                holds = probe;
                break;
            }
            fails = probe;
        }
    }
    while (holds - fails > 1 && holds <= hi) {
        const int mid = fails + (holds - fails) / 2;
        if (meets(mid)) {
            holds = mid;
        } else {
            fails = mid;
        }
    }
    return holds;
}

// ac2 >= lowest: within a row (fixed re1) the smallest ac2 meeting alpha never falls as ac1
// falls, so the one found for the band before is a bound for the next. Sets ac2 to the smallest
// ac2 meeting alpha (n1 + n2 when there is none).
bool ExactDoubleSearch::EvaluateBand(int ac1, int re1, int lowest, int& ac2) {
    ++m_evaluated;
    const int lo = std::max(re1 - 1, lowest);
    const int hi = LargestAc2(re1);
    ac2 = hi + 1;
    if (lo > hi) {
        return false;
    }
    // beta only grows with ac2: the smallest ac2 possible must already meet it.
    const double betaAtLo = Acceptance(kLql, ac1, re1, lo);
    if (ClearlyBeyond(betaAtLo, m_o.Beta)) {
        ac2 = lo;  // a bound for the rest of the row all the same
        return false;
    }
    // A band that continues its row starts from the row's bound; a row's first band from the
    // answer of the band evaluated last.
    ac2 = SmallestAc2MeetingAlpha(ac1, re1, lo, hi, lowest >= 0 ? lo : m_ac2Hint);
    if (ac2 > hi) {
        return false;
    }
    m_ac2Hint = ac2;
    return MeetsBeta(ac1, re1, ac2, ac2 == lo ? betaAtLo : Acceptance(kLql, ac1, re1, ac2));
}

// The work of the size's bands, when visited, tells whether the bound is worth its cost.
void ExactDoubleSearch::SearchFamily(int n1, int factor) {
    m_bandsFrom = -1;
    VisitFamily(n1, factor);
    if (m_bandsFrom >= 0) {
        m_bandWork[factor - 1] = m_work - m_bandsFrom;
    }
}

void ExactDoubleSearch::VisitFamily(int n1, int factor) {
    m_n2 = factor * n1;
    const double n2 = m_n2;
    // re1 >= re1Min: the lots rejected by the first sample alone at AQL stay within alpha.
    const int largestRe1 = LargestRe1();
    int lo = 1;
    int hi = largestRe1;
    if (ClearlyBeyond(1.0 - C1(kAql, largestRe1 - 1), m_o.Alpha)) {
        return;
    }
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (ClearlyBeyond(1.0 - C1(kAql, mid - 1), m_o.Alpha)) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    const int re1Min = lo;
    // ac1 <= ac1Max: the lots accepted by the first sample alone at LQL stay within beta.
    lo = -1;
    hi = largestRe1 - 2;
    while (lo < hi) {
        const int mid = hi - (hi - lo) / 2;
        if (ClearlyBeyond(C1(kLql, mid), m_o.Beta)) {
            hi = mid - 1;
        } else {
            lo = mid;
        }
    }
    const int ac1Max = lo;
    // A rejection number above the counts that carry probability at AQL adds nothing to the ASN
    // or to alpha but can only add to beta: the smaller one is at least as good.
    const int re1Top = std::max(re1Min, std::min(largestRe1, m_hi1 + 1));
    // Below the counts that carry probability at AQL, every ac1 has the same ASN and alpha and
    // ac1 = -1 the smallest beta: such a row goes on with -1 alone.
    auto nextAc1 = [this](int ac1) { return ac1 - 1 >= m_lo1 ? ac1 - 1 : (ac1 > -1 ? -1 : -2); };
    auto asn = [&](int ac1, int re1) { return n1 + n2 * (C1(kAql, re1 - 1) - C1(kAql, ac1)); };
    auto rowHead = [&](int re1) {
        const int top = std::min(ac1Max, re1 - 2);
        return top >= m_lo1 || top == -1 ? top : -1;
    };
    m_heap.clear();
    m_rowAc2.assign(static_cast<std::size_t>(re1Top - re1Min + 1), -1);
    auto push = [&](int ac1, int re1) {
        m_heap.push_back(Band{asn(ac1, re1), ac1, re1});
        std::push_heap(m_heap.begin(), m_heap.end(), std::greater<Band>());
        m_work += 8;
    };
    // The rows whose head is limited by re1 - 2 come in any order: all go in at once. The
    // heads of the others grow with re1, so each enters when the one before leaves its head.
    const int firstRegular = std::max(re1Min, ac1Max + 2);
    for (int re1 = re1Min; re1 < firstRegular && re1 <= re1Top; ++re1) {
        push(rowHead(re1), re1);
    }
    if (firstRegular <= re1Top) {
        push(rowHead(firstRegular), firstRegular);
    }
    // The band of least ASN needs the first sample only: the second is tabled when that band
    // can still beat the best plan.
    if (m_heap.empty() || m_heap.front().Asn > m_best.Asn) {
        return;
    }
    if (factor == 2) {
        m_doubled[kAql].Fill(m_n2, m_o.Aql, m_o.Count);
        m_doubled[kLql].Fill(m_n2, m_o.Lql, m_o.Count);
        m_second = m_doubled;
        m_work += 8 * (m_doubled[kAql].Stored() + m_doubled[kLql].Stored()) + 256;
    } else {
        m_second = m_first;
    }
    // The least undecided share of any plan of these sizes that meets both risks: above 1 no
    // such plan exists, and one that costs more ASN than the best plan rules the sizes out.
    // The bound is skipped for a growing number of sizes after each size it did not rule
    // out, where the sizes it cannot rule out come in long runs.
    int& skip = m_boundSkip[factor - 1];
    int& backoff = m_boundBackoff[factor - 1];
    // Where a size's bands cost far more than the bound, the bound is always worth trying.
    const std::size_t family = static_cast<std::size_t>(factor - 1);
    if (m_bandWork[family] > kBoundShareOfBands * m_boundWork[family]) {
        skip = 0;
    }
    if (n1 >= kLeastBoundedFirstSample && skip-- <= 0) {
        const double rulesOut = std::min(1.0, (m_best.Asn - n1) / n2);
        const std::int64_t boundWork = m_bound.Work();
        const double least = m_bound.Least(m_first, m_second, rulesOut);
        m_boundWork[family] = m_bound.Work() - boundWork;
        m_work += m_boundWork[family];
        if (least > rulesOut) {
            backoff = 0;
            m_run[family] = 2;  // runs of sizes again
            return;
        }
        backoff = std::min(2 * backoff + 1, kLongestBoundBackoff);
        skip = backoff;
    }
    m_bandsFrom = m_work;
    m_screen.Prepare(m_first, m_second, m_o, m_bound.Lambda(), m_bound.Mu());
    m_work += 8 * m_screen.Counts();
    while (!m_heap.empty()) {
        std::pop_heap(m_heap.begin(), m_heap.end(), std::greater<Band>());
        const Band band = m_heap.back();
        m_heap.pop_back();
        if (band.Asn > m_best.Asn) {
            return;
        }
        int& rowAc2 = m_rowAc2[static_cast<std::size_t>(band.re1 - re1Min)];
        // A band screened out leaves its row's bound of ac2 as it was: still a bound.
        int ac2 = rowAc2;
        const bool meets =
            m_screen.MayMeet(band.ac1, band.re1) && EvaluateBand(band.ac1, band.re1, rowAc2, ac2);
        rowAc2 = ac2;
        m_work += 4;
        if (meets) {
            const PlanKey key{band.Asn, n1, band.ac1, band.re1, ac2, factor};
            if (Better(key, m_best)) {
                m_best = key;
            }
            // Every band after this one has a larger (ASN, ac1, re1): none can do better.
            return;
        }
        // With no ac2 meeting alpha, none does for the smaller ac1 of the rest of the row. The
        // bands the screen passes over need no place in the heap: the row goes on from the next
        // one it lets through, while that one can still beat the best.
        int next = nextAc1(band.ac1);
        while (next >= -1 && asn(next, band.re1) <= m_best.Asn &&
               !m_screen.MayMeet(next, band.re1)) {
            next = nextAc1(next);
            m_work += 4;
        }
        if (next >= -1 && ac2 <= LargestAc2(band.re1) && asn(next, band.re1) <= m_best.Asn) {
            push(next, band.re1);
        }
        if (band.re1 >= firstRegular && band.ac1 == rowHead(band.re1) && band.re1 < re1Top) {
            push(rowHead(band.re1 + 1), band.re1 + 1);
        }
        if (!Report() || (m_bandLimit > 0 && m_evaluated >= m_bandLimit)) {
            return;
        }
    }
}

ExactOutcome ExactDoubleSearch::Run() {
    const std::int64_t least = LeastTotalSampleSize(m_o, 3 * kLargestSample);
    if (least > 3 * kLargestSample) {
        return ExactOutcome::NoPlan;
    }
    // Every plan inspects at most n1 + n2 items: (1 + factor) n1 >= least. Two items of margin
    // keep the bound safe from the rounding of the test it comes from.
    const std::int64_t bound = std::max<std::int64_t>(least - 2, 1);
    const std::int64_t start = std::max<std::int64_t>((bound + 2) / 3, 1);
    // n2 = factor n1 needs (1 + factor) n1 >= bound and n2 <= the largest sample.
    auto applies = [bound](std::int64_t n1, int factor) {
        return (1 + factor) * n1 >= bound && factor * n1 <= kLargestSample;
    };
    const std::int64_t firstSingle = (bound + 1) / 2;  // the first n1 of the family n2 = n1
    auto searchSize = [&](std::int64_t n1) {
        auto open = [&](int factor) { return applies(n1, factor) && n1 > m_ruledTo[factor - 1]; };
        if (!open(1) && !open(2)) {
            return Report();
        }
        FillFirst(static_cast<int>(n1));
        for (const int factor : {1, 2}) {
            if (open(factor)) {
                SearchFamily(static_cast<int>(n1), factor);
                if (m_stop) {
                    return false;
                }
            }
        }
        return Report();
    };
    // A plan to beat first, for large samples: a coarse look over the sizes up to the least
    // total, each cut short after a few thousand bands (they come in order of ASN, so a size
    // that has plans mostly yields its best early). The closer its ASN to the optimum, the
    // more sizes the bound on the undecided share rules out in the scan that follows.
    const std::int64_t probeEnd = std::min(kLargestSample, least);
    const std::int64_t stride = std::max<std::int64_t>((probeEnd - start) / kProbeSizes, 1);
    for (std::int64_t n1 = start; n1 <= probeEnd && start >= kLeastBoundedFirstSample;
         n1 += stride) {
        m_bandLimit = m_evaluated + kProbeBands;
        if ((applies(n1, 1) || applies(n1, 2)) && !searchSize(n1)) {
            return m_stopOutcome;
        }
    }
    m_bandLimit = 0;
    for (std::int64_t n1 = start; n1 <= kLargestSample; ++n1) {
        // Every plan's ASN exceeds its n1.
        if (static_cast<double>(n1) > m_best.Asn) {
            break;
        }
        if (!applies(n1, 1) && !applies(n1, 2)) {
            // Between the two families' ranges: go on where n2 = n1 starts.
            if (n1 >= firstSingle) {
                break;
            }
            n1 = firstSingle - 1;
            continue;
        }
        // The scan ends at the best ASN; before a plan is found the least size stands for it.
        const double end = std::min(m_best.Asn, static_cast<double>(least));
        m_done = end > start ? std::clamp((n1 - start) / (end - start), 0.0, 1.0) : 0.0;
        for (const int factor : {1, 2}) {
            if (applies(n1, factor) && n1 >= kLeastBoundedFirstSample && m_best.factor != 0) {
                RuleOutRuns(n1, factor);
            }
        }
        if (m_stop || !searchSize(n1)) {
            return m_stopOutcome;
        }
    }
    return m_best.factor != 0 ? ExactOutcome::Found : ExactOutcome::NoPlan;
}

}  // namespace

ExactDoublePlan FindExactDoublePlan(const RiskObjectives& objectives,
                                    const SearchProgressCallback& progress) {
    ExactDoublePlan result;
    if (!UsableRiskObjectives(objectives)) {
        result.Outcome = ExactOutcome::UnusableObjectives;
        return result;
    }
    ExactDoubleSearch search(objectives, progress);
    result.Outcome = search.Run();
    result.Work =
        SearchProgress{result.Outcome == ExactOutcome::Found ? 1.0 : 0.0, search.Evaluated()};
    if (result.Outcome != ExactOutcome::Found) {
        return result;
    }
    const PlanKey& best = search.Best();
    result.SecondSampleFactor = best.factor;
    result.Plan.SampleSize1 = best.n1;
    result.Plan.SampleSize2 = best.factor * best.n1;
    result.Plan.AcceptanceNumber1 = best.ac1;
    result.Plan.RejectionNumber1 = best.re1;
    result.Plan.RejectionNumber2 = best.ac2 + 1;
    result.Plan.Asn = best.Asn;
    result.Risks = DoublePlanRisks(best.n1, best.ac1, best.re1, result.Plan.SampleSize2,
                                   best.ac2 + 1, objectives);
    return result;
}

}  // namespace search
