// The command-line flags of the chart options: --curve-type, --curve-step, --color and, for
// "render", --max-ordinate.
#pragma once

#include <CLI/CLI.hpp>

#include "cli/chart_options.h"

namespace cli {

// The options of "document new" (defaults: the efficiency curve in blue) or of "render"
// (defaults: what the document plots), which adds --max-ordinate.
enum class ChartOptionSet { NewDocument, Render };
void AddChartOptions(CLI::App& command, ChartOptions& options, ChartOptionSet set);

}  // namespace cli
