// "curves compare": the same curve of several documents' plans over one range, as the chart
// window's Compare plans overlays them: CSV or JSON of each plan's values, or the overlaid
// chart with its legend as PNG or PDF.
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "cli/chart_options.h"
#include "cli/cli_support.h"
#include "cli/plan_options.h"

namespace cli {

struct CompareOptions {
    std::vector<std::string> Files;
    PlanOptions Range;   // only --min, --max, --points and --at
    ChartOptions Chart;  // the compared curve (default: the first document's) and its look
    std::string Format;
    std::string Output;
    int Width = 800;
    int Height = 600;
    bool HeightGiven = false;  // a height left to its default grows to what the caption needs
    std::string Grid = "yes";
};

// Adds "compare" to the "curves" command.
void AddCompareCommand(CLI::App& curves, CompareOptions& options, CommandList& commands);

}  // namespace cli
