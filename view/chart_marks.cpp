// The marks over the plot, placed by the same mapping as the curve and kept inside the frame.
// Every label is placed where it collides with nothing drawn: not with another label, a mark's
// cross or the plotted curve. Each label has its places in order of preference (the first is
// where it always stood: right of its line or point, or left where the frame ends first); the
// first free one is taken, and a label with none is left out while its mark stays.
#include "view/chart_marks.h"

#include <algorithm>

namespace view {

namespace {

// Space between a line or a point and its label: pixels on screen, 0.1 mm on a page.
constexpr int kScreenLabelGap = 3;
constexpr int kPageLabelGap = 10;
// How far a point's label may move away from its point, in label heights.
constexpr int kPointLabelSteps = 6;
// How many half label widths a point's label may move right of its point.
constexpr int kPointLabelShifts = 4;
// How many places along its line an ordinate mark's label tries, right to left.
constexpr int kOrdinateLabelPlaces = 8;

// A box in "downward" units: screen units as they are, page units with y negated, so that top
// is always the smaller y.
struct Box {
    int Left;
    int Top;
    int Right;
    int Bottom;
    bool Intersects(const Box& o) const {
        return Left <= o.Right && o.Left <= Right && Top <= o.Bottom && o.Top <= Bottom;
    }
};

// Whether the segment from a to b passes through the box (Liang–Barsky clipping).
bool SegmentCrosses(ChartPoint a, ChartPoint b, const Box& box) {
    double t0 = 0.0;
    double t1 = 1.0;
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {static_cast<double>(a.X - box.Left), static_cast<double>(box.Right - a.X),
                         static_cast<double>(a.Y - box.Top), static_cast<double>(box.Bottom - a.Y)};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) {
                return false;
            }
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) {
            return false;
        }
    }
    return true;
}

// A label's place: its left edge and its top, downward.
struct Place {
    int X;
    int Top;
};

class MarkPainter {
  public:
    MarkPainter(DrawSurface& dc, const ChartFrame& f, const PlotInterior& interior, bool printing,
                int scrollX, const std::vector<std::vector<ChartPoint>>& curves)
        : m_dc(dc), m_f(f), m_in(interior), m_printing(printing), m_scrollX(scrollX) {
        for (const std::vector<ChartPoint>& curve : curves) {
            std::vector<ChartPoint>& line = m_curves.emplace_back();
            for (const ChartPoint& p : curve) {
                line.push_back({p.X, Down(p.Y)});
            }
        }
        m_inside = {m_in.Left, Down(m_in.Top), m_in.Right, Down(m_in.Bottom)};
    }

