// "self-check": the program's reference cases recomputed on this machine and compared with
// their exact values, as a table or as JSON; exit status 1 when any case fails.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "cli/cli_support.h"

namespace cli {

struct SelfCheckOptions {
    std::string Format = "table";
    std::string Output;
};

void AddSelfCheckCommand(CLI::App& app, SelfCheckOptions& options, CommandList& commands);

}  // namespace cli
