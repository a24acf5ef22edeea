// The chart needs fonts, hence a QGuiApplication; it is created only for this command, on the
// offscreen platform unless the caller chose another, so the tool runs without a display.
#include "cli/render/render_command.h"

#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <QtGlobal>
#include <cstdio>

#include "document/document_file.h"
#include "document/plot9_doc.h"
#include "view/chart_render.h"

namespace cli {

namespace {

bool EndsWith(const std::string& text, const std::string& suffix) {
    if (text.size() < suffix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        char c = text[text.size() - suffix.size() + i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != suffix[i]) {
            return false;
        }
    }
    return true;
}

// Qt's notes about the platform (a missing XDG_RUNTIME_DIR, say) mean nothing to a script
// reading the tool's standard error; only its errors are passed on.
void ForwardQtErrorsOnly(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "lotwise-cli: %s\n", message.toLocal8Bit().constData());
    }
}

void RunRender(const RenderOptions& o) {
    const bool pdf = EndsWith(o.Output, ".pdf");
    if (!pdf && !EndsWith(o.Output, ".png")) {
        throw CommandFailure(kExitBadInput, "--output: the chart file must end in .png or .pdf");
    }
    if (o.Width < 1 || o.Width > 10000 || o.Height < 1 || o.Height > 10000) {
        throw CommandFailure(
            kExitBadInput, "--width, --height: the image size must be between 1 and 10000 pixels");
    }
    doc::CPlot9Doc document;
    document.CurveResultPath.clear();  // recomputing on load writes no result file
    const doc::FileResult loaded = doc::LoadDocument(o.File, document);
    if (!loaded.Ok) {
        throw CommandFailure(kExitBadInput, o.File + ": " + loaded.Message);
    }

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qInstallMessageHandler(ForwardQtErrorsOnly);
    int argc = 1;
    char name[] = "lotwise-cli";
    char* argv[] = {name, nullptr};
    QGuiApplication application(argc, argv);

    const QString output = QString::fromStdString(o.Output);
    const bool written =
        pdf ? view::RenderChartPdf(document, output)
            : view::RenderChartImage(document, o.Width, o.Height).save(output, "PNG");
    if (!written) {
        throw CommandFailure(kExitBadInput, "--output: cannot write " + o.Output);
    }
}

}  // namespace

void AddRenderCommand(CLI::App& app, RenderOptions& o, CommandList& commands) {
    CLI::App* render = app.add_subcommand(
        "render", "draw a document's chart as the chart window shows it (PNG) or prints it (PDF)");
    render->add_option("file", o.File, "the document file")->required();
    render->add_option("--output", o.Output, "the chart file, ending in .png or .pdf")->required();
    render->add_option("--width", o.Width, "image width in pixels (PNG)")->capture_default_str();
    render->add_option("--height", o.Height, "image height in pixels (PNG)")->capture_default_str();
    commands.emplace_back(render, [&o] { RunRender(o); });
}

}  // namespace cli
