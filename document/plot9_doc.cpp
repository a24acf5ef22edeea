// Installing a plan in the document, fitting the abscissa range to its OC curve, and choosing
// the plotted curve among the slots of the curve storage.
#include "document/plot9_doc.h"

#include <cmath>

namespace doc {

namespace {

// Below this acceptance probability the OC curve counts as having reached zero on the chart.
constexpr double kNegligibleAcceptance = 0.002;

}  // namespace

bool CPlot9Doc::InstallPlan(int kind, bool groupPool, bool advancedShown) {
    AdvancedShown = advancedShown ? 1 : 0;
    PlanKind = kind + (groupPool ? 4 : 0);
    Range.Minimum = 0.0;
    Range.Maximum = 99.0;
    Range.PointCount = 100;
    Range.ClearSpecificValues();
    bool written = ComputeCurves();
    FitAbscissaRange();
    written = ComputeCurves() && written;
    XSeries = 0;
    YSeries = 1;
    SeriesLength = Range.PointCount + 1;
    OrdinateKind = 1;
    CurveType = 1;
    MaxOrdinate = 0.0;
    if (ViewLink != nullptr) {
        ViewLink->RedrawChart();
    }
    return written;
}

void CPlot9Doc::FitAbscissaRange() {
    int last = Range.PointCount;
    if (last > kCurveRows) {
        last = kCurveRows;
    }
    double maximum = 99.0;
    for (int r = 0; r < last; ++r) {
        if (Curves[1][r] < kNegligibleAcceptance) {
            const double percent = std::ceil(100.0 * Curves[0][r]);
            // An abscissa outside 0..100 % (never computed for a sound plan) keeps the full
            // range rather than an integer conversion of a value it cannot hold.
            if (std::isfinite(percent) && percent >= 0.0 && percent <= 100.0) {
                const int a = static_cast<int>(percent);
                maximum = a == 100 ? 99.0 : (a == 0 ? 1.0 : a);
            }
            break;
        }
    }
    Range.Maximum = maximum;
    Range.PointCount = 100;
}

int CPlot9Doc::InstalledStepCount() const {
    switch (BaseKind(PlanKind)) {
        case kSinglePlan:
            return 1;
        case kDoublePlan:
            return 2;
        case kMultiplePlan:
            return MultiplePlan.StepCount > kMaxSteps ? kMaxSteps : MultiplePlan.StepCount;
        default:
            return 0;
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
        case kSinglePlan:
            return SettingsOf(SinglePlan, SinglePlan.Truncation);
        case kDoublePlan:
            return SettingsOf(DoublePlan, DoublePlan.Truncation);
        case kMultiplePlan:
            return SettingsOf(MultiplePlan, MultiplePlan.Truncation);
        case kProgressivePlan:
            return SettingsOf(ProgressivePlan, 0);
        default:
            return {};
    }
}

int CPlot9Doc::CurveSlotFor(int curveType, int step) const {
    const int base = BaseKind(PlanKind);
    int slot = -1;
    if (base == kProgressivePlan) {
        switch (curveType) {
            case 1:
                slot = 1;
                break;
            case 2:
                slot = 4;
                break;
            case 3:
                slot = 5;
                break;
            case 4:
                slot = 6;
                break;
            default:
                break;  // no per-step curves for a progressive plan
        }
    } else {
        const int t = InstalledPlanSettings().Truncation;
        switch (curveType) {
            case 1:
                slot = 1;
                break;
            case 2:
                slot = 2 + t;
                break;
            case 3:
                slot = 10;
                break;
            case 4:
                slot = t == 0 ? 7 : (t <= 2 ? 8 : 9);
                break;
            case 5:
            case 6:
            case 7:
                if (step >= 1 && step <= kMaxSteps) {
                    slot = 3 * step + 8 + (curveType - 5);
                }
                break;
            default:
                break;
        }
    }
    // A choice the plan does not offer plots the OC curve rather than a slot outside the
    // storage.
    return slot >= 0 && slot < kCurveSlots ? slot : 1;
}

void CPlot9Doc::SelectCurve(int curveType, int step) {
    const int slot = CurveSlotFor(curveType, step);
    XSeries = 0;
    YSeries = slot;
    OrdinateKind = (curveType == 2 || curveType == 4) ? 2 : (curveType == 3 ? 3 : 1);
    CurveType = curveType;
    CurveStep = step;
    MaxOrdinate = 0.0;
}

}  // namespace doc
