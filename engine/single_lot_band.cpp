// The band update of a single lot: a window of target counts t whose next-sample probability
// h(t - c; R, D - c, n) carries mass is moved from c to c + 1 by the ratio
// k (R - G + 1) / (G (n - k + 1)) (k = t - c, G = D - c). As c grows the law moves up through
// the targets by 1 - n/R per count, so the window loses counts at its bottom and gains them at
// its top; a band that lies above the law is entered at its lowest count, followed along its
// diagonal until it carries mass.
#include "engine/single_lot_band.h"

#include <algorithm>

#include "engine/interruption.h"

namespace engine {

namespace {

// Storage for at least cells doubles, allocated only when the present one is smaller; the
// values are not initialised, so a large reservation costs no more than the pages written.
void ReserveCells(std::unique_ptr<double[]>& storage, std::size_t& size, std::size_t cells) {
    cells = std::max<std::size_t>(cells, 1);
    if (size < cells) {
        storage.reset(new double[cells]);
        size = cells;
    }
}

}  // namespace

void CountMass::Reserve(int cells) {
    ReserveCells(m_mass, m_cells, static_cast<std::size_t>(std::max(cells, 1)));
    Clear();
}

void CountMass::Zero(int lo, int hi) {
    for (int c = lo; c <= hi; ++c) {
        m_mass[Cell(c)] = 0.0;
    }
}

double* CountMass::Widen(int lo, int hi) {
    if (Empty()) {
        Zero(lo, hi);
        m_lo = lo;
        m_hi = hi;
    } else {
        if (lo < m_lo) {
            Zero(lo, m_lo - 1);
            m_lo = lo;
        }
        if (hi > m_hi) {
            Zero(m_hi + 1, hi);
            m_hi = hi;
        }
    }
    return &m_mass[Cell(lo)];
}

void CountMass::TrimEnds(double cut) {
    while (m_lo <= m_hi && m_mass[Cell(m_lo)] < cut) {
        ++m_lo;
    }
    while (m_hi >= m_lo && m_mass[Cell(m_hi)] < cut) {
        --m_hi;
    }
    if (m_lo > m_hi) {
        Clear();
    }
}

double CountMass::Total() const {
    double total = 0.0;
    for (int c = m_lo; c <= m_hi; ++c) {
        total += m_mass[Cell(c)];
    }
    return total;
}

void BandPropagation::Reserve(int cells, int counts) {
    const std::size_t band = static_cast<std::size_t>(std::max(cells, 1));
    ReserveCells(m_kernel, m_kernelCells, band);
    // The sample counts of a band seen from the counts reaching it.
    ReserveCells(m_ratios, m_ratioCells, band + static_cast<std::size_t>(std::max(counts, 1)));
}

const double* BandPropagation::Ratios(int kLo, int kHi) {
    if (kLo > kHi) {
        return m_ratios.get();
    }
    if (m_ratioLo > m_ratioHi) {
        m_ratioLo = kLo;
        m_ratioHi = kLo - 1;
    }
    auto fill = [this](int k) {
        m_ratios[static_cast<std::size_t>(k - m_ratioBase)] = k / (m_n - k + 1.0);
    };
    for (int k = std::min(kLo, m_ratioLo); k < m_ratioLo; ++k) {
        fill(k);
    }
    for (int k = std::max(kLo, m_ratioHi + 1); k <= kHi; ++k) {
        fill(k);
    }
    m_ratioLo = std::min(m_ratioLo, kLo);
    m_ratioHi = std::max(m_ratioHi, kHi);
    return &m_ratios[static_cast<std::size_t>(kLo - m_ratioBase)];
}

void BandPropagation::Run(const HypergeometricPoints& points, const CountMass& W, int cLo, int cHi,
                          int R, int D, int n, int bandLo, int bandHi, const PointAnchor& anchor,
                          CountMass& next) {
    // A point of the law seen from c, reached from the anchor when near.
    auto point = [&](int G, int k) {
        return points.PointFrom(R, n, anchor.G, anchor.k, anchor.p, G, k);
    };
    // v(t) = h(t - c; R, D - c, n) for the targets t of the window.
    auto v = [this, bandLo](int t) -> double& {
        return m_kernel[static_cast<std::size_t>(t - bandLo)];
    };
    // k/(n - k + 1) for the sample counts k the windows reach, filled as they are reached; no
    // window reaches below bandLo - cHi.
    m_n = n;
    m_ratioBase = std::max(0, bandLo - cHi);
    m_ratioLo = 1;
    m_ratioHi = 0;
    int tLo = 1;  // the window of targets, empty while tLo > tHi
    int tHi = 0;
    DiagonalPoint entry;  // h(bandLo - c; R, D - c, n) while the band lies above the law
    int entryC = cLo - 1;

    for (int c = cLo; c <= cHi; ++c) {
        CheckInterruption();
        const int G = D - c;
        const int kLow = std::max(0, n - (R - G));
        const int kHigh = std::min(n, G);
        const int mode = std::clamp(HypergeometricMode(R, G, n), kLow, kHigh);
        // The band's counts that the sample from count c can reach, as sample counts.
        const int bLo = std::max(bandLo - c, kLow);
        const int bHi = std::min(bandHi - c, kHigh);

        // Counts below the mode fall further from it as c grows: once negligible, done.
        while (tLo <= tHi && v(tLo) < kCarriedMass && tLo - c < mode) {
            ++tLo;
        }
        if (tLo > tHi) {
            if (bandHi - c < kLow || (bLo <= bHi && bHi < mode)) {
                // The band lies below the law, and the law only moves up: seed at the count
                // nearest the mode, or stop for good.
                if (bLo > bHi) {
                    break;
                }
                const double p = point(G, bHi);
                if (p < kCarriedMass) {
                    break;
                }
                tLo = tHi = c + bHi;
                v(tHi) = p;
            } else if (bLo <= bHi && bLo <= mode) {
                // The mode lies in the band: seed there.
                tLo = tHi = c + mode;
                v(tHi) = point(G, mode);
            } else {
                // The band lies above the law (or beyond its support): follow its lowest count
                // until it carries mass.
                if (entryC < cLo) {
                    entry.Start(points, R, n, G, bandLo - c, point(G, bandLo - c));
                } else {
                    while (entryC < c) {
                        entry.Down();
                        ++entryC;
                    }
                }
                entryC = c;
                if (bLo > bHi || entry.Value() < kCarriedMass) {
                    continue;
                }
                tLo = tHi = bandLo;
                v(tHi) = entry.Value();
            }
            // Widen downwards from a fresh seed while the counts carry mass.
            while (tLo - 1 - c >= bLo) {
                const double p = v(tLo) * HypergeometricDownRatio(R, G, n, tLo - c);
                if (p < kCarriedMass) {
                    break;
                }
                --tLo;
                v(tLo) = p;
            }
        }
        // Widen upwards while the counts carry mass.
        while (tHi + 1 - c <= bHi) {
            const double p = v(tHi) * HypergeometricUpRatio(R, G, n, tHi - c);
            if (p < kCarriedMass) {
                break;
            }
            ++tHi;
            v(tHi) = p;
        }

        // Add the mass from c and, unless c is the last count, move the window to the law seen
        // from c + 1 (G >= 1 since c < cHi <= D): one pass of products, which the compiler
        // vectorises.
        const double w = W.At(c);
        const bool more = c < cHi;
        const double scale = more ? (R - G + 1.0) / G : 0.0;
        double* out = next.Widen(tLo, tHi);                          // out[i]: count tLo + i
        double* window = &v(tLo);                                    // window[i]: target tLo + i
        const double* q = more ? Ratios(tLo - c, tHi - c) : window;  // q[i]: k = tLo - c + i
        const int cells = tHi - tLo + 1;
        for (int i = 0; i < cells; ++i) {
            const double p = window[i];
            out[i] += w * p;
            window[i] = p * scale * q[i];
        }
        if (!more) {
            break;
        }
    }
    next.TrimEnds(kCarriedMass);
}

}  // namespace engine
