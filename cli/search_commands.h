// The "search" commands of lotwise-cli: optimal single, double and multiple plans, their
// groups/pools forms, the best group size and the lines and truncations of a progressive plan.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "cli/cli_support.h"

namespace cli {

struct SearchOptions {
    std::string Aql, Lql, Alpha, Beta, OptQl;
    std::string Steps = "3";
    std::string GroupSize;
    std::string Groups;  // search progressive: a groups/pools plan of this group size
    std::string Fp = "0";
    std::string Fn = "0";
    std::string Format = "table";
    std::string Count = "items";  // or "nonconformities": Poisson risks, qualities per 100 units
};

// Adds "search" and its subcommands to app, and to commands the action of each (run by main
// for the subcommand parsed; it throws CommandFailure on refusal or when nothing is found).
void AddSearchCommands(CLI::App& app, SearchOptions& options, CommandList& commands);

}  // namespace cli
