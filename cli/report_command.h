// "report": the plan report of a document's installed plan, as Markdown, HTML or PDF (the PDF
// drawn by lotwise-render, the one part of the tool that loads Qt).
#pragma once

#include <CLI/CLI.hpp>

#include "cli/cli_support.h"
#include "cli/report_request.h"

namespace cli {

void AddReportCommand(CLI::App& app, ReportOptions& options, CommandList& commands);

}  // namespace cli
