// The "Plan characteristics" panel of the caption area: the lot qualities at Pa 0.95, 0.50 and
// 0.10, the plan at the AQL and the LQL with its risks there, and the AOQL, as lines of text
// placed clear of the plan caption on screen and on a printed page.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/characteristic_points.h"
#include "standards/scheme_characteristics.h"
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
    // The points of the inspection scheme the document keeps, with the plan's.
    std::optional<standards::SchemeCharacteristics> Scheme;
};

inline constexpr const char* kCharacteristicsHeading = "Plan characteristics";
// The verdict line when both risks are within their objectives.
inline constexpr const char* kObjectivesMet = "objectives met";

// The lowest page y the panel uses: an A4 page inside margins of 5 mm, the page lotwise-cli
// writes and the printer's default.
inline constexpr int kPageLowestY = -2870;

// The panel's lines for the document's installed plan: with objectives, the objectives first
// and, after the plan's values at the AQL and the LQL, whether they are met ("objectives met",
// or which risk is above its objective); lot qualities at item level and acceptance
// probabilities in percent, counts in items or groups as the plan inspects them.
std::vector<std::string> CharacteristicsPanelLines(const doc::CPlot9Doc& d,
                                                   const CharacteristicsState& state);

// The top-left corner of a line of the panel, in the surface's own coordinates.
struct PanelPlace {
    int X = 0;
    int Y = 0;
};

// Where each line of the panel goes, clear of the caption's texts: on screen in the caption
// column one blank line below the caption; on a page in the right half of the caption area
// below the texts that reach into it, or else in the left column below its texts, with lines
// 1 mm closer than the caption's. When neither column holds the whole panel above the foot of
// the page, the panel fills the one with more room and goes on in the other, breaking before a
// line that is not indented (an objective's lines stay together).
std::vector<PanelPlace> PlaceCharacteristicsPanel(DrawSurface& dc,
                                                  const std::vector<std::string>& lines,
                                                  const CaptionLayout& layout,
                                                  const std::vector<TextBox>& captionBoxes);

void DrawCharacteristicsPanel(DrawSurface& dc, const std::vector<std::string>& lines,
                              const std::vector<PanelPlace>& places);

}  // namespace view
