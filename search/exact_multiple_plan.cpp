// The exact optimal multiple plan: for each common sample size n the variants of the lines are
// visited depth first, step 1 outermost and each step's widest variant first, the
// distribution of the undecided count being convolved once per step for its four variants.
// A prefix is abandoned as soon as it rejects more than alpha at AQL, accepts more than beta at
// LQL or spends more ASN than the best plan found, since all three only grow with the steps.
// A prefix is also abandoned when the steps its undecided lots must take whatever the variants
// that follow (the counts above every later step's acceptance numbers and below its rejection
// numbers) already take its ASN past the best.
// Once a plan is found, n runs over every size from the least total size any test needs
// (Neyman-Pearson: k n items at most) up to the best ASN, which every plan of that n reaches.
#include "search/exact_multiple_plan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "search/dense_binomial.h"
#include "search/exact_single_plan.h"
#include "search/multiple_plan_search.h"
#include "search/multiple_variant_search.h"
#include "search/plan_risks.h"

namespace search {

namespace {

constexpr std::int64_t kWorkLimit = 1000000000;  // under a second of convolution
constexpr std::int64_t kProgressWork = 1 << 20;
// Prefixes a probe of one size may visit in the coarse look for a first plan.
constexpr std::int64_t kProbeEvaluations = 4000;
// The share of the best ASN by which a prefix's forced steps must pass it to abandon it.
constexpr double kForcedAsnMargin = 1e-12;

constexpr int kAql = 0;
constexpr int kLql = 1;

class ExactMultipleSearch {
  public:
    ExactMultipleSearch(int k, const RiskObjectives& o, const SearchProgressCallback& progress)
        : m_k(k), m_o(o), m_progress(progress) {
        if (o.Count == engine::CountKind::Nonconformities) {
            // The lines of the sequential test of the Poisson law.
            const engine::ProgressiveLines lines = SequentialTestLines(o);
            m_s = lines.Slope;
            m_h1 = -lines.AcceptanceOrigin;
            m_h2 = lines.RejectionOrigin;
            return;
        }
        const double q1 = 1.0 - o.Aql;
        const double q2 = 1.0 - o.Lql;
        const double D = std::log(o.Lql / o.Aql) + std::log(q1 / q2);
        m_s = std::log(q1 / q2) / D;
        m_h1 = std::log((1.0 - o.Alpha) / o.Beta) / D;
        m_h2 = std::log((1.0 - o.Beta) / o.Alpha) / D;
    }

    ExactOutcome Run();

    bool Found() const { return m_bestN > 0; }
    int BestN() const { return m_bestN; }
    double BestAsn() const { return m_bestAsn; }
    const std::array<int, kMaxMultipleSteps>& BestAc() const { return m_bestAc; }
    const std::array<int, kMaxMultipleSteps>& BestRe() const { return m_bestRe; }
    std::int64_t Evaluated() const { return m_evaluated; }

  private:
    // The state after a step, at both qualities.
    struct Prefix {
        double pa[2];
        double pr[2];
        double asn;
        int lo;  // undecided counts lo..hi
        int hi;
        const double* mass[2];  // mass[i][d - lo]
    };

    bool BaseNumbers(int n);
    long long LargestRejection(int j) const;
    bool RestCanMeet(int j, const Prefix& after);
    void FillForcedSteps();
    double ForcedAsn(int j, const Prefix& after);
    double NextStepLeastAsn(int j, int re, const Prefix& after) const;
    const DenseBinomial& Rest(int i, int r);
    void SearchSize(int n);
    void ChooseStep(int j, const Prefix& parent);
    void FinishPlan(const Prefix& parent);
    double Accepted(int i, const Prefix& at, int ac) const;
    double Rejected(int i, const Prefix& at, int re) const;
    bool Report();
    // Whether the plan of the current numbers, with this ASN, comes before the best: a smaller
    // ASN, then a smaller n, then smaller numbers step by step.
    bool Beats(double asn) const;

    int m_k;
    RiskObjectives m_o;
    const SearchProgressCallback& m_progress;
    double m_s = 0.0;
    double m_h1 = 0.0;
    double m_h2 = 0.0;

