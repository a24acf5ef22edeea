// The "Plan characteristics" panel of the caption area: the lot qualities at Pa 0.95, 0.50 and
// 0.10, the plan at the AQL and the LQL with its risks there, and the AOQL, as lines of text
// placed clear of the plan caption on screen and on a printed page.
#pragma once

#include <string>
#include <vector>

#include "engine/characteristic_points.h"
#include "view/draw_surface.h"
#include "view/plan_caption.h"
#include "view/text_bounds_surface.h"

namespace doc {
class CPlot9Doc;
}

namespace view {

// What the chart window knows of the installed plan's characteristic points.
struct CharacteristicsState {
    enum class Status {
        Computing,  // asked for, not yet handed back
        Ready,
    };
    Status State = Status::Computing;
    engine::PlanCharacteristics Points;
};

inline constexpr const char* kCharacteristicsHeading = "Plan characteristics";

// The lowest page y the panel uses: an A4 page inside margins of 5 mm, the page lotwise-cli
// writes and the printer's default.
inline constexpr int kPageLowestY = -2870;

// The panel's lines for the document's installed plan: lot qualities at item level in percent,
// counts in items or groups as the plan inspects them.
std::vector<std::string> CharacteristicsPanelLines(const doc::CPlot9Doc& d,
                                                   const CharacteristicsState& state);

// The top of the panel's first line (in the surface's own y) and its left edge.
struct PanelPlace {
    int X = 0;
    int Y = 0;
};

// Where the panel of these lines goes, clear of the caption's texts: on screen in the caption
// column one blank line below the caption; on a page in the right half of the caption area
// below the texts that reach into it, or else in the left column, whichever holds the panel
// above the bottom of the page (the one that leaves it the most room when neither does).
PanelPlace PlaceCharacteristicsPanel(DrawSurface& dc, const std::vector<std::string>& lines,
                                     const CaptionLayout& layout,
                                     const std::vector<TextBox>& captionBoxes);

// Draws the lines at the caption's line step from the place.
void DrawCharacteristicsPanel(DrawSurface& dc, const std::vector<std::string>& lines,
                              const CaptionLayout& layout, PanelPlace place);

}  // namespace view
