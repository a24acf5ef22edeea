// The caption block of the chart: the plan's heading, its parameters line by line, the
// group/pool lines and the names of both axes.
#pragma once

#include "view/draw_surface.h"

namespace doc {
class CPlot9Doc;
}

namespace view {

// Beside the chart on screen (scrolled with it), below it on a printed page.
void DrawPlanCaption(const doc::CPlot9Doc& d, DrawSurface& dc, ClientArea client, bool printing);

}  // namespace view
