// "characteristics": the characteristic points of a plan given by its options or installed in a
// document file (qualities at Pa 0.95, 0.50, 0.10, the plan at the AQL and LQL, the AOQL), as a
// table in percent or as JSON in fractions.
#pragma once

#include <CLI/CLI.hpp>
#include <array>
#include <string>

#include "cli/cli_support.h"
#include "cli/plan_options.h"

namespace cli {

struct CharacteristicsOptions {
    std::array<PlanOptions, 4> Plans;  // single, double, multiple, progressive
    std::string File;                  // the document form
    std::string Aql;                   // percent, as typed; empty when not given
    std::string Lql;
    std::string Format = "table";
    std::string Output;  // the document form's --output
};

void AddCharacteristicsCommand(CLI::App& app, CharacteristicsOptions& options,
                               CommandList& commands);

}  // namespace cli
