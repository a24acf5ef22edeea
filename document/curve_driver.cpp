// The curve driver: builds the installed plan's engine arguments from its record (percentages
// scaled to fractions), runs the engine one lot quality at a time (over the cores for a heavy
// plan), keeps the values as the curve result file carries them and, for groups/pools plans, maps
// the group-level abscissas back to item level.
#include "document/curve_driver.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "document/group_range_fit.h"
#include "document/quality_spread.h"
#include "document/scheme_curve.h"
#include "engine/curve_table.h"
#include "engine/group_testing.h"
#include "engine/plan_step.h"
#include "engine/progressive_plan_curves.h"
#include "engine/quality_grid.h"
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

// The engine routine of the installed plan with everything but the lot qualities bound, and the
// lot qualities of the document's range at the engine's level (group-positive probabilities for
// a groups/pools plan): the grid in its exact arithmetic, then the specific values. Evaluating
// the qualities in any number of calls gives the records of one call over the range.
struct CurveJob {
    bool Progressive = false;
    StepPlanArguments Steps;
    ProgressivePlanParams ProgressivePlan;
    bool Groups = false;
    // Groups/pools plans count items only; the document checks refuse them with nonconformities.
    engine::CountKind Count = engine::CountKind::Items;
    int GroupSize = 0;
    double FalsePositive = 0.0;  // fractions
    double FalseNegative = 0.0;
    std::vector<double> Qualities;

    engine::CurveTable Evaluate(std::span<const double> qualities) const {
        // A grid of no points: the routines evaluate exactly the qualities listed.
        constexpr int kNoGrid = 0;
        if (Progressive) {
            const ProgressivePlanParams& p = ProgressivePlan;
            return engine::ComputeProgressivePlanCurves(
                p.AcceptanceOrigin, p.RejectionOrigin, p.Slope, p.LotSize, p.LotKind, p.NMax,
                p.RMax, 0.0, 0.0, kNoGrid, qualities, Count);
        }
        return engine::ComputeStepPlanCurves(Steps.Steps, Steps.LotKind, Steps.LotSize, 0.0, 0.0,
                                             kNoGrid, qualities, Count);
    }
};

// The job of the installed plan over the document's range; none when there is nothing to
// compute (no plan, or a step list left empty by a cancelled dialog).
std::optional<CurveJob> JobOf(const CPlot9Doc& d) {
    const int kind = StoredValue(d.PlanKind);
    if (kind <= StoredValue(PlanKind::None) || kind > StoredValue(kLastPlanKind)) {
        return std::nullopt;
    }
    const CurveRange& range = d.Range;
    const int G = std::clamp<int>(range.PointCount, 1, kMaxPointCount) + 1;
    const std::span<const double> specific(range.SpecificValues.data(),
                                           static_cast<std::size_t>(range.UsableSpecificCount()));
    CurveJob job;
    job.Groups = IsGroupKind(d.PlanKind);
    job.Count = job.Groups ? engine::CountKind::Items : d.CountKind;
    job.Qualities.reserve(static_cast<std::size_t>(G) + specific.size());

    if (BaseKind(d.PlanKind) == PlanKind::Progressive) {
        const ProgressivePlanParams& p = d.ProgressivePlan;
        job.Progressive = true;
        job.ProgressivePlan = p;
        job.GroupSize = p.GroupSize;
        job.FalsePositive = p.FalsePositive * 0.01;
        job.FalseNegative = p.FalseNegative * 0.01;
        double maximum = range.Maximum;
        double minimum = range.Minimum;
        if (job.Groups) {
            // Mapped on copies: the range keeps the item-level values the user entered.
            maximum =
                100.0 * engine::GroupPositiveProbability(maximum * 0.01, job.GroupSize,
                                                         job.FalseNegative, job.FalsePositive);
            minimum =
                100.0 * engine::GroupPositiveProbability(minimum * 0.01, job.GroupSize,
                                                         job.FalseNegative, job.FalsePositive);
        }
        for (int j = 1; j <= G; ++j) {
            job.Qualities.push_back(engine::ProgressiveGridQuality(minimum, maximum, G, j));
        }
        for (double v : specific) {
            job.Qualities.push_back(job.Groups ? engine::GroupPositiveProbability(v, job.GroupSize,
                                                                                  job.FalseNegative,
                                                                                  job.FalsePositive)
                                               : v);
        }
        return job;
    }

    job.Steps = StepPlanOf(d);
    if (job.Steps.Steps.empty()) {
        return std::nullopt;
    }
    double xmin = range.Minimum * 0.01;
    double xmax = range.Maximum * 0.01;
    if (job.Groups) {
        job.GroupSize = job.Steps.GroupSize;
        job.FalsePositive = job.Steps.FalsePositive;
        job.FalseNegative = job.Steps.FalseNegative;
        const engine::GroupLevelRange levels = engine::GroupLevelRangeOf(
            job.GroupSize, job.FalseNegative, job.FalsePositive, xmin, xmax);
        xmin = levels.Minimum;
        xmax = levels.Maximum;
    }
    for (int j = 1; j <= G; ++j) {
        job.Qualities.push_back(engine::StepPlanGridQuality(xmin, xmax, G, j));
    }
    for (double v : specific) {
        job.Qualities.push_back(job.Groups
                                    ? engine::GroupLevelSpecificValue(
                                          v, job.GroupSize, job.FalseNegative, job.FalsePositive)
                                    : v);
    }
    return job;
}

