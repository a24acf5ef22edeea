// A document computed on a copy: the copy a worker thread may change freely, and the taking of
// its outcome into the document that a window shows, once the computation has succeeded.
#pragma once

#include "document/curve_monitor.h"
#include "document/plot9_doc.h"

namespace doc {

// The document without its window's links: no view to redraw, no result file to write, so
// nothing done on the copy reaches the window or the current directory.
CPlot9Doc WorkingCopy(const CPlot9Doc& live);

// Replaces the live document by the computed copy, keeping the live document's view link,
// result file path and saved content, and redraws its chart. When the computation filled the curves
// (ComputeOutcome::Computed) the result file of the live document is written from them;
// returns ResultFileNotWritten when that failed, the outcome otherwise.
ComputeOutcome AdoptWorkingCopy(CPlot9Doc& live, CPlot9Doc&& computed, ComputeOutcome outcome);

}  // namespace doc
