// The "scheme" command of lotwise-cli: the performance of a standard table cell's inspection
// scheme under the switching rules, per lot quality, over the range the cell's normal plan is
// charted on (fitted as the desktop fits it, or --min/--max/--points/--at).
#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "cli/cli_support.h"
#include "cli/scheme_rule_options.h"
#include "cli/standard_commands.h"

namespace cli {

struct SchemeOptions {
    StandardOptions Cell;  // lot size, level, AQL and plan type
    SchemeRuleOptions Rules;
    std::string Min, Max, Points, At;
    std::string Format = "table";
    std::string Output;
};

void AddSchemeCommand(CLI::App& app, SchemeOptions& options, CommandList& commands);

}  // namespace cli
