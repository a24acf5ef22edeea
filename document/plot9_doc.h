// CPlot9Doc, what one chart window knows: the records of the four plan kinds, the curve range,
// the search objectives, the computed curves and the choice of the plotted curve.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "document/curve_choice.h"
#include "document/curve_monitor.h"
#include "document/plan_kind.h"
#include "document/plan_origin.h"
#include "document/plan_overlay.h"
#include "document/plan_records.h"
#include "document/quality_criteria.h"
#include "document/scheme_record.h"
#include "document/view_link.h"
#include "engine/count_law.h"
#include "engine/curve_table.h"
#include "engine/group_search_criteria.h"
#include "standards/lot_record.h"

namespace doc {

// One slot per value of the longest step-plan record (nine steps).
inline constexpr int kCurveSlots = engine::StepPlanValuesPerRecord(kMaxSteps);
// 350 grid intervals + 1, and 10 specific values.
inline constexpr int kCurveRows = kMaxPointCount + 1 + kMaxSpecificCount;
using CurveSlot = std::array<double, kCurveRows>;

// COLORREF layout 0x00BBGGRR.
inline constexpr std::uint32_t kDefaultCurveColor = 0x00FF0000;

using GroupSearchCriteria = engine::GroupSearchCriteria;

class CPlot9Doc {
  public:
    SinglePlanParams SinglePlan;
    DoublePlanParams DoublePlan;
    MultiplePlanParams MultiplePlan;
    ProgressivePlanParams ProgressivePlan;
    CurveRange Range;
    GroupSearchCriteria GroupSearch;
    // The objectives last entered in this document by a search dialog (item level, percent),
    // none before the first: the quality criteria dialog opens with them, and they tell the
    // chart and the plan characteristics where the AQL and LQL lie.
    std::optional<QualityCriteria> Objectives;
    ::doc::PlanKind PlanKind = ::doc::PlanKind::None;
    // What the chart's plans count: non-conforming items (lot qualities in percent) or
    // nonconformities (lot qualities in nonconformities per 100 units, Poisson counts). Every
    // plan of the chart, its overlays too, counts the same kind, on one abscissa.
    engine::CountKind CountKind = engine::CountKind::Items;
    // The plotted series as slot numbers of Curves; the abscissa is slot 0 once a plan is
    // installed. Before that they hold the values InstallPlan would give.
    std::int32_t YSeries = 1;
    std::int32_t XSeries = 0;
    std::int32_t SeriesLength = 101;  // PointCount + 1 once set
    std::uint32_t CurveColor = kDefaultCurveColor;
    DocumentViewLink* ViewLink = nullptr;  // not owned
    std::vector<CurveSlot> Curves = std::vector<CurveSlot>(kCurveSlots, CurveSlot{});
    ::doc::OrdinateKind OrdinateKind = ::doc::OrdinateKind::Probability;
    ::doc::CurveType CurveType = ::doc::CurveType::Acceptance;
    std::int32_t CurveStep = 0;  // 1..9 once a curve type was chosen
    double MaxOrdinate = 0.0;    // 0 = automatic
    std::uint8_t AdvancedShown = 0;
    std::int32_t ScrollX = 0;
    // With CurveType StepAcceptance: the acceptance curves of every step drawn at once, each
    // in its colour (SelectAllStepAcceptance; SelectCurve clears it).
    bool AllStepsShown = false;
    // Other plans drawn over this chart with the plotted curve (Compare plans), at most
    // kMaxOverlays; ComputeCurves recomputes their curves over Range.
    std::vector<PlanOverlay> Overlays;
    // The lots inspected under the document's scheme, in order (at most kMaxRecordLots); kept
    // in the file's extension area.
    standards::LotRecord LotRecord;
    // The inspection scheme whose normal plan is installed (Scheme performance of the standard
    // plan dialog); installing a plan drops it. Its curves are computed with the plan's over
    // Range, not stored.
    std::optional<SchemeRecord> Scheme;
    std::optional<standards::SchemeCurves> SchemeValues;
    // Where the installed plan came from, set by whatever installed it as proposed (a standard
    // cell, a search); read it through CurrentPlanOrigin, which drops it once the plan is edited.
    std::optional<PlanOrigin> Origin;
    // The plotted scheme curve's values by row (document/scheme_curve.h), read in place of the
    // plotted series while the scheme's curve is shown.
    CurveSlot SchemeSlot{};

    // The stored content (EncodeDocumentContent) when the document was last opened or saved;
    // empty for a new document, whose content is then that of the defaults.
    std::vector<std::uint8_t> SavedContent;