// The records of all the job's qualities, spread over the cores when they prove long: one lot
// quality per engine call when a monitor follows them (asked before each, on this thread),
// otherwise runs of quick ones per call. None when stopped.
std::optional<engine::CurveTable> RunJob(const CurveJob& job, const CurveMonitor& monitor) {
    const std::span<const double> all(job.Qualities);
    const int total = static_cast<int>(all.size());
    engine::CurveTable table = job.Evaluate({});
    const std::size_t perRecord = static_cast<std::size_t>(table.ValuesPerRecord);
    table.Values.resize(all.size() * perRecord);
    const auto evaluateRun = [&](int first, int n) {
        const std::size_t from = static_cast<std::size_t>(first);
        const engine::CurveTable run = job.Evaluate(all.subspan(from, static_cast<std::size_t>(n)));
        const std::size_t room = table.Values.size() - from * perRecord;
        std::copy_n(run.Values.begin(), std::min(run.Values.size(), room),
                    table.Values.begin() + static_cast<std::ptrdiff_t>(from * perRecord));
    };
    const auto keepGoing = [&](int done) {
        return !monitor || monitor({CurvePass::Curves, done, total});
    };
    const bool completed = monitor ? EvaluateSpread(
                                         total, [&](int i) { evaluateRun(i, 1); }, keepGoing)
                                   : EvaluateSpreadInRuns(total, evaluateRun, keepGoing);
    if (!completed) {
        return std::nullopt;
    }
    return table;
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

}  // namespace

ComputeOutcome ComputeCurves(CPlot9Doc& d, const CurveMonitor& monitor) {
    const std::optional<CurveJob> job = JobOf(d);
    if (!job) {
        return ComputeOutcome::NothingToCompute;
    }
    std::optional<engine::CurveTable> table = RunJob(*job, monitor);
    if (!table) {
        return ComputeOutcome::Stopped;
    }
    // The overlaid plans over the same range. Their progress is not counted: the monitor sees
    // the installed plan's pass complete and may still stop them.
    const int total = static_cast<int>(job->Qualities.size());
    const CurveMonitor overlays = monitor ? CurveMonitor([&monitor, total](const CurveProgress&) {
        return monitor({CurvePass::Curves, total, total});
    })
                                          : CurveMonitor();
    if (!ComputeOverlayCurves(d, overlays)) {
        return ComputeOutcome::Stopped;
    }
    // The scheme's curves over the same range, followed by the monitor as the overlays are.
    std::optional<standards::SchemeCurves> scheme;
    if (d.Scheme) {
        bool stopped = false;
        const CurveMonitor followed =
            overlays ? CurveMonitor([&overlays, &stopped](const CurveProgress& progress) {
                stopped = !overlays(progress);
                return !stopped;
            })
                     : CurveMonitor();
        scheme = ComputeSchemeOverRange(*d.Scheme, d.Range, followed);
        if (stopped) {
            return ComputeOutcome::Stopped;
        }
    }
    bool written = true;
    if (!d.CurveResultPath.empty()) {
        written = engine::WriteCurveResultFile(d.CurveResultPath, *table);
    }
    FillCurves(d, engine::AsWritten(*table));
    d.SchemeValues = std::move(scheme);
    FillSchemeSlot(d);
    d.SetLastCurveTable(std::move(*table));
    if (job->Groups) {
        // The inverse mapping keeps its results within 0..1 when the rounded text steps just
        // past the ends FP and 1 - FN of the mapping, and reads a group size below 1 as items
        // tested one by one, as the forward mapping does.
        engine::GroupToItemQuality(d.Curves[engine::kStepQuality].data(), ResultRowCount(d),
                                   job->FalsePositive, job->FalseNegative, job->GroupSize);
    }
    return written ? ComputeOutcome::Computed : ComputeOutcome::ResultFileNotWritten;
}

