// The chart of a window outside it: "Copy chart" puts it on the clipboard as an image, "Export
// chart..." writes it as a PNG image (the chart as the window shows it), an SVG drawing (the
// same, as lines and texts) or a PDF page (the chart as it prints), chosen by the file's suffix
// and written whole or not at all through the safe writer.
#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <optional>

#include "document/safe_file.h"

namespace view {

class CPlot9View;

enum class ChartFileFormat { Png, Svg, Pdf };

// The format a file name asks for by its suffix (".png", ".svg", ".pdf", any case); none for
// any other.
std::optional<ChartFileFormat> ChartFormatOf(const QString& path);

// The chart area as the window shows it now.
QImage ChartImage(const CPlot9View& view);

// Copy chart: the chart image on the clipboard.
void CopyChart(const CPlot9View& view);

// Writes the chart to path in the format of its suffix. A name of no known suffix writes
// nothing and says so ("Cannot write <path>: ...").
doc::FileResult ExportChartFile(CPlot9View& view, const QString& path);

// The questions of Export chart, replaceable so that tests answer them: the file to write
// (empty when the user cancels; default: a save dialog offering PNG, SVG and PDF) and the
// message of a failed export (default: a warning box captioned "Export chart").
struct ChartExportPrompts {
    std::function<QString(QWidget* parent)> ChooseFile;
    std::function<void(QWidget* parent, const QString& message)> ShowFailure;
};
void SetChartExportPrompts(ChartExportPrompts prompts);

// Export chart...: asks for the file, writes it, shows a failure. True when a file was
// written.
bool ExportChart(CPlot9View& view);

}  // namespace view
