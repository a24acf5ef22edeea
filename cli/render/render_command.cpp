// The render command of lotwise-cli: the request checked, then the process replaced by the
// drawing program found beside the tool's own executable, which then speaks for the tool (its
// messages, its exit status).
#include "cli/render/render_command.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "cli/chart_option_flags.h"

namespace cli {

namespace {

// The drawing program beside the running executable (the link /proc/self/exe names it, so
// the tool finds it wherever it is installed or built, whatever the current directory).
std::filesystem::path RenderProgramPath() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        throw CommandFailure(kExitBadInput,
                             "render: cannot find the running program: " + error.message());
    }
    return self.parent_path() / kRenderProgramName;
}

// Replaces the process by the drawing program with the request's arguments.
[[noreturn]] void ExecRender(const RenderOptions& o) {
    ExecRenderProgram(RenderArguments(o));
}

[[noreturn]] void RunRender(const RenderOptions& o) {
    CheckRenderRequest(o);
    ExecRender(o);
}

}  // namespace

void ExecRenderProgram(const std::vector<std::string>& arguments) {
    const std::filesystem::path program = RenderProgramPath();
    std::vector<char*> argv;
    for (const std::string& a : arguments) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    std::fflush(stdout);
    std::fflush(stderr);
    // The arguments go to the program as they are, with no shell between.
    ::execv(program.c_str(), argv.data());
    throw CommandFailure(kExitBadInput,
                         "render: cannot run " + program.string() + ": " + std::strerror(errno));
}

void RenderDocumentBytes(const std::vector<std::uint8_t>& bytes, RenderOptions o) {
    CheckRenderRequest(o);
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        throw CommandFailure(kExitBadInput,
                             std::string("render: no pipe: ") + std::strerror(errno));
    }
    // Written whole before the program starts: a document of the tool is a few kilobytes, far
    // within a pipe's buffer; the write end never blocks, and a document that would not fit is
    // refused rather than waited on.
    ::fcntl(pipeEnds[1], F_SETFL, O_NONBLOCK);
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(pipeEnds[1], bytes.data() + written, bytes.size() - written);
        if (n <= 0) {
            throw CommandFailure(kExitBadInput, "render: the chart's document does not fit a pipe");
        }
        written += static_cast<std::size_t>(n);
    }
    ::close(pipeEnds[1]);
    // The read end stays open across the program's start, which reads it as /dev/fd/N.
    o.File = "/dev/fd/" + std::to_string(pipeEnds[0]);
    ExecRender(o);
}

void AddRenderCommand(CLI::App& app, RenderOptions& o, CommandList& commands) {
    CLI::App* render = app.add_subcommand(
        "render", "draw a document's chart as the chart window shows it (PNG) or prints it (PDF)");
    render->add_option("file", o.File, "the document file")->required();
    render->add_option("--output", o.Output, "the chart file, ending in .png or .pdf")->required();
    render
        ->add_option("--width", o.Width,
                     "image width in pixels (PNG); the chart narrows to keep its caption whole")
        ->capture_default_str();
    CLI::Option* height =
        render
            ->add_option("--height", o.Height,
                         "image height in pixels (PNG); when not given, taller if the caption "
                         "needs it")
            ->capture_default_str();
    AddChartOptions(*render, o.Chart, ChartOptionSet::Render);
    render->add_option("--grid", o.Grid, "light grid lines at the tick positions")
        ->check(CLI::IsMember({"yes", "no"}))
        ->capture_default_str();
    commands.emplace_back(render, [&o, height] {
        o.HeightGiven = height->count() > 0;
        RunRender(o);
    });
}

}  // namespace cli
