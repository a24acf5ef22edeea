// The report request: options checked, carried to lotwise-render as plain arguments, and turned
// into the report of the document they name.
#include "cli/report_request.h"

#include <filesystem>

#include "cli/cli_support.h"
#include "document/document_file.h"
#include "document/plot9_doc.h"
#include "report/sha256.h"

namespace cli {

namespace {

// The program's name, the report mark, the file, the output, the title, the qualities and
// the page size.
constexpr int kReportArgumentCount = 7;
// A document is a few kilobytes; a file far larger is not one, and is not read whole.
constexpr std::size_t kLargestDocumentFile = 1 << 20;

std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           Lower(text.substr(text.size() - suffix.size())) == suffix;
}

}  // namespace

std::string ReportFormat(const ReportOptions& o) {
    if (!o.Format.empty()) {
        return o.Format;
    }
    if (EndsWith(o.Output, ".pdf")) {
        return "pdf";
    }
    if (EndsWith(o.Output, ".html") || EndsWith(o.Output, ".htm")) {
        return "html";
    }
    return "markdown";
}

void CheckReportOptions(const ReportOptions& o) {
    const std::string format = ReportFormat(o);
    if (format != "markdown" && format != "html" && format != "pdf") {
        RefuseOption("--format", "should be markdown, html or pdf");
    }
    if (format == "pdf" && o.Output.empty()) {
        RefuseOption("--output", "a PDF report needs the file to write");
    }
    if (o.PageSize != "a4" && o.PageSize != "letter") {
        RefuseOption("--page-size", "should be a4 or letter");
    }
    std::vector<double> qualities;
    if (const std::optional<std::string> refused =
            report::ReadQualitiesText(o.Qualities, qualities)) {
        RefuseOption("--qualities", *refused);
    }
}

std::vector<double> ReportQualities(const ReportOptions& o) {
    std::vector<double> q;
    report::ReadQualitiesText(o.Qualities, q);
    return q;
}

std::vector<std::string> ReportArguments(const ReportOptions& o) {
    return {"lotwise-render", kReportArgument, o.File, o.Output, o.Title, o.Qualities, o.PageSize};
}

bool ReadReportArguments(int argc, const char* const* argv, ReportOptions& o) {
    if (argc != kReportArgumentCount || std::string(argv[1]) != kReportArgument) {
        return false;
    }
    o.File = argv[2];
    o.Output = argv[3];
    o.Title = argv[4];
    o.Qualities = argv[5];
    o.PageSize = argv[6];
    o.Format = "pdf";
    return true;
}

std::vector<std::uint8_t> LoadReportDocument(const std::string& path, doc::CPlot9Doc& document) {
    // One byte more than the largest file taken tells a larger one.
    std::vector<std::uint8_t> bytes;
    if (const doc::FileResult read = doc::ReadFileBytes(path, kLargestDocumentFile + 1, bytes);
        !read.Ok) {
        throw CommandFailure(kExitBadInput, path + ": " + read.Message);
    }
    if (bytes.size() > kLargestDocumentFile) {
        throw CommandFailure(kExitBadInput, path + ": too large to be a Lotwise document");
    }
    document.CurveResultPath.clear();  // recomputing on load writes no result file
    const doc::FileResult loaded = doc::LoadDocumentBytes(bytes, document);
    if (!loaded.Ok) {
        throw CommandFailure(kExitBadInput, path + ": " + loaded.Message);
    }
    if (document.PlanKind == doc::PlanKind::None) {
        throw CommandFailure(kExitBadInput, path + ": the document holds no installed plan");
    }
    return bytes;
}

report::ReportBlocks BuildReport(const ReportOptions& o, const doc::CPlot9Doc& document,
                                 const std::vector<std::uint8_t>& fileBytes) {
    report::ReportRequest r;
    r.Title = o.Title;
    r.Date = report::UtcNowText();
    r.FileName = std::filesystem::path(o.File).filename().string();
    r.FileSha256 = report::Sha256Hex(fileBytes);
    r.QualitiesPercent = ReportQualities(o);
    r.SelfCheck = selfcheck::RunShippedSelfCheck();
    r.SelfCheckDate = r.Date;
    std::optional<report::ReportBlocks> blocks = report::BuildPlanReport(document, r);
    if (!blocks) {
        throw CommandFailure(kExitBadInput, o.File + ": the document holds no installed plan");
    }
    return std::move(*blocks);
}

}  // namespace cli
