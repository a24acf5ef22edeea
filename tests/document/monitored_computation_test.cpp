// Curves computed one lot quality at a time under a monitor: the records bit for bit those of one
// engine call over the range, installing a plan bit for bit what computing 0..99 %, fitting and
// computing the fitted range gives, the progress the monitor sees, stopping, and the working
// copy a worker computes on.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "document/curve_driver.h"
#include "document/plot9_doc.h"
#include "document/working_copy.h"
#include "document_test_support.h"
#include "engine/group_testing.h"
#include "engine/progressive_plan_curves.h"
#include "engine/step_plan_curves.h"

namespace {

using doctest_support::ScratchDirectory;

// Bit patterns, so that equal means the same double (and -0 differs from 0).
std::vector<std::uint64_t> Bits(const std::vector<double>& values) {
    std::vector<std::uint64_t> bits;
    bits.reserve(values.size());
    for (double v : values) {
        // A NaN compares equal to the same NaN in this form, which == on doubles would deny, so
        // records holding one can still be matched.
        bits.push_back(std::bit_cast<std::uint64_t>(v));
    }
    return bits;
}

// Lays the curve slots end to end in slot order, so one comparison covers all curves of the
// document, not just the one plotted.
std::vector<std::uint64_t> Bits(const doc::CPlot9Doc& d) {
    std::vector<double> all;
    for (const doc::CurveSlot& slot : d.Curves) {
        all.insert(all.end(), slot.begin(), slot.end());
    }
    return Bits(all);
}

// One plan to try: set fills in the plan's parameters on a fresh document, while the kind and the
// range are added by PlanOver.
struct PlanCase {
    const char* name;
    doc::PlanKind kind;  // as installed (groups/pools kinds included)
    void (*set)(doc::CPlot9Doc&);
};

void DefaultRecords(doc::CPlot9Doc&) {}

// With k = 3 the step accepts up to 30 and rejects from 71, so the 40 counts 31 to 70 go on to the
// next step.
void NineHeavySteps(doc::CPlot9Doc& d) {
    // Wide bands of 40 counts carried over nine steps.
    d.MultiplePlan.StepCount = 9;
    for (int k = 0; k < 9; ++k) {
        d.MultiplePlan.Steps[k] = {150, 10 * k, 10 * k + 41};
    }
    // Replaces the band the loop gave the ninth step. The last step has to decide every lot, so
    // its two numbers are neighbours and no count is left between them.
    d.MultiplePlan.Steps[8] = {150, 139, 140};
}

// OneEngineCall hands the lot kind and size to the engine but not Truncation, so the bit
// comparison also requires that the curves do not depend on it.
void SingleLot(doc::CPlot9Doc& d) {
    d.DoublePlan.LotKind = 1;
    d.DoublePlan.LotSize = 700;
    d.DoublePlan.Truncation = 4;
}

// Fills both the single and the progressive records because the table uses this function for both
// kinds. The error rates are in percent: 1.0 reaches the engine as 0.01.
void Groups(doc::CPlot9Doc& d) {
    d.SinglePlan.GroupSize = 13;
    d.SinglePlan.FalsePositive = 1.0;
    d.SinglePlan.FalseNegative = 2.0;
    d.ProgressivePlan.GroupSize = 7;
    d.ProgressivePlan.FalsePositive = 0.5;
    d.ProgressivePlan.FalseNegative = 3.0;
}

// A rejection number of 6 is out of reach with 5 items. The fit therefore finds no row below
// 0.002, scans to its last one and leaves the maximum at 99 %.
void NeverFalls(doc::CPlot9Doc& d) {
    d.SinglePlan.SampleSize = 5;  // accepts up to 5 of 5: the OC is 1 everywhere
    d.SinglePlan.RejectionNumber = 6;
}

// The acceptance number derived from this is -1. The fit ends at row 0, yet the maximum becomes 1
// % and not 0, so the fitted range still has a width.
void FallsAtOnce(doc::CPlot9Doc& d) {
    d.SinglePlan.SampleSize = 10;  // rejects at the first count: Pa = 0 for every lot
    d.SinglePlan.RejectionNumber = 0;
}

const PlanCase kPlans[] = {
    {"single", doc::PlanKind::Single, DefaultRecords},
    {"double, single lot", doc::PlanKind::Double, SingleLot},
    {"multiple, nine steps", doc::PlanKind::Multiple, NineHeavySteps},
    {"progressive", doc::PlanKind::Progressive, DefaultRecords},
    {"groups single", doc::PlanKind::GroupSingle, Groups},
    {"groups double", doc::PlanKind::GroupDouble, DefaultRecords},
    {"groups progressive", doc::PlanKind::GroupProgressive, Groups},
    {"OC never below 0.002", doc::PlanKind::Single, NeverFalls},
    {"OC below 0.002 at 0", doc::PlanKind::Single, FallsAtOnce},
};

// The limits are in percent but the specific values are fractions: a maximum of 17.25 and a
// specific value of 0.09 mean 17.25 % and 9 %.
doc::CPlot9Doc PlanOver(const PlanCase& c, double minimum, double maximum, int points,
                        std::vector<double> specific) {
    doc::CPlot9Doc d;
    c.set(d);
    d.PlanKind = c.kind;
    d.Range.Minimum = minimum;
    d.Range.Maximum = maximum;
    d.Range.PointCount = points;
    d.Range.SetSpecificValues(std::move(specific));
    return d;
}

// The engine's own grid, in one call, with the arguments the driver derives from the records.
engine::CurveTable OneEngineCall(const doc::CPlot9Doc& d) {
    const doc::CurveRange& r = d.Range;
    // A copy, because the progressive groups/pools branch overwrites the values while the document
    // has to stay as given.
    std::vector<double> specific = r.SpecificValues;
    // PointCount counts the intervals; both ends of the range are grid points, so 37 gives 38.
    const int G = r.PointCount + 1;
    if (doc::BaseKind(d.PlanKind) == doc::PlanKind::Progressive) {
        const doc::ProgressivePlanParams& p = d.ProgressivePlan;
        double maximum = r.Maximum;
        double minimum = r.Minimum;
        if (doc::IsGroupKind(d.PlanKind)) {
            const double fn = p.FalseNegative * 0.01;
            const double fp = p.FalsePositive * 0.01;
            // The progressive engine is given no group size or error rates, so the limits are
            // turned into shares of positive groups first. 17.25 % goes in as 0.1725 and the
            // result is scaled back to percent. The false negative rate comes before the false
            // positive one; both are doubles, so the compiler would not notice a swap.
            maximum = 100.0 * engine::GroupPositiveProbability(maximum * 0.01, p.GroupSize, fn, fp);
            minimum = 100.0 * engine::GroupPositiveProbability(minimum * 0.01, p.GroupSize, fn, fp);
            // These are fractions already, so they are mapped without the scaling the limits need.
            for (double& v : specific) {
                v = engine::GroupPositiveProbability(v, p.GroupSize, fn, fp);
            }
        }
        // This engine takes its limits in percent and the maximum first; the step plan engines
        // below take fractions and the minimum first.
        return engine::ComputeProgressivePlanCurves(p.AcceptanceOrigin, p.RejectionOrigin, p.Slope,
                                                    p.LotSize, p.LotKind, p.NMax, p.RMax, maximum,
                                                    minimum, G, specific);
    }
    std::vector<engine::PlanStep> steps;
    int lotKind = 0;
    int lotSize = 0;
    int g = 0;
    double fp = 0.0;
    double fn = 0.0;
    switch (doc::BaseKind(d.PlanKind)) {
        case doc::PlanKind::Single: {
            const doc::SinglePlanParams& p = d.SinglePlan;
            // The record keeps only the rejection number. Acceptance is one less, so the single
            // sample always decides: a rejection number of 5 gives c = 4.
            steps = {{p.SampleSize, p.RejectionNumber - 1, p.RejectionNumber}};
            lotKind = p.LotKind;
            lotSize = p.LotSize;
            g = p.GroupSize;
            fp = p.FalsePositive * 0.01;
            fn = p.FalseNegative * 0.01;
            break;
        }
        case doc::PlanKind::Double: {
            const doc::DoublePlanParams& p = d.DoublePlan;
            // The first step keeps both its numbers, and the counts between them lead to the
            // second sample. The second step is closed by taking acceptance as rejection minus
            // one.
            steps = {{p.SampleSize1, p.AcceptanceNumber1, p.RejectionNumber1},
                     {p.SampleSize2, p.RejectionNumber2 - 1, p.RejectionNumber2}};
            lotKind = p.LotKind;
            lotSize = p.LotSize;
            g = p.GroupSize;
            fp = p.FalsePositive * 0.01;
            fn = p.FalseNegative * 0.01;
            break;
        }
        default: {
            const doc::MultiplePlanParams& p = d.MultiplePlan;
            // Only the first StepCount entries belong to the plan; whatever stands after them in
            // Steps must not reach the engine.
            steps.assign(p.Steps.begin(), p.Steps.begin() + p.StepCount);
            lotKind = p.LotKind;
            lotSize = p.LotSize;
            break;
        }
    }
    // Unlike in the progressive branch, the limits and specific values stay at item level here,
    // since this engine receives the group size and error rates itself.
    if (doc::IsGroupKind(d.PlanKind)) {
        return engine::ComputeGroupPlanCurves(g, fn, fp, steps, lotKind, lotSize, r.Minimum * 0.01,
                                              r.Maximum * 0.01, G, specific);
    }
    return engine::ComputeStepPlanCurves(steps, lotKind, lotSize, r.Minimum * 0.01,
                                         r.Maximum * 0.01, G, specific);
}

TEST(MonitoredComputation, RecordsAreThoseOfOneEngineCallOverTheRange) {
    for (const PlanCase& c : kPlans) {
        SCOPED_TRACE(c.name);
        // The 37 intervals over 0.5 to 17.25 % give a step that is not a round number, so an
        // abscissa computed in another way would probably show in the last bits. The specific
        // values are unsorted, and 0.004 lies below the minimum.
        const doc::CPlot9Doc base = PlanOver(c, 0.5, 17.25, 37, {0.004, 0.09, 0.0125});
        doc::CPlot9Doc unmonitored = base;
        ASSERT_TRUE(doc::ComputeCurves(unmonitored));
        doc::CPlot9Doc monitored = base;
        std::vector<doc::CurveProgress> seen;
        const doc::ComputeOutcome outcome =
            doc::ComputeCurves(monitored, [&seen](const doc::CurveProgress& p) {
                seen.push_back(p);
                return true;
            });
        EXPECT_EQ(outcome, doc::ComputeOutcome::Computed);
        const engine::CurveTable reference = OneEngineCall(base);
        EXPECT_EQ(Bits(monitored.LastCurveTable().Values), Bits(reference.Values));
        EXPECT_EQ(Bits(unmonitored.LastCurveTable().Values), Bits(reference.Values));
        EXPECT_EQ(monitored.LastCurveTable().ValuesPerRecord, reference.ValuesPerRecord);
        EXPECT_EQ(monitored.LastCurveTable().StepCount, reference.StepCount);
        EXPECT_EQ(Bits(monitored), Bits(unmonitored));

        // Asked before every lot quality and once all 41 are done.
        ASSERT_EQ(seen.size(), 42u);
        // The total of 41 is the 38 grid points plus the 3 specific values. Done runs from 0 to
        // 41, which makes 42 reports.
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].Pass, doc::CurvePass::Curves);
            EXPECT_EQ(seen[i].Done, static_cast<int>(i));
            EXPECT_EQ(seen[i].Total, 41);
        }
    }
}