bool ComputeCurves(CPlot9Doc& d) {
    return ComputeCurves(d, CurveMonitor()) != ComputeOutcome::ResultFileNotWritten;
}

bool FitAbscissaRangeByScan(CPlot9Doc& d, const CurveMonitor& monitor) {
    if (IsGroupKind(d.PlanKind)) {
        const GroupRangeFit fit = FitGroupRange(d, monitor);
        if (fit.Stopped) {
            return false;
        }
        if (fit.Maximum) {
            d.SetFittedRange(*fit.Maximum);
            return true;
        }
    }
    const std::optional<CurveJob> job = JobOf(d);
    if (!job) {
        d.FitAbscissaRange();  // on the curves as they are, as after a computation of nothing
        return true;
    }
    const int rows =
        std::clamp<int>(d.Range.PointCount, 0, static_cast<int>(job->Qualities.size()));
    // The points as ComputeCurves stores them: rounded as the result file carries them, the
    // abscissa of a groups/pools plan mapped back to item level. They are computed in order,
    // spread over the cores when they prove long, and read in order as they come: the scan
    // ends at the first that fits, the points computed past it (one per helper at most) unused.
    struct ScanPoint {
        double Quality = 0.0;
        double Oc = 0.0;
    };
    std::vector<ScanPoint> points(static_cast<std::size_t>(rows));
    std::vector<std::atomic<bool>> computed(static_cast<std::size_t>(rows));
    const auto evaluate = [&](int r) {
        const std::size_t row = static_cast<std::size_t>(r);
        const engine::CurveTable record = engine::AsWritten(
            job->Evaluate(std::span<const double>(job->Qualities).subspan(row, 1)));
        ScanPoint& point = points[row];
        point.Quality = record.At(0, engine::kStepQuality);
        point.Oc = record.At(0, engine::kStepAcceptance);
        if (job->Groups) {
            engine::GroupToItemQuality(&point.Quality, 1, job->FalsePositive, job->FalseNegative,
                                       job->GroupSize);
        }
        computed[row].store(true, std::memory_order_release);
    };
    int read = 0;  // the points read in order so far
    std::optional<double> fitted;
    bool stopped = false;
    const auto keepGoing = [&](int) {
        while (read < rows &&
               computed[static_cast<std::size_t>(read)].load(std::memory_order_acquire)) {
            const ScanPoint& point = points[static_cast<std::size_t>(read)];
            fitted = CPlot9Doc::FittedMaximumAt(point.Quality, point.Oc);
            if (fitted) {
                return false;
            }
            ++read;
        }
        if (read < rows && monitor && !monitor({CurvePass::FittingRange, read, rows})) {
            stopped = true;
            return false;
        }
        return true;
    };
    EvaluateSpread(rows, evaluate, keepGoing);
    if (stopped) {
        return false;
    }
    d.SetFittedRange(fitted ? *fitted : CPlot9Doc::kUnfittedMaximum);
    return true;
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
