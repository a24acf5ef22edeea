// Laying out the report blocks: a first pass measures every block with the painter of the
// output device and places it on a page (a block that does not fit what is left of a page goes
// to the next one; a table may break between its rows, repeating its header), a second pass
// draws the pages with their numbers, now that their count is known.
#include "view/report_pages.h"

#include <QFont>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextOption>
#include <algorithm>
#include <cmath>

#include "document/plot9_doc.h"
#include "view/chart_file_output.h"
#include "view/painter_surface.h"
#include "view/text_bounds_surface.h"

namespace view {

namespace {

// Turns a report's blocks into finished pages, written to a PDF or drawn into images.
// ReportLayout::Lay measures through a painter and returns pages of Placed entries, which hold
// pixel positions and point back into the report; PaintPage later draws one page from those
// entries without measuring the blocks again. The report must therefore outlive the pages, and
// painting needs the same resolution and content rectangle as measuring. Both output functions
// take paper size and margins from ReportPageLayout.
constexpr int kPdfDotsPerInch = 300;
constexpr double kMillimetresPerInch = 25.4;
constexpr double kUnitsPerMillimetre = 10.0;  // the chart page layout is in tenths of a mm
constexpr int kBodyPoints = 9;
constexpr int kHeadingPoints = 12;
constexpr int kTitlePoints = 16;
// The chart page layout's frame ends at x = 2000 and y = -1700 (tenths of a mm).
constexpr int kChartFrameRight = 2000;
constexpr int kChartFrameBottom = 1700;

// Gaps in points, converted to device pixels by the painter's resolution.
constexpr double kBlockGapPoints = 6.0;
constexpr double kCellPaddingPoints = 2.5;
constexpr double kFooterPoints = 14.0;
constexpr double kPointsPerInch = 72.0;
constexpr double kBorderPoints = 0.5;
// A cell's text measured at its natural width may still wrap when drawn, by rounding.
constexpr double kWidthSlackPixels = 2.0;

// One block, or one page's slice of a table, in device pixels. PlaceTable fills this struct by
// position, so reordering the fields up to Height would silently change what it stores.
struct Placed {
    const report::Block* Block = nullptr;
    double Top = 0.0;
    std::size_t FirstRow = 0;  // tables: the rows from FirstRow to EndRow on this page
    std::size_t EndRow = 0;
    // Index 0 belongs to FirstRow, not to the table's first row.
    std::vector<double> RowHeights;
    std::vector<double> ColumnWidths;
    double HeaderHeight = 0.0;
    // For a table, the header plus the rows on this page; it stays 0 for the chart page, which
    // PaintChart sizes itself.
    double Height = 0.0;
    bool ChartPage = false;  // the chart itself, on a page of its own
};

using Page = std::vector<Placed>;

// Keeps a reference to the painter, whose current font it changes while measuring as well as while
// drawing. Every method that needs a font sets it first and relies on none left from before.
class ReportLayout {
  public:
    // The painter must already be active on its device, since the resolution is read here. At 300
    // dots per inch a point is 300 / 72 = 4.17 pixels, so the footer takes about 58 pixels off the
    // bottom of the body.
    ReportLayout(QPainter& painter, QRectF content) : m_painter(painter), m_content(content) {
        m_pointPixels = painter.device()->logicalDpiY() / kPointsPerInch;
        m_bodyBottom = m_content.bottom() - kFooterPoints * m_pointPixels;
    }

    // Walks the blocks with y as the next free position on the last page. A report without blocks
    // gives no pages at all.
    std::vector<Page> Lay(const report::ReportBlocks& report) {
        std::vector<Page> pages(1);
        double y = m_content.top();
        for (const report::Block& b : report.Blocks) {
            if (b.Kind == report::BlockKind::Table) {
                PlaceTable(b, pages, y);
                continue;
            }
            Placed p = Measure(b);
            // The second condition keeps a block taller than the body from leaving an empty page
            // before it: at the top of a page it is placed whatever its height.
            if (y + p.Height > m_bodyBottom && y > m_content.top()) {
                pages.push_back({});
                y = m_content.top();
            }
            p.Top = y;
            y += p.Height + Gap();
            pages.back().push_back(std::move(p));
            // A chart block yields two entries: its text, placed above like a paragraph, and then
            // the chart page. A fresh page follows so that later blocks do not land on the chart.
            if (b.Kind == report::BlockKind::Chart) {
                Placed chart;
                chart.Block = &b;
                chart.Top = m_content.top();
                chart.ChartPage = true;
                pages.push_back({std::move(chart)});
                pages.push_back({});
                y = m_content.top();
            }
        }
        // The page opened after a chart stays empty when the chart is the last block; dropping it
        // also keeps it out of the page count.
        if (pages.back().empty()) {
            pages.pop_back();
        }
        return pages;
    }

