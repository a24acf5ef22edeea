// What the chart window shows for a document: the invitation line when no plan is installed,
// otherwise the chart of the selected curve, its title and the caption block of the plan.
#pragma once

#include <string>

#include "document/curve_choice.h"
#include "document/plan_kind.h"
#include "view/draw_surface.h"

namespace doc {
class CPlot9Doc;
}

namespace view {

// The whole drawing of the view on a surface: screen pixels for a client area, or a page when
// the surface prints. Reads the document and changes nothing in it.
void DrawPlotView(const doc::CPlot9Doc& d, DrawSurface& dc, ClientArea client);

// The title above the chart ("Rejection curve 2" for the rejection curve of step 2).
std::string CurveTitle(doc::CurveType curveType, int curveStep);
// The ordinate name of the caption block.
std::string OrdinateName(doc::CurveType curveType, doc::PlanKind planKind);

}  // namespace view
