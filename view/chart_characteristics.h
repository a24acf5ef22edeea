// The characteristic points a drawn chart shows for a document: the installed plan's and, when
// the document keeps an inspection scheme, the scheme's; computed at once, as lotwise-render
// draws without a worker; the chart window computes them on a worker.
#pragma once

#include "document/plot9_doc.h"
#include "view/characteristics_panel.h"

namespace view {

// Status Ready with the points when the installed plan has them; the default state otherwise.
CharacteristicsState ComputeChartCharacteristics(const doc::CPlot9Doc& document);

}  // namespace view
