// "render": a document's chart drawn by the chart window's own drawing, the screen layout into
// a PNG image or the page layout into a one-page PDF.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "cli/cli_support.h"

namespace cli {

struct RenderOptions {
    std::string File;
    std::string Output;
    int Width = 800;
    int Height = 600;
};

void AddRenderCommand(CLI::App& app, RenderOptions& options, CommandList& commands);

}  // namespace cli