    void Draw(const ChartMarks& marks) {
        // Where each label goes, the risk points' first (they have the fewest good places),
        // then the levels' labels at the foot, then the ordinate marks'.
        std::vector<std::optional<Place>> pointPlaces(marks.Abscissas.size());
        std::vector<std::optional<Place>> levelPlaces(marks.Abscissas.size());
        std::vector<std::optional<Place>> ordinatePlaces(marks.Ordinates.size());
        for (std::size_t i = 0; i < marks.Abscissas.size(); ++i) {
            const AbscissaMark& mark = marks.Abscissas[i];
            if (InRange(mark) && HasPoint(mark)) {
                m_obstacles.push_back(CrossBox(LineX(mark), PointY(mark)));
            }
        }
        for (std::size_t i = 0; i < marks.Abscissas.size(); ++i) {
            const AbscissaMark& mark = marks.Abscissas[i];
            if (InRange(mark) && HasPoint(mark)) {
                pointPlaces[i] = Take(mark.PointLabel, PointPlaces(mark));
            }
        }
        for (std::size_t i = 0; i < marks.Abscissas.size(); ++i) {
            const AbscissaMark& mark = marks.Abscissas[i];
            if (InRange(mark)) {
                levelPlaces[i] = Take(mark.Label, LevelPlaces(mark, static_cast<int>(i)));
            }
        }
        for (std::size_t i = 0; i < marks.Ordinates.size(); ++i) {
            if (const std::optional<int> y = OrdinateY(marks.Ordinates[i])) {
                ordinatePlaces[i] =
                    Take(marks.Ordinates[i].Label, OrdinatePlaces(marks.Ordinates[i], *y));
            }
        }

        for (std::size_t i = 0; i < marks.Abscissas.size(); ++i) {
            const AbscissaMark& mark = marks.Abscissas[i];
            if (!InRange(mark)) {
                continue;
            }
            const int x = LineX(mark);
            m_dc.SelectPen(Pen{kObjectiveMarkColor, 1});
            m_dc.MoveTo(x, m_in.Top);
            m_dc.LineTo(x, m_in.Bottom);
            Text(levelPlaces[i], mark.Label);
            if (HasPoint(mark)) {
                Cross(x, PointY(mark));
                Text(pointPlaces[i], mark.PointLabel);
            }
        }
        for (std::size_t i = 0; i < marks.Ordinates.size(); ++i) {
            const std::optional<int> y = OrdinateY(marks.Ordinates[i]);
            if (!y) {
                continue;
            }
            m_dc.SelectPen(Pen{kOrdinateMarkColor, 1});
            m_dc.MoveTo(m_in.Left, *y);
            m_dc.LineTo(m_in.Right, *y);
            Text(ordinatePlaces[i], marks.Ordinates[i].Label);
        }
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

    int Down(int y) const { return m_printing ? -y : y; }
    int Gap() const { return m_printing ? kPageLabelGap : kScreenLabelGap; }
    int CrossHalf() const { return m_printing ? kPagePointHalfSize : kScreenPointHalfSize; }

    bool InRange(const AbscissaMark& mark) const {
        return mark.X >= m_f.XMin && mark.X <= m_f.XMax;
    }
    bool HasPoint(const AbscissaMark& mark) const {
        return mark.PointY && *mark.PointY >= m_f.YMin && *mark.PointY <= m_f.YMax;
    }
    int LineX(const AbscissaMark& mark) const {
        return std::clamp(Map(mark.X, m_f.YMin).X, m_in.Left, m_in.Right);
    }
    int PointY(const AbscissaMark& mark) const { return Map(mark.X, *mark.PointY).Y; }

    // The device y of an ordinate mark's line; none outside the plot. A mark within two units
    // above the top (the exact maximum of a curve whose drawn points stop just short of it) is
    // drawn on the top edge.
    std::optional<int> OrdinateY(const OrdinateMark& mark) const {
        const int y = Map(m_f.XMin, mark.Y).Y;
        const int up = m_printing ? 1 : -1;
        const int beyondTop = (y - m_in.Top) * up;
        const int belowBottom = (m_in.Bottom - y) * up;
        if (beyondTop > 2 || belowBottom > 0 || mark.Y < m_f.YMin) {
            return std::nullopt;
        }
        return beyondTop > 0 ? m_in.Top : y;
    }

    Box CrossBox(int x, int y) const {
        const int s = CrossHalf();
        return {x - s, Down(y) - s, x + s, Down(y) + s};
    }

    // The left edge of a label of width cx beside x: to the right (or to the left, when asked),
    // on the other side where the frame would cut it.
    int BesideX(int x, int gap, int cx, bool left = false) const {
        const bool fitsRight = x + gap + cx <= m_in.Right;
        const bool fitsLeft = x - gap - cx >= m_in.Left;
        return (left && fitsLeft) || !fitsRight ? x - gap - cx : x + gap;
    }

    // The top (downward) of a label above the level y (downward), or below it when asked or
    // where the frame would cut it above.
    int AboveOrBelow(int y, int gap, int cy, bool below = false) const {
        const bool fitsAbove = y - gap - cy >= m_inside.Top;
        return fitsAbove && !below ? y - gap - cy : y + gap;
    }

    std::vector<Place> LevelPlaces(const AbscissaMark& mark, int index) const {
        // Labels of several marks stack upwards from the foot, so that close levels stay
        // legible; a label in the way of the curve climbs on, on either side of its line.
        const TextExtent e = m_dc.GetTextExtent(mark.Label);
        const int x = LineX(mark);
        const int preferred = BesideX(x, Gap(), e.Cx);
        const int other = preferred > x ? x - Gap() - e.Cx : x + Gap();
        const int foot = m_inside.Bottom - Gap();
        std::vector<Place> places{{preferred, foot - (index + 1) * e.Cy}};
        const int levels = e.Cy > 0 ? (m_inside.Bottom - m_inside.Top) / e.Cy : 0;
        for (int level = 0; level < levels; ++level) {
            places.push_back({preferred, foot - (level + 1) * e.Cy});
            places.push_back({other, foot - (level + 1) * e.Cy});
        }
        return places;
    }

    std::vector<Place> PointPlaces(const AbscissaMark& mark) const {
        // The OC curve falls to the right: under it the free side is below left, over it above
        // right; then the other corners, then further up or down.
        const TextExtent e = m_dc.GetTextExtent(mark.PointLabel);
        const int x = LineX(mark);
        const int y = Down(PointY(mark));
        const int s = CrossHalf();
        const bool below = mark.PointLabelBelow;
        std::vector<Place> places{
            {BesideX(x, s + Gap(), e.Cx, below), AboveOrBelow(y, s, e.Cy, below)}};
        const int right = x + s + Gap();
        const int left = x - s - Gap() - e.Cx;
        for (int step = 0; step < kPointLabelSteps; ++step) {
            const int above = y - s - e.Cy - step * e.Cy;
            const int under = y + s + step * e.Cy;
            const Place corners[] = {{below ? left : right, below ? under : above},
                                     {below ? right : left, below ? above : under},
                                     {right, under},
                                     {left, above}};
            places.insert(places.end(), std::begin(corners), std::end(corners));
        }
        // Then along the rows beside the point, further right, where a falling curve has
        // left them.
        for (int shift = 1; shift <= kPointLabelShifts; ++shift) {
            const int x = right + shift * e.Cx / 2;
            places.push_back({x, y - s - e.Cy});
            places.push_back({x, y + s});
        }
        return places;
    }

    std::vector<Place> OrdinatePlaces(const OrdinateMark& mark, int deviceY) const {
        // At the right end of the line first, above it (below where the top edge is near),
        // then further left, then below.
        const TextExtent e = m_dc.GetTextExtent(mark.Label);
        const int y = Down(deviceY);
        const int first = AboveOrBelow(y, Gap(), e.Cy);
        const int second = first < y ? y + Gap() : y - Gap() - e.Cy;
        const int rightmost = m_in.Right - Gap() - e.Cx;
        const int span = std::max(0, rightmost - (m_in.Left + Gap()));
        std::vector<Place> places;
        for (int k = 0; k < kOrdinateLabelPlaces; ++k) {
            const int x = rightmost - span * k / (kOrdinateLabelPlaces - 1);
            places.push_back({x, first});
            places.push_back({x, second});
        }
        return places;
    }

    bool Free(const Box& box) const {
        if (box.Left < m_inside.Left || box.Right > m_inside.Right || box.Top < m_inside.Top ||
            box.Bottom > m_inside.Bottom) {
            return false;
        }
        for (const Box& taken : m_taken) {
            if (taken.Intersects(box)) {
                return false;
            }
        }
        for (const Box& obstacle : m_obstacles) {
            if (obstacle.Intersects(box)) {
                return false;
            }
        }
        for (const std::vector<ChartPoint>& curve : m_curves) {
            for (std::size_t i = 0; i + 1 < curve.size(); ++i) {
                if (SegmentCrosses(curve[i], curve[i + 1], box)) {
                    return false;
                }
            }
            if (curve.size() == 1 && SegmentCrosses(curve[0], curve[0], box)) {
                return false;
            }
        }
        return true;
    }

    std::optional<Place> Take(const std::string& label, const std::vector<Place>& places) {
        if (label.empty()) {
            return std::nullopt;
        }
        const TextExtent e = m_dc.GetTextExtent(label);
        for (const Place& p : places) {
            const Box box{p.X, p.Top, p.X + e.Cx - 1, p.Top + e.Cy - 1};
            if (Free(box)) {
                m_taken.push_back(box);
                return p;
            }
        }
        return std::nullopt;  // no free place: the mark stays, its label is left out
    }

    void Text(const std::optional<Place>& place, const std::string& label) {
        if (place) {
            m_dc.TextOut(place->X, Down(place->Top), label);
        }
    }

    void Cross(int x, int y) {
        const int s = CrossHalf();
        m_dc.MoveTo(x - s, y - s);
        m_dc.LineTo(x + s, y + s);
        m_dc.MoveTo(x - s, y + s);
        m_dc.LineTo(x + s, y - s);
    }

    DrawSurface& m_dc;
    const ChartFrame& m_f;
    const PlotInterior& m_in;
    bool m_printing;
    int m_scrollX;
    std::vector<std::vector<ChartPoint>> m_curves;  // downward
    Box m_inside{};
    std::vector<Box> m_taken;
    std::vector<Box> m_obstacles;
};

}  // namespace

void DrawChartMarks(DrawSurface& dc, const ChartFrame& f, const PlotInterior& interior,
                    const ChartMarks& marks, bool printing, int scrollX,
                    const std::vector<std::vector<ChartPoint>>& curves) {
    if (marks.Empty()) {
        return;
    }
    const Pen previous = dc.SelectPen(Pen{kObjectiveMarkColor, 1});
    MarkPainter painter(dc, f, interior, printing, scrollX, curves);
    painter.Draw(marks);
    dc.SelectPen(previous);
}

}  // namespace view
