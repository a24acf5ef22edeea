// The recording drawing surface: a list of the texts, lines, rectangles and fills drawn.
#include "view/recording_surface.h"

namespace view {

namespace {
// Characters of a UTF-8 string: continuation bytes do not start a character.
int CharacterCount(std::string_view text) {
    int count = 0;
    for (const char c : text) {
        // The top two bits of a UTF-8 continuation byte are 10, so masking with 0xC0 gives 0x80.
        // For "é", stored as C3 A9, C3 gives C0 and counts while A9 gives 80 and does not: one
        // character.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}
}  // namespace

RecordingSurface::RecordingSurface(bool printing, int charWidth, int charHeight)
    : m_printing(printing), m_charWidth(charWidth), m_charHeight(charHeight) {}

TextExtent RecordingSurface::GetTextExtent(std::string_view text) {
    // With the default 8 x 16 cell a five-character text measures 40 x 16; an empty text has width
    // 0 but keeps the full height.
    return {CharacterCount(text) * m_charWidth, m_charHeight};
}

void RecordingSurface::TextOut(int x, int y, std::string_view text) {
    DrawOp op;
    op.Kind = DrawOpKind::Text;
    op.X1 = x;
    op.Y1 = y;
    // The op owns a copy, because the caller's characters may be gone when the list is read.
    op.Text = std::string(text);
    m_ops.push_back(std::move(op));
}

// Hands back the former pen so the caller can reselect it; ops already recorded hold their own
// copy and do not change.
Pen RecordingSurface::SelectPen(Pen pen) {
    const Pen previous = m_pen;
    m_pen = pen;
    return previous;
}

// Records no op; it only sets where the next LineTo starts.
void RecordingSurface::MoveTo(int x, int y) {
    m_x = x;
    m_y = y;
}

void RecordingSurface::LineTo(int x, int y) {
    DrawOp op;
    op.Kind = DrawOpKind::Line;
    op.X1 = m_x;
    op.Y1 = m_y;
    op.X2 = x;
    op.Y2 = y;
    op.PenUsed = m_pen;
    m_ops.push_back(op);
    // The end becomes the next start, so MoveTo(0, 0), LineTo(10, 0), LineTo(10, 5) records two
    // joined lines, the second from (10, 0).
    m_x = x;
    m_y = y;
}

void RecordingSurface::Rectangle(int left, int top, int right, int bottom) {
    DrawOp op;
    op.Kind = DrawOpKind::Rectangle;
    op.X1 = left;
    op.Y1 = top;
    op.X2 = right;
    op.Y2 = bottom;
    op.PenUsed = m_pen;
    m_ops.push_back(op);
}

void RecordingSurface::FillSolidRect(int left, int top, int right, int bottom,
                                     std::uint32_t color) {
    DrawOp op;
    op.Kind = DrawOpKind::Fill;
    op.X1 = left;
    op.Y1 = top;
    op.X2 = right;
    op.Y2 = bottom;
    op.Fill = color;
    m_ops.push_back(op);
}

std::vector<DrawOp> RecordingSurface::OpsOf(DrawOpKind kind) const {
    std::vector<DrawOp> result;
    for (const DrawOp& op : m_ops) {
        if (op.Kind == kind) {
            result.push_back(op);
        }
    }
    return result;
}

std::vector<std::string> RecordingSurface::Texts() const {
    std::vector<std::string> result;
    for (const DrawOp& op : m_ops) {
        if (op.Kind == DrawOpKind::Text) {
            result.push_back(op.Text);
        }
    }
    return result;
}

// The pointer refers into m_ops, so a later drawing call or Clear can leave it dangling; use it
// before drawing again.
const DrawOp* RecordingSurface::FindText(std::string_view text) const {
    for (const DrawOp& op : m_ops) {
        if (op.Kind == DrawOpKind::Text && op.Text == text) {
            return &op;
        }
    }
    return nullptr;
}

}  // namespace view
