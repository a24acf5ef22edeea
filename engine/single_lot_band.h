// The distribution of the cumulative count of one finite lot over the undecided band of a step,
// carried to the next step: given the count c found so far, the next sample of n of the R items
// left holds Hyp(R, D - c, n) non-conforming items. The law seen from c + 1 follows from the
// law seen from c by one ratio at each target count, and only the counts that carry
// probability (above e^-100, the cut of the probability tables) are worked.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/hypergeometric_walk.h"

namespace engine {

// Probabilities of the counts Lo()..Hi() (none when Lo() > Hi()), stored from a base count on.
// The storage is reserved for a whole band but left untouched outside the counts used: a cell
// is set to 0 when the range first takes it in, so a wide band costs only what carries mass.
class CountMass {
  public:
    // Room for counts base..base + cells - 1, so that a later Reset allocates nothing.
    void Reserve(int cells);
    // Empty, counting from base on (with the room reserved).
    void Reset(int base) {
        m_base = base;
        Clear();
    }
    void Clear() {
        m_lo = 1;
        m_hi = 0;
    }

    int Lo() const { return m_lo; }
    int Hi() const { return m_hi; }
    bool Empty() const { return m_lo > m_hi; }
    double At(int c) const { return c < m_lo || c > m_hi ? 0.0 : m_mass[Cell(c)]; }
    // Adds p to count c (base <= c < base + reserved cells), widening Lo()..Hi().
    void Add(int c, double p) { Widen(c, c)[0] += p; }
    // Widens Lo()..Hi() to take in lo..hi (within the reserved cells, lo <= hi) and returns the
    // cells from lo on: cells[i] is count lo + i.
    double* Widen(int lo, int hi);
    // Drops the cells at either end whose probability lies below cut.
    void TrimEnds(double cut);
    double Total() const;

  private:
    std::size_t Cell(int c) const { return static_cast<std::size_t>(c - m_base); }
    void Zero(int lo, int hi);

    std::unique_ptr<double[]> m_mass;  // uninitialised outside Lo()..Hi()
    std::size_t m_cells = 0;
    int m_base = 0;
    int m_lo = 1;
    int m_hi = 0;
};

// A known point h(k; R, G, n) of the law of a step's sample, from which nearby points are
// reached by ratios.
struct PointAnchor {
    int G = 0;
    int k = 0;
    double p = -1.0;
};

// The probabilities below this are not carried (e^-100, as the tables cut their low tail).
inline constexpr double kCarriedMass = 3.720075976020836e-44;

class BandPropagation {
  public:
    // Room for bands of up to cells counts, reached from up to counts counts.
    void Reserve(int cells, int counts);

    // Adds to next the mass W(c) h(t - c; R, D - c, n) of every target count t of
    // bandLo..bandHi, for the counts c of cLo..cHi (D - R <= c <= D, n >= 1). next counts from
    // bandLo on and has room for the band; anchor is a point of the law seen from cLo.
    void Run(const HypergeometricPoints& points, const CountMass& W, int cLo, int cHi, int R, int D,
             int n, int bandLo, int bandHi, const PointAnchor& anchor, CountMass& next);

  private:
    // k/(n - k + 1) for kLo..kHi: entry i is k = kLo + i.
    const double* Ratios(int kLo, int kHi);

    // Both written before they are read, and only where the window and its ratios reach.
    std::unique_ptr<double[]> m_kernel;  // [t - bandLo]: h(t - c; R, D - c, n) in the window
    std::unique_ptr<double[]> m_ratios;  // [k - m_ratioBase]: k/(n - k + 1)
    std::size_t m_kernelCells = 0;
    std::size_t m_ratioCells = 0;
    int m_n = 0;
    int m_ratioBase = 0;
    int m_ratioLo = 1;  // the ratios filled, none while m_ratioLo > m_ratioHi
    int m_ratioHi = 0;
};

}  // namespace engine
