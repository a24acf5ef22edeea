// The caption block of the chart: the plan's heading, its parameters line by line, the
// group/pool lines and the names of both axes.
#pragma once

#include "view/draw_surface.h"

namespace doc {
class CPlot9Doc;
}

namespace view {

// Where the caption's lines stand: line l of column c at (X0 + c Cw, Y0 + l E); E is negative on
// a page, whose y grows upwards.
struct CaptionLayout {
    int X0 = 0;
    int Y0 = 0;
    int E = 0;
    int Cw = 0;
    bool Printing = false;
    int ClientBottom = 0;  // on screen: the height of the client area the caption stands in
};

// On screen beside the chart at the scroll position, on a page below the chart frame.
CaptionLayout MakeCaptionLayout(DrawSurface& dc, ClientArea client, int scrollX, bool printing);

// Beside the chart on screen (scrolled with it), below it on a printed page.
void DrawPlanCaption(const doc::CPlot9Doc& d, DrawSurface& dc, ClientArea client, bool printing);

}  // namespace view
