// The groups/pools range fit: the exact OC at single item-level lot qualities, the level it
// keeps at the end of the range first, then the grid points in order up to the one that ends
// the scan.
#include "document/group_range_fit.h"

#include <algorithm>

#include "document/plan_characteristics.h"
#include "engine/characteristic_points.h"

namespace doc {

GroupRangeFit FitGroupRange(const CPlot9Doc& d, const CurveMonitor& monitor) {
    const std::optional<engine::SamplingPlan> plan = InstalledSamplingPlan(d);
    const int points = std::min<int>(d.Range.PointCount, kMaxPointCount);
    if (!plan || points < 1) {
        return {};
    }
    // The level at the end of the range, then at most every grid point but the last.
    const int total = points + 1;
    auto proceed = [&](int done) {
        return !monitor || monitor({CurvePass::FittingRange, done, total});
    };
    auto quality = [&](int r) {
        return 0.01 * (d.Range.Minimum + (d.Range.Maximum - d.Range.Minimum) * r / points);
    };
    if (!proceed(0)) {
        return {true, std::nullopt};
    }
    const double floor = engine::EvaluatePlanAt(*plan, quality(points)).Acceptance;
    for (int r = 0; r < points; ++r) {
        if (!proceed(r + 1)) {
            return {true, std::nullopt};
        }
        const double x = quality(r);
        // The OC's height above its last level plays the part of a classical plan's OC.
        const double above = engine::EvaluatePlanAt(*plan, x).Acceptance - floor;
        if (const std::optional<double> fitted = CPlot9Doc::FittedMaximumAt(x, above)) {
            return {false, fitted};
        }
    }
    return {false, CPlot9Doc::kUnfittedMaximum};
}

}  // namespace doc
