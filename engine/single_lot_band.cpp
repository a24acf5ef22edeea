// The band update of a single lot: a window of target counts t whose next-sample probability
// h(t - c; R, D - c, n) carries mass is moved from c to c + 1 by the ratio
// k (R - G + 1) / (G (n - k + 1)) (k = t - c, G = D - c). As c grows the law moves up through
// the targets by 1 - n/R per count, so the window loses counts at its bottom and gains them at
// its top; a band that lies above the law is entered at its lowest count, followed along its
// diagonal until it carries mass.
#include "engine/single_lot_band.h"

#include <algorithm>

namespace engine {

void CountMass::Reserve(int cells) {
    const std::size_t size = static_cast<std::size_t>(std::max(cells, 1));
    if (m_mass.size() < size) {
        m_mass.resize(size, 0.0);
    }
}

void CountMass::Reset(int base) {
    Clear();
    m_base = base;
}

void CountMass::Clear() {
    for (int c = m_lo; c <= m_hi; ++c) {
        m_mass[static_cast<std::size_t>(c - m_base)] = 0.0;
    }
    m_lo = 1;
    m_hi = 0;
}

void CountMass::Add(int c, double p) {
    if (Empty()) {
        m_lo = m_hi = c;
    } else if (c < m_lo) {
        m_lo = c;
    } else if (c > m_hi) {
        m_hi = c;
    }
    m_mass[static_cast<std::size_t>(c - m_base)] += p;
}

void CountMass::TrimEnds(double cut) {
    while (m_lo <= m_hi && m_mass[static_cast<std::size_t>(m_lo - m_base)] < cut) {
        m_mass[static_cast<std::size_t>(m_lo - m_base)] = 0.0;
        ++m_lo;
    }
    while (m_hi >= m_lo && m_mass[static_cast<std::size_t>(m_hi - m_base)] < cut) {
        m_mass[static_cast<std::size_t>(m_hi - m_base)] = 0.0;
        --m_hi;
    }
    if (m_lo > m_hi) {
        m_lo = 1;
        m_hi = 0;
    }
}

double CountMass::Total() const {
    double total = 0.0;
    for (int c = m_lo; c <= m_hi; ++c) {
        total += m_mass[static_cast<std::size_t>(c - m_base)];
    }
    return total;
}

void BandPropagation::Reserve(int cells) {
    const std::size_t size = static_cast<std::size_t>(std::max(cells, 1));
    if (m_kernel.size() < size) {
        m_kernel.resize(size, 0.0);
    }
}

void BandPropagation::Run(const HypergeometricPoints& points, const CountMass& W, int cLo, int cHi,
                          int R, int D, int n, int bandLo, int bandHi, CountMass& next) {
    double* v = m_kernel.data() - bandLo;  // v[t] for bandLo <= t <= bandHi
    int tLo = 1;                           // the window of targets, empty while tLo > tHi
    int tHi = 0;
    DiagonalPoint entry;  // h(bandLo - c; R, D - c, n) while the band lies above the law
    int entryC = cLo - 1;
    const double rest = static_cast<double>(R) - D - n;  // R - G - n = rest + c

    for (int c = cLo; c <= cHi; ++c) {
        const int G = D - c;
        const int kLow = std::max(0, n - (R - G));
        const int kHigh = std::min(n, G);
        const int mode = std::clamp(HypergeometricMode(R, G, n), kLow, kHigh);
        // The band's counts that the sample from count c can reach, as sample counts.
        const int bLo = std::max(bandLo - c, kLow);
        const int bHi = std::min(bandHi - c, kHigh);
        const double conforming = rest + c;  // R - G - n

        // Counts below the mode fall further from it as c grows: once negligible, done.
        while (tLo <= tHi && v[tLo] < kCarriedMass && tLo - c < mode) {
            v[tLo] = 0.0;
            ++tLo;
        }
        if (tLo > tHi) {
            if (bandHi - c < kLow || (bLo <= bHi && bHi < mode)) {
                // The band lies below the law, and the law only moves up: seed at the count
                // nearest the mode, or stop for good.
                if (bLo > bHi) {
                    break;
                }
                const double p = points.Point(R, G, n, bHi);
                if (p < kCarriedMass) {
                    break;
                }
                tLo = tHi = c + bHi;
                v[tHi] = p;
            } else if (bLo <= bHi && bLo <= mode) {
                // The mode lies in the band: seed there.
                tLo = tHi = c + mode;
                v[tHi] = points.Point(R, G, n, mode);
            } else {
                // The band lies above the law (or beyond its support): follow its lowest count
                // until it carries mass.
                if (entryC < cLo) {
                    entry.Start(points, R, n, G, bandLo - c);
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
                v[tHi] = entry.Value();
            }
            // Widen downwards from a fresh seed while the counts carry mass.
            while (tLo - 1 - c >= bLo) {
                const int j =
                    tLo - c;  // h(j - 1) = h(j) j (R - G - n + j) / ((G - j + 1)(n - j + 1))
                const double p = v[tLo] * j * (conforming + j) / ((G - j + 1.0) * (n - j + 1.0));
                if (p < kCarriedMass) {
                    break;
                }
                --tLo;
                v[tLo] = p;
            }
        }
        // Widen upwards while the counts carry mass.
        while (tHi + 1 - c <= bHi) {
            const int j = tHi - c;  // h(j + 1) = h(j) (G - j)(n - j) / ((j + 1)(R - G - n + j + 1))
            const double p = v[tHi] * (G - j) * static_cast<double>(n - j) /
                             ((j + 1.0) * (conforming + j + 1.0));
            if (p < kCarriedMass) {
                break;
            }
            ++tHi;
            v[tHi] = p;
        }

        const double w = W.At(c);
        if (w > 0.0) {
            for (int t = tLo; t <= tHi; ++t) {
                next.Add(t, w * v[t]);
            }
        }
        if (c == cHi) {
            break;
        }
        // Move the window to the law seen from c + 1 (G >= 1 since c < cHi <= D).
        const double scale = (R - G + 1.0) / G;
        for (int t = tLo; t <= tHi; ++t) {
            const double k = t - c;
            v[t] *= k * scale / (n - k + 1.0);
        }
    }
    for (int t = tLo; t <= tHi; ++t) {
        v[t] = 0.0;
    }
    next.TrimEnds(kCarriedMass);
}

}  // namespace engine
