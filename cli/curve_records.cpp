// The records of the document's last curve computation. The document keeps its curves as the
// curve result file carries them; the full-precision engine records come from the document when
// it exposes them (LastCurveTable), and are otherwise rebuilt from its curve slots.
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

// The records as the document's slots hold them; the group-level abscissa is mapped forward
// again from the item level the slots keep.
engine::CurveTable TableFromSlots(const doc::CPlot9Doc& d) {
    engine::CurveTable table;
    const bool progressive = doc::BaseKind(d.PlanKind) == doc::kProgressivePlan;
    table.StepCount = progressive ? 0 : d.InstalledStepCount();
    table.ValuesPerRecord = progressive ? engine::kProgressiveValuesPerRecord
                                        : engine::StepPlanValuesPerRecord(table.StepCount);
    table.Form = progressive ? engine::CurveTextForm::Fixed6 : engine::CurveTextForm::Significant6;
    const int rows = d.Range.PointCount + 1 + d.Range.UsableSpecificCount();
    table.Values.resize(static_cast<std::size_t>(rows) * table.ValuesPerRecord);
    double fp = 0.0;
    double fn = 0.0;
    const int g = GroupSizeOf(d, fp, fn);
    for (int r = 0; r < rows; ++r) {
        for (int k = 0; k < table.ValuesPerRecord; ++k) {
            table.At(r, k) = d.Curves[k][r];
        }
        if (doc::IsGroupKind(d.PlanKind)) {
            table.At(r, 0) = engine::GroupPositiveProbability(d.Curves[0][r], g, fn, fp);
        }
    }
    return table;
}

template <class Document>
engine::CurveTable LastTable(const Document& d) {
    if constexpr (requires { d.LastCurveTable(); }) {
        return d.LastCurveTable();
    } else {
        return TableFromSlots(d);
    }
}

}  // namespace

CurveRecords ComputedCurveRecords(const doc::CPlot9Doc& document) {
    CurveRecords records;
    records.Table = LastTable(document);
    const int count = records.Table.RecordCount();
    records.ItemQuality.resize(count);
    for (int r = 0; r < count; ++r) {
        records.ItemQuality[r] = records.Table.At(r, 0);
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
