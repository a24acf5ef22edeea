// The curve driver: builds the installed plan's engine arguments from its record (percentages
// scaled to fractions), runs the engine, keeps the values as the curve result file carries
// them and, for groups/pools plans, maps the group-level abscissas back to item level.
#include "document/curve_driver.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <utility>

#include "engine/curve_table.h"
#include "engine/group_testing.h"
#include "engine/plan_step.h"
#include "engine/progressive_plan_curves.h"
#include "engine/step_plan_curves.h"

namespace doc {

namespace {

struct StepPlanArguments {
    std::vector<engine::PlanStep> Steps;
    int LotKind = 0;
    int LotSize = 0;
    int GroupSize = 0;
    double FalsePositive = 0.0;  // fractions
    double FalseNegative = 0.0;
};

StepPlanArguments StepPlanOf(const CPlot9Doc& d) {
    StepPlanArguments a;
    a.Steps = d.InstalledPlanSteps();
    if (a.Steps.empty()) {
        return a;
    }
    const PlanRecordSettings settings = d.InstalledPlanSettings();
    a.LotKind = settings.LotKind;
    a.LotSize = settings.LotSize;
    a.GroupSize = settings.GroupSize;
    a.FalsePositive = settings.FalsePositive * 0.01;
    a.FalseNegative = settings.FalseNegative * 0.01;
    return a;
}

int ResultRowCount(const CPlot9Doc& d) {
    const int points = std::clamp<int>(d.Range.PointCount, 1, kMaxPointCount);
    return points + 1 + d.Range.UsableSpecificCount();
}

int ValuesPerRecord(const CPlot9Doc& d) {
    if (BaseKind(d.PlanKind) == PlanKind::Progressive) {
        return engine::kProgressiveValuesPerRecord;
    }
    return engine::StepPlanValuesPerRecord(d.InstalledStepCount());
}

void FillCurves(CPlot9Doc& d, const engine::CurveTable& table) {
    const int values = std::min(table.ValuesPerRecord, kCurveSlots);
    const int rows = std::min(table.RecordCount(), ResultRowCount(d));
    for (int r = 0; r < rows; ++r) {
        for (int k = 0; k < values; ++k) {
            d.Curves[k][r] = table.At(r, k);
        }
    }
}

void GroupAbscissasToItemLevel(CPlot9Doc& d, int groupSize, double falsePositive,
                               double falseNegative) {
    // The inverse mapping keeps its results within 0..1 when the rounded text steps just past
    // the ends FP and 1 - FN of the mapping, and reads a group size below 1 as items tested one
    // by one, as the forward mapping does.
    engine::GroupToItemQuality(d.Curves[engine::kStepQuality].data(), ResultRowCount(d),
                               falsePositive, falseNegative, groupSize);
}

}  // namespace

bool ComputeCurves(CPlot9Doc& d) {
    const int kind = StoredValue(d.PlanKind);
    if (kind <= StoredValue(PlanKind::None) || kind > StoredValue(kLastPlanKind)) {
        return true;
    }
    const CurveRange& range = d.Range;
    const int G = std::clamp<int>(range.PointCount, 1, kMaxPointCount) + 1;
    std::vector<double> specific(range.SpecificValues.begin(),
                                 range.SpecificValues.begin() + range.UsableSpecificCount());
    engine::CurveTable table;
    int groupSize = 0;
    double falsePositive = 0.0;
    double falseNegative = 0.0;

    if (BaseKind(d.PlanKind) == PlanKind::Progressive) {
        const ProgressivePlanParams& p = d.ProgressivePlan;
        double maximum = range.Maximum;
        double minimum = range.Minimum;
        groupSize = p.GroupSize;
        falsePositive = p.FalsePositive * 0.01;
        falseNegative = p.FalseNegative * 0.01;
        if (IsGroupKind(d.PlanKind)) {
            // Mapped on copies: the range keeps the item-level values the user entered.
            maximum = 100.0 * engine::GroupPositiveProbability(maximum * 0.01, groupSize,
                                                               falseNegative, falsePositive);
            minimum = 100.0 * engine::GroupPositiveProbability(minimum * 0.01, groupSize,
                                                               falseNegative, falsePositive);
            for (double& v : specific) {
                v = engine::GroupPositiveProbability(v, groupSize, falseNegative, falsePositive);
            }
        }
        table = engine::ComputeProgressivePlanCurves(p.AcceptanceOrigin, p.RejectionOrigin, p.Slope,
                                                     p.LotSize, p.LotKind, p.NMax, p.RMax, maximum,
                                                     minimum, G, specific);
    } else {
        const StepPlanArguments a = StepPlanOf(d);
        if (a.Steps.empty()) {
            return true;  // a step list left empty by a cancelled dialog: nothing to compute
        }
        const double xmin = range.Minimum * 0.01;
        const double xmax = range.Maximum * 0.01;
        if (IsGroupKind(d.PlanKind)) {
            groupSize = a.GroupSize;
            falsePositive = a.FalsePositive;
            falseNegative = a.FalseNegative;
            table = engine::ComputeGroupPlanCurves(groupSize, falseNegative, falsePositive, a.Steps,
                                                   a.LotKind, a.LotSize, xmin, xmax, G, specific);
        } else {
            table = engine::ComputeStepPlanCurves(a.Steps, a.LotKind, a.LotSize, xmin, xmax, G,
                                                  specific);
        }
    }

    bool written = true;
    if (!d.CurveResultPath.empty()) {
        written = engine::WriteCurveResultFile(d.CurveResultPath, table);
    }
    FillCurves(d, engine::AsWritten(table));
    d.SetLastCurveTable(std::move(table));
    if (IsGroupKind(d.PlanKind)) {
        GroupAbscissasToItemLevel(d, groupSize, falsePositive, falseNegative);
    }
    return written;
}

void ReadCurveResults(CPlot9Doc& d, std::string_view text) {
    const int values = std::min(ValuesPerRecord(d), kCurveSlots);
    const int rows = ResultRowCount(d);
    // Cells the text does not reach keep their earlier contents.
    std::vector<double> numbers(static_cast<std::size_t>(rows) * values);
    for (int r = 0; r < rows; ++r) {
        for (int k = 0; k < values; ++k) {
            numbers[static_cast<std::size_t>(r) * values + k] = d.Curves[k][r];
        }
    }
    engine::ReadCurveResultNumbers(text, numbers);
    for (int r = 0; r < rows; ++r) {
        for (int k = 0; k < values; ++k) {
            d.Curves[k][r] = numbers[static_cast<std::size_t>(r) * values + k];
        }
    }
}

bool ReadCurveResultFile(CPlot9Doc& d, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    std::string text;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, got);
    }
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    if (ok) {
        ReadCurveResults(d, text);
    }
    return ok;
}

}  // namespace doc
