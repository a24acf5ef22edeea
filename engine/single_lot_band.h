// The distribution of the cumulative count of one finite lot over the undecided band of a step,
// carried to the next step: given the count c found so far, the next sample of n of the R items
// left holds Hyp(R, D - c, n) non-conforming items. The law seen from c + 1 follows from the
// law seen from c by one ratio at each target count, and only the counts that carry
// probability (above e^-100, the cut of the probability tables) are worked.
#pragma once

#include <vector>

#include "engine/hypergeometric_walk.h"

namespace engine {

// Probabilities of the counts Lo()..Hi() (none when Lo() > Hi()), stored from a base count on;
// every stored cell outside Lo()..Hi() is 0.
class CountMass {
  public:
    // Room for counts base..base + cells - 1, so that a later Reset allocates nothing.
    void Reserve(int cells);
    // Empty, counting from base on (with the room reserved).
    void Reset(int base);
    // Sets the cells Lo()..Hi() back to 0 and empties the distribution.
    void Clear();

    int Lo() const { return m_lo; }
    int Hi() const { return m_hi; }
    bool Empty() const { return m_lo > m_hi; }
    double At(int c) const {
        return c < m_lo || c > m_hi ? 0.0 : m_mass[static_cast<std::size_t>(c - m_base)];
    }
    // Adds p to count c (base <= c < base + reserved cells), widening Lo()..Hi().
    void Add(int c, double p);
    // Drops the cells at either end whose probability lies below cut.
    void TrimEnds(double cut);
    double Total() const;

  private:
    std::vector<double> m_mass;
    int m_base = 0;
    int m_lo = 1;
    int m_hi = 0;
};

// The probabilities below this are not carried (e^-100, as the tables cut their low tail).
inline constexpr double kCarriedMass = 3.720075976020836e-44;

class BandPropagation {
  public:
    // Room for bands of up to cells counts.
    void Reserve(int cells);

    // Adds to next the mass W(c) h(t - c; R, D - c, n) of every target count t of
    // bandLo..bandHi, for the counts c of cLo..cHi (D - R <= c <= D, n >= 1). next counts from
    // bandLo on and has room for the band.
    void Run(const HypergeometricPoints& points, const CountMass& W, int cLo, int cHi, int R, int D,
             int n, int bandLo, int bandHi, CountMass& next);

  private:
    std::vector<double> m_kernel;  // m_kernel[t - bandLo] = h(t - c; R, D - c, n) in the window
};

}  // namespace engine
