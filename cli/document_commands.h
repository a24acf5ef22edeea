// The commands of lotwise-cli over plans and documents: "curves" (every curve of a plan),
// "document new" and "document show" (the desktop's document files) and "values" (the values
// export of a document).
#pragma once

#include <CLI/CLI.hpp>
#include <array>
#include <string>

#include "cli/chart_options.h"
#include "cli/cli_support.h"
#include "cli/plan_options.h"

namespace cli {

struct DocumentOptions {
    std::array<PlanOptions, 4> Curves;      // single, double, multiple, progressive
    std::array<PlanOptions, 4> NewPlans;    // the same for "document new"
    std::array<ChartOptions, 4> NewCharts;  // and the chart of each
    std::string File;
    std::string Format = "table";
    std::string Output;
};

// Loads a document file as the desktop opens it, without leaving a curve result file; a file
// that cannot be loaded ends the command with status 2 and the loader's message.
void LoadDocumentFile(const std::string& path, doc::CPlot9Doc& document);

void AddDocumentCommands(CLI::App& app, DocumentOptions& options, CommandList& commands);

}  // namespace cli
