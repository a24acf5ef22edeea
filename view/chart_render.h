// The chart of a document drawn into an image (the screen layout) or into a one-page PDF (the
// page layout), by the same drawing as the chart window. Needs a QGuiApplication for fonts.
#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include "document/safe_file.h"
#include "view/draw_surface.h"
#include "view/plot_drawing.h"

namespace doc {
class CPlot9Doc;
}

namespace view {

// The screen layout for a client area of width x height pixels, not scrolled unless the
// document is.
QImage RenderChartImage(const doc::CPlot9Doc& d, int width, int height,
                        const ChartAnnotations& annotations = {});

// How the screen layout fills an image so that every text of the chart and its caption is
// whole: the chart's client area (the image itself when the caption fits beside a chart of
// full size, a narrower chart otherwise), where in the image it starts (further right or down
// when texts start left of or above its corner, as the labels of a very high ordinate top do),
// whether the image then holds every text, and the smallest image that would, with a chart of
// readable size.
struct WholeChartLayout {
    ClientArea Client;
    QPoint Shift;
    bool Fits = false;
    QSize Smallest;
};
WholeChartLayout FitWholeChart(const doc::CPlot9Doc& d, int width, int height,
                               const ChartAnnotations& annotations = {});

// The client area that shows the screen layout whole with its chart at full size (600 x 600
// pixels) and the caption beside it: what "Fit chart to window" scales to the window.
ClientArea FullChartClient(const doc::CPlot9Doc& d, const ChartAnnotations& annotations = {});

// The screen layout, unscrolled, drawn for the layout's client area from its shift in an image
// of width x height.
QImage RenderWholeChartImage(const doc::CPlot9Doc& d, int width, int height,
                             const WholeChartLayout& layout,
                             const ChartAnnotations& annotations = {});

// The page layout on an A4 page with 5 mm margins, as a PDF at path. On failure Message says
// why, nothing is left at path and any earlier file is intact.
doc::FileResult RenderChartPdf(const doc::CPlot9Doc& d, const QString& path,
                               const ChartAnnotations& annotations = {});

// The page layout as an image of the A4 page at dotsPerInch, white where nothing is drawn.
QImage RenderPageImage(const doc::CPlot9Doc& d, int dotsPerInch,
                       const ChartAnnotations& annotations = {});

}  // namespace view
