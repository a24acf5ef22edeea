// Copy and export of the chart: the image is the chart area rendered as it is on screen; the
// SVG drawing replays the window's drawing on an SVG generator at the screen's resolution, so
// that texts measure as they do in the window; the PDF page is the print routine's page.
#include "view/chart_export.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QSvgGenerator>
#include <string_view>

#include "view/chart_file_output.h"
#include "view/painter_surface.h"
#include "view/plot9_view.h"
#include "view/print_support.h"

namespace view {

namespace {

// Holds the one set of prompts, built on first use and returned by reference, so that what
// SetChartExportPrompts stores is what later ExportChart calls read. Both functions start empty,
// which selects the built-in dialogs.
ChartExportPrompts& Prompts() {
    static ChartExportPrompts prompts;
    return prompts;
}

// Returns an empty string when the dialog is cancelled, which ExportChart takes as nothing to do.
QString AskChartFileName(QWidget* parent) {
    QFileDialog dialog(parent, QObject::tr("Export chart"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = {QObject::tr("PNG image (*.png)"),
                                 QObject::tr("SVG drawing (*.svg)"),
                                 QObject::tr("PDF document (*.pdf)")};
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(QStringLiteral("png"));
    // The suffix follows the chosen filter, so that the name says the format written.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, filters](const QString& filter) {
                         // Must keep the order of filters, since the position of the chosen filter
                         // picks the suffix: the SVG filter is at index 1 and gives "svg". The
                         // default suffix is only added to a name typed without one, so "chart"
                         // becomes "chart.svg" while "chart.png" stays a PNG.
                         const char* suffixes[] = {"png", "svg", "pdf"};
                         const qsizetype index = filters.indexOf(filter);
                         if (index >= 0) {
                             dialog.setDefaultSuffix(QString::fromLatin1(suffixes[index]));
                         }
                     });
    dialog.selectFile(QStringLiteral("chart.png"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// Draws into memory first, so a drawing that cannot be produced returns before the disk is
// touched.
doc::FileResult WriteSvg(CPlot9View& view, const QString& path) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const ClientArea client = view.DrawingClient();
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(client.Width, client.Height));
    generator.setViewBox(QRect(0, 0, client.Width, client.Height));
    generator.setResolution(view.logicalDpiX());
    generator.setTitle(QStringLiteral("Lotwise chart"));
    {
        // The painter lives in its own block because its destructor ends the painting, and the
        // generator completes the document only then; reading the buffer earlier would give an
        // unfinished SVG.
        QPainter painter;
        if (!painter.begin(&generator)) {
            return {false, "Cannot write " + LocalPath(path) + ": the SVG could not be produced."};
        }
        painter.fillRect(QRect(0, 0, client.Width, client.Height), Qt::white);
        PainterSurface surface(painter, false);
        view.OnDraw(surface);
    }
    const QByteArray bytes = buffer.data();
    if (bytes.isEmpty()) {
        return {false, "Cannot write " + LocalPath(path) + ": the SVG could not be produced."};
    }
    // The view passed here does not own its bytes; they stay valid because the local array
    // outlives the call.
    return doc::WriteFileSafely(
        LocalPath(path),
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace

// Only the part after the last dot counts: "lot.svg.PDF" gives Pdf, and a name without a dot gives
// none.
std::optional<ChartFileFormat> ChartFormatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png")) {
        return ChartFileFormat::Png;
    }
    if (suffix == QLatin1String("svg")) {
        return ChartFileFormat::Svg;
    }
    if (suffix == QLatin1String("pdf")) {
        return ChartFileFormat::Pdf;
    }
    return std::nullopt;
}

QImage ChartImage(const CPlot9View& view) {
    return view.ChartWidget()->grab().toImage();
}

void CopyChart(const CPlot9View& view) {
    QApplication::clipboard()->setImage(ChartImage(view));
}

// The format is settled before anything is drawn, so an unknown suffix costs no rendering.
doc::FileResult ExportChartFile(CPlot9View& view, const QString& path) {
    const std::optional<ChartFileFormat> format = ChartFormatOf(path);
    if (!format) {
        return {false,
                "Cannot write " + LocalPath(path) + ": the name must end in .png, .svg or .pdf."};
    }
    switch (*format) {
        case ChartFileFormat::Png:
            return WriteImageFile(path, ChartImage(view), "PNG");
        case ChartFileFormat::Svg:
            return WriteSvg(view, path);
        case ChartFileFormat::Pdf: {
            // The shared printer only lends its page layout and resolution; the drawing goes to
            // the PDF writer. The lambda may hold the view by reference because WritePdfPage calls
            // it before returning.
            const QPrinter& printer = SharedPrinter();
            return WritePdfPage(path, printer.pageLayout(), printer.resolution(),
                                QStringLiteral("Lotwise"), [&view](QPainter& painter) {
                                    PainterSurface surface(painter, true);
                                    view.OnDraw(surface);
                                });
        }
    }
    // Reached only if the format holds none of the three enumerators.
    return {false, "Cannot write " + LocalPath(path) + "."};
}

// Replaces both prompts together; a member left empty goes back to its built-in dialog.
void SetChartExportPrompts(ChartExportPrompts prompts) {
    Prompts() = std::move(prompts);
}

bool ExportChart(CPlot9View& view) {
    const ChartExportPrompts& prompts = Prompts();
    const QString path = prompts.ChooseFile ? prompts.ChooseFile(&view) : AskChartFileName(&view);
    // Cancelling returns false without a message, so false alone does not tell a caller that
    // writing failed.
    if (path.isEmpty()) {
        return false;
    }
    const doc::FileResult written = ExportChartFile(view, path);
    if (!written.Ok) {
        // The message contains the path as LocalPath encoded it, hence the decoding from the local
        // 8-bit encoding.
        const QString message = QString::fromLocal8Bit(written.Message.c_str());
        if (prompts.ShowFailure) {
            prompts.ShowFailure(&view, message);
        } else {
            QMessageBox::warning(&view, QObject::tr("Export chart"), message);
        }
    }
    return written.Ok;
}

}  // namespace view
