// Marks drawn over the plot before the curve: vertical lines at quality levels (the AQL and the
// LQL), each with an optional point on it (the risks they stand for on the OC chart), and
// horizontal lines at ordinate values (the AOQL), each with its label. Labels of vertical lines
// stand at the foot of the plot, where the curves of a plan leave room beside the AQL: the OC
// curve is high there, the mean controlled number often flat at the top.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "view/chart_frame.h"
#include "view/draw_surface.h"

namespace view {

// A vertical line at abscissa X, labelled at the foot of the plot, with an optional point on it
// labelled above right of it, or below left (the side away from a falling curve under it).
struct AbscissaMark {
    double X = 0.0;  // in the units of the abscissa series (a fraction)
    std::string Label;
    std::optional<double> PointY;  // in the units of the ordinate series
    std::string PointLabel;
    bool PointLabelBelow = false;
};

// A horizontal line at ordinate Y across the plot, labelled at its right end.
struct OrdinateMark {
    double Y = 0.0;  // in the units of the ordinate series
    std::string Label;
};

struct ChartMarks {
    std::vector<AbscissaMark> Abscissas;
    std::vector<OrdinateMark> Ordinates;
    bool Empty() const { return Abscissas.empty() && Ordinates.empty(); }
};

// The objectives in green, the AOQL in red: apart from the curve's default blue and the grid.
inline constexpr std::uint32_t kObjectiveMarkColor = 0x00008000;
inline constexpr std::uint32_t kOrdinateMarkColor = 0x000000C0;

// Half the size of the cross that marks a point: pixels on screen, 0.1 mm on a page.
inline constexpr int kScreenPointHalfSize = 4;
inline constexpr int kPagePointHalfSize = 15;

// Draws the marks inside the frame f, whose inside is interior; marks outside the plotted range
// are left out. An ordinate mark within one unit above the top (the exact maximum of a curve
// whose drawn points stop just short of it) is drawn on the top edge. Every label is placed
// where it overlaps no other label, no cross and no segment of curve (each curve's points as
// drawn); a label with no such place is left out, its mark drawn all the same.
void DrawChartMarks(DrawSurface& dc, const ChartFrame& f, const PlotInterior& interior,
                    const ChartMarks& marks, bool printing, int scrollX,
                    const std::vector<std::vector<ChartPoint>>& curves = {});

}  // namespace view
