// The curve driver: computes the installed plan's curves into the document's curve slots, and
// reads a curve result text or file back into them.
#pragma once

#include <string>
#include <string_view>

#include "document/curve_monitor.h"
#include "document/plot9_doc.h"

namespace doc {

// Computes the curves of the installed plan into Curves, keeping the values that the curve
// result file carries (six significant digits, six decimals for progressive plans). Returns
// false when a result file was asked for and could not be written; the curves are filled
// either way. Then the curves of the overlaid plans over the same range.
bool ComputeCurves(CPlot9Doc& document);

// The same, one lot quality at a time with the monitor asked between them when there is one
// (the records are bit for bit those of one engine call over the range). Stopped leaves Curves
// and the result file untouched.
ComputeOutcome ComputeCurves(CPlot9Doc& document, const CurveMonitor& monitor);

// What InstallPlan's first computation and FitAbscissaRange give, computing only what the fit
// reads: the grid points of the range in order, up to the first whose OC value (as the curve
// slots would hold it) ends the scan (spread over the cores, a heavy plan may compute a point
// past it per helper thread). Curves and the result file stay untouched; a plan with
// nothing to compute is fitted on the stored curves, as FitAbscissaRange does. False when the
// monitor stopped it (the range is then unchanged).
bool FitAbscissaRangeByScan(CPlot9Doc& document, const CurveMonitor& monitor);

// Reads a curve result text into Curves: record r into row r, its k-th number into slot k - 1,
// for the rows of the current range. Values missing from the text leave their cells as they
// were.
void ReadCurveResults(CPlot9Doc& document, std::string_view text);

// Reads the curve result file at path; a file that cannot be read changes nothing. Returns
// false then.
bool ReadCurveResultFile(CPlot9Doc& document, const std::string& path);

}  // namespace doc
