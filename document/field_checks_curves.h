// The check lists of the curve parameters dialog (range, number of points, specific values)
// and of the ordinate maximum dialog.
#pragma once

#include <string>
#include <vector>

#include "document/field_checks.h"
#include "document/plan_records.h"
#include "engine/count_law.h"

namespace doc {

// Curve parameters dialog: minimum, maximum, number of points, number of specific values and
// the specific values, one per line (percent). A check that fails names its field by the
// control id of resources/curve_dialog_ids.h.
struct CurveRangeFields {
    std::string Minimum;
    std::string Maximum;
    std::string PointCount;
    std::string SpecificCount;
    std::vector<std::string> SpecificLines;  // the lines of the specific values, in order
    // Nonconformities per 100 units reach 1000 (the messages name the unit); a fraction of
    // non-conforming items stays below 100 %.
    engine::CountKind Count = engine::CountKind::Items;
};

// The highest curve range value (percent, or nonconformities per 100 units) of a count kind.
double HighestRangeValue(engine::CountKind count);
// Writes each value into the range as soon as its own check passed, as the dialog does; the
// specific values are discarded before they are read and stored only when all of them pass.
FieldCheckResult CheckCurveRangeFields(const CurveRangeFields& fields, CurveRange& range);

// The lines of a multi-line field: split at line breaks (CR LF or LF); a final line break
// leaves an empty last line, which counts.
std::vector<std::string> SplitFieldLines(const std::string& text);

// Ordinate maximum dialog: a positive number, no upper bound.
FieldCheckResult CheckMaxOrdinateField(const std::string& typed, double& maximum);

}  // namespace doc
