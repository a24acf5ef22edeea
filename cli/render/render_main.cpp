// lotwise-render: the chart drawing of "lotwise-cli render", a program of its own so that only
// this command loads Qt. The chart needs fonts, hence a QGuiApplication, on the offscreen
// platform unless the caller chose another, so the tool runs without a display. It speaks for
// lotwise-cli: same messages, same exit statuses.
#include <QFile>
#include <QGuiApplication>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "cli/cli_support.h"
#include "cli/render/render_request.h"
#include "cli/render/report_render.h"
#include "document/document_file.h"
#include "document/plan_characteristics.h"
#include "document/plot9_doc.h"
#include "engine/number_text.h"
#include "view/characteristics_panel.h"
#include "view/chart_characteristics.h"
#include "view/chart_file_output.h"
#include "view/chart_render.h"

namespace {

// Qt's notes about the platform (a missing XDG_RUNTIME_DIR, say) mean nothing to a script
// reading the tool's standard error; only its errors are passed on.
void ForwardQtErrorsOnly(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "lotwise-cli: %s\n", message.toLocal8Bit().constData());
    }
}

std::string SizeText(int width, int height) {
    return engine::FormatInteger(width) + " x " + engine::FormatInteger(height);
}

// The chart yields width to its caption so that every text is whole; a height left to the
// default grows to what the caption needs. A size that cannot hold a readable chart beside its
// whole caption is refused.
QImage RenderImage(const doc::CPlot9Doc& document, const cli::RenderOptions& o,
                   const view::ChartAnnotations& annotations) {
    int height = o.Height;
    view::WholeChartLayout layout = view::FitWholeChart(document, o.Width, height, annotations);
    if (!o.HeightGiven && layout.Smallest.height() > height) {
        height = layout.Smallest.height();
        layout = view::FitWholeChart(document, o.Width, height, annotations);
    }
    if (!layout.Fits) {
        throw cli::CommandFailure(
            cli::kExitBadInput,
            "--width, --height: the chart and its whole caption need at least " +
                SizeText(layout.Smallest.width(), layout.Smallest.height()) + " pixels, not " +
                SizeText(o.Width, height));
    }
    return view::RenderWholeChartImage(document, o.Width, height, layout, annotations);
}

// The chart needs fonts: a QGuiApplication, on the offscreen platform unless the caller chose
// another.
class GuiApplication {
  private:
    static bool ChoosePlatform() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        qInstallMessageHandler(ForwardQtErrorsOnly);
        return true;
    }

    bool m_platformChosen = ChoosePlatform();  // before the application starts
    int m_argc = 1;
    char m_name[12] = "lotwise-cli";
    char* m_argv[2] = {m_name, nullptr};
    QGuiApplication m_application{m_argc, m_argv};
};

void Render(const cli::RenderOptions& o) {
    using cli::CommandFailure;
    using cli::kExitBadInput;
    cli::CheckRenderRequest(o);
    doc::CPlot9Doc document;
    document.CurveResultPath.clear();  // recomputing on load writes no result file
    const doc::FileResult loaded = doc::LoadDocument(o.File, document);
    if (!loaded.Ok) {
        throw CommandFailure(kExitBadInput, o.File + ": " + loaded.Message);
    }
    cli::ApplyChartOptions(o.Chart, document);

    GuiApplication application;

    // The tool is no interface thread: the characteristic points are computed here and now.
    const view::CharacteristicsState characteristics = view::ComputeChartCharacteristics(document);
    view::ChartAnnotations annotations{o.Grid == "yes", nullptr};
    if (characteristics.State == view::CharacteristicsState::Status::Ready) {
        annotations.Characteristics = &characteristics;
    }

    const QString output = QFile::decodeName(o.Output.c_str());
    cli::RequireWritten(
        cli::RendersPdf(o)
            ? view::RenderChartPdf(document, output, annotations)
            : view::WriteImageFile(output, RenderImage(document, o, annotations), "PNG"));
}

}  // namespace

// The report's PDF, asked for by "lotwise-cli report".
void RenderReport(const cli::ReportOptions& o) {
    GuiApplication application;
    cli::RenderReportPdf(o);
}

int main(int argc, char** argv) {
    cli::RenderOptions options;
    cli::ReportOptions report;
    const bool reportAsked = cli::ReadReportArguments(argc, argv, report);
    if (!reportAsked && !cli::ReadRenderArguments(argc, argv, options)) {
        std::fprintf(stderr,
                     "lotwise-render: draws the chart of lotwise-cli render; run "
                     "\"lotwise-cli render FILE --output CHART\"\n");
        return cli::kExitBadInput;
    }
    try {
        if (reportAsked) {
            RenderReport(report);
        } else {
            Render(options);
        }
    } catch (const cli::CommandFailure& failure) {
        std::fprintf(stderr, "lotwise-cli: %s\n", failure.what());
        return failure.Status();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lotwise-cli: %s\n", e.what());
        return cli::kExitBadInput;
    }
    return cli::kExitSuccess;
}
