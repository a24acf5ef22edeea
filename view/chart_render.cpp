// Image and PDF output of a document's chart through the painter drawing surface.
#include "view/chart_render.h"

#include <QFile>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>

#include "view/painter_surface.h"
#include "view/plot_drawing.h"

namespace view {

namespace {
// About the unprintable border of an office printer: the chart frame ends 200 mm from the
// corner of the printable area, so an A4 page keeps it whole.
constexpr double kPageMarginMm = 5.0;
constexpr double kMillimetresPerInch = 25.4;
}  // namespace

QImage RenderChartImage(const doc::CPlot9Doc& d, int width, int height) {
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PainterSurface surface(painter, false);
    DrawPlotView(d, surface, ClientArea{width, height});
    return image;
}

bool RenderChartPdf(const doc::CPlot9Doc& d, const QString& path) {
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly)) {
        return false;
    }
    probe.close();
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                    QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm),
                    QPageLayout::Millimeter));
    writer.setCreator(QStringLiteral("Lotwise"));
    QPainter painter;
    if (!painter.begin(&writer)) {
        return false;
    }
    PainterSurface surface(painter, true);
    DrawPlotView(d, surface, ClientArea{});
    return painter.end();
}

QImage RenderPageImage(const doc::CPlot9Doc& d, int dotsPerInch) {
    const QSizeF pageMm = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    const auto toPixels = [dotsPerInch](double mm) {
        return static_cast<int>(std::lround(mm / kMillimetresPerInch * dotsPerInch));
    };
    QImage image(toPixels(pageMm.width()), toPixels(pageMm.height()), QImage::Format_RGB32);
    const int dotsPerMetre = static_cast<int>(std::lround(dotsPerInch / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Logical (0, 0) is the corner of the printable area, inside the margins.
    painter.translate(toPixels(kPageMarginMm), toPixels(kPageMarginMm));
    PainterSurface surface(painter, true);
    DrawPlotView(d, surface, ClientArea{});
    return image;
}

}  // namespace view
