// What "report" asks for, shared by lotwise-cli, which writes the Markdown and HTML forms itself
// and hands the PDF to lotwise-render, and by lotwise-render, which lays the PDF out: the
// options, their checks, the arguments they travel in, and the report's request (the document
// file's name and SHA-256, the date, the OC table's qualities, the self-check run now).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "report/plan_report.h"

namespace doc {
class CPlot9Doc;
}

namespace cli {

struct ReportOptions {
    std::string File;
    std::string Output;
    std::string Format;           // markdown, html or pdf; empty: from the output's name
    std::string Title;            // empty: the document file's name
    std::string Qualities;        // comma-separated percentages; empty: the default table
    std::string PageSize = "a4";  // a4 or letter (PDF)
};

// The form the options ask for: --format, or pdf for an output ending in .pdf, html for .html
// or .htm, markdown otherwise.
std::string ReportFormat(const ReportOptions& options);

// The checks made before the document is read (format, qualities, page size; a PDF needs an
// --output). Throws CommandFailure with status 2.
void CheckReportOptions(const ReportOptions& options);

// The qualities of --qualities in percent (checked by CheckReportOptions).
std::vector<double> ReportQualities(const ReportOptions& options);

// The first argument that tells lotwise-render a report is asked for.
inline constexpr const char* kReportArgument = "--report";
std::vector<std::string> ReportArguments(const ReportOptions& options);
bool ReadReportArguments(int argc, const char* const* argv, ReportOptions& options);

// Reads the document file (refusing files too large to be a document) as the desktop opens
// it, and returns its bytes; status 2 with the loader's message when it cannot be loaded or
// holds no installed plan.
std::vector<std::uint8_t> LoadReportDocument(const std::string& path, doc::CPlot9Doc& document);

// The report of the loaded document, dated now (UTC), with the self-check run now.
report::ReportBlocks BuildReport(const ReportOptions& options, const doc::CPlot9Doc& document,
                                 const std::vector<std::uint8_t>& fileBytes);

}  // namespace cli