// Installing as it was first done: the whole 0..99 % range computed, the maximum fitted on the
// stored OC curve, the fitted range computed.
void InstallByTwoFullComputations(doc::CPlot9Doc& d, doc::PlanKind kind) {
    d.PrepareInstall(doc::BaseKind(kind), doc::IsGroupKind(kind), true);
    doc::ComputeCurves(d);
    // Reads the OC curve that the computation just before has stored, so it cannot come earlier.
    // The curves are then computed again because the fit has changed the range under them.
    d.FitAbscissaRange();
    doc::ComputeCurves(d);
    d.PlotInstalledPlan();
}

TEST(MonitoredComputation, InstallingGivesWhatTwoFullComputationsGive) {
    for (const PlanCase& c : kPlans) {
        SCOPED_TRACE(c.name);
        // The starting range of 3 to 7 %, with 250 points and two specific values, must leave no
        // trace once the plan is installed.
        doc::CPlot9Doc reference = PlanOver(c, 3.0, 7.0, 250, {0.04, 0.05});
        doc::CPlot9Doc installed = reference;
        doc::CPlot9Doc monitored = reference;
        InstallByTwoFullComputations(reference, c.kind);
        ASSERT_TRUE(installed.InstallPlan(doc::BaseKind(c.kind), doc::IsGroupKind(c.kind), true));
        // A monitor that always agrees may watch but must not change a bit of the result.
        EXPECT_EQ(monitored.InstallPlan(doc::BaseKind(c.kind), doc::IsGroupKind(c.kind), true,
                                        [](const doc::CurveProgress&) { return true; }),
                  doc::ComputeOutcome::Computed);
        for (const doc::CPlot9Doc* d : {&installed, &monitored}) {
            EXPECT_EQ(d->Range.Maximum, reference.Range.Maximum);
            EXPECT_EQ(d->Range.PointCount, reference.Range.PointCount);
            EXPECT_EQ(d->Range.SpecificCount, 0);
            EXPECT_EQ(Bits(*d), Bits(reference));
            EXPECT_EQ(Bits(d->LastCurveTable().Values), Bits(reference.LastCurveTable().Values));
            EXPECT_EQ(d->SeriesLength, reference.SeriesLength);
            EXPECT_EQ(d->YSeries, reference.YSeries);
        }
    }
}

