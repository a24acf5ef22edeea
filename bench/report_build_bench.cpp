// Gathering the plan report (characteristic points, OC table, origin by the lookups and
// searches) of plans users file: a single plan with objectives (its exact optimum searched
// again), a standard double plan (the tables walked), a nine-step plan.
#include <benchmark/benchmark.h>

#include "document/plot9_doc.h"
#include "report/plan_report.h"

namespace {

doc::CPlot9Doc Document(int which) {
    doc::CPlot9Doc d;
    if (which == 0) {
        d.SinglePlan.SampleSize = 132;
        d.SinglePlan.RejectionNumber = 4;
        d.Objectives = doc::QualityCriteria{1.0, 5.0, 5.0, 10.0, 0.0};
        d.InstallPlan(doc::PlanKind::Single, false, false);
    } else if (which == 1) {
        d.DoublePlan.LotSize = 1000;
        d.DoublePlan.SampleSize1 = 50;
        d.DoublePlan.AcceptanceNumber1 = 0;
        d.DoublePlan.RejectionNumber1 = 3;
        d.DoublePlan.SampleSize2 = 50;
        d.DoublePlan.RejectionNumber2 = 4;
        d.InstallPlan(doc::PlanKind::Double, false, false);
    } else {
        d.MultiplePlan.StepCount = 9;
        d.MultiplePlan.DefectRemoval = doc::kRemoveDefects;
        d.InstallPlan(doc::PlanKind::Multiple, false, false);
    }
    return d;
}

void BM_BuildPlanReport(benchmark::State& state) {
    const doc::CPlot9Doc d = Document(static_cast<int>(state.range(0)));
    report::ReportRequest r;
    r.Date = "2027-01-03 15:00 UTC";
    for (auto _ : state) {
        benchmark::DoNotOptimize(report::BuildPlanReport(d, r));
    }
}
BENCHMARK(BM_BuildPlanReport)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
