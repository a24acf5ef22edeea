// The exact optimal multiple plan on one lot: for each common sample size n the variants of the
// lines are visited depth first, step 1 outermost, and a prefix is abandoned once it rejects
// more than alpha at AQL, accepts more than beta at LQL or spends more ASN than the best plan
// found, since all three only grow with the steps. Step j draws n items from the N - j n left,
// so the law of its count depends on the cumulative count d so far: Hyp(N - j n, D - d, n), one
// table per (step, d, level) for the current n. n stops at the best ASN, which every plan of a
// larger n exceeds.
#include "search/exact_single_lot_multiple_plan.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "engine/probability_table.h"
#include "search/multiple_variant_search.h"

namespace search {

namespace {

constexpr int kAql = 0;
constexpr int kLql = 1;
constexpr std::int64_t kProgressPrefixes = 1 << 16;  // prefixes between two progress reports
// Table entries and convolution terms before the search gives up (objectives so close on a
// lot so large that the samples run to thousands): about a second of work.
constexpr std::int64_t kWorkLimit = 1000000000;

using Numbers = std::array<int, kMaxMultipleSteps>;

class SingleLotMultipleSearch {
  public:
    SingleLotMultipleSearch(int k, const RiskObjectives& o, const SearchLot& lot,
                            const SearchProgressCallback& progress)
        : m_k(k), m_o(o), m_lot(lot), m_progress(progress) {
        const engine::ProgressiveLines lines = SequentialTestLines(o);
        m_s = lines.Slope;
        m_h1 = -lines.AcceptanceOrigin;
        m_h2 = lines.RejectionOrigin;
        m_D[kAql] = LotDefectives(lot, o.Aql);
        m_D[kLql] = LotDefectives(lot, o.Lql);
    }

    ExactOutcome Run() {
        for (int n = 1; static_cast<long long>(m_k) * n <= m_lot.Size && n <= m_bestAsn; ++n) {
            m_done = static_cast<double>(m_k) * n / m_lot.Size;
            SearchSize(n);
            if (m_cancelled) {
                return ExactOutcome::Cancelled;
            }
            if (m_work > kWorkLimit) {
                return ExactOutcome::WorkLimit;
            }
        }
        return m_bestN > 0 ? ExactOutcome::Found : ExactOutcome::NoPlan;
    }

    int BestN() const { return m_bestN; }
    double BestAsn() const { return m_bestAsn; }
    const Numbers& BestAc() const { return m_bestAc; }
    const Numbers& BestRe() const { return m_bestRe; }
    std::int64_t Evaluated() const { return m_evaluated; }

  private:
    // Undecided counts lo..hi after a step, with their masses at both levels.
    struct Prefix {
        double pa[2] = {0.0, 0.0};
        double pr[2] = {0.0, 0.0};
        double asn = 0.0;
        int lo = 0;
        int hi = 0;
        std::vector<double> mass[2];  // mass[i][d - lo]
    };

    // The law of step j's count after a cumulative count d, at level i.
    const engine::ProbabilityTable& Step(int i, int j, int d) {
        auto& row = m_tables[i][static_cast<std::size_t>(j)];
        auto& filled = m_filled[i][static_cast<std::size_t>(j)];
        if (row.size() <= static_cast<std::size_t>(d)) {
            row.resize(static_cast<std::size_t>(d) + 1);
            filled.resize(static_cast<std::size_t>(d) + 1, false);
        }
        if (!filled[static_cast<std::size_t>(d)]) {
            const int left = m_lot.Size - j * m_n;
            const int marked = std::clamp(m_D[i] - d, 0, left);
            engine::HypergeometricTable(left, marked, m_n, m_n, row[static_cast<std::size_t>(d)]);
            m_work += m_n;
            filled[static_cast<std::size_t>(d)] = true;
        }
        return row[static_cast<std::size_t>(d)];
    }

