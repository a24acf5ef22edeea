// "render": a document's chart drawn by the chart window's own drawing, the screen layout into
// a PNG image or the page layout into a one-page PDF. lotwise-cli checks the request and hands
// it to lotwise-render, so that no other command loads the graphics libraries.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/cli_support.h"
#include "cli/render/render_request.h"

namespace cli {

void AddRenderCommand(CLI::App& app, RenderOptions& options, CommandList& commands);

// Replaces the process by the drawing program beside the tool with these arguments (the
// program's name first), which then speaks for the tool. Never returns.
[[noreturn]] void ExecRenderProgram(const std::vector<std::string>& arguments);

// Draws the chart of a document the tool holds in memory (options.File is not read): the
// document's bytes reach the drawing program through a pipe that it opens as its document
// file, and the program then speaks for the tool, as for "render". Never returns.
[[noreturn]] void RenderDocumentBytes(const std::vector<std::uint8_t>& bytes,
                                      RenderOptions options);

}  // namespace cli
