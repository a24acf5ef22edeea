// Image and PDF output of a document's chart through the painter drawing surface; files are
// written whole through the safe writer.
#include "view/chart_render.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "document/plot9_doc.h"
#include "view/chart_file_output.h"
#include "view/chart_frame.h"
#include "view/painter_surface.h"
#include "view/plan_caption.h"
#include "view/plot_drawing.h"
#include "view/text_bounds_surface.h"

namespace view {

namespace {
// About the unprintable border of an office printer: the chart frame ends 200 mm from the
// corner of the printable area, so an A4 page keeps it whole.
constexpr double kPageMarginMm = 5.0;
constexpr double kMillimetresPerInch = 25.4;
// Wide and tall enough that the chart has its full size of 600 x 600 and the caption its place
// beside it.
constexpr ClientArea kFullSizeClient{10000, 10000};
constexpr int kFullChartWidth = 600;
// White space kept between the caption and the right and bottom edges of an image, and between
// the chart's texts (its title) and the caption.
constexpr int kImageEdgeMargin = 10;
constexpr int kTextGap = 5;
constexpr int kPdfDotsPerInch = 600;

QImage WhiteImage(int width, int height) {
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The document as a window scrolled to its left end shows it.
doc::CPlot9Doc Unscrolled(const doc::CPlot9Doc& d) {
    doc::CPlot9Doc copy = d;
    copy.ScrollX = 0;
    copy.ViewLink = nullptr;
    return copy;
}

// Where the texts of the screen layout land for a client area: the caption's (those from its
// column on) and the chart's, which must end before the caption begins.
struct TextSpread {
    int CaptionLeft = 0;
    int CaptionRight = 0;
    int CaptionBottom = 0;
    int ChartBottom = 0;
    bool Apart = true;
    // The least left and top of every text: below 0 where a text starts left of or above the
    // client area's corner (the labels of a very high ordinate top).
    int MinLeft = 0;
    int MinTop = 0;
};

int CaptionLeftAt(DrawSurface& dc, ClientArea client) {
    return MakeCaptionLayout(dc, client, 0, false).X0;
}

TextSpread SpreadAt(const doc::CPlot9Doc& d, ClientArea client,
                    const ChartAnnotations& annotations) {
    QImage probe = WhiteImage(1, 1);
    QPainter painter(&probe);
    PainterSurface surface(painter, false);
    TextBoundsSurface bounds(surface);
    DrawPlotView(d, bounds, client, annotations);
    TextSpread spread;
    spread.CaptionLeft = CaptionLeftAt(surface, client);
    spread.CaptionRight = spread.CaptionLeft;
    for (const TextBox& box : bounds.Boxes()) {
        spread.MinLeft = std::min(spread.MinLeft, box.Left);
        spread.MinTop = std::min(spread.MinTop, box.Top);
        if (box.Left >= spread.CaptionLeft) {
            spread.CaptionRight = std::max(spread.CaptionRight, box.Right);
            spread.CaptionBottom = std::max(spread.CaptionBottom, box.Bottom);
        } else {
            spread.ChartBottom = std::max(spread.ChartBottom, box.Bottom);
            spread.Apart = spread.Apart && box.Right + kTextGap <= spread.CaptionLeft;
        }
    }
    return spread;
}

}  // namespace

QImage RenderChartImage(const doc::CPlot9Doc& d, int width, int height,
                        const ChartAnnotations& annotations) {
    QImage image = WhiteImage(width, height);
    QPainter painter(&image);
    PainterSurface surface(painter, false);
    DrawPlotView(d, surface, ClientArea{width, height}, annotations);
    return image;
}

WholeChartLayout FitWholeChart(const doc::CPlot9Doc& d, int width, int height,
                               const ChartAnnotations& annotations) {
    const doc::CPlot9Doc unscrolled = Unscrolled(d);
    const TextSpread full = SpreadAt(unscrolled, kFullSizeClient, annotations);
    WholeChartLayout layout;
    // Texts that start left of or above the client area's corner move the drawing right or down
    // by as much, so that the image holds them whole as it holds the caption.
    layout.Shift = QPoint(std::max(0, -full.MinLeft), std::max(0, -full.MinTop));
    const int shiftX = layout.Shift.x();
    const int shiftY = layout.Shift.y();
    // Beside a chart narrower than 600 the caption keeps its width and its lines, and its
    // column starts a fixed distance right of the client area.
    const int captionWidth = full.CaptionRight - full.CaptionLeft;
    QImage probe = WhiteImage(1, 1);
    QPainter painter(&probe);
    PainterSurface surface(painter, false);
    const int narrowCaptionLeft =
        CaptionLeftAt(surface, kSmallestReadableChart) - kSmallestReadableChart.Width;
    auto imageWidthFor = [&](int chartWidth) {
        return shiftX + chartWidth + narrowCaptionLeft + captionWidth + kImageEdgeMargin;
    };
    const int clientHeight = height - shiftY;
    // The narrowest chart whose title ends before the caption begins.
    int narrowest = kSmallestReadableChart.Width;
    for (int wide = kFullChartWidth; narrowest < wide;) {
        const int middle = (narrowest + wide) / 2;
        if (SpreadAt(unscrolled, {middle, clientHeight}, annotations).Apart) {
            wide = middle;
        } else {
            narrowest = middle + 1;
        }
    }
    layout.Smallest = QSize(
        imageWidthFor(narrowest),
        shiftY + std::max(kSmallestReadableChart.Height, full.CaptionBottom + kImageEdgeMargin));
    const bool besideFullChart = shiftX + full.CaptionRight + kImageEdgeMargin <= width;
    layout.Client = {besideFullChart ? width - shiftX : width - imageWidthFor(0), clientHeight};
    if (layout.Client.Width < narrowest || height < layout.Smallest.height()) {
        return layout;
    }
    const TextSpread spread = SpreadAt(unscrolled, layout.Client, annotations);
    layout.Fits = spread.Apart && spread.MinLeft + shiftX >= 0 && spread.MinTop + shiftY >= 0 &&
                  shiftX + spread.CaptionRight + kImageEdgeMargin <= width &&
                  shiftY + spread.CaptionBottom + kImageEdgeMargin <= height &&
                  shiftY + spread.ChartBottom <= height;
    return layout;
}

ClientArea FullChartClient(const doc::CPlot9Doc& d, const ChartAnnotations& annotations) {
    const TextSpread full = SpreadAt(Unscrolled(d), kFullSizeClient, annotations);
    return {std::max(kFullChartWidth, full.CaptionRight) + kImageEdgeMargin,
            std::max({kFullChartWidth, full.CaptionBottom, full.ChartBottom}) + kImageEdgeMargin};
}

QImage RenderWholeChartImage(const doc::CPlot9Doc& d, int width, int height,
                             const WholeChartLayout& layout, const ChartAnnotations& annotations) {
    QImage image = WhiteImage(width, height);
    QPainter painter(&image);
    painter.translate(layout.Shift);
    PainterSurface surface(painter, false);
    DrawPlotView(Unscrolled(d), surface, layout.Client, annotations);
    return image;
}

doc::FileResult RenderChartPdf(const doc::CPlot9Doc& d, const QString& path,
                               const ChartAnnotations& annotations) {
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                             QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm),
                             QPageLayout::Millimeter);
    return WritePdfPage(path, layout, kPdfDotsPerInch, QStringLiteral("Lotwise"),
                        [&d, &annotations](QPainter& painter) {
                            PainterSurface surface(painter, true);
                            DrawPlotView(d, surface, ClientArea{}, annotations);
                        });
}

QImage RenderPageImage(const doc::CPlot9Doc& d, int dotsPerInch,
                       const ChartAnnotations& annotations) {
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
    DrawPlotView(d, surface, ClientArea{}, annotations);
    return image;
}

}  // namespace view