    // Lots with cumulative count at most ac after step j, and at least re.
    double Accepted(int i, int j, const Prefix& at, int ac) {
        double sum = 0.0;
        for (int d = at.lo; d <= std::min(at.hi, ac); ++d) {
            sum += at.mass[i][static_cast<std::size_t>(d - at.lo)] * Step(i, j, d).C(ac - d);
        }
        return sum;
    }
    double Rejected(int i, int j, const Prefix& at, int re) {
        double sum = 0.0;
        for (int d = at.lo; d <= at.hi; ++d) {
            const double below = re - d - 1 >= 0 ? Step(i, j, d).C(re - d - 1) : 0.0;
            sum += at.mass[i][static_cast<std::size_t>(d - at.lo)] * (1.0 - below);
        }
        return sum;
    }

    void SearchSize(int n) {
        if (!LineNumbers(m_k, n, m_s, m_h1, m_h2, m_baseAc, m_baseRe)) {
            return;
        }
        m_n = n;
        for (int i = 0; i < 2; ++i) {
            for (auto& filled : m_filled[i]) {
                filled.assign(filled.size(), false);
            }
        }
        m_ac[static_cast<std::size_t>(m_k - 1)] = m_baseAc[static_cast<std::size_t>(m_k - 1)];
        m_re[static_cast<std::size_t>(m_k - 1)] = m_baseRe[static_cast<std::size_t>(m_k - 1)];
        Prefix start;
        start.asn = n;
        start.mass[kAql] = {1.0};
        start.mass[kLql] = {1.0};
        ChooseStep(0, start);
    }

    void ChooseStep(int j, const Prefix& parent) {
        const auto J = static_cast<std::size_t>(j);
        const int lastVariable = m_k - 2;
        for (int raiseAc = 0; raiseAc <= 1 && !m_cancelled; ++raiseAc) {
            const int ac = m_baseAc[J] + raiseAc;
            for (int raiseRe = 1; raiseRe >= 0 && !m_cancelled; --raiseRe) {
                const int re = m_baseRe[J] + raiseRe;
                // As the many-lots family: numbers that never fall, an undecided count, a
                // rejection number within the items inspected so far.
                if (re < ac + 2 || re > static_cast<long long>(j + 1) * m_n) {
                    continue;
                }
                if (j > 0 && (m_ac[J - 1] > ac || m_re[J - 1] > re)) {
                    continue;
                }
                const auto last = static_cast<std::size_t>(m_k - 1);
                if (j == lastVariable && (ac > m_ac[last] || re > m_re[last])) {
                    continue;
                }
                Prefix next;
                for (int i = 0; i < 2; ++i) {
                    next.pa[i] = parent.pa[i] + Accepted(i, j, parent, ac);
                    next.pr[i] = parent.pr[i] + Rejected(i, j, parent, re);
                }
                if (++m_evaluated % kProgressPrefixes == 0 && m_progress &&
                    !m_progress(SearchProgress{m_done, m_evaluated})) {
                    m_cancelled = true;
                    return;
                }
                if (m_work > kWorkLimit) {
                    return;
                }
                if (ClearlyBeyond(next.pr[kAql], m_o.Alpha) ||
                    ClearlyBeyond(next.pa[kLql], m_o.Beta)) {
                    continue;
                }
                next.lo = ac + 1;
                next.hi = re - 1;
                double undecided = 0.0;
                for (int i = 0; i < 2; ++i) {
                    next.mass[i].assign(static_cast<std::size_t>(next.hi - next.lo + 1), 0.0);
                    m_work += static_cast<std::int64_t>(parent.hi - parent.lo + 1) *
                              (next.hi - next.lo + 1);
                    for (int d = parent.lo; d <= parent.hi; ++d) {
                        const double md = parent.mass[i][static_cast<std::size_t>(d - parent.lo)];
                        if (md == 0.0) {
                            continue;
                        }
                        const engine::ProbabilityTable& t = Step(i, j, d);
                        for (int e = std::max(next.lo, d); e <= std::min(next.hi, d + m_n); ++e) {
                            next.mass[i][static_cast<std::size_t>(e - next.lo)] += md * t.P(e - d);
                        }
                    }
                }
                for (double m : next.mass[kAql]) {
                    undecided += m;
                }
                next.asn = parent.asn + m_n * undecided;
                if (next.asn > m_bestAsn) {
                    continue;
                }
                m_ac[J] = ac;
                m_re[J] = re;
                if (j < lastVariable) {
                    ChooseStep(j + 1, next);
                } else {
                    FinishPlan(next);
                }
            }
        }
    }

