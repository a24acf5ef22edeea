// Speed of an inspection scheme's curves: the engine's per-lot probabilities of the three plans
// (and the reduced plan without its gap) and one chain solve per lot quality, over 351 grid
// values and 10 specific values, for single, double and multiple plans of a cell.
#include <benchmark/benchmark.h>

#include <vector>

#include "standards/inspection_scheme.h"
#include "standards/scheme_curves.h"

namespace {

const std::vector<double> kTenSpecific{0.005, 0.01, 0.02, 0.03, 0.05, 0.08, 0.1, 0.15, 0.2, 0.3};

// Argument: plan type 0 single, 1 double, 2 multiple. Lot size 1000, level II, AQL 1.0 (code
// letter J), over 0..20 % as the fitted range of its normal plan reaches, the default rules.
void SchemeCurves(benchmark::State& state) {
    const auto type = static_cast<standards::PlanType>(state.range(0));
    const standards::InspectionScheme scheme =
        standards::LookUpScheme({1000, "II", 1.0, standards::Severity::Normal, type});
    const standards::SchemeSteps steps = standards::StepsOf(scheme);
    for (auto _ : state) {
        const auto curves =
            standards::ComputeSchemeCurves(steps, 1000, {}, 0.0, 0.2, 351, kTenSpecific);
        benchmark::DoNotOptimize(curves->Aoql);
    }
}
BENCHMARK(SchemeCurves)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The largest lots (code letter R at level III) and a large AQL: the longest samples and the
// widest bands the tables hold, with the rule after 20 lots under tightened inspection (the
// largest chain); the second argument is the first lots followed (50 by default, 1000 at most).
void LargestSchemeCurves(benchmark::State& state) {
    const auto type = static_cast<standards::PlanType>(state.range(0));
    const standards::InspectionScheme scheme =
        standards::LookUpScheme({9999999, "III", 10.0, standards::Severity::Normal, type});
    const standards::SchemeSteps steps = standards::StepsOf(scheme);
    standards::SchemeSettings settings;
    settings.Rules.Discontinuation = standards::DiscontinuationRule::AfterLots;
    settings.Rules.DiscontinuationLimit = standards::kLargestDiscontinuationLimit;
    settings.HorizonLots = static_cast<int>(state.range(1));
    for (auto _ : state) {
        const auto curves =
            standards::ComputeSchemeCurves(steps, 9999999, settings, 0.0, 0.3, 351, kTenSpecific);
        benchmark::DoNotOptimize(curves->Aoql);
    }
}
BENCHMARK(LargestSchemeCurves)
    ->Args({0, standards::kDefaultHorizonLots})
    ->Args({2, standards::kDefaultHorizonLots})
    ->Args({2, standards::kLargestHorizonLots})
    ->Unit(benchmark::kMillisecond);

}  // namespace
