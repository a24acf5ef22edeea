// The records of the document's last curve computation at full precision, with item-level
// abscissas beside the group-level ones of a groups/pools plan.
#include "cli/curve_records.h"

#include <algorithm>

#include "cli/plan_description.h"
#include "engine/group_testing.h"

namespace cli {

namespace {

// The group block of the installed plan, rates as fractions.
int GroupSizeOf(const doc::CPlot9Doc& d, double& fp, double& fn) {
    const int g = GroupBlockOf(d, fp, fn);
    fp *= 0.01;
    fn *= 0.01;
    return g;
}

}  // namespace

CurveRecords ComputedCurveRecords(const doc::CPlot9Doc& document) {
    CurveRecords records;
    records.Table = document.LastCurveTable();
    const int count = records.Table.RecordCount();
    records.ItemQuality.resize(count);
    for (int r = 0; r < count; ++r) {
        records.ItemQuality[r] = records.Table.At(r, engine::kStepQuality);
    }
    if (doc::IsGroupKind(document.PlanKind)) {
        records.GroupQuality = records.ItemQuality;
        double fp = 0.0;
        double fn = 0.0;
        const int g = GroupSizeOf(document, fp, fn);
        // The capped maximum and rounding can step past the ends FP and 1 - FN of the mapping,
        // where the inverse has no real value.
        const double low = std::min(fp, 1.0 - fn);
        const double high = std::max(fp, 1.0 - fn);
        for (double& y : records.ItemQuality) {
            y = std::clamp(y, low, high);
        }
        engine::GroupToItemQuality(records.ItemQuality.data(), count, fp, fn, g);
    }
    return records;
}

}  // namespace cli
