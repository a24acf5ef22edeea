// The law of the count a sample yields: non-conforming items (binomial in the fraction
// non-conforming on a stream of lots) or nonconformities (Poisson in the nonconformities per
// unit, each unit adding a Poisson count). The step-plan and progressive propagations ask it for
// their per-sample tables, so one propagation serves both count kinds.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/probability_table.h"

namespace engine {

enum class CountKind { Items, Nonconformities };

class SampleCountLaw {
  public:
    explicit SampleCountLaw(CountKind kind) : m_kind(kind) {}

    CountKind Kind() const { return m_kind; }
    // No count exceeds the sample size: each item is conforming or not.
    bool CountsBoundedBySample() const { return m_kind == CountKind::Items; }

    // The count of a sample of n at lot quality x (a fraction, or nonconformities per unit),
    // read up to cmax, with both tails cut at e^-100 and the upper sums.
    // PointsOnly leaves out the sums of a large table where only its points are read.
    void CountTable(std::int64_t n, double x, int cmax, ProbabilityTable& table,
                    TableSums sums = TableSums::WithSums) const;
    // The same without the upper cut of a binomial table (its terms run on until they leave
    // the normal range), as the searches read a sample's whole law.
    void PointTable(std::int64_t n, double x, int cmax, ProbabilityTable& table) const;
    // The variance of that count, n x (1 - x) or n x.
    double Variance(std::int64_t n, double x) const;
    // About how many counts that table stores.
    std::size_t StoredCountsEstimate(std::int64_t n, double x) const;

  private:
    CountKind m_kind;
};

}  // namespace engine
