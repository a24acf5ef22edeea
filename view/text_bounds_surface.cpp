// The text-noting surface: each text's cell from its top-left corner and its measured extent.
#include "view/text_bounds_surface.h"

namespace view {

void TextBoundsSurface::TextOut(int x, int y, std::string_view text) {
    if (!text.empty()) {
        const TextExtent extent = m_inner.GetTextExtent(text);
        const int top = DownY(GetMappingMode(), y);
        m_boxes.push_back({x, top, x + extent.Cx, top + extent.Cy});
    }
    m_inner.TextOut(x, y, text);
}

}  // namespace view
