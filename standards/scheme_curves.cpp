// The scheme's curves: the engine's records of each plan, a few lot qualities per call so that
// a monitor can follow and stop, then one solve of the chain per quality.
#include "standards/scheme_curves.h"

#include <algorithm>

#include "engine/curve_table.h"
#include "engine/quality_grid.h"
#include "engine/step_plan_curves.h"
#include "standards/scheme_chain.h"

namespace standards {

namespace {

// Lot qualities per engine call between two words to the monitor.
constexpr int kQualitiesPerRun = 16;

// The plans the engine evaluates for a severity: as installed (a lot in the reduced gap is
// accepted) and, for a plan with a gap, as accepting only up to its acceptance number, the two
// rejection probabilities differing by the lots in the gap.
struct SeverityPlans {
    std::vector<engine::PlanStep> Installed;
    std::vector<engine::PlanStep> WithoutGap;  // empty when the plan has no gap
};

// Only the last step can carry a gap, and the list must not be empty. With acceptance number 1 and
// rejection number 4, Installed ends at 3 and 4, WithoutGap at 1 and 2. The acceptance number is
// read for WithoutGap before it is overwritten in Installed.
SeverityPlans PlansOf(const std::vector<engine::PlanStep>& steps) {
    SeverityPlans plans;
    plans.Installed = steps;
    engine::PlanStep& last = plans.Installed.back();
    if (last.RejectionNumber > last.AcceptanceNumber + 1) {
        plans.WithoutGap = steps;
        plans.WithoutGap.back().RejectionNumber = last.AcceptanceNumber + 1;
        last.AcceptanceNumber = last.RejectionNumber - 1;
    }
    return plans;
}

double RejectionOf(const engine::CurveTable& table, int record) {
    double rejected = 0.0;
    for (int step = 1; step <= table.StepCount; ++step) {
        // A lot is rejected at one step at most, so the chances of the separate steps, numbered
        // from 1, can be added.
        rejected +=
            table.At(record, engine::StepOutcomeValue(step, engine::StepOutcome::Rejection));
    }
    return rejected;
}

}  // namespace

std::optional<SchemeCurves> ComputeSchemeCurves(const SchemeSteps& steps, int lotSize,
                                                const SchemeSettings& settings, double xmin,
                                                double xmax, int G,
                                                std::span<const double> specificValues,
                                                const SchemeMonitor& monitor) {
    std::vector<double> qualities;
    for (int j = 1; j <= G; ++j) {
        qualities.push_back(engine::StepPlanGridQuality(xmin, xmax, G, j));
    }
    // The grid comes first and the specific values follow, so GridCount tells where the one ends
    // and the other begins in Points. A G of 0 or less leaves just the specific values.
    qualities.insert(qualities.end(), specificValues.begin(), specificValues.end());
    const int total = static_cast<int>(qualities.size());

    std::array<SeverityPlans, kSeverityCount> plans;
    for (std::size_t s = 0; s < plans.size(); ++s) {
        plans[s] = PlansOf(steps[s]);
    }
    SwitchingRules longRun = settings.Rules;
    // Discontinuation is absorbing and would draw the long-run shares to itself, so those come
    // from a chain without it. The second chain keeps the caller's rule for the figures on
    // discontinuation. Neither depends on the lot quality, so both are built once.
    longRun.Discontinuation = DiscontinuationRule::Never;
    const SchemeChain stationary(longRun);
    const SchemeChain discontinued(settings.Rules);

    SchemeCurves curves;
    curves.GridCount = std::max(G, 0);
    curves.Points.reserve(qualities.size());
    for (int first = 0; first < total; first += kQualitiesPerRun) {
        // The monitor hears how many qualities are done before each run; a false answer drops the
        // points already computed too.
        if (monitor && !monitor(first, total)) {
            return std::nullopt;
        }
        // The last run may be shorter: 40 qualities go as 16, 16 and 8.
        const int count = std::min(kQualitiesPerRun, total - first);
        const std::span<const double> run(qualities.data() + first,
                                          static_cast<std::size_t>(count));
        std::array<engine::CurveTable, kSeverityCount> installed;
        std::array<engine::CurveTable, kSeverityCount> withoutGap;
        for (std::size_t s = 0; s < plans.size(); ++s) {
            // The empty grid makes the engine evaluate the run's qualities alone, so record r of
            // each table belongs to run[r].
            installed[s] = engine::ComputeStepPlanCurves(plans[s].Installed, engine::kManyLots,
                                                         lotSize, 0.0, 0.0, 0, run);
            if (!plans[s].WithoutGap.empty()) {
                withoutGap[s] = engine::ComputeStepPlanCurves(
                    plans[s].WithoutGap, engine::kManyLots, lotSize, 0.0, 0.0, 0, run);
            }
        }
        for (int r = 0; r < count; ++r) {
            SchemePoint point;
            point.Quality = run[static_cast<std::size_t>(r)];
            SeverityLaws laws;
            for (std::size_t s = 0; s < plans.size(); ++s) {
                const double pa = installed[s].At(r, engine::kStepAcceptance);
                const double rejected = RejectionOf(installed[s], r);
                point.PlanAcceptance[s] = pa;
                laws[s].NotAccepted = rejected;
                if (plans[s].WithoutGap.empty()) {
                    laws[s].Accepted = pa;
                } else {
                    // Lots in the gap are rejected by WithoutGap but not by Installed. With
                    // rejections of 0.10 and 0.04 and pa 0.96, the gap holds 0.06 and Accepted is
                    // 0.90. The clamps keep rounding from making either share negative.
                    const double inGap = std::max(RejectionOf(withoutGap[s], r) - rejected, 0.0);
                    laws[s].AcceptedInGap = std::min(inGap, pa);
                    laws[s].Accepted = pa - laws[s].AcceptedInGap;
                }
            }
            const std::vector<double> law = stationary.LongRunLaw(laws);
            for (int i = 0; i < stationary.StateCount(); ++i) {
                const std::optional<Severity> severity =
                    PlanSeverityOf(stationary.State(i).Inspection);
                // Several states can share one severity, so their shares are summed. Reading the
                // severity unchecked relies on each state of this chain having a plan, another
                // reason for leaving discontinuation out.
                point.Share[static_cast<std::size_t>(*severity)] +=
                    law[static_cast<std::size_t>(i)];
            }
            // Each long-run figure is the mean of the plans' figures, weighted by the share of
            // lots judged under each severity.
            for (std::size_t s = 0; s < plans.size(); ++s) {
                const engine::CurveTable& t = installed[s];
                const double share = point.Share[s];
                point.Acceptance += share * t.At(r, engine::kStepAcceptance);
                point.SampleSize += share * t.At(r, engine::StepControlledNumberValue(0));
                point.QualityAfterControl += share * t.At(r, engine::kStepQualityAfterControl);
                point.QualityControl += share * t.At(r, engine::kStepQualityControl);
            }
            point.LotsBeforeDiscontinuation = discontinued.ExpectedLotsBeforeDiscontinuation(laws);
            const SchemeChain::FirstLots firstLots =
                discontinued.FirstLotsFigures(laws, settings.HorizonLots);
            point.DiscontinuedWithin = firstLots.DiscontinuedWithin;
            point.AcceptedShare = firstLots.AcceptedShare;
            // This is the largest value among the points computed, so it depends on the qualities
            // asked for and may lie below the true peak between them.
            curves.Aoql = std::max(curves.Aoql, point.QualityAfterControl);
            curves.Points.push_back(point);
        }
    }
    // The closing call reports completion, and a false answer even here returns no curves. With no
    // qualities at all it is the only call, with 0 of 0.
    if (monitor && !monitor(total, total)) {
        return std::nullopt;
    }
    return curves;
}

}  // namespace standards
