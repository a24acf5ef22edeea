// What a long curve computation tells its caller between lot qualities, and how the caller stops
// it: the desktop computes on a worker thread with a progress dialog and a Cancel button, through
// this plain callback, asked on the thread that called the computation.
#pragma once

#include <functional>

namespace doc {

// The two passes of installing a plan: the scan of the OC curve that fits the abscissa range,
// then the curves over the range. Recomputing a range has only the second.
enum class CurvePass { FittingRange, Curves };

struct CurveProgress {
    CurvePass Pass = CurvePass::Curves;
    int Done = 0;   // lot qualities computed in this pass
    int Total = 0;  // lot qualities of the pass (for the fit, the most it may need)
};

// Asked before the first lot quality of a pass and after each one; false stops the computation.
// An empty monitor never stops it.
using CurveMonitor = std::function<bool(const CurveProgress&)>;

enum class ComputeOutcome {
    Computed,              // the curves are filled
    NothingToCompute,      // no plan installed, or a step list left empty: curves untouched
    ResultFileNotWritten,  // computed, but the result file asked for could not be written
    Stopped,               // the monitor stopped it; the document is not to be used
};

// The computation ran to its end (whatever it found to compute).
constexpr bool Completed(ComputeOutcome outcome) {
    return outcome != ComputeOutcome::Stopped;
}

}  // namespace doc
