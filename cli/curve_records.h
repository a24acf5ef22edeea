// The engine records of the document's last curve computation, at full precision, with the
// item-level and group-level lot quality of every record.
#pragma once

#include <vector>

#include "document/plot9_doc.h"
#include "engine/curve_table.h"

namespace cli {

struct CurveRecords {
    engine::CurveTable Table;          // x is the group-positive probability for groups/pools
    std::vector<double> ItemQuality;   // the item-level lot quality of every record
    std::vector<double> GroupQuality;  // groups/pools plans only
};

// The records of the curves the document last computed.
CurveRecords ComputedCurveRecords(const doc::CPlot9Doc& document);

}  // namespace cli
