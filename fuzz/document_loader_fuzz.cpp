// libFuzzer target for the document loader: any bytes either are refused with a message or
// load into a document that writes its fixed part back bit for bit, whose whole file (its
// extension area with the blocks it knows) reads back to itself and, when the plans are small
// enough to compute quickly, computes curves without a value that is not a number (and, for a
// single lot of no items, with every lot decided at once).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "document/curve_driver.h"
#include "document/document_file.h"
#include "engine/curve_record_layout.h"
#include "engine/plan_step.h"

namespace {

// Keeps each run to milliseconds; the loader's own limits allow much larger plans.
bool QuickPlan(const doc::CPlot9Doc& d) {
    switch (doc::BaseKind(d.PlanKind)) {
        case doc::PlanKind::Single:
            return d.SinglePlan.SampleSize <= 2000;
        case doc::PlanKind::Double:
            return d.DoublePlan.SampleSize1 <= 2000 && d.DoublePlan.SampleSize2 <= 2000;
        case doc::PlanKind::Multiple: {
            long long total = 0;
            for (int k = 0; k < d.MultiplePlan.StepCount && k < doc::kMaxSteps; ++k) {
                total += d.MultiplePlan.Steps[k].SampleSize;
            }
            return total <= 4000;
        }
        case doc::PlanKind::Progressive:
            return d.ProgressivePlan.NMax <= 2000 &&
                   d.ProgressivePlan.RejectionOrigin - d.ProgressivePlan.AcceptanceOrigin <= 200.0;
        default:
            return true;
    }
}

bool QuickToCompute(const doc::CPlot9Doc& d) {
    for (const doc::PlanOverlay& overlay : d.Overlays) {
        if (!QuickPlan(doc::OverlayDocument(overlay, d.Range))) {
            return false;
        }
    }
    return QuickPlan(d);
}

bool Finite(const std::vector<double>& values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

}  // namespace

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
