// The item-by-item propagation of a progressive plan: the exact distribution of the undecided
// cumulative count between the acceptance and rejection bounds, carried through the items of
// one lot quality, with the probabilities of the decisions and the items they take.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/count_law.h"
#include "engine/probability_table.h"
#include "engine/progressive_lines.h"

namespace engine {

struct ProgressivePlan {
    double hA = 0.0;
    double hR = 0.0;
    double s = 0.0;
    int N = 0;
    bool singleLot = false;
    int NMAX = 0;
    int RMAX = 0;
    // Nonconformities: each unit moves the count by a Poisson increment, on a single lot too.
    CountKind countKind = CountKind::Items;
};

struct ProgressiveOutcome {
    double Pacc = 0.0;   // accepted on the acceptance line
    double Prej = 0.0;   // rejected
    double Prmax = 0.0;  // rejected while the rejection bound is RMAX
    double Ptr = 0.0;    // undecided at NMAX (or the lot's last item), counted as accepted
    double ASN = 0.0;    // items inspected per lot
    double B = 0.0;      // items inspected in accepted lots
    // Items left uninspected in accepted lots: the sum over the items n at which lots are
    // accepted (or truncated) of their probability times N - n.
    double Uninspected = 0.0;
};

// Cell k of a work array is the count L + k, L the acceptance bound of the last item; only the
// window lo..hi of cells that still carry probability is propagated, and the cells just
// outside it are zero. Until a line can be reached the counts are those of the whole sample so
// far, read from its table; on many lots the cells beyond the reach of either line over the
// next kGroupItems items then move that many items at once by the law of that many items, the
// others item by item.
class ProgressivePropagator {
  public:
    explicit ProgressivePropagator(const ProgressivePlan& plan);

    // p is the probability that an item is non-conforming (many lots), or the nonconformities
    // per unit; D the number of non-conforming items of the single lot.
    ProgressiveOutcome Run(double p, int D);

    static constexpr int kGroupItems = 8;
    // Cells of an edge window: those within reach of a line over a group, and the cells they
    // spread to.
    static constexpr std::size_t kEdgeCells = 4 * kGroupItems + 8;

  private:
    // The bounds of one item.
    struct ItemBounds {
        long long L = 0;   // acceptance bound, kept within one of the previous one
        long long Ub = 0;  // rejection bound
        bool atRmax = false;
    };

    // The state after an item: cell arrays, window, bound; the item number.
    struct State {
        double* u = nullptr;
        double* v = nullptr;
        long long lo = 1;
        long long hi = 1;
        long long Lp = -1;
        long long n = 0;
    };

    ItemBounds BoundsAt(long long n, long long Lp);
    // The items at the start that can decide nothing: while the acceptance bound is -1 and the
    // rejection bound lies above every count the items so far can reach.
    long long UndecidableItems(int last);
    void StartFromSample(double p, int D, long long items, State& state);
    // Up to itemLimit items one by one, stopping early when stopWhenWide and the window is wide
    // enough for a group; false when the propagation is over (out then holds the result).
    bool AdvanceItems(double p, int D, bool stopWhenWide, long long itemLimit, State& state,
                      ProgressiveOutcome& out);
    // kGroupItems items of a stream of lots at once; false when over, and also when the group
    // cannot be formed here (nothing is then changed and the caller goes item by item).
    enum class GroupResult { Advanced, Over, NotFormed };
    GroupResult AdvanceGroup(double p, State& state, ProgressiveOutcome& out);
    // One unit of nonconformities: every count moves by the Poisson increment of m_unit; the
    // counts that reach the rejection bound Ub (in cells, b) leave at once, from the upper tails.
    void PoissonItem(const State& st, long long shift, long long b, long long& jHi,
                     double& rejected) const;
    // Accumulates item n's decisions; false when the decided share ends the propagation.
    bool Record(long long n, double accepted, double rejected, bool atRmax, double truncated,
                ProgressiveOutcome& out) const;
    // Trims the window ends that carry no probability worth carrying and closes the window
    // with zero cells; false when nothing is left.
    static bool CloseWindow(double* v, long long& lo, long long& hi);

    // First item after `from`, up to `last`, whose acceptance bound exceeds `previous`; last + 1
    // when there is none. Needs s >= 0, so that the bound never falls.
    long long NextAcceptanceRise(long long from, int last, long long previous) const;

    ProgressivePlan m_plan;
    SteppedBound m_acceptanceLine;  // the same for every lot quality
    SteppedBound m_rejectionLine;
    long long m_cells = 0;
    int m_last = 0;             // the last item a lot can inspect: NMAX, or N when it is less
    bool m_countStays = false;  // no item of this lot quality is non-conforming
    std::vector<double> m_u;
    std::vector<double> m_v;
    // The windows of the cells near the lines in a group.
    std::array<std::array<double, kEdgeCells>, 2> m_edge;  // written before they are read
    ProbabilityTable m_start;               // the law of the counts before a line can be reached
    ProbabilityTable m_unit;                // a unit's nonconformities, for the lot quality
    double m_kernel[kGroupItems + 1] = {};  // Bin(kGroupItems, p) for p = m_kernelOf
    double m_kernelOf = -1.0;
};

}  // namespace engine
