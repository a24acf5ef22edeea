// Depth-first enumeration of the variants of a multiple plan, step 1 outermost, which is the
// order of the variant counter; each prefix is evaluated once for all the variants below it,
// and the undecided masses after a step are convolved once for the four variants of that step.
#include "search/multiple_variant_search.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "search/multiple_plan_risks.h"

namespace search {

namespace {

// Counts and sample sizes stay well inside 32 bits.
constexpr double kLargestCount = 2.0e9;

// Buffers only grow, so they are reused from one sample size to the next. Cells keep old values
// until PrepareUnion overwrites them, and a size of zero or less changes nothing.
void EnsureSize(std::vector<double>& v, long long size) {
    if (size > 0 && v.size() < static_cast<std::size_t>(size)) {
        v.resize(static_cast<std::size_t>(size));
    }
}

}  // namespace

MultipleVariantSearch::MultipleVariantSearch(int k, double p1, double p2, double alpha, double beta)
    : m_k(std::clamp(k, 2, kMaxMultipleSteps)), m_p{p1, p2}, m_alpha(alpha), m_beta(beta) {}

bool LineNumbers(int k, int n, double s, double h1, double h2,
                 std::array<int, kMaxMultipleSteps>& ac, std::array<int, kMaxMultipleSteps>& re) {
    const double lastLine = static_cast<double>(static_cast<long long>(k) * n) * s;
    // The comparisons are negated so that a NaN slope or origin fails them and is refused before
    // any conversion to int.
    if (!(lastLine >= 0.0 && lastLine < kLargestCount) || !(h1 < kLargestCount) ||
        !(h2 < kLargestCount)) {
        return false;
    }
    const int acLast = static_cast<int>(lastLine);
    const int reLast = acLast + 1;
    for (int j = 0; j + 1 < k; ++j) {
        const double line = static_cast<double>(static_cast<long long>(j + 1) * n) * s;
        const double low = line - h1;
        const double high = line + h2;
        // The sign is tested before the cast because truncation goes towards zero: -0.4 would
        // become 0 and let the step accept on a count of zero.
        ac[j] = low < 0.0 ? -1 : static_cast<int>(low);
        // The rejection line is lowered to the last step's rejection number.
        re[j] = high >= reLast ? reLast : static_cast<int>(high);
    }
    ac[k - 1] = acLast;
    re[k - 1] = reLast;
    return true;
}

bool MultipleVariantSearch::BaseNumbers(int n, double s, double h1, double h2) {
    if (!LineNumbers(m_k, n, s, h1, h2, m_baseAc, m_baseRe)) {
        return false;
    }
    // The last step is never raised, so its numbers are set once here; ChooseStep checks the step
    // before against them and FinishLastStep decides with them.
    m_ac[m_k - 1] = m_baseAc[m_k - 1];
    m_re[m_k - 1] = m_baseRe[m_k - 1];
    return true;
}

double MultipleVariantSearch::ConvolutionWork(int n, double s, double h1, double h2) {
    if (!BaseNumbers(n, s, h1, h2)) {
        return 0.0;
    }
    // Each of the 4^j prefixes of the first j steps convolves its band into the next union.
    double work = 0.0;
    double prefixes = 1.0;
    // The band re - ac is the widest a variant leaves, with only the rejection number raised. For
    // bases 1, 3, 7 and 5, 8, 8 the single pass adds 2 * 4 * 4 * 5 = 160, the 2 standing for the
    // two qualities. With k = 2 the loop does not run and the bound is 0.
    for (int j = 1; j + 1 < m_k; ++j) {
        prefixes *= 4.0;
        const double from = std::max(0.0, static_cast<double>(m_baseRe[j - 1]) - m_baseAc[j - 1]);
        const double to = std::max(0.0, static_cast<double>(m_baseRe[j]) - m_baseAc[j]);
        work += 2.0 * prefixes * from * to;
    }
    return work;
}

bool MultipleVariantSearch::SearchSampleSize(int n, double s, double h1, double h2) {
    if (!BaseNumbers(n, s, h1, h2)) {
        return false;
    }
    const int k = m_k;
    const int reLast = m_baseRe[k - 1];
    if (m_limitBands) {
        // A step whose narrowest variant is too wide drops every variant of this sample size.
        for (int j = 0; j + 1 < k; ++j) {
            // The narrowest variant raises only the acceptance number, which leaves re - (ac + 1)
            // - 1 counts. Returning true still means that the numbers fitted, not that a variant
            // was evaluated.
            if (static_cast<long long>(m_baseRe[j]) - m_baseAc[j] - 2 > kMaxUndecidedCounts) {
                m_droppedWide = true;
                return true;
            }
        }
    }

    // The largest count any variant looks up in the one-step table.
    long long cmax = std::max<long long>(m_baseAc[0] + 1, m_baseRe[0] + 1);
    // A later step looks up its own count, the total less what was carried in, and the least
    // carried count is the previous base acceptance number plus 1. The last rejection number is
    // not raised, hence the separate case.
    for (int j = 1; j < k; ++j) {
        const long long highestRe = j + 1 < k ? m_baseRe[j] + 1LL : reLast;
        cmax = std::max(cmax, highestRe - m_baseAc[j - 1]);
        cmax = std::max(cmax, static_cast<long long>(m_baseAc[j]) + 1 - m_baseAc[j - 1]);
    }
    if (cmax >= static_cast<long long>(kLargestCount)) {
        return false;
    }
    for (int i = 0; i < 2; ++i) {
        engine::BinomialTable(n, m_p[i], static_cast<int>(cmax), m_table[i]);
        for (int j = 0; j + 1 < k; ++j) {
            EnsureSize(m_union[i][j], static_cast<long long>(m_baseRe[j]) - m_baseAc[j]);
        }
    }
    m_n = n;
    // Counter order puts the variant that raises nothing last.
    ChooseStep(0, true, Pass::AllButBase);
    ChooseStep(0, true, Pass::BaseOnly);
    return true;
}

// The range starts just above the base acceptance number and ends at the base rejection number,
// which is undecided only when the rejection number is raised. It therefore holds the band of all
// four digits of step j.
bool MultipleVariantSearch::PrepareUnion(int j) {
    const int from = m_baseAc[j] + 1;
    const int to = m_baseRe[j];
    for (int i = 0; i < 2; ++i) {
        double* out = m_union[i][j].data();
        if (j == 0) {
            for (int d = from; d <= to; ++d) {
                out[d - from] = m_table[i].P(d);
            }
        } else {
            // The offset is 0 or 1: when the previous acceptance number was raised, the first cell
            // of the union is a count already accepted and must not be carried on.
            const double* mass = m_union[i][j - 1].data() + (m_ac[j - 1] - m_baseAc[j - 1]);
            PropagateUndecided(m_table[i], mass, m_ac[j - 1] + 1, m_re[j - 1] - 1, from, to, out);
        }
    }
    return true;
}

// Bit 0 of the digit raises the acceptance number and bit 1 the rejection number of step j. Each
// level writes only its own index of the shared arrays and reads index j - 1, so siblings may
// overwrite each other once the recursion below them has returned.
void MultipleVariantSearch::ChooseStep(int j, bool onBasePath, Pass pass) {
    const int lastVariable = m_k - 2;
    bool unionReady = false;
    const int digits = pass == Pass::BaseOnly ? 1 : 4;
    for (int digit = 0; digit < digits; ++digit) {
        if (pass == Pass::AllButBase && onBasePath && digit == 0 && j == lastVariable) {
            continue;
        }
        const int ac = m_baseAc[j] + (digit & 1);
        const int re = m_baseRe[j] + (digit >> 1);
        if (re < ac + 2) {
            continue;
        }
        if (m_limitBands && re - ac - 1 > kMaxUndecidedCounts) {
            m_droppedWide = true;
            continue;
        }
        if (j > 0 && (m_ac[j - 1] > ac || m_re[j - 1] > re)) {
            continue;
        }
        // A rejection number already lowered to the last step's, say 8, becomes 9 when raised and
        // is dropped here.
        if (j == lastVariable && (ac > m_ac[m_k - 1] || re > m_re[m_k - 1])) {
            continue;
        }
        m_ac[j] = ac;
        m_re[j] = re;
        bool cut = false;
        for (int i = 0; i < 2 && !cut; ++i) {
            double pa = 0.0;
            double pr = 0.0;
            if (j == 0) {
                pa = ac >= 0 ? m_table[i].C(ac) : 0.0;
                pr = 1.0 - m_table[i].C(re - 1);
            } else {
                const double* mass = m_union[i][j - 1].data() + (m_ac[j - 1] - m_baseAc[j - 1]);
                double accepted = 0.0;
                double rejected = 0.0;
                StepDecisionMasses(m_table[i], mass, m_ac[j - 1] + 1, m_re[j - 1] - 1, ac, re,
                                   accepted, rejected);
                pa = m_pa[i][j - 1] + accepted;
                pr = m_pr[i][j - 1] + rejected;
            }
            // Rejection at p1 and acceptance at p2 can only grow with further steps, so each
            // excess is a lower bound on the final criterion. With alpha = 0.05 and 0.08 already
            // rejected the excess is 0.6, and a best criterion of 0.5 cuts the whole prefix.
            cut = i == 0 ? (pr - m_alpha) / m_alpha > m_best.Criterion
                         : (pa - m_beta) / m_beta > m_best.Criterion;
            m_pa[i][j] = pa;
            m_pr[i][j] = pr;
        }
        if (cut) {
            continue;
        }
        // The union depends on the prefix and not on the digit, so it is built at the first digit
        // that survives the cut and not at all when none does.
        if (!unionReady) {
            unionReady = PrepareUnion(j);
        }
        if (j < lastVariable) {
            ChooseStep(j + 1, onBasePath && digit == 0, pass);
        } else {
            FinishLastStep();
        }
    }
}

// The last rejection number is the acceptance number plus 1, so no count stays undecided and the
// risks are final. The cut is repeated with the complete sums, which spares the second quality
// when the first already fails.
void MultipleVariantSearch::FinishLastStep() {
    const int j = m_k - 1;
    double pa[2] = {0.0, 0.0};
    for (int i = 0; i < 2; ++i) {
        const double* mass = m_union[i][j - 1].data() + (m_ac[j - 1] - m_baseAc[j - 1]);
        double accepted = 0.0;
        double rejected = 0.0;
        StepDecisionMasses(m_table[i], mass, m_ac[j - 1] + 1, m_re[j - 1] - 1, m_ac[j], m_re[j],
                           accepted, rejected);
        pa[i] = m_pa[i][j - 1] + accepted;
        const double pr = m_pr[i][j - 1] + rejected;
        const bool cut = i == 0 ? (pr - m_alpha) / m_alpha > m_best.Criterion
                                : (pa[i] - m_beta) / m_beta > m_best.Criterion;
        if (cut) {
            return;
        }
    }
    const double producerRisk = 1.0 - pa[0];
    const double consumerRisk = pa[1];
    const double criterion =
        std::fabs(m_beta - consumerRisk) / m_beta + std::fabs(m_alpha - producerRisk) / m_alpha;
    // Only a strictly smaller criterion replaces the best: ties keep the earlier plan.
    if (criterion < m_best.Criterion) {
        m_best.Found = true;
        m_best.SampleSize = m_n;
        m_best.Acceptance = m_ac;
        m_best.Rejection = m_re;
        m_best.ProducerRisk = producerRisk;
        m_best.ConsumerRisk = consumerRisk;
        m_best.Criterion = criterion;
    }
}

}  // namespace search
