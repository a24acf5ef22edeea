// Curves of progressive plans: the exact distribution of the cumulative count of non-conforming
// items is carried from one item to the next between the acceptance and rejection bounds
// (ProgressivePropagator), one record per lot quality of the range.

#include "engine/progressive_plan_curves.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/empty_lot_curves.h"
#include "engine/plan_step.h"
#include "engine/progressive_propagation.h"
#include "engine/quality_grid.h"

namespace engine {
CurveTable ComputeProgressivePlanCurves(double hA, double hR, double s, int N, int lotKind,
                                        int NMAX, int RMAX, double max, double min, int G,
                                        std::span<const double> specificValues,
                                        CountKind countKind) {
    if (IsEmptyLot(lotKind, N)) {
        return EmptyLotProgressivePlanCurves(max, min, G, specificValues);
    }
    CurveTable table;
    table.ValuesPerRecord = kProgressiveValuesPerRecord;
    table.StepCount = 0;
    table.Form = CurveTextForm::Fixed6;

    const ProgressivePlan plan{hA, hR, s, N, lotKind == kSingleLot, NMAX, RMAX, countKind};
    const bool fraction = countKind == CountKind::Items;
    ProgressivePropagator propagator(plan);

    const int gridCount = std::max(G, 0);
    const std::size_t recordCount = static_cast<std::size_t>(gridCount) + specificValues.size();
    table.Values.reserve(recordCount * kProgressiveValuesPerRecord);

    const auto evaluate = [&](double x) {
        // Qualities outside 0..1 (or NaN) are propagated as the nearest sound one; a rate of
        // nonconformities has no upper end.
        const double p = x > 0.0 ? (x < 1.0 || !fraction ? x : 1.0) : 0.0;
        // N x within 1e-9 of a whole number is that number (0.29 x 100 = 28.999999999999996
        // holds 29 non-conforming items); 0 <= N x <= N, so the integer part fits an int.
        int D = 0;
        if (plan.singleLot && fraction && N > 0) {
            D = static_cast<int>(std::trunc(SnapToWhole(static_cast<double>(N) * p)));
            D = std::clamp(D, 0, N);
        }
        const ProgressiveOutcome out = propagator.Run(p, D);
        const double Pa = out.Pacc + out.Ptr;
        // An empty lot (a size of 0 or less) leaves nothing to inspect or to remain.
        const double lotSize = N > 0 ? static_cast<double>(N) : 0.0;
        double record[kProgressiveValuesPerRecord] = {};
        // Sums of probabilities that add up to 1 may pass it by a rounding.
        auto probability = [](double value) { return std::clamp(value, 0.0, 1.0); };
        record[kProgressiveQuality] = x;
        record[kProgressiveAcceptance] = probability(Pa);
        record[kProgressiveTruncatedAtNMax] = probability(out.Ptr);
        record[kProgressiveRejectedAtRMax] = probability(out.Prmax);
        // The mean quality values of a single lot follow from the counts with the formulas of a
        // stream of lots.
        record[kProgressiveControlledNumber] = out.ASN;
        // x Pa - x B / N, summed item by item as x (N - n) / N per accepted lot so that no
        // difference of two close values leaves a rounding where the quality is 0.
        record[kProgressiveQualityAfterControl] = N > 0 ? p * out.Uninspected / lotSize : 0.0;
        record[kProgressiveQualityControl] = out.B + lotSize * out.Prej;
        table.Values.insert(table.Values.end(), std::begin(record), std::end(record));
    };

    for (int j = 1; j <= gridCount; ++j) {
        evaluate(ProgressiveGridQuality(min, max, gridCount, j));
    }
    for (const double x : specificValues) {
        evaluate(x);
    }
    return table;
}

}  // namespace engine
