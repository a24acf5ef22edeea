// The curve driver: computes the installed plan's curves into the document's curve slots, and
// reads a curve result text or file back into them.
#pragma once

#include <string>
#include <string_view>

#include "document/plot9_doc.h"

namespace doc {

// Computes the curves of the installed plan into Curves, keeping the values that the curve
// result file carries (six significant digits, six decimals for progressive plans). Returns
// false when a result file was asked for and could not be written; the curves are filled
// either way.
bool ComputeCurves(CPlot9Doc& document);

// Reads a curve result text into Curves: record r into row r, its k-th number into slot k - 1,
// for the rows of the current range. Values missing from the text leave their cells as they
// were.
void ReadCurveResults(CPlot9Doc& document, std::string_view text);

// Reads the curve result file at path; a file that cannot be read changes nothing. Returns
// false then.
bool ReadCurveResultFile(CPlot9Doc& document, const std::string& path);

}  // namespace doc
