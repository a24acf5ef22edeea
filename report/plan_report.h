// The plan report of a document's installed plan: one function gathers what it shows (header,
// the plan in full, its origin, the objectives met or not, the characteristic points, the OC
// table, how the numbers are computed, the self-check) from the same computations as the chart
// window and lotwise-cli, as blocks every writer lays out.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/characteristic_points.h"
#include "report/report_blocks.h"
#include "selfcheck/self_check.h"

namespace doc {
class CPlot9Doc;
}

namespace report {

// The version the report names, the project's.
std::string LotwiseVersion();

// How many evenly spaced qualities over the curve range the default OC table holds, besides
// the AQL and the LQL.
inline constexpr int kDefaultTableQualities = 10;

// What the origin section adds to say where its statement comes from, and its text when nothing
// tells.
inline constexpr const char* kRecordedOrigin =
    "The document recorded this origin when the plan was installed.";
inline constexpr const char* kRecognisedOrigin =
    "The document records no origin: this is recognised from the plan's numbers.";
inline constexpr const char* kUnknownOrigin =
    "Not known: the document records no origin, and neither the standard sampling tables for "
    "this lot size nor the exact optimal plans and the single plan search for the document's "
    "objectives give this plan.";

struct ReportRequest {
    std::string Title;       // empty: the document's file name, or "Plan report"
    std::string Date;        // when the report is written, as it is to be shown
    std::string FileName;    // the document file's name; empty for a document never saved
    std::string FileSha256;  // of the file's bytes (Sha256Hex)
    // The lot qualities of the OC table in percent; empty: the AQL and LQL where known and
    // kDefaultTableQualities evenly spaced over the document's curve range.
    std::vector<double> QualitiesPercent;
    // Where the plan came from, in words, when the caller knows; empty: what RecognisedOrigin
    // (report/plan_origin.h) finds.
    std::string Origin;
    selfcheck::SelfCheckResult SelfCheck;
    std::string SelfCheckDate;
};

// The report of the installed plan; none when no plan is installed.
std::optional<ReportBlocks> BuildPlanReport(const doc::CPlot9Doc& document,
                                            const ReportRequest& request);

// The most lot qualities the OC table takes.
inline constexpr std::size_t kMostTableQualities = 100;

// Reads a comma-separated list of lot qualities in percent (0 to 99.999) into percent; an empty
// text gives none. On a refused list, returns why (naming the item) and leaves percent empty.
std::optional<std::string> ReadQualitiesText(const std::string& text, std::vector<double>& percent);

// "2027-01-03 15:04 UTC", now.
std::string UtcNowText();

// The lot quality at which the acceptance falls to level, in percent ("1.02978 %") or in
// nonconformities per 100 units, or why there is none ("none: Pa stays above 0.95 up to
// 99.999 %"), as the report and lotwise-cli write it.
std::string AcceptanceLevelText(const engine::AcceptanceLevelQuality& quality, double level,
                                engine::CountKind count = engine::CountKind::Items);

// The OC table's qualities (percent, ascending, each once) for a request.
std::vector<double> TableQualities(const doc::CPlot9Doc& document,
                                   const std::vector<double>& requestedPercent);

}  // namespace report
