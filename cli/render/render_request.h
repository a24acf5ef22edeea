// What "render" asks for, shared by lotwise-cli, which checks it and hands it on, and by the
// small program lotwise-render beside it, which alone links Qt and draws the chart. The request
// travels as ten arguments: the document file, the chart file, the width and the height, then
// the four chart options (each possibly empty), whether the height was given and whether the
// chart has grid lines.
#pragma once

#include <string>
#include <vector>

#include "cli/chart_options.h"

namespace cli {

struct RenderOptions {
    std::string File;
    std::string Output;
    int Width = 800;
    int Height = 600;
    ChartOptions Chart;  // what the document plots, unless given here
    // A height left to its default grows to what the caption needs.
    bool HeightGiven = false;
    std::string Grid = "yes";  // "yes" or "no": light grid lines at the tick positions
};

// The file name of the drawing program, installed beside lotwise-cli.
inline constexpr const char* kRenderProgramName = "lotwise-render";

// True for a chart file ending in .pdf (the page layout); false for .png (the screen layout).
bool RendersPdf(const RenderOptions& options);

// The checks made before the document is read: the chart file's kind and the image size.
// Throws CommandFailure with status 2.
void CheckRenderRequest(const RenderOptions& options);

// The arguments that carry the request to the drawing program, and their reading back (false
// when they are not ten, a size is not a whole number or a flag is not one).
std::vector<std::string> RenderArguments(const RenderOptions& options);
bool ReadRenderArguments(int argc, const char* const* argv, RenderOptions& options);

}  // namespace cli
