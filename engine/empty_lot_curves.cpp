// The records of an empty lot, written without any probability table: with no item the count is
// 0 with certainty whatever the lot quality.
#include "engine/empty_lot_curves.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/curve_record_layout.h"
#include "engine/quality_grid.h"

namespace engine {

namespace {

// Calls record(x) for the regular grid of G values, each from grid(j), then for the specific
// values, as the plan computations visit them.
void ForEachLotQuality(int G, const std::function<double(int)>& grid,
                       std::span<const double> specificValues,
                       const std::function<void(double)>& record) {
    for (int j = 1; j <= G; ++j) {
        record(grid(j));
    }
    for (const double x : specificValues) {
        record(x);
    }
}

}  // namespace

CurveTable EmptyLotStepPlanCurves(std::span<const PlanStep> steps, double xmin, double xmax, int G,
                                  std::span<const double> specificValues) {
    CurveTable table;
    table.StepCount = static_cast<int>(steps.size());
    table.ValuesPerRecord = StepPlanValuesPerRecord(table.StepCount);
    table.Form = CurveTextForm::Significant6;

    // The decision on a count of 0, the same at every lot quality. The last step decides
    // everything by its rejection number.
    std::vector<double> perStep(static_cast<std::size_t>(kStepOutcomeCount) * steps.size(), 0.0);
    double accepted = steps.empty() ? 1.0 : 0.0;  // no step: every lot passes as it is
    for (std::size_t s = 0; s < steps.size(); ++s) {
        const bool last = s + 1 == steps.size();
        const int re = steps[s].RejectionNumber;
        const int ac = last ? re - 1 : std::min(steps[s].AcceptanceNumber, re - 1);
        const auto at = [&](StepOutcome outcome) -> double& {
            return perStep[kStepOutcomeCount * s + static_cast<std::size_t>(outcome)];
        };
        if (re <= 0) {
            at(StepOutcome::Rejection) = 1.0;
            break;
        }
        if (ac >= 0) {
            at(StepOutcome::Acceptance) = 1.0;
            accepted = 1.0;
            break;
        }
        at(StepOutcome::Indecision) = 1.0;
    }

    const auto grid = [&](int j) { return StepPlanGridQuality(xmin, xmax, G, j); };
    ForEachLotQuality(G, grid, specificValues, [&](double x) {
        std::vector<double> record(static_cast<std::size_t>(table.ValuesPerRecord), 0.0);
        record[kStepQuality] = x;
        record[kStepAcceptance] = accepted;
        record[kStepQualityAfterControl] = accepted * x;
        std::copy(perStep.begin(), perStep.end(), record.begin() + kStepFirstPerStepValue);
        table.Values.insert(table.Values.end(), record.begin(), record.end());
    });
    return table;
}

CurveTable EmptyLotProgressivePlanCurves(double maxPercent, double minPercent, int G,
                                         std::span<const double> specificValues) {
    CurveTable table;
    table.ValuesPerRecord = kProgressiveValuesPerRecord;
    table.StepCount = 0;
    table.Form = CurveTextForm::Fixed6;
    const auto grid = [&](int j) { return ProgressiveGridQuality(minPercent, maxPercent, G, j); };
    ForEachLotQuality(G, grid, specificValues, [&](double x) {
        double record[kProgressiveValuesPerRecord] = {};
        record[kProgressiveQuality] = x;
        record[kProgressiveAcceptance] = 1.0;
        record[kProgressiveQualityAfterControl] = x;  // accepted as it is
        table.Values.insert(table.Values.end(), std::begin(record), std::end(record));
    });
    return table;
}

}  // namespace engine
