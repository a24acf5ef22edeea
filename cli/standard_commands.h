// The "standard" command of lotwise-cli (the code letter and plan of the standard sampling
// tables for a lot size, inspection level and AQL) and "document new standard" (a document
// holding that plan, installed as the standard plan dialog installs it, with --compare the other
// plans of its cell overlaid as the dialog's Compare buttons overlay them).
#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "cli/chart_options.h"
#include "cli/cli_support.h"

namespace cli {

struct StandardOptions {
    std::string LotSize;
    std::string Level;
    std::string Aql;
    std::string Severity = "normal";
    std::string Type = "single";
    std::string Count = "items";  // what a plan of an AQL up to 10 counts
    std::string Format = "table";
    std::string Output;
    std::string Compare;  // empty, "types" or "severities": the other plans overlaid
    ChartOptions Chart;   // the curve a new document plots
};

// Adds "standard" to app and "standard" to its "document new" command, which
// AddDocumentCommands must have added before.
void AddStandardCommands(CLI::App& app, StandardOptions& shown, StandardOptions& installed,
                         CommandList& commands);

}  // namespace cli
