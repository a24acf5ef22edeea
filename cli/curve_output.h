// The outputs of "curves": an aligned table for a person, CSV and JSON at full precision for
// programs, and the exact text of the curve result file.
#pragma once

#include <string>

#include "cli/curve_records.h"
#include "document/plot9_doc.h"

namespace cli {

// format: "table", "csv", "json" or "res".
std::string FormatCurves(const doc::CPlot9Doc& document, const CurveRecords& records,
                         const std::string& format);

}  // namespace cli
