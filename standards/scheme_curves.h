// The performance of an inspection scheme over a range of lot qualities: each severity's exact
// per-lot probabilities from the curve engine (a stream of lots of the lot size, binomial
// counts), then the scheme's Markov chain at each quality: the long-run shares and OC without
// discontinuation, the mean sample size, AOQ and ATI per lot, the AOQL, and the figures of
// discontinuation from the start under normal inspection.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "standards/inspection_scheme.h"
#include "standards/switching_rules.h"

namespace standards {

// The first lots over which discontinuation and acceptance are followed, by default.
inline constexpr int kDefaultHorizonLots = 50;
// The law of the state is carried lot after lot over the first lots: 1000 keeps that to about
// a second over 361 lot qualities for the largest chains.
inline constexpr int kLargestHorizonLots = 1000;
// The chain grows with the discontinuation limit (5 tightened runs for each count); this keeps
// it to about a hundred states.
inline constexpr int kLargestDiscontinuationLimit = 20;

struct SchemeSettings {
    SwitchingRules Rules;
    int HorizonLots = kDefaultHorizonLots;  // M, at least 1

    friend bool operator==(const SchemeSettings&, const SchemeSettings&) = default;
};

struct SchemePoint {
    double Quality = 0.0;  // fraction non-conforming
    // Each plan's own OC, indexed by Severity (the reduced plan's lots accepted in the gap
    // included).
    std::array<double, kSeverityCount> PlanAcceptance{};
    // Without discontinuation: the long-run share of lots under each severity, the scheme's OC
    // (long-run fraction of lots accepted), its mean sample size (no curtailment), mean quality
    // after control (a fraction) and mean quality control (items) per lot, rejected lots being
    // inspected in full and defects removed.
    std::array<double, kSeverityCount> Share{};
    double Acceptance = 0.0;
    double SampleSize = 0.0;
    double QualityAfterControl = 0.0;
    double QualityControl = 0.0;
    // With discontinuation, from the start under normal inspection: expected lots judged up to
    // the one that discontinues inspection (+infinity when it may never be), the probability of
    // discontinuation within the first M lots and the expected fraction of them accepted.
    double LotsBeforeDiscontinuation = 0.0;
    double DiscontinuedWithin = 0.0;
    double AcceptedShare = 0.0;
};

struct SchemeCurves {
    std::vector<SchemePoint> Points;  // the regular grid, then the specific values
    int GridCount = 0;
    double Aoql = 0.0;  // the largest scheme AOQ over the points
};

// Told how many lot qualities are done out of the total; false stops the computation.
using SchemeMonitor = std::function<bool(int done, int total)>;

// The scheme over the grid xmin + (xmax - xmin)(j - 1)/(G - 1), j = 1..G (fractions, as the
// curve engine's grid), then the specific values. lotSize at least 1. Empty when the monitor
// stopped it.
std::optional<SchemeCurves> ComputeSchemeCurves(const SchemeSteps& steps, int lotSize,
                                                const SchemeSettings& settings, double xmin,
                                                double xmax, int G,
                                                std::span<const double> specificValues,
                                                const SchemeMonitor& monitor = {});

}  // namespace standards
