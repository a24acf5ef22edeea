// One item of a progressive plan at a time, for many lots: cell j of the new distribution (count
// L + j) receives the non-conforming items from count L + j - 1 and the conforming ones from
// count L + j, the bounds being those of the progressive curves.
#include "search/progressive_propagation.h"

#include <algorithm>
#include <cmath>

#include "engine/poisson_table.h"
#include "engine/progressive_plan_curves.h"

namespace search {

namespace {

// Window ends below this are dropped: the work stays on the cells that carry probability, and
// 100000 items lose less than 1e-270 in all.
constexpr double kNegligible = 1e-280;
// Working cells for lines far apart (a band of a million counts).
constexpr long long kMaxCells = 1LL << 20;

}  // namespace

ProgressivePropagation::ProgressivePropagation(const engine::ProgressiveLines& lines,
                                               const double (&q)[2], int rejectionCap, int maxItems,
                                               engine::CountKind count)
    : m_lines(lines),
      m_poisson(count == engine::CountKind::Nonconformities),
      m_q{q[0], q[1]},
      m_cap(rejectionCap) {
    // The band holds counts L..Ub with Ub - L at most the integer part of hR - hA plus 2 (one
    // more when a line is taken as the whole number above it); the propagation also reads the
    // cell past the band. No band exceeds the cap or the items plus a few cells.
    const double bandBound = std::floor(lines.RejectionOrigin - lines.AcceptanceOrigin) + 8.0;
    long long cells = kMaxCells;  // also when hR - hA is NaN
    if (bandBound < 4.0) {
        cells = 4;
    } else if (bandBound < static_cast<double>(kMaxCells)) {
        cells = static_cast<long long>(bandBound);
    }
    cells = std::min(cells, static_cast<long long>(std::max(rejectionCap, 0)) + 4);
    if (!m_poisson) {
        cells = std::min(cells, static_cast<long long>(std::max(maxItems, 0)) + 4);
    }
    m_cells = std::max(cells, 4LL);
    if (m_poisson) {
        for (int i = 0; i < 2; ++i) {
            engine::PoissonCountTable(m_q[i], engine::kUnboundedCount - 1, m_unit[i]);
        }
    }
    for (int i = 0; i < 2; ++i) {
        m_u[i].assign(static_cast<std::size_t>(m_cells), 0.0);
        m_v[i].assign(static_cast<std::size_t>(m_cells), 0.0);
        m_u[i][1] = 1.0;  // count 0, beside the acceptance bound -1 before the first item
    }
}

void ProgressivePropagation::Advance() {
    ++m_item;
    if (m_lo > m_hi) {
        return;
    }
    const long long Lp = m_L;
    // The acceptance bound rises by at most one per item (s < 1), as the curves keep it.
    long long L =
        engine::ProgressiveAcceptanceBound(m_lines.AcceptanceOrigin, m_lines.Slope, m_item);
    L = std::clamp(L, Lp, Lp + 1);
    const long long lineBound =
        engine::ProgressiveRejectionBound(m_lines.RejectionOrigin, m_lines.Slope, m_item);
    const long long Ub =
        std::clamp(std::min(lineBound, static_cast<long long>(m_cap)), L + 1, L + m_cells - 2);
    const long long w = Ub - L + 1;
    const long long shift = L - Lp;
    const long long jLo = m_lo - shift;
    const long long jHi = m_hi + 1 - shift;
    long long newLo = std::max(jLo, 1LL);
    long long newHi = std::min(jHi, w - 2);
    if (m_poisson) {
        // A unit may add several nonconformities: the window reaches as far as either
        // quality's increments do.
        const long long increments = std::max(m_unit[0].Last(), m_unit[1].Last());
        newHi = std::min(m_hi - shift + increments, w - 2);
        for (int i = 0; i < 2; ++i) {
            PoissonUnit(i, shift, w, jLo, newHi);
        }
    }
    for (int i = 0; i < 2 && !m_poisson; ++i) {
        const double p = m_q[i];
        const double q = 1.0 - p;
        const double* from = m_u[i].data() + shift;
        double* v = m_v[i].data();
        for (long long j = jLo; j <= jHi; ++j) {
            v[j] = p * from[j - 1] + q * from[j];
        }
        if (jLo == 0) {
            m_accepted[i] += v[0];
        }
        double rejected = 0.0;
        for (long long j = std::max(jLo, w - 1); j <= jHi; ++j) {
            rejected += v[j];
        }
        m_rejected[i] += rejected;
    }
    // Both qualities share the window: it keeps every cell that carries probability at one.
    auto negligible = [this](long long j) {
        return m_v[0][static_cast<std::size_t>(j)] < kNegligible &&
               m_v[1][static_cast<std::size_t>(j)] < kNegligible;
    };
    while (newLo <= newHi && negligible(newLo)) {
        ++newLo;
    }
    while (newHi >= newLo && negligible(newHi)) {
        --newHi;
    }
    for (int i = 0; i < 2; ++i) {
        // The old cells outside the new window are cleared, so that the next item reads zeros
        // beside it.
        std::vector<double>& u = m_u[i];
        for (long long j = m_lo - 1; j <= m_hi + 1; ++j) {
            u[static_cast<std::size_t>(j)] = 0.0;
        }
        for (long long j = newLo; j <= newHi; ++j) {
            u[static_cast<std::size_t>(j)] = m_v[i][static_cast<std::size_t>(j)];
        }
    }
    m_L = L;
    m_lo = newLo;
    m_hi = newHi;
}

void ProgressivePropagation::PoissonUnit(int i, long long shift, long long w, long long jLo,
                                         long long newHi) {
    const engine::ProbabilityTable& unit = m_unit[i];
    const long long increments = unit.Last();
    double* v = m_v[i].data();
    for (long long j = jLo; j <= newHi; ++j) {
        v[j] = 0.0;
    }
    const double* points = unit.Points();
    double rejected = 0.0;
    for (long long c = m_lo; c <= m_hi; ++c) {
        const double weight = m_u[i][static_cast<std::size_t>(c)];
        const long long j0 = c - shift;
        const long long taps = std::min(increments, w - 2 - j0);
        for (long long k = 0; k <= taps; ++k) {
            v[j0 + k] += weight * points[k];
        }
        rejected += weight * unit.Upper(static_cast<int>(w - 1 - j0));
    }
    if (jLo == 0) {
        m_accepted[i] += v[0];
    }
    m_rejected[i] += rejected;
}

}  // namespace search
