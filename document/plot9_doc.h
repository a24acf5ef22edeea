// CPlot9Doc, what one chart window knows: the records of the four plan kinds, the curve range,
// the group search objectives, the computed curves and the choice of the plotted curve.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/plan_kind.h"
#include "document/plan_records.h"
#include "document/view_link.h"
#include "engine/curve_table.h"
#include "engine/group_search_criteria.h"

namespace doc {

inline constexpr int kCurveSlots = 38;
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
    std::int32_t PlanKind = kNoPlan;
    // The plotted series as slot numbers of Curves; the abscissa is slot 0 once a plan is
    // installed. Before that they hold the values InstallPlan would give.
    std::int32_t YSeries = 1;
    std::int32_t XSeries = 0;
    std::int32_t SeriesLength = 101;  // PointCount + 1 once set
    std::uint32_t CurveColor = kDefaultCurveColor;
    DocumentViewLink* ViewLink = nullptr;  // not owned
    std::vector<CurveSlot> Curves = std::vector<CurveSlot>(kCurveSlots, CurveSlot{});
    std::int32_t OrdinateKind = 1;  // 1 probability, 2 count, 3 quality percentage
    std::int32_t CurveType = 1;     // 1..7
    std::int32_t CurveStep = 0;     // 1..9 once a curve type was chosen
    double MaxOrdinate = 0.0;       // 0 = automatic
    std::uint8_t AdvancedShown = 0;
    std::int32_t ScrollX = 0;

    // Where every curve computation writes the curve result file; empty writes none. The
    // desktop sets it to engine::kCurveResultFileName in the current directory.
    std::string CurveResultPath;

    // Installs the plan of base kind 1..4 whose record a dialog has just written: resets the
    // range to 0..99 % in 100 intervals, computes, fits the abscissa maximum, computes again,
    // plots the OC curve and redraws. Returns false when a result file was asked for and could
    // not be written (the curves are computed all the same).
    bool InstallPlan(int kind, bool groupPool, bool advancedShown);

    // Maximum of Range from the first grid point whose OC value is below 0.002.
    void FitAbscissaRange();

    // Plots curve type 1..7 (at step 1..9 for the per-step types 5, 6 and 7).
    void SelectCurve(int curveType, int step);

    // The curve slot of a curve type and step for the installed plan.
    int CurveSlotFor(int curveType, int step) const;

    // Computes the curves of the installed plan into Curves, keeping the values that the
    // curve result file carries (six significant digits, six decimals for progressive plans).
    // Returns false when a result file was asked for and could not be written; the curves
    // are filled either way.
    bool ComputeCurves();

    // Reads a curve result text into Curves: record r into row r, its k-th number into slot
    // k - 1, for the rows of the current range. Values missing from the text leave their cells
    // as they were.
    void ReadCurveResults(std::string_view text);

    // Reads the curve result file at path; a file that cannot be read changes nothing.
    // Returns false then.
    bool ReadCurveResultFile(const std::string& path);

    // Number of steps of the installed step plan (1 single, 2 double, StepCount multiple),
    // 0 for a progressive plan or none.
    int InstalledStepCount() const;

    // The lot, inspection and group settings of the installed plan's record (the record of its
    // base kind); the defaults of a record when no plan is installed. A progressive plan has no
    // truncation: 0.
    PlanRecordSettings InstalledPlanSettings() const;

    const CurveSlot& XValues() const { return Curves[ClampSlot(XSeries)]; }
    const CurveSlot& YValues() const { return Curves[ClampSlot(YSeries)]; }

    // The engine's records of the last computation at full precision (abscissas at group
    // level for groups/pools plans), for callers that print more digits than the file has.
    const engine::CurveTable& LastCurveTable() const { return m_lastCurveTable; }

  private:
    engine::CurveTable m_lastCurveTable;

    static int ClampSlot(int slot) { return slot < 0 || slot >= kCurveSlots ? 0 : slot; }
    int ResultRowCount() const;
    int ValuesPerRecord() const;
    void FillCurves(const engine::CurveTable& table);
    void GroupAbscissasToItemLevel(int groupSize, double falsePositive, double falseNegative);
};

}  // namespace doc
