// The QPainter drawing surface. Page units are 0.1 mm: 254 of them per inch at the device's
// logical resolution; y is negated because page y grows upwards.
#include "view/painter_surface.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QString>
#include <algorithm>
#include <cmath>

namespace view {

// The red byte is the lowest: 0x00FF8000 gives R 0, G 128, B 255. The top byte is ignored.
Rgb ColorRefToRgb(std::uint32_t color) {
    return {static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
            static_cast<int>((color >> 16) & 0xFF)};
}

namespace {
QColor ToQColor(std::uint32_t color) {
    const Rgb rgb = ColorRefToRgb(color);
    return QColor(rgb.R, rgb.G, rgb.B);
}
QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
}  // namespace

PainterSurface::PainterSurface(QPainter& painter, bool printing)
    : m_painter(painter), m_printing(printing) {
    // A painter without a device leaves both factors at 1.0. At 508 dpi a factor is 508 / 254 = 2
    // pixels per page unit.
    if (const QPaintDevice* device = painter.device()) {
        m_pixelsPerUnitX = device->logicalDpiX() / 254.0;
        m_pixelsPerUnitY = device->logicalDpiY() / 254.0;
    }
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setBrush(Qt::white);
    ApplyPen();
}

double PainterSurface::ScaleX() const {
    return m_mode == MappingMode::LoMetric ? m_pixelsPerUnitX : 1.0;
}
double PainterSurface::ScaleY() const {
    return m_mode == MappingMode::LoMetric ? m_pixelsPerUnitY : 1.0;
}

QPointF PainterSurface::ToDevice(int x, int y) const {
    if (m_mode == MappingMode::LoMetric) {
        return {x * m_pixelsPerUnitX, -y * m_pixelsPerUnitY};
    }
    return {static_cast<double>(x), static_cast<double>(y)};
}

// The painter measures in device pixels, so the result is divided back into units of the current
// mapping mode: 50 pixels at 508 dpi are 25 page units. Both sizes are positive, on a page too,
// where a caller has to subtract the height to move down.
TextExtent PainterSurface::GetTextExtent(std::string_view text) {
    const QFontMetricsF metrics = m_painter.fontMetrics();
    return {static_cast<int>(std::lround(metrics.horizontalAdvance(ToQString(text)) / ScaleX())),
            static_cast<int>(std::lround(metrics.height() / ScaleY()))};
}

// (x, y) is the top left corner of the text, but drawText wants the baseline. The ascent is
// therefore added in device pixels, after ToDevice has already turned y downwards. Text is black
// whatever pen is selected, and that pen is put back afterwards.
void PainterSurface::TextOut(int x, int y, std::string_view text) {
    const QPointF topLeft = ToDevice(x, y);
    const QFontMetricsF metrics = m_painter.fontMetrics();
    const QPen saved = m_painter.pen();
    m_painter.setPen(Qt::black);
    m_painter.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), ToQString(text));
    m_painter.setPen(saved);
}

Pen PainterSurface::SelectPen(Pen pen) {
    const Pen previous = m_pen;
    m_pen = pen;
    ApplyPen();
    return previous;
}

void PainterSurface::ApplyPen() {
    // A logical width of 0.1 mm is a few printer pixels; never thinner than one pixel.
    const double width = std::max(1.0, m_pen.Width * ScaleX());
    QPen pen(ToQColor(m_pen.Color));
    // In text mode the selected width is ignored: width 0 is Qt's cosmetic pen, always one pixel.
    pen.setWidthF(m_mode == MappingMode::LoMetric ? width : 0.0);
    m_painter.setPen(pen);
}

void PainterSurface::MoveTo(int x, int y) {
    m_x = x;
    m_y = y;
}

void PainterSurface::LineTo(int x, int y) {
    // SetMappingMode only stores the mode, so the pen is rebuilt before drawing to get the width
    // that fits the mode now in force.
    ApplyPen();
    m_painter.drawLine(ToDevice(m_x, m_y), ToDevice(x, y));
    m_x = x;
    m_y = y;
}

void PainterSurface::Rectangle(int left, int top, int right, int bottom) {
    ApplyPen();
    m_painter.setBrush(Qt::white);
    // The flipped y of a page can swap top and bottom, so the corners are put in order first. The
    // white brush covers what was drawn inside before.
    const QRectF rect = QRectF(ToDevice(left, top), ToDevice(right, bottom)).normalized();
    if (m_mode == MappingMode::Text) {
        // The outline covers left .. right - 1 and top .. bottom - 1, as on a window.
        m_painter.drawRect(rect.adjusted(0, 0, -1, -1));
    } else {
        m_painter.drawRect(rect);
    }
}

void PainterSurface::FillSolidRect(int left, int top, int right, int bottom, std::uint32_t color) {
    m_painter.fillRect(QRectF(ToDevice(left, top), ToDevice(right, bottom)).normalized(),
                       ToQColor(color));
}

}  // namespace view
