// The report command: Markdown and HTML written here through the tool's output writer; a PDF
// handed to the drawing program beside the tool, which then speaks for it.
#include "cli/report_command.h"

#include "document/plot9_doc.h"
#ifdef LOTWISE_CLI_RENDER
#include "cli/render/render_command.h"
#endif

namespace cli {

namespace {

// Checks the options, settles the form, and then takes one of two paths. A PDF leaves the process
// for the drawing program, while Markdown and HTML are loaded, built and written here. The checks
// come first, so a bad option is refused before the document is opened.
void RunReport(const ReportOptions& o) {
    CheckReportOptions(o);
    const std::string format = ReportFormat(o);
    if (format == "pdf") {
#ifdef LOTWISE_CLI_RENDER
        // Does not return: either the process is replaced or CommandFailure is thrown. The code
        // below therefore runs for Markdown and HTML alone.
        ExecRenderProgram(ReportArguments(o));
#else
        throw CommandFailure(kExitBadInput, "report: this build draws no PDF");
#endif
    }
    doc::CPlot9Doc document;
    // BuildReport hashes these same bytes, so the SHA-256 in the header belongs to the content
    // that was loaded, even if the file changes meanwhile.
    const std::vector<std::uint8_t> bytes = LoadReportDocument(o.File, document);
    const report::ReportBlocks blocks = BuildReport(o, document, bytes);
    WriteOutput(o.Output,
                format == "html" ? report::WriteHtml(blocks) : report::WriteMarkdown(blocks));
}

}  // namespace

void AddReportCommand(CLI::App& app, ReportOptions& o, CommandList& commands) {
    CLI::App* command = app.add_subcommand(
        "report",
        "the plan report of a document's installed plan (header with the file's SHA-256, the "
        "plan, its objectives, characteristic points, chart, OC table, method and self-check)");
    command->add_option("file", o.File, "the document file")->required();
    command->add_option("--output", o.Output,
                        "the report file (.pdf, .html or .md); standard output when not given");
    command->add_option("--format", o.Format,
                        "markdown, html or pdf; by default from the --output name (markdown "
                        "when it says nothing)");
    command->add_option("--title", o.Title, "the report's title; by default the file's name");
    command->add_option("--qualities", o.Qualities,
                        "the OC table's lot qualities in percent, comma-separated; by default "
                        "the AQL, the LQL and 10 evenly spaced over the curve range");
    command->add_option("--page-size", o.PageSize, "a4 or letter (PDF)")->capture_default_str();
    // Runs after parsing has filled o, which is held by reference and must outlive the command
    // list.
    commands.emplace_back(command, [&o] { RunReport(o); });
}

}  // namespace cli
