// The commands of lotwise-cli over plans and documents: "curves" (every curve of a plan),
// "document new" and "document show" (the desktop's document files) and "values" (the values
// export of a document).
#pragma once

#include <CLI/CLI.hpp>
#include <array>
#include <string>

#include "cli/cli_support.h"
#include "cli/plan_options.h"

namespace cli {

struct DocumentOptions {
    std::array<PlanOptions, 4> Curves;    // single, double, multiple, progressive
    std::array<PlanOptions, 4> NewPlans;  // the same for "document new"
    std::string File;
    std::string Format = "table";
    std::string Output;
};

void AddDocumentCommands(CLI::App& app, DocumentOptions& options, CommandList& commands);

}  // namespace cli
