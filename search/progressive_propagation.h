// The exact distribution of the cumulative count of a progressive plan, carried item by item at
// two lot qualities at once for many lots (Bernoulli items, or a Poisson count per unit for
// nonconformities), between the acceptance bound and the rejection bound of the progressive
// curves, with or without the cap of RMAX.
#pragma once

#include <vector>

#include "engine/probability_table.h"
#include "search/plan_risks.h"

namespace search {

// A rejection bound that no cap lowers.
inline constexpr int kNoRejectionCap = 2147483647;

class ProgressivePropagation {
  public:
    // q[0] and q[1] are the two lot qualities (0 <= q < 1); the rejection bound never exceeds
    // rejectionCap; at most maxItems items will be inspected (it sizes the band).
    // Only the lines of `lines` are read (not its NMax and RMax).
    ProgressivePropagation(const engine::ProgressiveLines& lines, const double (&q)[2],
                           int rejectionCap, int maxItems,
                           engine::CountKind count = engine::CountKind::Items);

    // Inspects the next item. Afterwards the lots whose count reached the acceptance bound are
    // in Accepted, those whose count reached the rejection bound in Rejected, and cell k of
    // Lo()..Hi() holds the undecided ones with count AcceptanceBound() + k.
    void Advance();

    int Item() const { return m_item; }
    int AcceptanceBound() const { return static_cast<int>(m_L); }
    int Lo() const { return static_cast<int>(m_lo); }
    int Hi() const { return static_cast<int>(m_hi); }  // Hi() < Lo() when nothing is undecided
    double Cell(int quality, int k) const { return m_u[quality][static_cast<std::size_t>(k)]; }
    double Accepted(int quality) const { return m_accepted[quality]; }
    double Rejected(int quality) const { return m_rejected[quality]; }
    bool Undecided() const { return m_lo <= m_hi; }

  private:
    // One unit of nonconformities at quality i into m_v[i] over jLo..newHi (up to the cell below
    // the rejection cell w - 1); the counts that reach it leave by the increment's upper tail.
    void PoissonUnit(int i, long long shift, long long w, long long jLo, long long newHi);

    engine::ProgressiveLines m_lines;
    bool m_poisson = false;
    engine::ProbabilityTable m_unit[2];  // a unit's nonconformities at each quality
    double m_q[2];
    int m_cap;
    long long m_cells = 0;
    std::vector<double> m_u[2];  // cell k: count m_L + k
    std::vector<double> m_v[2];
    int m_item = 0;
    long long m_L = -1;
    long long m_lo = 1;
    long long m_hi = 1;
    double m_accepted[2] = {0.0, 0.0};
    double m_rejected[2] = {0.0, 0.0};
};

}  // namespace search
