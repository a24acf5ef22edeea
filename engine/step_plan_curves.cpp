// Single, double and multiple attribute plans over a curve range: a stream of lots is computed
// by ManyLotsStepPlan, a single lot by SingleLotStepPlan, one record per lot quality.
#include "engine/step_plan_curves.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/empty_lot_curves.h"
#include "engine/many_lots_step_plan.h"
#include "engine/quality_grid.h"
#include "engine/single_lot_step_plan.h"
#include "engine/step_plan_steps.h"

namespace engine {

// Normalises the stored steps once, then gives them to one evaluator, which fills a table sized
// beforehand. Records follow in a fixed order, the grid qualities first and then the specific
// values as given. Lot kind and count kind together choose the evaluator, and the same loop drives
// either one.
CurveTable ComputeStepPlanCurves(std::span<const PlanStep> steps, int lotKind, int N, double xmin,
                                 double xmax, int G, std::span<const double> specificValues,
                                 CountKind countKind) {
    if (IsEmptyLot(lotKind, N)) {
        return EmptyLotStepPlanCurves(steps, xmin, xmax, G, specificValues);
    }
    CurveTable table;
    table.StepCount = static_cast<int>(steps.size());
    table.ValuesPerRecord = StepPlanValuesPerRecord(table.StepCount);
    table.Form = CurveTextForm::Significant6;
    // A negative G would wrap to a huge size in the cast below; as 0 it leaves just the specific
    // values.
    const int grid = std::max(G, 0);
    const std::size_t records = static_cast<std::size_t>(grid) + specificValues.size();
    table.Values.assign(records * static_cast<std::size_t>(table.ValuesPerRecord), 0.0);

    const bool singleLot = lotKind == kSingleLot;
    const SampleCountLaw law(countKind);
    // Where the law bounds counts by the sample, a rejection number of 1000 after 50 items in all
    // is cut to 52.
    std::vector<WorkStep> work = NormaliseSteps(steps, singleLot, N, law.CountsBoundedBySample());
    auto run = [&](auto& evaluator) {
        double* record = table.Values.data();
        for (int j = 1; j <= grid; ++j) {
            evaluator.Evaluate(StepPlanGridQuality(xmin, xmax, grid, j), record);
            record += table.ValuesPerRecord;
        }
        for (double x : specificValues) {
            evaluator.Evaluate(x, record);
            record += table.ValuesPerRecord;
        }
    };
    // A single lot counted in nonconformities takes the other branch, its samples already cut to N
    // items by NormaliseSteps.
    if (singleLot && countKind == CountKind::Items) {
        SingleLotStepPlan evaluator(std::move(work), N);
        run(evaluator);
    } else {
        ManyLotsStepPlan evaluator(std::move(work), N, countKind);
        run(evaluator);
    }
    return table;
}

}  // namespace engine