    // Where PaintPage notes the texts it draws; none by default.
    void NoteTextsIn(std::vector<ReportText>* texts) { m_texts = texts; }

    // The number counts from 1. ChartPage is tested rather than the block's kind because a chart
    // block also has a text entry, which must go to the text branch.
    void PaintPage(const Page& page, int number, int count, const doc::CPlot9Doc& d,
                   const ChartAnnotations& annotations) {
        for (const Placed& p : page) {
            if (p.Block->Kind == report::BlockKind::Table) {
                PaintTable(p);
            } else if (p.ChartPage) {
                PaintChart(d, annotations);
            } else {
                m_painter.setFont(FontOf(p.Block->Kind));
                DrawText(QRectF(m_content.left(), p.Top, m_content.width(), p.Height),
                         QString::fromStdString(p.Block->Text), Wrapping());
            }
        }
        m_painter.setFont(FontOf(report::BlockKind::Paragraph));
        const QString footer = QStringLiteral("Page %1 of %2").arg(number).arg(count);
        DrawText(QRectF(m_content.left(), m_bodyBottom, m_content.width(),
                        m_content.bottom() - m_bodyBottom),
                 footer, QTextOption(Qt::AlignHCenter | Qt::AlignBottom));
    }

  private:
    // Draws a text and, when a list is set, notes the box it really takes up inside the given one.
    // Empty texts are not noted.
    void DrawText(const QRectF& box, const QString& text, const QTextOption& option) {
        m_painter.drawText(box, text, option);
        if (m_texts != nullptr && !text.isEmpty()) {
            m_texts->push_back({text, m_painter.boundingRect(box, text, option)});
        }
    }

    static QTextOption Wrapping() {
        QTextOption o;
        o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        return o;
    }

    // Starts from the painter's current font, which may be a bold heading left from an earlier
    // call, so both size and weight are set each time.
    QFont FontOf(report::BlockKind kind) const {
        QFont font = m_painter.font();
        font.setPointSize(kind == report::BlockKind::Title     ? kTitlePoints
                          : kind == report::BlockKind::Heading ? kHeadingPoints
                                                               : kBodyPoints);
        font.setBold(kind == report::BlockKind::Title || kind == report::BlockKind::Heading);
        return font;
    }

    double Gap() const { return kBlockGapPoints * m_pointPixels; }
    double Padding() const { return kCellPaddingPoints * m_pointPixels; }

    // Wraps exactly as PaintPage and PaintRow do when drawing; a different option here would make
    // the reserved height wrong. The box is made very tall so that it does not limit the result.
    double TextHeight(const std::string& text, double width, const QFont& font) {
        m_painter.setFont(font);
        return m_painter
            .boundingRect(QRectF(0, 0, width, 1e6), QString::fromStdString(text), Wrapping())
            .height();
    }

    // The box is so wide that ordinary text does not wrap, which gives the width of its longest
    // line.
    double NaturalWidth(const std::string& text, const QFont& font) {
        m_painter.setFont(font);
        return m_painter
            .boundingRect(QRectF(0, 0, 1e6, 1e6), QString::fromStdString(text), QTextOption())
            .width();
    }

    Placed Measure(const report::Block& b) {
        Placed p;
        p.Block = &b;
        p.Height = TextHeight(b.Text, m_content.width(), FontOf(b.Kind));
        return p;
    }

    // Columns at their natural widths when the table fits the page, otherwise shares of the
    // width in proportion to them, each cell's text wrapping within its column.
    std::vector<double> ColumnWidths(const report::Block& b) {
        std::vector<double> widths(b.Header.size(), 0.0);
        auto widen = [&](const std::vector<std::string>& row, bool header) {
            for (std::size_t i = 0; i < row.size() && i < widths.size(); ++i) {
                widths[i] = std::max(widths[i], NaturalWidth(row[i], CellFont(header)) +
                                                    2 * Padding() + kWidthSlackPixels);
            }
        };
        widen(b.Header, true);
        for (const auto& row : b.Rows) {
            widen(row, false);
        }
        double total = 0.0;
        for (double w : widths) {
            total += w;
        }
        if (total > m_content.width()) {
            for (double& w : widths) {
                w *= m_content.width() / total;
            }
        }
        return widths;
    }

    QFont CellFont(bool header) const {
        QFont font = FontOf(report::BlockKind::Paragraph);
        font.setBold(header);
        return font;
    }