    // Where every curve computation writes the curve result file; empty writes none. The
    // desktop sets it to engine::kCurveResultFileName among its private side files.
    std::string CurveResultPath;

    // The modified flag: true when anything the document file stores (plans, curve choice and
    // look, range, objectives, overlays and every block a later feature stores) differs from
    // what it stored when last opened or saved, the scroll position aside. A new document is
    // unmodified until it differs from the defaults. Nothing needs to set it: storing a value
    // in the file is what makes it count.
    bool IsModified() const;
    // What the document stores now is what its file holds: after opening or saving.
    void SetSaved();
    // Tells the window that something stored may have changed, so that its title shows the
    // modified flag at once. The chart window calls it after each of its commands; code that
    // changes the document outside a command calls it after the change.
    void NotifyChanged();

    // Installs the plan of base kind Single..Progressive whose record a dialog has just written:
    // resets the range to 0..99 % in 100 intervals, computes, fits the abscissa maximum, computes
    // again, plots the OC curve and redraws. Returns false when a result file was asked for and
    // could not be written (the curves are computed all the same).
    bool InstallPlan(::doc::PlanKind baseKind, bool groupPool, bool advancedShown);

    // The same with a monitor asked between lot qualities. The first computation reads only the
    // grid points the fit needs, so the fitted range's curves are computed once. When the
    // monitor stops it the document is half installed: callers run it on a copy.
    ComputeOutcome InstallPlan(::doc::PlanKind baseKind, bool groupPool, bool advancedShown,
                               const CurveMonitor& monitor);

    // InstallPlan in its parts, for a caller that computes its own range of the plan: the kind,
    // the advanced lines and the range reset to 0..99 % in 100 intervals, no specific values...
    void PrepareInstall(::doc::PlanKind baseKind, bool groupPool, bool advancedShown);
    // ...and, once the curves are computed, the OC curve plotted and the chart redrawn.
    void PlotInstalledPlan();

    // Maximum of Range from the first grid point whose OC value is below 0.002.
    void FitAbscissaRange();
    // The maximum FitAbscissaRange chooses when the grid point of this abscissa (a fraction) and
    // OC value is the first of its scan below 0.002; none when the scan goes on past it.
    static std::optional<double> FittedMaximumAt(double quality, double oc);
    // The range FitAbscissaRange leaves: this maximum, 100 intervals.
    void SetFittedRange(double maximum);
    // The maximum when no grid point ends the scan.
    static constexpr double kUnfittedMaximum = 99.0;

    // Plots a curve type (at step 1..9 for the per-step types).
    void SelectCurve(::doc::CurveType curveType, int step);
    // Plots the acceptance curves of every step of a double or multiple plan at once.
    void SelectAllStepAcceptance();

    // The curve slot of a curve type and step for the installed plan; the OC curve's slot for
    // a curve the plan does not offer.
    int CurveSlotFor(::doc::CurveType curveType, int step) const;

    // Number of steps of the installed step plan (1 single, 2 double, StepCount multiple),
    // 0 for a progressive plan or none.
    int InstalledStepCount() const;

    // The steps of the installed step plan as the engine takes them: a single or double plan's
    // last acceptance number one below its rejection number, the first InstalledStepCount()
    // steps of a multiple plan. None for a progressive plan or none.
    std::vector<engine::PlanStep> InstalledPlanSteps() const;

    // The lot, inspection and group settings of the installed plan's record (the record of its
    // base kind); the defaults of a record when no plan is installed. A progressive plan has no
    // truncation: 0.
    PlanRecordSettings InstalledPlanSettings() const;

    const CurveSlot& XValues() const { return Curves[ClampSlot(XSeries)]; }
    const CurveSlot& YValues() const {
        const bool schemeShown = Scheme && SchemeValues && Scheme->Curve != SchemeCurve::None;
        return schemeShown ? SchemeSlot : Curves[ClampSlot(YSeries)];
    }

    // The engine's records of the last computation at full precision (abscissas at group
    // level for groups/pools plans), for callers that print more digits than the file has.
    const engine::CurveTable& LastCurveTable() const { return m_lastCurveTable; }
    void SetLastCurveTable(engine::CurveTable table) { m_lastCurveTable = std::move(table); }

  private:
    engine::CurveTable m_lastCurveTable;

    static int ClampSlot(int slot) { return slot < 0 || slot >= kCurveSlots ? 0 : slot; }
};

}  // namespace doc
