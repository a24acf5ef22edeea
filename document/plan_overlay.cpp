// Overlaid plans: copied from a document's installed plan, recomputed by the curve driver on a
// document of their own over the chart's range, and named in a legend.
#include "document/plan_overlay.h"

#include <algorithm>
#include <cstring>

#include "document/curve_driver.h"
#include "document/curve_type_offer.h"
#include "document/plan_texts.h"
#include "document/plot9_doc.h"
#include "engine/number_text.h"

namespace doc {

namespace {

// Which alternative of PlanRecord holds the record of a base kind.
std::size_t RecordIndex(PlanKind kind) {
    // The numbers follow the order of the alternatives in PlanRecord and have to change with it.
    // None gives 0 like a single plan, so callers test for None separately.
    switch (BaseKind(kind)) {
        case PlanKind::Double:
            return 1;
        case PlanKind::Multiple:
            return 2;
        case PlanKind::Progressive:
            return 3;
        default:
            return 0;
    }
}

// Goes through the whole Steps array, not just the first StepCount entries, so values stored
// behind the last step count as a difference too.
bool SameSteps(const MultiplePlanParams& a, const MultiplePlanParams& b) {
    for (std::size_t k = 0; k < a.Steps.size(); ++k) {
        if (a.Steps[k].SampleSize != b.Steps[k].SampleSize ||
            a.Steps[k].AcceptanceNumber != b.Steps[k].AcceptanceNumber ||
            a.Steps[k].RejectionNumber != b.Steps[k].RejectionNumber) {
            return false;
        }
    }
    return true;
}

// Field by field; the rates compare as stored bits, so that a stored NaN never makes two plans
// differ from themselves.
bool SameBits(double a, double b) {
    // Comparing bits also tells 0.0 from -0.0, which == would not.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// SamePlan picks among these overloads by the type of the record. A field added to a record has to
// be added to its overload as well, or two plans that differ just there would count as the same.
bool SameRecord(const SinglePlanParams& a, const SinglePlanParams& b) {
    return a.LotKind == b.LotKind && a.LotSize == b.LotSize && a.Truncation == b.Truncation &&
           a.DefectRemoval == b.DefectRemoval && a.SampleSize == b.SampleSize &&
           a.RejectionNumber == b.RejectionNumber && a.GroupSize == b.GroupSize &&
           SameBits(a.FalsePositive, b.FalsePositive) && SameBits(a.FalseNegative, b.FalseNegative);
}
bool SameRecord(const DoublePlanParams& a, const DoublePlanParams& b) {
    return a.LotKind == b.LotKind && a.LotSize == b.LotSize && a.Truncation == b.Truncation &&
           a.DefectRemoval == b.DefectRemoval && a.SampleSize1 == b.SampleSize1 &&
           a.AcceptanceNumber1 == b.AcceptanceNumber1 && a.RejectionNumber1 == b.RejectionNumber1 &&
           a.SampleSize2 == b.SampleSize2 && a.RejectionNumber2 == b.RejectionNumber2 &&
           a.GroupSize == b.GroupSize && SameBits(a.FalsePositive, b.FalsePositive) &&
           SameBits(a.FalseNegative, b.FalseNegative);
}
bool SameRecord(const MultiplePlanParams& a, const MultiplePlanParams& b) {
    return a.LotKind == b.LotKind && a.LotSize == b.LotSize && a.Truncation == b.Truncation &&
           a.DefectRemoval == b.DefectRemoval && a.StepCount == b.StepCount && SameSteps(a, b) &&
           a.GroupSize == b.GroupSize && SameBits(a.FalsePositive, b.FalsePositive) &&
           SameBits(a.FalseNegative, b.FalseNegative);
}
// Truncation is not compared for this record; NMax and RMax take part instead.
bool SameRecord(const ProgressivePlanParams& a, const ProgressivePlanParams& b) {
    return a.LotKind == b.LotKind && a.LotSize == b.LotSize && a.DefectRemoval == b.DefectRemoval &&
           SameBits(a.AcceptanceOrigin, b.AcceptanceOrigin) &&
           SameBits(a.RejectionOrigin, b.RejectionOrigin) && SameBits(a.Slope, b.Slope) &&
           a.NMax == b.NMax && a.RMax == b.RMax && a.GroupSize == b.GroupSize &&
           SameBits(a.FalsePositive, b.FalsePositive) && SameBits(a.FalseNegative, b.FalseNegative);
}

std::string Int(long long v) {
    return engine::FormatInteger(v);
}

// "n=89 Ac=2", "n=50,100 Ac=0,2 Re=3,3": one value per step, comma-separated.
std::string StepNumbers(const std::vector<engine::PlanStep>& steps, bool withRejection) {
    // The three lists are built in one pass, and the flag decides at the end whether the rejection
    // numbers are joined on.
    std::string n = "n=";
    std::string ac = " Ac=";
    std::string re = " Re=";
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const char* comma = k > 0 ? "," : "";
        n.append(comma).append(Int(steps[k].SampleSize));
        ac.append(comma).append(Int(steps[k].AcceptanceNumber));
        re.append(comma).append(Int(steps[k].RejectionNumber));
    }
    return withRejection ? n + ac + re : n + ac;
}

}  // namespace

// Starts from a default document and sets the kind, one record and the range; the rest, CountKind
// included, keeps its default. The record is placed by its type and not by overlay.Kind, so
// callers that need the two to agree compare the record's index with RecordIndex.
CPlot9Doc OverlayDocument(const PlanOverlay& overlay, const CurveRange& range) {
    CPlot9Doc d;
    d.PlanKind = overlay.Kind;
    std::visit(
        [&d](const auto& record) {
            using Record = std::decay_t<decltype(record)>;
            if constexpr (std::is_same_v<Record, SinglePlanParams>) {
                d.SinglePlan = record;
            } else if constexpr (std::is_same_v<Record, DoublePlanParams>) {
                d.DoublePlan = record;
            } else if constexpr (std::is_same_v<Record, MultiplePlanParams>) {
                d.MultiplePlan = record;
            } else {
                d.ProgressivePlan = record;
            }
        },
        overlay.Record);
    d.Range = range;
    d.SeriesLength = range.PointCount + 1;
    return d;
}

// Copies the record, so later edits of the source do not reach the overlay. For a kind without a
// record the result has kind None and a default single plan record, the variant's first
// alternative, which ComputeOverlayCurves then skips.
PlanOverlay OverlayOf(const CPlot9Doc& source, std::uint32_t color) {
    PlanOverlay o;
    o.Color = color;
    o.Kind = source.PlanKind;
    switch (BaseKind(source.PlanKind)) {
        case PlanKind::Single:
            o.Record = source.SinglePlan;
            break;
        case PlanKind::Double:
            o.Record = source.DoublePlan;
            break;
        case PlanKind::Multiple:
            o.Record = source.MultiplePlan;
            break;
        case PlanKind::Progressive:
            o.Record = source.ProgressivePlan;
            break;
        default:
            o.Kind = PlanKind::None;
            break;
    }
    return o;
}

bool SamePlan(const PlanOverlay& a, const PlanOverlay& b) {
    // The index test has to come first: std::get in the visitor throws when b holds another
    // alternative. Color, origin text and computed curves do not count, so the same plan in two
    // colors is one plan.
    if (a.Kind != b.Kind || a.Record.index() != b.Record.index()) {
        return false;
    }
    return std::visit(
        [&b](const auto& record) {
            return SameRecord(record, std::get<std::decay_t<decltype(record)>>(b.Record));
        },
        a.Record);
}

// Recomputes the overlays in order and returns false as soon as the monitor stops one. Those
// before it then have their new curves, the stopped one has none, and those after it still hold
// what they had.
bool ComputeOverlayCurves(CPlot9Doc& d, const CurveMonitor& monitor) {
    for (PlanOverlay& overlay : d.Overlays) {
        // Cleared before any way out of the pass, so that a skipped or stopped overlay shows no
        // curves of an earlier range.
        overlay.Slots.clear();
        overlay.Table = {};
        // The second test is needed because RecordIndex gives 0 for None: an overlay of kind None
        // with a default record would pass the first.
        if (overlay.Record.index() != RecordIndex(overlay.Kind) ||
            BaseKind(overlay.Kind) == PlanKind::None) {
            continue;  // a record that does not belong to its kind computes nothing
        }
        CPlot9Doc own = OverlayDocument(overlay, d.Range);
        // Set by hand because OverlayDocument leaves the count kind at its default.
        own.CountKind = d.CountKind;  // every plan of a chart counts the same kind
        if (ComputeCurves(own, monitor) == ComputeOutcome::Stopped) {
            return false;
        }
        const engine::CurveTable& table = own.LastCurveTable();
        // Both limits keep the copy below inside the curve arrays of the document, whatever the
        // table reports.
        const int values = std::min(table.ValuesPerRecord, kCurveSlots);
        const int rows = std::min(table.RecordCount(), kCurveRows);
        overlay.Slots.assign(static_cast<std::size_t>(values), {});
        for (int k = 0; k < values; ++k) {
            overlay.Slots[k].assign(own.Curves[k].begin(), own.Curves[k].begin() + rows);
        }
        // The table is stored with the overlay because `own` ends with this pass; OverlaySlot
        // later reads its StepCount.
        overlay.Table = table;
    }
    return true;
}

// Steps count from 1: with three steps, a per-step curve is offered for steps 1 to 3 and not for 0
// or 4. For other curve types `step` is ignored.
bool PlanOffersCurve(const CPlot9Doc& d, int stepCount, CurveType type, int step) {
    if (!CurveTypeRefusals(d, stepCount, type).empty()) {
        return false;
    }
    return !IsPerStepCurve(type) || (step >= 1 && step <= stepCount);
}

// The curve type and step come from the chart's document, the plan from the overlay. The default
// range is enough because no curve is computed here, only a slot looked up.
int OverlaySlot(const CPlot9Doc& d, const PlanOverlay& overlay) {
    const CPlot9Doc own = OverlayDocument(overlay, CurveRange{});
    // The steps computed, which a record edited since cannot outgrow.
    if (!PlanOffersCurve(own, overlay.Table.StepCount, d.CurveType, d.CurveStep)) {
        return kNoCurveSlot;
    }
    const int slot = CurveSlotOf(BaseKind(overlay.Kind), own.InstalledPlanSettings().Truncation,
                                 d.CurveType, d.CurveStep);
    // An overlay that has not been computed has no slots, so any slot number found for it becomes
    // kNoCurveSlot here rather than an index past the end.
    return slot >= 0 && slot < static_cast<int>(overlay.Slots.size()) ? slot : kNoCurveSlot;
}

// Tries the wanted color, then the extra colors in their order. When all of them are in use the
// wanted one is returned anyway, so the result can repeat a color on the chart.
std::uint32_t DistinctColor(std::uint32_t wanted, const std::vector<std::uint32_t>& used) {
    const auto free = [&used](std::uint32_t c) {
        return std::find(used.begin(), used.end(), c) == used.end();
    };
    if (free(wanted)) {
        return wanted;
    }
    for (const std::uint32_t c : kExtraCurveColors) {
        if (free(c)) {
            return c;
        }
    }
    return wanted;
}

// The document's own color comes first, then the overlays' in order. The list has the form
// DistinctColor takes as `used`.
std::vector<std::uint32_t> ChartColors(const CPlot9Doc& d) {
    std::vector<std::uint32_t> colors{d.CurveColor};
    for (const PlanOverlay& o : d.Overlays) {
        colors.push_back(o.Color);
    }
    return colors;
}

// Wraps the record in a temporary document so that the steps and the group size come from the same
// methods as for an installed plan.
std::string PlanLegend(PlanKind kind, const PlanRecord& record) {
    PlanOverlay o;
    o.Kind = kind;
    o.Record = record;
    const CPlot9Doc d = OverlayDocument(o, CurveRange{});
    std::string text = PlanHeading(kind);
    // OverlayDocument files a record by its type, so with a mismatched kind the text would show
    // the default numbers of a record that was never set. The heading alone is returned instead.
    if (BaseKind(kind) == PlanKind::None || record.index() != RecordIndex(kind)) {
        return text;
    }
    text += ' ';
    if (BaseKind(kind) == PlanKind::Progressive) {
        const ProgressivePlanParams& p = d.ProgressivePlan;
        text += "hA=" + engine::FormatGeneral(p.AcceptanceOrigin) +
                " hR=" + engine::FormatGeneral(p.RejectionOrigin) +
                " s=" + engine::FormatGeneral(p.Slope) + " NMAX=" + Int(p.NMax) +
                " RMAX=" + Int(p.RMax);
    } else {
        // A single plan's rejection number is its acceptance number + 1: left out.
        text += StepNumbers(d.InstalledPlanSteps(), BaseKind(kind) != PlanKind::Single);
    }
    // Added for step and progressive plans alike: a group size of 5 ends the legend with " g=5".
    if (IsGroupKind(kind)) {
        text += " g=" + Int(d.InstalledPlanSettings().GroupSize);
    }
    return text;
}

// The color is passed because OverlayOf takes one; it has no effect on the text.
std::string PlanLegend(const CPlot9Doc& d) {
    const PlanOverlay o = OverlayOf(d, d.CurveColor);
    return PlanLegend(d.PlanKind, o.Record);
}

// An overlay with the origin text "A" reads "A: " and then the plan's legend; without one the
// colon is left out as well.
std::string OverlayLegend(const PlanOverlay& overlay) {
    const std::string plan = PlanLegend(overlay.Kind, overlay.Record);
    return overlay.Origin.empty() ? plan : overlay.Origin + ": " + plan;
}

}  // namespace doc