    // The tallest cell decides. Padding is taken off the width before measuring and added to the
    // height afterwards, matching the inset box in which PaintRow draws the text.
    double RowHeight(const std::vector<std::string>& row, const std::vector<double>& widths,
                     bool header) {
        double h = 0.0;
        for (std::size_t i = 0; i < row.size() && i < widths.size(); ++i) {
            h = std::max(h, TextHeight(row[i], widths[i] - 2 * Padding(), CellFont(header)));
        }
        return h + 2 * Padding();
    }

    // Splits the table into one Placed per page and moves the caller's y past the last one. With
    // 200 pixels free, a header of 50 and rows of 40, three rows fit (50 + 120 = 170) and a fourth
    // would reach 210, so it starts the next page under a repeated header.
    void PlaceTable(const report::Block& b, std::vector<Page>& pages, double& y) {
        const std::vector<double> widths = ColumnWidths(b);
        const double header = RowHeight(b.Header, widths, true);
        std::vector<double> heights;
        for (const auto& row : b.Rows) {
            heights.push_back(RowHeight(row, widths, false));
        }
        std::size_t row = 0;
        // The body runs once even without rows, so that an empty table still shows its header.
        do {
            const double firstRow = heights.empty() ? 0.0 : heights[row];
            // The header is kept together with at least one row, so it does not stand alone at the
            // foot of a page while its rows begin on the next.
            if (y + header + firstRow > m_bodyBottom && y > m_content.top()) {
                pages.push_back({});
                y = m_content.top();
            }
            Placed p{&b, y, row, row, {}, widths, header, header};
            // The first row is taken even if it is too tall for the page; otherwise row would not
            // advance and the outer loop would not end.
            while (p.EndRow < heights.size() &&
                   (p.EndRow == row || y + p.Height + heights[p.EndRow] <= m_bodyBottom)) {
                p.RowHeights.push_back(heights[p.EndRow]);
                p.Height += heights[p.EndRow];
                ++p.EndRow;
            }
            y += p.Height + Gap();
            row = p.EndRow;
            pages.back().push_back(std::move(p));
        } while (row < heights.size());
    }

    // Draws a bordered cell for each column, left empty where the row has fewer cells than the
    // header.
    void PaintRow(const std::vector<std::string>& cells, const std::vector<double>& widths,
                  double top, double height, bool header) {
        m_painter.setFont(CellFont(header));
        QPen border(Qt::gray);
        border.setWidthF(kBorderPoints * m_pointPixels);
        double x = m_content.left();
        for (std::size_t i = 0; i < widths.size(); ++i) {
            const QRectF cell(x, top, widths[i], height);
            m_painter.setPen(border);
            m_painter.drawRect(cell);
            // Text is drawn with the current pen, so the grey border pen has to be replaced before
            // each cell's text.
            m_painter.setPen(Qt::black);
            if (i < cells.size()) {
                DrawText(cell.adjusted(Padding(), Padding(), -Padding(), -Padding()),
                         QString::fromStdString(cells[i]), Wrapping());
            }
            x += widths[i];
        }
    }

    void PaintTable(const Placed& p) {
        PaintRow(p.Block->Header, p.ColumnWidths, p.Top, p.HeaderHeight, true);
        double top = p.Top + p.HeaderHeight;
        for (std::size_t r = p.FirstRow; r < p.EndRow; ++r) {
            const double h = p.RowHeights[r - p.FirstRow];
            PaintRow(p.Block->Rows[r], p.ColumnWidths, top, h, false);
            top += h;
        }
    }

    // The chart page layout, moved to the content's corner and scaled down so that its frame
    // and every text of its caption stay within the page.
    void PaintChart(const doc::CPlot9Doc& d, const ChartAnnotations& annotations) {
        const double pixelsPerUnit =
            m_painter.device()->logicalDpiY() / kMillimetresPerInch / kUnitsPerMillimetre;
        int right = kChartFrameRight;
        int bottom = kChartFrameBottom;
        {
            // One pixel is enough because only the text boxes matter. The resolution and font are
            // copied from the real painter so that texts measure alike; 300 dots per inch becomes
            // 3000000 / 254 = 11811 dots per metre.
            QImage probe(1, 1, QImage::Format_RGB32);
            probe.setDotsPerMeterX(m_painter.device()->logicalDpiX() * 10000 / 254);
            probe.setDotsPerMeterY(m_painter.device()->logicalDpiY() * 10000 / 254);
            QPainter probePainter(&probe);
            probePainter.setFont(m_painter.font());
            PainterSurface surface(probePainter, true);
            TextBoundsSurface bounds(surface);
            DrawPlotView(d, bounds, ClientArea{}, annotations);
            // Boxes count y downwards, so bottom is compared as a positive 1700 although the
            // page's own y is negative there.
            for (const TextBox& box : bounds.Boxes()) {
                right = std::max(right, box.Right);
                bottom = std::max(bottom, box.Bottom);
            }
        }
        // The 1.0 prevents enlarging. On A4 at 300 dots per inch the content is about 2126 pixels
        // wide and the frame 2000 * 1.181 = 2362, so with no text beyond the frame the scale is
        // about 0.9.
        const double scale =
            std::min({1.0, m_content.width() / (right * pixelsPerUnit),
                      (m_bodyBottom - m_content.top()) / (bottom * pixelsPerUnit)});
        // Without the matching restore, the footer drawn next by PaintPage would be shifted and
        // scaled too.
        m_painter.save();
        m_painter.translate(m_content.topLeft());
        m_painter.scale(scale, scale);
        PainterSurface surface(m_painter, true);
        DrawPlotView(d, surface, ClientArea{}, annotations);
        m_painter.restore();
    }

