// libFuzzer target for the document loader: any bytes either are refused with a message or
// load into a document that writes its fixed part back bit for bit, whose whole file (its
// extension area with the blocks it knows) reads back to itself and, when the plans are small
// enough to compute quickly, computes curves without a value that is not a number or a
// probability outside [0, 1] (and, for a single lot of no items, with every lot decided at
// once).
#include <sched.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "document/curve_driver.h"
#include "document/document_file.h"
#include "engine/curve_record_layout.h"
#include "engine/curve_table.h"
#include "engine/plan_step.h"
#include "engine/probability_table.h"
#include "engine/step_plan_steps.h"

namespace {

// A bound on the engine's multiply-adds for one lot quality: each sample's law spans no more
// counts than a binomial table at one half stores (both tails cut at e^-100), the counts
// reaching a step no more than its band and the spans of the samples so far, and each of them
// carries its row of the next sample's law; a progressive plan moves every cell of its band at
// every item. The budgets keep a run to a second or so under the sanitizers, which admits
// every plan of the default documents and samples of tens of thousands of items.
constexpr double kWorkPerQuality = 2e7;
constexpr double kWorkPerDocument = 2e9;

double SampleSpan(int n) {
    return static_cast<double>(engine::BinomialStoredCountsEstimate(n, 0.5));
}

double StepPlanWork(const doc::CPlot9Doc& d) {
    const std::vector<engine::PlanStep> steps = d.InstalledPlanSteps();
    const doc::PlanRecordSettings settings = d.InstalledPlanSettings();
    const std::vector<engine::WorkStep> work =
        engine::NormaliseSteps(steps, settings.LotKind == engine::kSingleLot, settings.LotSize);
    double reaching = 1.0;  // counts reaching the step
    double total = 0.0;
    for (const engine::WorkStep& step : work) {
        const double span = SampleSpan(step.n);
        total += reaching * span;
        reaching = std::min(static_cast<double>(step.band), reaching + span);
    }
    return total;
}

double ProgressiveWork(const doc::ProgressivePlanParams& p) {
    const double band =
        std::min({std::floor(p.RejectionOrigin - p.AcceptanceOrigin) + 3.0,
                  static_cast<double>(p.RMax) + 2.0, static_cast<double>(p.NMax) + 2.0});
    return static_cast<double>(std::max(p.NMax, 0)) * std::max(band, 1.0);
}

// The bound over the document's range, or infinity when one lot quality alone passes its
// budget.
double PlanWork(const doc::CPlot9Doc& d) {
    double perQuality = 0.0;
    switch (doc::BaseKind(d.PlanKind)) {
        case doc::PlanKind::Single:
        case doc::PlanKind::Double:
        case doc::PlanKind::Multiple:
            perQuality = StepPlanWork(d);
            break;
        case doc::PlanKind::Progressive:
            perQuality = ProgressiveWork(d.ProgressivePlan);
            break;
        default:
            return 0.0;
    }
    if (!(perQuality <= kWorkPerQuality)) {
        return HUGE_VAL;
    }
    const double qualities = static_cast<double>(d.Range.PointCount) + 1.0 +
                             static_cast<double>(d.Range.UsableSpecificCount());
    return perQuality * qualities;
}

// Keeps each run short: the loader's own limits allow plans that take minutes.
bool QuickToCompute(const doc::CPlot9Doc& d) {
    double work = PlanWork(d);
    for (const doc::PlanOverlay& overlay : d.Overlays) {
        work += PlanWork(doc::OverlayDocument(overlay, d.Range));
    }
    return work <= kWorkPerDocument;
}

// Every probability of the records, the OC curve and the step values, within [0, 1].
bool ProbabilitiesAreSound(const engine::CurveTable& t) {
    const bool progressive = t.StepCount == 0;
    for (int r = 0; r < t.RecordCount(); ++r) {
        for (int k = 0; k < t.ValuesPerRecord; ++k) {
            const bool probability =
                progressive ? (k == engine::kProgressiveAcceptance ||
                               k == engine::kProgressiveTruncatedAtNMax ||
                               k == engine::kProgressiveRejectedAtRMax)
                            : (k == engine::kStepAcceptance || k >= engine::kStepFirstPerStepValue);
            if (probability && !(t.At(r, k) >= 0.0 && t.At(r, k) <= 1.0)) {
                return false;
            }
        }
    }
    return true;
}

bool Finite(const std::vector<double>& values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

}  // namespace

// The coverage counters are shared by every thread, so lot qualities spread over helper threads
// would compute many times slower than on one: the target keeps to the first core it may use,
// where the curve driver computes alone.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    cpu_set_t usable;
    if (sched_getaffinity(0, sizeof usable, &usable) == 0) {
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &usable)) {
                cpu_set_t one;
                CPU_ZERO(&one);
                CPU_SET(cpu, &one);
                sched_setaffinity(0, sizeof one, &one);
                break;
            }
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    doc::CPlot9Doc d;
    const doc::FileResult result = doc::DecodeDocument(bytes, d);
    if (!result.Ok) {
        if (result.Message.empty()) {
            __builtin_trap();  // a refusal must say why
        }
        return 0;
    }
    // Field by field and bit for bit: the document writes back the fixed part it read.
    const std::vector<std::uint8_t> written = doc::EncodeDocument(d);
    const std::size_t fixed = doc::DocumentFileSize(d.Range.SpecificCount);
    if (written.size() < fixed || fixed > size ||
        !std::equal(written.begin(), written.begin() + fixed, bytes.begin())) {
        __builtin_trap();
    }
    // Blocks of unknown tags are dropped on writing; what is written reads back to itself.
    doc::CPlot9Doc again;
    if (!doc::DecodeDocument(written, again).Ok || doc::EncodeDocument(again) != written ||
        again.Overlays.size() > doc::kMaxOverlays) {
        __builtin_trap();
    }
    if (QuickToCompute(d)) {
        doc::ComputeCurves(d);
        if (!ProbabilitiesAreSound(d.LastCurveTable())) {
            __builtin_trap();
        }
        for (const doc::CurveSlot& slot : d.Curves) {
            for (double v : slot) {
                if (!std::isfinite(v)) {
                    __builtin_trap();
                }
            }
        }
        // A single lot of no items inspects nothing: each lot quality is decided at once,
        // accepted or (a plan rejecting a count of 0) rejected, never in between.
        const doc::PlanRecordSettings lot = d.InstalledPlanSettings();
        if (lot.LotKind == engine::kSingleLot && lot.LotSize <= 0) {
            for (double pa : d.Curves[engine::kStepAcceptance]) {
                if (pa != 0.0 && pa != 1.0) {
                    __builtin_trap();
                }
            }
        }
        for (const doc::PlanOverlay& overlay : d.Overlays) {
            for (const std::vector<double>& slot : overlay.Slots) {
                if (!Finite(slot)) {
                    __builtin_trap();
                }
            }
        }
        d.SelectCurve(d.CurveType, d.CurveStep);
        if (d.YSeries < 0 || d.YSeries >= doc::kCurveSlots) {
            __builtin_trap();
        }
    }
    return 0;
}