    int m_n = 0;
    DenseBinomial m_step[2];  // Bin(n) at AQL and LQL
    // m_rest[i][r]: Bin(r n), the items of r = 2.. more steps, for the bound on what they can
    // mend (m_step serves r = 1).
    DenseBinomial m_rest[2][kMaxMultipleSteps];
    bool m_restFilled[2][kMaxMultipleSteps] = {};  // for the current n; filled when first asked
    std::array<long long, kMaxMultipleSteps> m_restHint{};  // the last t of RestCanMeet per step
    std::array<int, kMaxMultipleSteps> m_baseAc{};
    std::array<int, kMaxMultipleSteps> m_baseRe{};
    std::array<int, kMaxMultipleSteps> m_ac{};
    std::array<int, kMaxMultipleSteps> m_re{};
    std::vector<double> m_union[2][kMaxMultipleSteps];  // counts baseAc + 1 .. baseRe of a step
    // m_forced[j][d - baseAc[j] - 1]: the steps after j + 1 that a lot undecided with count d
    // after step j takes at least, at AQL (expected number), over the counts baseAc + 1 .. baseRe.
    std::vector<double> m_forced[kMaxMultipleSteps];
    bool m_forcedFilled = false;  // for the current n; filled when first asked

    int m_bestN = 0;
    double m_bestAsn = std::numeric_limits<double>::infinity();
    std::array<int, kMaxMultipleSteps> m_bestAc{};
    std::array<int, kMaxMultipleSteps> m_bestRe{};