    QPainter& m_painter;
    QRectF m_content;
    double m_pointPixels = 1.0;
    double m_bodyBottom = 0.0;
    std::vector<ReportText>* m_texts = nullptr;
};

QPageLayout ReportPageLayout(QPageSize::PageSizeId pageSize) {
    return QPageLayout(
        QPageSize(pageSize), QPageLayout::Portrait,
        QMarginsF(kReportMarginMm, kReportMarginMm, kReportMarginMm, kReportMarginMm),
        QPageLayout::Millimeter);
}

}  // namespace

// Measures and paints with the same painter, inside the callback that receives the writer.
doc::FileResult RenderReportPdf(const doc::CPlot9Doc& d, const report::ReportBlocks& report,
                                QPageSize::PageSizeId pageSize, const QString& path,
                                const ChartAnnotations& annotations) {
    return WritePdfPages(
        path, ReportPageLayout(pageSize), kPdfDotsPerInch, QStringLiteral("Lotwise"),
        QString::fromStdString(report.Title), [&](QPainter& painter, QPdfWriter& writer) {
            // The PDF painter's origin is already at the margin corner, so the content starts at
            // 0, 0; the image version has to offset it by the margins.
            const QRectF content(
                QPointF(0, 0), QSizeF(writer.pageLayout().paintRectPixels(kPdfDotsPerInch).size()));
            ReportLayout layout(painter, content);
            const std::vector<Page> pages = layout.Lay(report);
            for (std::size_t i = 0; i < pages.size(); ++i) {
                // The writer starts with its first page open, so a new one is requested only
                // between pages.
                if (i > 0) {
                    writer.newPage();
                }
                layout.PaintPage(pages[i], static_cast<int>(i) + 1, static_cast<int>(pages.size()),
                                 d, annotations);
            }
        });
}

// Measures on a spare blank page, then paints each page on its own image of the same size and
// resolution, which keeps the measured positions valid. Texts are appended to drawnTexts, one list
// per page, without clearing it first.
std::vector<QImage> RenderReportPageImages(const doc::CPlot9Doc& d,
                                           const report::ReportBlocks& report,
                                           QPageSize::PageSizeId pageSize, int dotsPerInch,
                                           const ChartAnnotations& annotations,
                                           std::vector<std::vector<ReportText>>* drawnTexts) {
    const QPageLayout pageLayout = ReportPageLayout(pageSize);
    const QRect full = pageLayout.fullRectPixels(dotsPerInch);
    const QRect paint = pageLayout.paintRectPixels(dotsPerInch);
    // An inch is 0.0254 m, so 96 dots per inch gives 3779.5, rounded to 3780. Fonts and layout
    // take their scale from this setting, so it must be in place before a painter opens the image.
    const int dotsPerMetre = static_cast<int>(std::lround(dotsPerInch / 0.0254));
    auto blankPage = [&] {
        QImage image(full.size(), QImage::Format_RGB32);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        image.fill(Qt::white);
        return image;
    };
    QImage measuring = blankPage();
    QPainter measure(&measuring);
    const QRectF content(paint);
    ReportLayout layout(measure, content);
    const std::vector<Page> pages = layout.Lay(report);
    measure.end();
    std::vector<QImage> images;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        images.push_back(blankPage());
        // The painter ends with each pass of the loop, before the next push_back can move the
        // images in memory; the pointer into drawnTexts is likewise used only within its pass.
        QPainter painter(&images.back());
        ReportLayout drawing(painter, content);
        if (drawnTexts != nullptr) {
            drawnTexts->emplace_back();
            drawing.NoteTextsIn(&drawnTexts->back());
        }
        drawing.PaintPage(pages[i], static_cast<int>(i) + 1, static_cast<int>(pages.size()), d,
                          annotations);
    }
    return images;
}

}  // namespace view
