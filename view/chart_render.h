// The chart of a document drawn into an image (the screen layout) or into a one-page PDF (the
// page layout), by the same drawing as the chart window. Needs a QGuiApplication for fonts.
#pragma once

#include <QImage>
#include <QString>

namespace doc {
class CPlot9Doc;
}

namespace view {

// The screen layout for a client area of width x height pixels, not scrolled unless the
// document is.
QImage RenderChartImage(const doc::CPlot9Doc& d, int width, int height);

// The page layout on an A4 page with 5 mm margins, as a PDF at path. False when the file
// cannot be written.
bool RenderChartPdf(const doc::CPlot9Doc& d, const QString& path);

// The page layout as an image of the A4 page at dotsPerInch, white where nothing is drawn.
QImage RenderPageImage(const doc::CPlot9Doc& d, int dotsPerInch);

}  // namespace view
