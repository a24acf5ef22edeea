// The PDF of "lotwise-cli report", drawn in lotwise-render: the document loaded, the report
// gathered as for the other forms, its pages laid out and written through the safe writer.
#pragma once

#include "cli/report_request.h"

namespace cli {

// Needs a QGuiApplication. Throws CommandFailure as the tool reports it.
void RenderReportPdf(const ReportOptions& options);

}  // namespace cli
