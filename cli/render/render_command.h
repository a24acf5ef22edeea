// "render": a document's chart drawn by the chart window's own drawing, the screen layout into
// a PNG image or the page layout into a one-page PDF. lotwise-cli checks the request and hands
// it to lotwise-render, so that no other command loads the graphics libraries.
#pragma once

#include <CLI/CLI.hpp>

#include "cli/cli_support.h"
#include "cli/render/render_request.h"

namespace cli {

void AddRenderCommand(CLI::App& app, RenderOptions& options, CommandList& commands);

}  // namespace cli