    std::int64_t m_work = 0;
    std::int64_t m_nextReport = kProgressWork;
    std::int64_t m_evaluated = 0;
    double m_done = 0.0;
    bool m_stop = false;
    ExactOutcome m_stopOutcome = ExactOutcome::NoPlan;
    // A probe of one size stops after m_probeLimit prefixes (0: no limit).
    std::int64_t m_probeLimit = 0;
    std::int64_t m_probeStart = 0;
    bool m_probeCut = false;
};

bool ExactMultipleSearch::Report() {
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

// The largest rejection number of step j: the items inspected up to it; n units may hold more
// nonconformities than n.
long long ExactMultipleSearch::LargestRejection(int j) const {
    if (m_o.Count == engine::CountKind::Nonconformities) {
        return kLargestMultipleSampleSize;
    }
    return static_cast<long long>(j + 1) * m_n;
}

// The integer parts of the lines, as the optimal multiple plan search takes them.
bool ExactMultipleSearch::BaseNumbers(int n) {
    if (!LineNumbers(m_k, n, m_s, m_h1, m_h2, m_baseAc, m_baseRe)) {
        return false;
    }
    m_ac[m_k - 1] = m_baseAc[m_k - 1];
    m_re[m_k - 1] = m_baseRe[m_k - 1];
    return true;
}

// The lots of the prefix's undecided counts that the next step accepts (cumulative count at
// most ac) and rejects (at least re), summed over the counts in increasing order.
double ExactMultipleSearch::Accepted(int i, const Prefix& at, int ac) const {
    double sum = 0.0;
    for (int d = at.lo; d <= std::min(at.hi, ac); ++d) {
        sum += at.mass[i][d - at.lo] * m_step[i].C(ac - d);
    }
    return sum;
}

double ExactMultipleSearch::Rejected(int i, const Prefix& at, int re) const {
    double sum = 0.0;
    for (int d = at.lo; d <= at.hi; ++d) {
        sum += at.mass[i][d - at.lo] * (1.0 - m_step[i].C(re - d - 1));
    }
    return sum;
}

const DenseBinomial& ExactMultipleSearch::Rest(int i, int r) {
    if (r == 1) {
        return m_step[i];
    }
    const auto at = static_cast<std::size_t>(r);
    if (!m_restFilled[i][at]) {
        m_rest[i][at].Fill(r * m_n, i == kAql ? m_o.Aql : m_o.Lql, m_o.Count);
        m_work += 8 * m_rest[i][at].Stored() + 256;
        m_restFilled[i][at] = true;
    }
    return m_rest[i][at];
}

// Whether the lots still undecided after step j can be decided so that the plan meets both
// risks, were the remaining steps' items all inspected: by Neyman-Pearson the best such
// decision rejects the lots whose total count exceeds some t (randomising at t), which rejects
// at least the lots above t at AQL and accepts at least those below t at LQL. No plan that
// goes on from this prefix does better.
bool ExactMultipleSearch::RestCanMeet(int j, const Prefix& after) {
    const int r = m_k - 1 - j;  // steps still to come
    if (r < 1 || after.lo > after.hi) {
        return true;
    }
    const DenseBinomial& rest1 = Rest(kAql, r);
    const DenseBinomial& rest2 = Rest(kLql, r);
    // Rejected at AQL beyond t: falls as t grows.
    auto rejectedAbove = [&](long long t) {
        m_work += after.hi - after.lo + 1;
        double sum = after.pr[kAql];
        for (int d = after.lo; d <= after.hi; ++d) {
            sum += after.mass[kAql][d - after.lo] * (1.0 - rest1.C(static_cast<int>(t - d)));
        }
        return sum;
    };
    // t from the last answer at this depth, by galloping then bisecting: the answers of
    // neighbouring prefixes lie close together.
    const long long lowest = after.lo;
    // Beyond the items still to come (for nonconformities, the counts their tables carry) every
    // undecided lot is accepted.
    const long long highest =
        static_cast<long long>(after.hi) + (m_o.Count == engine::CountKind::Nonconformities
                                                ? std::max(rest1.Hi(), rest2.Hi()) + 1
                                                : r * static_cast<long long>(m_n));
    auto fails = [&](long long t) { return ClearlyBeyond(rejectedAbove(t), m_o.Alpha); };
    long long& hint = m_restHint[static_cast<std::size_t>(j)];
    long long lo = lowest - 1;  // fails (or below the range)
    long long hi = highest;     // holds, once checked
    const long long start = std::clamp(hint, lowest, highest);
    if (fails(start)) {
        lo = start;
        for (long long step = 1;; step *= 2) {
            if (lo >= highest) {
                return false;  // even rejecting none of the undecided lots costs too much
            }
            const long long probe = std::min(highest, lo + step);
            if (!fails(probe)) {
                hi = probe;
                break;
            }
            lo = probe;
        }
    } else {
        hi = start;
        for (long long step = 1; hi > lowest; step *= 2) {
            const long long probe = std::max(lowest, hi - step);
            if (fails(probe)) {
                lo = probe;
                break;
            }
            hi = probe;
        }
    }
    while (hi - lo > 1) {
        const long long mid = lo + (hi - lo) / 2;
        if (fails(mid)) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    hint = hi;
    lo = hi;
    const long long t = lo;
    double accepted = after.pa[kLql];
    for (int d = after.lo; d <= after.hi; ++d) {
        accepted += after.mass[kLql][d - after.lo] * rest2.C(static_cast<int>(t - 1 - d));
    }
    return !ClearlyBeyond(accepted, m_o.Beta);
}

// The ASN the plan reaches at least once step j + 1 is counted too: the lots step j + 1 leaves
// undecided take step j + 2, and whatever its variant, step j + 1 leaves undecided the counts
// above its base acceptance number plus 1 and below its base rejection number (or step j's, re,
// when larger, as the numbers never fall).
double ExactMultipleSearch::NextStepLeastAsn(int j, int re, const Prefix& after) const {
    const int next = j + 1;
    if (next > m_k - 2 || after.lo > after.hi) {
        return after.asn;  // step j + 1 is the last: it decides every lot
    }
    const int lowest = m_baseAc[next] + 2;
    const int highest = std::max(m_baseRe[next], re) - 1;
    if (lowest > highest) {
        return after.asn;
    }
    double undecided = 0.0;
    for (int d = after.lo; d <= after.hi; ++d) {
        undecided += after.mass[kAql][d - after.lo] *
                     (m_step[kAql].C(highest - d) - m_step[kAql].C(lowest - 1 - d));
    }
    return after.asn + m_n * undecided;
}

// A lot with count e after step i < k - 1 stays undecided under every variant of that step when
// baseAc[i] + 1 < e < baseRe[i] (the acceptance number is raised by one at most, the
// rejection number never lowered); each such step costs the next one's items. Backwards from the
// last variable step: forced_j(d) = sum over those e of b(e - d) (1 + forced_{j+1}(e)).
void ExactMultipleSearch::FillForcedSteps() {
    const int lastVariable = m_k - 2;
    const DenseBinomial& step = m_step[kAql];
    for (int j = lastVariable; j >= 0; --j) {
        const auto at = static_cast<std::size_t>(j);
        const int lo = m_baseAc[at] + 1;
        const int hi = m_baseRe[at];
        std::vector<double>& forced = m_forced[at];
        forced.assign(static_cast<std::size_t>(std::max(hi - lo + 1, 0)), 0.0);
        if (j == lastVariable) {
            continue;  // the last step decides every lot
        }
        const auto next = static_cast<std::size_t>(j + 1);
        const int coreLo = m_baseAc[next] + 2;
        const int coreHi = m_baseRe[next] - 1;
        const int nextLo = m_baseAc[next] + 1;
        const std::vector<double>& after = m_forced[next];
        for (int d = lo; d <= hi; ++d) {
            const int eLo = std::max(coreLo, d + step.Lo());
            const int eHi = std::min(coreHi, d + step.Hi());
            double sum = 0.0;
            for (int e = eLo; e <= eHi; ++e) {
                sum += step.P(e - d) * (1.0 + after[static_cast<std::size_t>(e - nextLo)]);
            }
            forced[static_cast<std::size_t>(d - lo)] = sum;
            m_work += std::max(eHi - eLo + 1, 0);
        }
    }
}

// The ASN of the prefix with the steps its undecided lots are forced to take.
double ExactMultipleSearch::ForcedAsn(int j, const Prefix& after) {
    if (!m_forcedFilled) {
        FillForcedSteps();
        m_forcedFilled = true;
    }
    const auto at = static_cast<std::size_t>(j);
    const int lo = m_baseAc[at] + 1;
    const std::vector<double>& forced = m_forced[at];
    double steps = 0.0;
    for (int d = after.lo; d <= after.hi; ++d) {
        steps += after.mass[kAql][d - after.lo] * forced[static_cast<std::size_t>(d - lo)];
    }
    return after.asn + m_n * steps;
}

void ExactMultipleSearch::ChooseStep(int j, const Prefix& parent) {
    const int lastVariable = m_k - 2;
    const int from = m_baseAc[j] + 1;
    const int to = m_baseRe[j];
    // The masses of the counts from..to after this step, shared by its four variants and
    // formed once one of them passes the risks.
    bool unionReady = false;
    auto prepareUnion = [&]() {
        for (int i = 0; i < 2; ++i) {
            std::vector<double>& out = m_union[i][j];
            const auto width = static_cast<std::size_t>(std::max(to - from + 1, 0));
            if (out.size() < width) {
                out.resize(width);
            }
            std::fill(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(width), 0.0);
            const DenseBinomial& t = m_step[i];
            const double* p = t.Points() - t.Lo();
            for (int d = parent.lo; d <= parent.hi; ++d) {
                const double sd = parent.mass[i][d - parent.lo];
                const int eLo = std::max(from, d + t.Lo());
                const int eHi = std::min(to, d + t.Hi());
                for (int e = eLo; e <= eHi; ++e) {
                    out[static_cast<std::size_t>(e - from)] += sd * p[e - d];
                }
                m_work += std::max(eHi - eLo + 1, 0);
            }
        }
        unionReady = true;
    };
    // What the step accepts and rejects for each of its two acceptance and rejection numbers.
    double accepted[2][2];
    double rejected[2][2];
    for (int i = 0; i < 2; ++i) {
        for (int raise = 0; raise <= 1; ++raise) {
            accepted[i][raise] = Accepted(i, parent, m_baseAc[j] + raise);
            rejected[i][raise] = Rejected(i, parent, m_baseRe[j] + raise);
        }
    }
    m_work += 8 * (parent.hi - parent.lo + 1) + 16;
    const double n = m_n;
    // Widest variant first (the acceptance number at the line, the rejection number raised):
    // the one most likely to meet both risks, which gives the search a plan to beat early.
    for (int raiseAc = 0; raiseAc <= 1; ++raiseAc) {
        const int ac = m_baseAc[j] + raiseAc;
        for (int raiseRe = 1; raiseRe >= 0; --raiseRe) {
            const int re = m_baseRe[j] + raiseRe;
            // Numbers that never fall, at least one undecided count, and a rejection number
            // within the items inspected so far (for nonconformities, within the largest
            // count), as the multiple plan dialog requires.
            if (re < ac + 2 || re > LargestRejection(j)) {
                continue;
            }
            if (j > 0 && (m_ac[j - 1] > ac || m_re[j - 1] > re)) {
                continue;
            }
            if (j == lastVariable && (ac > m_ac[m_k - 1] || re > m_re[m_k - 1])) {
                continue;
            }
            Prefix next;
            for (int i = 0; i < 2; ++i) {
                next.pa[i] = parent.pa[i] + accepted[i][raiseAc];
                next.pr[i] = parent.pr[i] + rejected[i][raiseRe];
            }
            ++m_evaluated;
            if (ClearlyBeyond(next.pr[kAql], m_o.Alpha) || ClearlyBeyond(next.pa[kLql], m_o.Beta)) {
                continue;
            }
            if (!unionReady) {
                prepareUnion();
            }
            next.lo = ac + 1;
            next.hi = re - 1;
            double undecided = 0.0;
            for (int i = 0; i < 2; ++i) {
                next.mass[i] = m_union[i][j].data() + (next.lo - from);
            }
            for (int d = next.lo; d <= next.hi; ++d) {
                undecided += next.mass[kAql][d - next.lo];
            }
            next.asn = parent.asn + n * undecided;
            if (next.asn > m_bestAsn || NextStepLeastAsn(j, re, next) > m_bestAsn) {
                continue;
            }
            // Summed otherwise than the ASN itself: a margin for the rounding keeps ties.
            m_work += next.hi - next.lo + 1;
            if (ForcedAsn(j, next) > m_bestAsn * (1.0 + kForcedAsnMargin)) {
                continue;
            }
            if (!RestCanMeet(j, next)) {
                continue;
            }
            m_ac[j] = ac;
            m_re[j] = re;
            if (j < lastVariable) {
                ChooseStep(j + 1, next);
            } else {
                FinishPlan(next);
            }
            if (m_stop || !Report()) {
                return;
            }
            if (m_probeLimit > 0 && m_evaluated - m_probeStart > m_probeLimit) {
                m_probeCut = true;
            }
            if (m_probeCut) {
                return;
            }
        }
    }
}

void ExactMultipleSearch::FinishPlan(const Prefix& parent) {
    const int last = m_k - 1;
    double pa[2];
    for (int i = 0; i < 2; ++i) {
        pa[i] = parent.pa[i] + Accepted(i, parent, m_ac[last]);
    }
    const double alpha = 1.0 - pa[kAql];
    const double beta = pa[kLql];
    if (ClearlyBeyond(alpha, m_o.Alpha) || ClearlyBeyond(beta, m_o.Beta)) {
        return;
    }
    if (!Beats(parent.asn)) {
        return;
    }
    if (!ClearlyWithin(alpha, m_o.Alpha) || !ClearlyWithin(beta, m_o.Beta)) {
        std::vector<engine::PlanStep> steps;
        for (int j = 0; j < m_k; ++j) {
            steps.push_back(engine::PlanStep{m_n, m_ac[static_cast<std::size_t>(j)],
                                             m_re[static_cast<std::size_t>(j)]});
        }
        if (!StepPlanRisks(steps, m_o).MeetsObjectives) {
            return;
        }
    }
    m_bestN = m_n;
    m_bestAsn = parent.asn;
    m_bestAc = m_ac;
    m_bestRe = m_re;
}

bool ExactMultipleSearch::Beats(double asn) const {
    if (asn != m_bestAsn) {
        return asn < m_bestAsn;
    }
    if (m_n != m_bestN) {
        return m_n < m_bestN;
    }
    for (int j = 0; j + 1 < m_k; ++j) {
        const auto i = static_cast<std::size_t>(j);
        if (m_ac[i] != m_bestAc[i]) {
            return m_ac[i] < m_bestAc[i];
        }
        if (m_re[i] != m_bestRe[i]) {
            return m_re[i] < m_bestRe[i];
        }
    }
    return false;
}

void ExactMultipleSearch::SearchSize(int n) {
    if (!BaseNumbers(n)) {
        return;
    }
    m_n = n;
    for (int i = 0; i < 2; ++i) {
        const double p = i == kAql ? m_o.Aql : m_o.Lql;
        m_step[i].Fill(n, p, m_o.Count);
        m_work += 8 * m_step[i].Stored() + 256;
        for (bool& filled : m_restFilled[i]) {
            filled = false;
        }
    }
    m_forcedFilled = false;
    // Before the first step every lot is undecided with count 0.
    static const double kWholeLot = 1.0;
    Prefix start{{0.0, 0.0}, {0.0, 0.0}, static_cast<double>(n), 0, 0, {&kWholeLot, &kWholeLot}};
    ChooseStep(0, start);
}

ExactOutcome ExactMultipleSearch::Run() {
    const std::int64_t largest = kLargestMultipleSampleSize;
    const std::int64_t least = LeastTotalSampleSize(m_o, static_cast<std::int64_t>(m_k) * largest);
    if (least > static_cast<std::int64_t>(m_k) * largest) {
        return ExactOutcome::NoPlan;
    }
    // Every plan inspects at most k n items; two items of margin keep the bound safe from the
    // rounding of the test it comes from.
    const std::int64_t bound = std::max<std::int64_t>(least - 2, 1);
    const std::int64_t start = std::max<std::int64_t>((bound + m_k - 1) / m_k, 1);
    std::int64_t scanned = 0;  // sizes searched in full, for the progress report
    auto scan = [&](std::int64_t n) {
        const double end = std::min(m_bestAsn, static_cast<double>(least));
        m_done = end > start ? std::clamp(scanned / (end - start), 0.0, 1.0) : 0.0;
        m_probeStart = m_evaluated;
        m_probeCut = false;
        SearchSize(static_cast<int>(n));
        return !m_stop && Report();
    };
    // Without a plan to beat, only the risks prune, and the closer the first plan found, the
    // more the ASN prunes. First a coarse look: some 48 sizes from the least up to twice where
    // the optimal multiple plan search centres its window, (0.94 / k + 0.06) times the single
    // plan's size, each cut short after a few thousand prefixes. The variants are visited
    // widest first, so a size that has plans yields one early.
    const ExactSinglePlan single = FindExactSinglePlan(m_o);
    std::int64_t centre = start;
    if (single.Outcome == ExactOutcome::Found) {
        centre = std::max<std::int64_t>(
            start, static_cast<std::int64_t>((0.94 / m_k + 0.06) * single.SampleSize));
    }
    const std::int64_t coarseEnd = std::min(largest, 2 * centre);
    const std::int64_t stride = std::max<std::int64_t>((coarseEnd - start) / 48, 1);
    m_probeLimit = kProbeEvaluations;
    for (std::int64_t n = start; n <= coarseEnd; n += stride) {
        if (!scan(n)) {
            return m_stopOutcome;
        }
    }
    m_probeLimit = 0;
    const bool coarseFound = Found();
    // None there: sizes growing by a sixteenth from the centre, each searched in full.
    for (std::int64_t n = centre; n <= largest && !Found();
         n += std::max<std::int64_t>(n / 16, 1)) {
        if (!scan(n)) {
            return m_stopOutcome;
        }
    }
    // Then every n from the least size up to the best ASN, which every plan of sample size n
    // reaches at n: outward from the size of the coarse look's best plan, in turn below and
    // above it, since the sizes near the optimum give the ASN to beat that prunes the others
    // most; upward from the least size when only the sizes growing from the centre found one,
    // as the optimum may then lie anywhere below it. The order does not change the plan found:
    // ties go by n and the numbers, not by the order.
    std::int64_t up = coarseFound ? std::clamp<std::int64_t>(m_bestN, start, largest) : start;
    std::int64_t down = up - 1;
    for (bool upward = true;; upward = !upward) {
        const bool upOpen = up <= largest && static_cast<double>(up) <= m_bestAsn;
        const bool downOpen = down >= start;
        if (!upOpen && !downOpen) {
            break;
        }
        const std::int64_t n = upOpen && (upward || !downOpen) ? up++ : down--;
        ++scanned;
        if (!scan(n)) {
            return m_stopOutcome;
        }
    }
    return Found() ? ExactOutcome::Found : ExactOutcome::NoPlan;
}

}  // namespace

ExactMultiplePlan FindExactMultiplePlan(int k, const RiskObjectives& objectives,
                                        const SearchProgressCallback& progress) {
    ExactMultiplePlan result;
    if (k < 2 || k > kMaxMultipleSteps || !UsableRiskObjectives(objectives) ||
        !(objectives.Alpha + objectives.Beta < 1.0)) {
        result.Outcome = ExactOutcome::UnusableObjectives;
        return result;
    }
    ExactMultipleSearch search(k, objectives, progress);
    result.Outcome = search.Run();
    result.Work =
        SearchProgress{result.Outcome == ExactOutcome::Found ? 1.0 : 0.0, search.Evaluated()};
    if (result.Outcome != ExactOutcome::Found) {
        return result;
    }
    result.SampleSize = search.BestN();
    result.Asn = search.BestAsn();
    for (int j = 0; j < k; ++j) {
        result.Steps.push_back(engine::PlanStep{search.BestN(),
                                                search.BestAc()[static_cast<std::size_t>(j)],
                                                search.BestRe()[static_cast<std::size_t>(j)]});
    }
    result.Risks = StepPlanRisks(result.Steps, objectives);
    return result;
}

}  // namespace search