    void FinishPlan(const Prefix& parent) {
        const int last = m_k - 1;
        double pa[2];
        for (int i = 0; i < 2; ++i) {
            pa[i] = parent.pa[i] + Accepted(i, last, parent, m_ac[static_cast<std::size_t>(last)]);
        }
        const double alpha = 1.0 - pa[kAql];
        const double beta = pa[kLql];
        if (ClearlyBeyond(alpha, m_o.Alpha) || ClearlyBeyond(beta, m_o.Beta) ||
            !Beats(parent.asn)) {
            return;
        }
        if (!ClearlyWithin(alpha, m_o.Alpha) || !ClearlyWithin(beta, m_o.Beta)) {
            if (!StepPlanRisks(Steps(m_n, m_ac, m_re), m_o, m_lot).MeetsObjectives) {
                return;
            }
        }
        m_bestN = m_n;
        m_bestAsn = parent.asn;
        m_bestAc = m_ac;
        m_bestRe = m_re;
    }

    // A smaller ASN, then a smaller n, then smaller numbers step by step.
    bool Beats(double asn) const {
        if (asn != m_bestAsn) {
            return asn < m_bestAsn;
        }
        if (m_n != m_bestN) {
            return m_n < m_bestN;
        }
        for (std::size_t j = 0; j + 1 < static_cast<std::size_t>(m_k); ++j) {
            if (m_ac[j] != m_bestAc[j]) {
                return m_ac[j] < m_bestAc[j];
            }
            if (m_re[j] != m_bestRe[j]) {
                return m_re[j] < m_bestRe[j];
            }
        }
        return false;
    }

  public:
    std::vector<engine::PlanStep> Steps(int n, const Numbers& ac, const Numbers& re) const {
        std::vector<engine::PlanStep> steps;
        for (std::size_t j = 0; j < static_cast<std::size_t>(m_k); ++j) {
            steps.push_back(engine::PlanStep{n, ac[j], re[j]});
        }
        return steps;
    }

  private:
    int m_k;
    RiskObjectives m_o;
    SearchLot m_lot;
    const SearchProgressCallback& m_progress;
    double m_s = 0.0;
    double m_h1 = 0.0;
    double m_h2 = 0.0;
    int m_D[2] = {0, 0};
    int m_n = 0;
    Numbers m_baseAc{};
    Numbers m_baseRe{};
    Numbers m_ac{};
    Numbers m_re{};
    std::array<std::vector<engine::ProbabilityTable>, kMaxMultipleSteps> m_tables[2];
    std::array<std::vector<bool>, kMaxMultipleSteps> m_filled[2];
    int m_bestN = 0;
    double m_bestAsn = std::numeric_limits<double>::infinity();
    Numbers m_bestAc{};
    Numbers m_bestRe{};
    std::int64_t m_evaluated = 0;
    std::int64_t m_work = 0;
    double m_done = 0.0;
    bool m_cancelled = false;
};

}  // namespace

ExactMultiplePlan FindExactSingleLotMultiplePlan(int k, const RiskObjectives& objectives,
                                                 const SearchLot& lot,
                                                 const SearchProgressCallback& progress) {
    ExactMultiplePlan result;
    if (k < 2 || k > kMaxMultipleSteps || !lot.Single() || !UsableRiskObjectives(objectives, lot) ||
        !(objectives.Alpha + objectives.Beta < 1.0)) {
        result.Outcome = ExactOutcome::UnusableObjectives;
        return result;
    }
    SingleLotMultipleSearch search(k, objectives, lot, progress);
    result.Outcome = search.Run();
    result.Work =
        SearchProgress{result.Outcome == ExactOutcome::Found ? 1.0 : 0.0, search.Evaluated()};
    if (result.Outcome != ExactOutcome::Found) {
        return result;
    }
    result.SampleSize = search.BestN();
    result.Asn = search.BestAsn();
    result.Steps = search.Steps(search.BestN(), search.BestAc(), search.BestRe());
    result.Risks = StepPlanRisks(result.Steps, objectives, lot);
    return result;
}

}  // namespace search
