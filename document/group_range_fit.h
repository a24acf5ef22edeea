// The abscissa range of a groups/pools plan, fitted on the OC curve its chart shows: at item
// level, the abscissa of every plan kind's chart.
#pragma once

#include <optional>

#include "document/curve_monitor.h"
#include "document/plot9_doc.h"

namespace doc {

struct GroupRangeFit {
    bool Stopped = false;           // the monitor stopped it; the range is unchanged
    std::optional<double> Maximum;  // none when the installed plan cannot be evaluated
};

// A groups/pools plan's grid is even in the probability that a group tests positive, so at item
// level its points crowd near 0 % and leap to the end of the range, and with false negatives
// its OC curve levels off above 0.002. Its maximum is fitted instead at the item-level
// abscissas a classical plan's fit walks (the range's grid points but its last), at the first
// where the OC is within 0.002 of the level it keeps at the end of the range, rounded up to a
// whole percent as for a classical plan. The monitor is asked before the first lot quality and
// after each one.
GroupRangeFit FitGroupRange(const CPlot9Doc& document, const CurveMonitor& monitor = {});

}  // namespace doc
