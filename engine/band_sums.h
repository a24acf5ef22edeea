// The sums a step plan forms over the counts reaching a step: the probabilities of accepting,
// rejecting and going on, the curtailed-inspection terms, and the band after the step's sample.
// Each walks the counts in runs over which the table is read without a bound check, so that
// the loops are contiguous and the compiler can vectorise them.
#pragma once

#include <vector>

#include "engine/probability_table.h"

namespace engine {

// The probabilities of the counts Lo..Hi (none when Lo > Hi): cells[i] is count Lo + i.
struct BandView {
    const double* cells = nullptr;
    int Lo = 1;
    int Hi = 0;
};

// The sum of the band's probabilities.
double BandMass(const BandView& band);

// Sum over the band's counts c of W(c) P(X <= ac - c), X the table's count.
double AcceptedMass(const BandView& band, const ProbabilityTable& counts, int ac);

// Sum over the band's counts c of W(c) P(X >= re - c), each tail from its own side.
double RejectedMass(const BandView& band, const ProbabilityTable& counts, int re);

// Items inspected in lots accepted at this step when inspection stops once acceptance is
// certain: sum of W(c) (n - a) P(Y <= a) / (1 - x), a = ac - c, over 0 <= a < n, with Y the
// count of n + 1 items (the table `curtailed`); 0 at x = 1.
double CurtailedAcceptance(const BandView& band, const ProbabilityTable& curtailed, int n, int ac,
                           double x);

// The same for lots rejected at the b-th non-conforming item: sum of W(c) b P(Y >= b + 1) / x,
// b = re - c >= 1; 0 at x = 0.
double CurtailedRejection(const BandView& band, const ProbabilityTable& curtailed, int re,
                          double x);

// The same for nonconformities: sum of W(c) unitsToRejection[b - bLo], b = re - c >= 1, the
// vector read as 0 outside bLo.. its end.
double UnitsToReachRejection(const BandView& band, const std::vector<double>& unitsToRejection,
                             int bLo, int re);

// next[t - lo] = sum over the band's counts c of W(c) P(X = t - c), for t = lo..hi, every cell
// written. Each count adds its row in one contiguous multiply-add, rows in increasing c.
void ConvolveBand(const BandView& band, const ProbabilityTable& counts, double* next, int lo,
                  int hi);

// Drops the cells at either end of cells[0 .. hi - lo] that hold less than the smallest normal
// double (they carry no digit), moving the rest to the start; lo > hi when none is left.
void TrimBand(double* cells, int& lo, int& hi);

}  // namespace engine
