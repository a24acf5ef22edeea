// Plans drawn over another document's chart for comparison: each is a plan kind with the record
// of that kind and a colour, copied from the document that held it, and its curves recomputed
// over the range of the chart it is drawn on. Also the colours of the chart's extra curves and
// the short legend text of a plan.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "document/curve_choice.h"
#include "document/curve_monitor.h"
#include "document/plan_kind.h"
#include "document/plan_records.h"
#include "engine/curve_table.h"

namespace doc {

class CPlot9Doc;

// The record of one plan kind: single, double, multiple or progressive.
using PlanRecord =
    std::variant<SinglePlanParams, DoublePlanParams, MultiplePlanParams, ProgressivePlanParams>;

// The most plans one chart overlays: each is a full curve computation.
inline constexpr int kMaxOverlays = 8;

struct PlanOverlay {
    PlanKind Kind = PlanKind::Single;  // the installed kind, groups/pools kinds included
    PlanRecord Record;                 // the record of Kind's base kind
    std::uint32_t Color = 0;           // 0x00BBGGRR
    // Where the plan comes from, naming it in the legend: the document name of the window it
    // was taken from, or the standard table cell ("tightened, code letter K, AQL 1.0"); empty
    // when unknown. Stored with the plan.
    std::string Origin;

    // Computed by ComputeOverlayCurves over the overlaid document's range; not stored. Slot k
    // holds value k of the engine's records, as the document's Curves do (abscissas at item
    // level, rounded as the curve result file carries them); Table at full precision.
    std::vector<std::vector<double>> Slots;
    engine::CurveTable Table;
};

// The installed plan of a document as an overlay in the given colour (kind None when the
// document has no plan installed).
PlanOverlay OverlayOf(const CPlot9Doc& source, std::uint32_t color);

// The same plan: kind and every field of the record.
bool SamePlan(const PlanOverlay& a, const PlanOverlay& b);

// A document holding the overlay's plan installed over `range`, nothing computed.
CPlot9Doc OverlayDocument(const PlanOverlay& overlay, const CurveRange& range);

// Recomputes the curves of every overlay of d over d.Range (the curve driver calls it with the
// installed plan's curves), asking the monitor between lot qualities when there is one. Writes
// no result file. False when the monitor stopped it: the overlays are then not to be drawn.
bool ComputeOverlayCurves(CPlot9Doc& d, const CurveMonitor& monitor = {});

// Whether the plan a document holds offers curve `type` at `step`, its curves computed for
// stepCount steps: the type of curve dialog's offer (CurveTypeRefusals), the per-step curves at
// one of those steps.
bool PlanOffersCurve(const CPlot9Doc& d, int stepCount, CurveType type, int step);

// The slot of an overlay holding the curve d plots; kNoCurveSlot when the overlay's plan does
// not offer it or its curves are not computed.
int OverlaySlot(const CPlot9Doc& d, const PlanOverlay& overlay);

// The colours of a chart's extra curves, 0x00BBGGRR, distinct from one another, readable on
// white and apart from the chart's own marks (objectives in green, the AOQL in red), which
// come last: orange, purple, teal, brown, magenta, olive, black, red, green, blue.
inline constexpr std::array<std::uint32_t, 10> kExtraCurveColors = {
    0x000080E0, 0x00A03080, 0x00909000, 0x00205090, 0x009030D0,
    0x00008080, 0x00000000, 0x002020D0, 0x00209020, 0x00FF0000};

// `wanted` when no curve of `used` has it, otherwise the first colour of kExtraCurveColors
// that none has (`wanted` when all are taken).
std::uint32_t DistinctColor(std::uint32_t wanted, const std::vector<std::uint32_t>& used);

// The colours of the curves on d's chart: its own curve and every overlay.
std::vector<std::uint32_t> ChartColors(const CPlot9Doc& d);

// A plan in one short line for a legend: its caption heading, then its numbers, e.g.
// "Classical Single plan : n=89 Ac=2" or "Groups/pools Double plan: n=50,100 Ac=0,2 Re=3,3 g=10".
std::string PlanLegend(PlanKind kind, const PlanRecord& record);
// The legend of a document's installed plan.
std::string PlanLegend(const CPlot9Doc& d);
// The legend of an overlaid plan: its origin, then its plan ("plan.lw: Classical Single plan :
// n=89 Ac=2"), or the plan alone when its origin is unknown.
std::string OverlayLegend(const PlanOverlay& overlay);

}  // namespace doc