// The monitor is asked before each point, so counting its reports during the fit counts the points
// computed.
TEST(MonitoredComputation, TheFitComputesOnlyTheGridPointsItReads) {
    struct Case {
        const char* name;
        void (*set)(doc::CPlot9Doc&);
        double maximum;
        int pointsRead;
    } const cases[] = {
        // n = 100, c = 4 first falls below 0.002 at row 14 (p = 0.1386): rows 0..14 are read.
        {"default single plan", DefaultRecords, 14.0, 15},
        {"OC below 0.002 at 0", FallsAtOnce, 1.0, 1},
        // Rows 0..99 are scanned; row 100 (99 %) is not.
        {"OC never below 0.002", NeverFalls, 99.0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc::CPlot9Doc d;
        c.set(d);
        int fitReports = 0;
        int lastDone = -1;
        d.InstallPlan(doc::PlanKind::Single, false, false, [&](const doc::CurveProgress& p) {
            // The same monitor also hears of the pass that computes the curves over the fitted
            // range; those reports are not counted here.
            if (p.Pass == doc::CurvePass::FittingRange) {
                ++fitReports;
                // The total is the longest possible scan, rows 0 to 99. It stays 100 even when the
                // scan ends early, as at row 14 for the default plan.
                EXPECT_EQ(p.Total, 100);
                EXPECT_EQ(p.Done, lastDone + 1);
                lastDone = p.Done;
            }
            return true;
        });
        EXPECT_EQ(d.Range.Maximum, c.maximum);
        EXPECT_EQ(fitReports, c.pointsRead);  // one report before each point read
    }
}

// A groups/pools plan's fit reads its item-level OC curve: first the level at the end of the
// range, then the grid points up to the one that ends the scan, the monitor asked before each.
TEST(MonitoredComputation, TheGroupsPoolsFitReportsEachItemLevelPoint) {
    doc::CPlot9Doc d;
    d.SinglePlan.SampleSize = 20;
    d.SinglePlan.RejectionNumber = 20;
    std::vector<doc::CurveProgress> fit;
    EXPECT_EQ(d.InstallPlan(doc::PlanKind::Single, true, false,
                            [&fit](const doc::CurveProgress& p) {
                                if (p.Pass == doc::CurvePass::FittingRange) {
                                    fit.push_back(p);
                                }
                                return true;
                            }),
              doc::ComputeOutcome::Computed);
    // Groups of 50, n = 20, c = 19: the row 16.83 % (r = 17) ends the scan.
    EXPECT_EQ(d.Range.Maximum, 17.0);
    ASSERT_EQ(fit.size(), 19u);  // before the end level, and before each of rows 0..17
    // Done = 0 belongs to the end level and Done = i to row i - 1, so row 17 is reported as 18.
    // The total of 101 is the end level plus 100 rows.
    for (std::size_t i = 0; i < fit.size(); ++i) {
        EXPECT_EQ(fit[i].Done, static_cast<int>(i));
        EXPECT_EQ(fit[i].Total, 101);
    }

    // Stopped in the fit, at its third point: nothing more is computed.
    doc::CPlot9Doc stopped;
    stopped.SinglePlan = d.SinglePlan;
    int asked = 0;
    // The monitor agrees three times, for the end level and rows 0 and 1, and refuses at the
    // fourth call, before row 2. The count of 4 checked below shows that it is not asked again
    // after refusing.
    EXPECT_EQ(stopped.InstallPlan(doc::PlanKind::Single, true, false,
                                  [&asked](const doc::CurveProgress&) { return ++asked < 4; }),
              doc::ComputeOutcome::Stopped);
    EXPECT_EQ(asked, 4);
}

TEST(MonitoredComputation, AStoppedComputationLeavesTheDocumentAsItWas) {
    ScratchDirectory dir;
    doc::CPlot9Doc d;
    d.CurveResultPath = dir.File("fic.res");
    ASSERT_TRUE(d.InstallPlan(doc::PlanKind::Double, false, false));
    // Installing the double plan has written this file. It is removed so that its presence later
    // can only mean that a stopped computation wrote it.
    std::filesystem::remove(d.CurveResultPath);
    // The new point count makes the pending computation differ from the stored curves, so any part
    // of it that leaked into the document would show.
    d.Range.PointCount = 350;
    const std::vector<std::uint64_t> curves = Bits(d);
    const std::vector<std::uint64_t> records = Bits(d.LastCurveTable().Values);

    int asked = 0;
    // Returns true for the first four calls and false at the fifth, when four lot qualities have
    // been computed but none may be stored.
    const auto stopAtTheFifth = [&asked](const doc::CurveProgress&) { return ++asked < 5; };
    EXPECT_EQ(doc::ComputeCurves(d, stopAtTheFifth), doc::ComputeOutcome::Stopped);
    EXPECT_EQ(asked, 5);
    EXPECT_EQ(Bits(d), curves);
    EXPECT_EQ(Bits(d.LastCurveTable().Values), records);
    EXPECT_FALSE(std::filesystem::exists(d.CurveResultPath));

    // Stopped in the fit and after it.
    for (int stopAt : {1, 3, 30}) {
        // The copy keeps the result path of d, so the file check below covers what the copy would
        // write.
        doc::CPlot9Doc copy = d;
        asked = 0;
        const auto stop = [&asked, stopAt](const doc::CurveProgress&) { return ++asked < stopAt; };
        EXPECT_EQ(copy.InstallPlan(doc::PlanKind::Single, false, false, stop),
                  doc::ComputeOutcome::Stopped);
        EXPECT_EQ(Bits(copy), curves);
        EXPECT_FALSE(std::filesystem::exists(d.CurveResultPath));
    }
}

class RecordingView : public doc::DocumentViewLink {
  public:
    void RedrawChart() override { ++redraws; }
    int redraws = 0;
};

// The copy is computed with neither a view nor a result path, so nothing is drawn or written
// meanwhile. Adopting it moves the results into the live document, which keeps its own link and
// path, and only then writes the file and redraws once.
TEST(WorkingCopy, CarriesNoLinksAndIsAdoptedWithTheLiveOnes) {
    ScratchDirectory dir;
    // Declared before the document that points to it, so it is destroyed after it.
    RecordingView view;
    doc::CPlot9Doc live;
    live.ViewLink = &view;
    live.CurveResultPath = dir.File("fic.res");
    live.ScrollX = 40;

    doc::CPlot9Doc copy = doc::WorkingCopy(live);
    EXPECT_EQ(copy.ViewLink, nullptr);
    EXPECT_TRUE(copy.CurveResultPath.empty());
    EXPECT_EQ(copy.ScrollX, 40);
    // Passing a monitor, even an empty one, selects the overload that returns an outcome, which
    // AdoptWorkingCopy needs. With nobody to ask, the computation runs to its end.
    const doc::ComputeOutcome outcome =
        copy.InstallPlan(doc::PlanKind::Single, false, true, doc::CurveMonitor());
    EXPECT_EQ(view.redraws, 0);
    EXPECT_FALSE(std::filesystem::exists(live.CurveResultPath));
    // Taken now because the copy is moved from in the next step.
    const std::vector<std::uint64_t> computed = Bits(copy);

    EXPECT_EQ(doc::AdoptWorkingCopy(live, std::move(copy), outcome), doc::ComputeOutcome::Computed);
    EXPECT_EQ(live.ViewLink, &view);
    EXPECT_EQ(live.CurveResultPath, dir.File("fic.res"));
    EXPECT_EQ(live.PlanKind, doc::PlanKind::Single);
    EXPECT_EQ(live.Range.Maximum, 14.0);
    EXPECT_EQ(Bits(live), computed);
    EXPECT_EQ(view.redraws, 1);

    // The result file is the one InstallPlan writes on the live document itself.
    doc::CPlot9Doc direct;
    direct.CurveResultPath = dir.File("direct.res");
    ASSERT_TRUE(direct.InstallPlan(doc::PlanKind::Single, false, true));
    EXPECT_EQ(doctest_support::ReadBytes(live.CurveResultPath),
              doctest_support::ReadBytes(direct.CurveResultPath));

    // A computation of nothing writes no file; one that cannot be written says so.
    std::filesystem::remove(live.CurveResultPath);
    EXPECT_EQ(
        doc::AdoptWorkingCopy(live, doc::WorkingCopy(live), doc::ComputeOutcome::NothingToCompute),
        doc::ComputeOutcome::NothingToCompute);
    EXPECT_FALSE(std::filesystem::exists(live.CurveResultPath));
    live.CurveResultPath = "/nonexistent-lotwise-directory/fic.res";
    // The outcome passed in is Computed, but the directory does not exist, so the failed write
    // replaces it in the result.
    EXPECT_EQ(doc::AdoptWorkingCopy(live, doc::WorkingCopy(live), doc::ComputeOutcome::Computed),
              doc::ComputeOutcome::ResultFileNotWritten);
}

}  // namespace
