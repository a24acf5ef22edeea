// The marks over the plot, placed by the same mapping as the curve and kept inside the frame:
// labels go to the right of their line or point, or to the left where the frame ends first.
#include "view/chart_marks.h"

#include <algorithm>

namespace view {

namespace {

// Space between a line or a point and its label: pixels on screen, 0.1 mm on a page.
constexpr int kScreenLabelGap = 3;
constexpr int kPageLabelGap = 10;

class MarkPainter {
  public:
    MarkPainter(DrawSurface& dc, const ChartFrame& f, const PlotInterior& interior, bool printing,
                int scrollX)
        : m_dc(dc), m_f(f), m_in(interior), m_printing(printing), m_scrollX(scrollX) {}

    void Abscissa(const AbscissaMark& mark, int index) {
        if (!(mark.X >= m_f.XMin && mark.X <= m_f.XMax)) {
            return;
        }
        const int x = std::clamp(Map(mark.X, m_f.YMin).X, m_in.Left, m_in.Right);
        m_dc.SelectPen(Pen{kObjectiveMarkColor, 1});
        m_dc.MoveTo(x, m_in.Top);
        m_dc.LineTo(x, m_in.Bottom);
        // Labels of several marks stack upwards from the foot, so that close levels stay legible.
        const TextExtent extent = m_dc.GetTextExtent(mark.Label);
        const int y = m_printing ? m_in.Bottom + Gap() + (index + 1) * extent.Cy
                                 : m_in.Bottom - Gap() - (index + 1) * extent.Cy;
        m_dc.TextOut(BesideX(x, Gap(), extent.Cx), y, mark.Label);
        if (mark.PointY && *mark.PointY >= m_f.YMin && *mark.PointY <= m_f.YMax) {
            Point(x, Map(mark.X, *mark.PointY).Y, mark.PointLabel, mark.PointLabelBelow);
        }
    }

    void Ordinate(const OrdinateMark& mark) {
        int y = Map(m_f.XMin, mark.Y).Y;
        // Up is towards smaller y on screen, larger y on a page.
        const int up = m_printing ? 1 : -1;
        const int beyondTop = (y - m_in.Top) * up;
        const int belowBottom = (m_in.Bottom - y) * up;
        if (beyondTop > 2 || belowBottom > 0 || mark.Y < m_f.YMin) {
            return;
        }
        if (beyondTop > 0) {
            y = m_in.Top;
        }
        m_dc.SelectPen(Pen{kOrdinateMarkColor, 1});
        m_dc.MoveTo(m_in.Left, y);
        m_dc.LineTo(m_in.Right, y);
        const TextExtent extent = m_dc.GetTextExtent(mark.Label);
        const int x = m_in.Right - Gap() - extent.Cx;
        m_dc.TextOut(x, AboveOrBelow(y, Gap(), extent.Cy), mark.Label);
    }

  private:
    ChartPoint Map(double x, double y) const {
        if (m_printing) {
            return MapToPage(x, y, m_f);
        }
        ChartPoint p = MapToScreen(x, y, m_f);
        p.X -= m_scrollX;
        return p;
    }

    int Gap() const { return m_printing ? kPageLabelGap : kScreenLabelGap; }

    // The left edge of a label of width cx beside x: to the right (or to the left, when asked),
    // on the other side where the frame would cut it.
    int BesideX(int x, int gap, int cx, bool left = false) const {
        const bool fitsRight = x + gap + cx <= m_in.Right;
        const bool fitsLeft = x - gap - cx >= m_in.Left;
        return (left && fitsLeft) || !fitsRight ? x - gap - cx : x + gap;
    }

    // The top of a label's cell above the level y, or below it (when asked, or where the frame
    // would cut it above).
    int AboveOrBelow(int y, int gap, int cy, bool below = false) const {
        if (m_printing) {
            const bool fitsAbove = y + gap + cy <= m_in.Top;
            return fitsAbove && !below ? y + gap + cy : y - gap;
        }
        const bool fitsAbove = y - gap - cy >= m_in.Top;
        return fitsAbove && !below ? y - gap - cy : y + gap;
    }

    void Point(int x, int y, const std::string& label, bool labelBelow) {
        const int s = m_printing ? kPagePointHalfSize : kScreenPointHalfSize;
        m_dc.MoveTo(x - s, y - s);
        m_dc.LineTo(x + s, y + s);
        m_dc.MoveTo(x - s, y + s);
        m_dc.LineTo(x + s, y - s);
        const TextExtent extent = m_dc.GetTextExtent(label);
        // The OC curve falls to the right: under it the free side is below left, over it above
        // right.
        m_dc.TextOut(BesideX(x, s + Gap(), extent.Cx, labelBelow),
                     AboveOrBelow(y, s, extent.Cy, labelBelow), label);
    }

    DrawSurface& m_dc;
    const ChartFrame& m_f;
    const PlotInterior& m_in;
    bool m_printing;
    int m_scrollX;
};

}  // namespace

void DrawChartMarks(DrawSurface& dc, const ChartFrame& f, const PlotInterior& interior,
                    const ChartMarks& marks, bool printing, int scrollX) {
    if (marks.Empty()) {
        return;
    }
    const Pen previous = dc.SelectPen(Pen{kObjectiveMarkColor, 1});
    MarkPainter painter(dc, f, interior, printing, scrollX);
    int index = 0;
    for (const AbscissaMark& mark : marks.Abscissas) {
        painter.Abscissa(mark, index++);
    }
    for (const OrdinateMark& mark : marks.Ordinates) {
        painter.Ordinate(mark);
    }
    dc.SelectPen(previous);
}

}  // namespace view
