// The plan report on paper: its blocks laid out on A4 or Letter pages (wrapped text, tables
// whose columns share the width, the chart on a page of its own drawn by the chart window's
// drawing, scaled down when its caption would not fit), "Page k of N" at the foot of each page,
// written as a PDF with the report's title, or drawn into page images.
#pragma once

#include <QImage>
#include <QPageSize>
#include <QString>
#include <vector>

#include "document/safe_file.h"
#include "report/report_blocks.h"
#include "view/plot_drawing.h"

namespace doc {
class CPlot9Doc;
}

namespace view {

// The margins of every report page.
inline constexpr double kReportMarginMm = 15.0;

// The PDF at path (through the safe writer: a failure leaves any earlier file intact).
doc::FileResult RenderReportPdf(const doc::CPlot9Doc& d, const report::ReportBlocks& report,
                                QPageSize::PageSizeId pageSize, const QString& path,
                                const ChartAnnotations& annotations = {});

// A text of the report's blocks (or a page number) and the box it was laid out in, in device
// pixels of its page.
struct ReportText {
    QString Text;
    QRectF Box;
};

// The same pages as images at dotsPerInch, white where nothing is drawn; with drawnTexts, the
// texts of each page as well (the chart's own texts not among them).
std::vector<QImage> RenderReportPageImages(
    const doc::CPlot9Doc& d, const report::ReportBlocks& report, QPageSize::PageSizeId pageSize,
    int dotsPerInch, const ChartAnnotations& annotations = {},
    std::vector<std::vector<ReportText>>* drawnTexts = nullptr);

}  // namespace view
