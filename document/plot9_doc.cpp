// Installing a plan in the document, fitting the abscissa range to its OC curve, and choosing
// the plotted curve among the slots of the curve storage.
#include "document/plot9_doc.h"

#include <cmath>

#include "document/curve_driver.h"
#include "document/group_range_fit.h"

namespace doc {

namespace {

// Below this acceptance probability the OC curve counts as having reached zero on the chart.
constexpr double kNegligibleAcceptance = 0.002;
// Grid intervals of an installed plan's range.
constexpr int kFittedPointCount = 100;

}  // namespace

bool CPlot9Doc::InstallPlan(::doc::PlanKind baseKind, bool groupPool, bool advancedShown) {
    return InstallPlan(baseKind, groupPool, advancedShown, CurveMonitor()) !=
           ComputeOutcome::ResultFileNotWritten;
}

ComputeOutcome CPlot9Doc::InstallPlan(::doc::PlanKind baseKind, bool groupPool, bool advancedShown,
                                      const CurveMonitor& monitor) {
    PrepareInstall(baseKind, groupPool, advancedShown);
    // Computing 0..99 % and fitting the maximum to its OC curve reads the OC curve only up to
    // its first point below the threshold.
    if (!FitAbscissaRangeByScan(*this, monitor)) {
        return ComputeOutcome::Stopped;
    }
    const ComputeOutcome computed = ComputeCurves(*this, monitor);
    if (computed == ComputeOutcome::Stopped) {
        return computed;
    }
    PlotInstalledPlan();
    return computed;
}

void CPlot9Doc::PrepareInstall(::doc::PlanKind baseKind, bool groupPool, bool advancedShown) {
    AdvancedShown = advancedShown ? 1 : 0;
    if (groupPool) {
        CountKind = engine::CountKind::Items;  // a pool's test says positive or negative only
    }
    PlanKind = InstalledKind(baseKind, groupPool);
    Range.Minimum = 0.0;
    Range.Maximum = kUnfittedMaximum;
    Range.PointCount = kFittedPointCount;
    Range.ClearSpecificValues();
    Scheme.reset();
    SchemeValues.reset();
}

void CPlot9Doc::PlotInstalledPlan() {
    XSeries = engine::kStepQuality;
    YSeries = engine::kStepAcceptance;
    SeriesLength = Range.PointCount + 1;
    OrdinateKind = ::doc::OrdinateKind::Probability;
    CurveType = ::doc::CurveType::Acceptance;
    MaxOrdinate = 0.0;
    if (ViewLink != nullptr) {
        ViewLink->RedrawChart();
    }
}

void CPlot9Doc::FitAbscissaRange() {
    if (IsGroupKind(PlanKind)) {
        if (const GroupRangeFit fit = FitGroupRange(*this); fit.Maximum) {
            SetFittedRange(*fit.Maximum);
            return;
        }
    }
    int last = Range.PointCount;
    if (last > kCurveRows) {
        last = kCurveRows;
    }
    double maximum = kUnfittedMaximum;
    for (int r = 0; r < last; ++r) {
        const std::optional<double> fitted =
            FittedMaximumAt(Curves[engine::kStepQuality][r], Curves[engine::kStepAcceptance][r]);
        if (fitted) {
            maximum = *fitted;
            break;
        }
    }
    SetFittedRange(maximum);
}

std::optional<double> CPlot9Doc::FittedMaximumAt(double quality, double oc) {
    if (!(oc < kNegligibleAcceptance)) {
        return std::nullopt;
    }
    const double percent = std::ceil(100.0 * quality);
    // An abscissa outside 0..100 % (never computed for a sound plan) keeps the full range
    // rather than an integer conversion of a value it cannot hold.
    if (!(std::isfinite(percent) && percent >= 0.0 && percent <= 100.0)) {
        return kUnfittedMaximum;
    }
    const int a = static_cast<int>(percent);
    return a == 100 ? kUnfittedMaximum : (a == 0 ? 1.0 : a);
}

void CPlot9Doc::SetFittedRange(double maximum) {
    Range.Maximum = maximum;
    Range.PointCount = kFittedPointCount;
}

int CPlot9Doc::InstalledStepCount() const {
    switch (BaseKind(PlanKind)) {
        case ::doc::PlanKind::Single:
            return 1;
        case ::doc::PlanKind::Double:
            return 2;
        case ::doc::PlanKind::Multiple:
            return MultiplePlan.StepCount > kMaxSteps ? kMaxSteps : MultiplePlan.StepCount;
        default:
            return 0;
    }
}

std::vector<engine::PlanStep> CPlot9Doc::InstalledPlanSteps() const {
    switch (BaseKind(PlanKind)) {
        case ::doc::PlanKind::Single:
            return {{SinglePlan.SampleSize, SinglePlan.RejectionNumber - 1,
                     SinglePlan.RejectionNumber}};
        case ::doc::PlanKind::Double:
            return {
                {DoublePlan.SampleSize1, DoublePlan.AcceptanceNumber1, DoublePlan.RejectionNumber1},
                {DoublePlan.SampleSize2, DoublePlan.RejectionNumber2 - 1,
                 DoublePlan.RejectionNumber2}};
        case ::doc::PlanKind::Multiple:
            return {MultiplePlan.Steps.begin(), MultiplePlan.Steps.begin() + InstalledStepCount()};
        default:
            return {};
    }
}

namespace {

template <class Record>
PlanRecordSettings SettingsOf(const Record& r, int truncation) {
    return {r.LotKind,   r.LotSize,       truncation,     r.DefectRemoval,
            r.GroupSize, r.FalsePositive, r.FalseNegative};
}

}  // namespace

PlanRecordSettings CPlot9Doc::InstalledPlanSettings() const {
    switch (BaseKind(PlanKind)) {
        case ::doc::PlanKind::Single:
            return SettingsOf(SinglePlan, SinglePlan.Truncation);
        case ::doc::PlanKind::Double:
            return SettingsOf(DoublePlan, DoublePlan.Truncation);
        case ::doc::PlanKind::Multiple:
            return SettingsOf(MultiplePlan, MultiplePlan.Truncation);
        case ::doc::PlanKind::Progressive:
            return SettingsOf(ProgressivePlan, 0);
        default:
            return {};
    }
}

int CPlot9Doc::CurveSlotFor(::doc::CurveType curveType, int step) const {
    const int slot =
        CurveSlotOf(BaseKind(PlanKind), InstalledPlanSettings().Truncation, curveType, step);
    // A choice the plan does not offer plots the OC curve rather than a slot outside the
    // storage.
    return slot != kNoCurveSlot ? slot : engine::kStepAcceptance;
}

void CPlot9Doc::SelectCurve(::doc::CurveType curveType, int step) {
    const int slot = CurveSlotFor(curveType, step);
    XSeries = engine::kStepQuality;
    YSeries = slot;
    OrdinateKind = OrdinateKindOf(curveType);
    CurveType = curveType;
    CurveStep = step;
    MaxOrdinate = 0.0;
    AllStepsShown = false;
    if (Scheme) {
        Scheme->Curve = SchemeCurve::None;  // a curve of the plan in place of the scheme's
    }
}

void CPlot9Doc::SelectAllStepAcceptance() {
    // Step 1 is the plotted series; the drawing adds the others.
    SelectCurve(::doc::CurveType::StepAcceptance, 1);
    AllStepsShown = true;
}

}  // namespace doc
