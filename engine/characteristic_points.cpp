// Characteristic points from the exact curves: every value comes from the curve functions at a
// single lot quality. Acceptance levels are located by Brent's root finder (Brent 1973, the
// zeroin algorithm) on the decreasing acceptance; the AOQL by a scan for every local maximum,
// each refined by the same root finder on a narrow centred difference, which vanishes there.
#include "engine/characteristic_points.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/curve_record_layout.h"
#include "engine/curve_table.h"
#include "engine/group_testing.h"
#include "engine/interruption.h"
#include "engine/progressive_plan_curves.h"
#include "engine/step_plan_curves.h"

namespace engine {

namespace {

// The truncation codes 0..4 of a step plan, each with its mean controlled number.
constexpr int kLastTruncation = kStepControlledNumberCount - 1;

// The AOQL scan: intervals over the qualities where the acceptance is at least kScanFloor.
// Beyond them the mean quality after control, at most x Pa(x) <= Pa(x), stays below the floor.
// A step plan's acceptance gathers one rise per step, so its curve may have several maxima and
// is scanned finely (each point costs microseconds); a progressive plan's point may cost a
// hundred times more, over lines whose curve has one rise.
constexpr int kStepPlanScanIntervals = 256;
constexpr int kProgressiveScanIntervals = 128;
constexpr double kScanFloor = 1e-3;
// Local maxima of the scan within this share of the highest are all refined: the highest scan
// point need not lie beside the highest maximum when two maxima are nearly equal. A rival
// counts only when the curve dips by kValleyShare of its height between it and a higher
// maximum: the rounding of the curve values (and the 0.99999 stop of a progressive plan's item
// loop) leaves ripples far smaller than that along a flat top.
constexpr double kRivalShare = 0.99;
constexpr double kValleyShare = 1e-3;
constexpr int kMostRefinedMaxima = 8;
// The centred difference spans this share of a scan interval: narrow enough that its root
// lies within 1e-12 of the maximum of a smooth curve, wide enough that its sign stays readable
// above the rounding of the curve values.
constexpr double kDifferenceShare = 1e-3;
constexpr int kMostIterations = 200;

struct RecordLayout {
    int MeanControlledNumber;
    int MeanQualityAfterControl;
    int MeanQualityControl;
};

// Where the plan's own mean controlled number, quality after control and quality control sit
// in its records.
RecordLayout LayoutOf(const SamplingPlan& plan) {
    if (plan.Structure == PlanStructure::Progressive) {
        return {kProgressiveControlledNumber, kProgressiveQualityAfterControl,
                kProgressiveQualityControl};
    }
    const int t = std::clamp(plan.Truncation, 0, kLastTruncation);
    return {StepControlledNumberValue(t), kStepQualityAfterControl, StepQualityControlValue(t)};
}

CurveTable ComputeAt(const SamplingPlan& plan, std::vector<double> x) {
    if (plan.Structure == PlanStructure::Progressive) {
        const ProgressiveLines& l = plan.Lines;
        if (plan.Groups) {
            for (double& v : x) {
                v = GroupPositiveProbability(v, plan.GroupSize, plan.FalseNegative,
                                             plan.FalsePositive);
            }
        }
        // No grid: every quality is passed as a specific value.
        return ComputeProgressivePlanCurves(l.AcceptanceOrigin, l.RejectionOrigin, l.Slope,
                                            plan.LotSize, plan.LotKind, l.NMax, l.RMax, 0.0, 0.0, 0,
                                            x, plan.Count);
    }
    if (plan.Groups) {
        return ComputeGroupPlanCurves(plan.GroupSize, plan.FalseNegative, plan.FalsePositive,
                                      plan.Steps, plan.LotKind, plan.LotSize, 0.0, 0.0, 0, x);
    }
    return ComputeStepPlanCurves(plan.Steps, plan.LotKind, plan.LotSize, 0.0, 0.0, 0, x,
                                 plan.Count);
}

// Thrown when the caller's keepComputing says to stop; caught where the computation began.
struct Abandoned {};

// The plan as the searches below evaluate it: one engine call for a set of lot qualities or,
// when the caller may abandon the computation, one call per lot quality with the caller asked
// before each (the records are the same either way).
class Evaluator {
  public:
    explicit Evaluator(const SamplingPlan& plan, const KeepComputing* keepComputing = nullptr)
        : m_plan(plan), m_keepComputing(keepComputing) {}
    const SamplingPlan& Plan() const { return m_plan; }

    std::vector<PlanValues> At(std::span<const double> qualities) const {
        if (m_keepComputing == nullptr || !*m_keepComputing) {
            return EvaluatePlan(m_plan, qualities);
        }
        std::vector<PlanValues> values;
        values.reserve(qualities.size());
        for (const double x : qualities) {
            if (!(*m_keepComputing)()) {
                throw Abandoned{};
            }
            values.push_back(EvaluatePlanAt(m_plan, x));
        }
        return values;
    }
    PlanValues At(double quality) const { return At(std::span<const double>(&quality, 1)).front(); }

  private:
    const SamplingPlan& m_plan;
    const KeepComputing* m_keepComputing;
};

double Acceptance(const Evaluator& e, double x) {
    return e.At(x).Acceptance;
}

double AfterControl(const Evaluator& e, double x) {
    return e.At(x).MeanQualityAfterControl;
}

// Brent's zeroin: a root of f in [a, b], f(a) and f(b) of opposite signs (or zero), to within
// 2 (2 eps |x| + tol / 2). Inverse quadratic interpolation where it is safe, bisection where
// it is not, so a jump (a single lot's acceptance moves by whole defectives) is found too.
template <typename F>
double Zeroin(F f, double a, double b, double fa, double fb, double tol) {
    constexpr double eps = std::numeric_limits<double>::epsilon();
    double c = a;
    double fc = fa;
    double d = b - a;
    double e = d;
    for (int iteration = 0; iteration < kMostIterations; ++iteration) {
        if ((fb > 0.0 && fc > 0.0) || (fb < 0.0 && fc < 0.0)) {
            c = a;
            fc = fa;
            d = e = b - a;
        }
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const double tol1 = 2.0 * eps * std::fabs(b) + 0.5 * tol;
        const double xm = 0.5 * (c - b);
        if (std::fabs(xm) <= tol1 || fb == 0.0) {
            return b;
        }
        if (std::fabs(e) >= tol1 && std::fabs(fa) > std::fabs(fb)) {
            const double s = fb / fa;
            double p = 0.0;
            double q = 0.0;
            if (a == c) {
                p = 2.0 * xm * s;  // secant
                q = 1.0 - s;
            } else {
                const double qa = fa / fc;
                const double r = fb / fc;
                p = s * (2.0 * xm * qa * (qa - r) - (b - a) * (r - 1.0));
                q = (qa - 1.0) * (r - 1.0) * (s - 1.0);
            }
            if (p > 0.0) {
                q = -q;
            } else {
                p = -p;
            }
            if (2.0 * p < std::min(3.0 * xm * q - std::fabs(tol1 * q), std::fabs(e * q))) {
                e = d;
                d = p / q;
            } else {
                d = xm;
                e = d;
            }
        } else {
            d = xm;
            e = d;
        }
        a = b;
        fa = fb;
        b += std::fabs(d) > tol1 ? d : std::copysign(tol1, xm);
        fb = f(b);
    }
    return b;
}

// Golden-section search for the maximum of f on [a, b]: the fallback where the centred
// difference does not change sign across the bracket (a maximum at an end of the range).
template <typename F>
double GoldenMaximum(F f, double a, double b) {
    const double ratio = 0.5 * (std::sqrt(5.0) - 1.0);
    double x1 = b - ratio * (b - a);
    double x2 = a + ratio * (b - a);
    double f1 = f(x1);
    double f2 = f(x2);
    for (int iteration = 0; iteration < kMostIterations && b - a > kQualityTolerance; ++iteration) {
        if (f1 < f2) {
            a = x1;
            x1 = x2;
            f1 = f2;
            x2 = a + ratio * (b - a);
            f2 = f(x2);
        } else {
            b = x2;
            x2 = x1;
            f2 = f1;
            x1 = b - ratio * (b - a);
            f1 = f(x1);
        }
    }
    return 0.5 * (a + b);
}

// The maximum of the mean quality after control in [a, b] around a local maximum of the scan.
double RefineMaximum(const Evaluator& e, double a, double b, double h) {
    auto slope = [&](double x) {
        const double hi = std::min(x + h, HighestLotQuality(e.Plan()));
        const double lo = std::max(x - h, 0.0);
        const std::vector<PlanValues> v = e.At(std::vector<double>{lo, hi});
        return v[1].MeanQualityAfterControl - v[0].MeanQualityAfterControl;
    };
    // The difference over [x - h, x + h] vanishes where the curve is as high at both ends:
    // within O(h^2) of the maximum, and its sign is readable far closer than the values are.
    const double sa = slope(a);
    const double sb = slope(b);
    if (!(sa > 0.0 && sb < 0.0)) {
        return GoldenMaximum([&](double x) { return AfterControl(e, x); }, a, b);
    }
    return Zeroin(slope, a, b, sa, sb, 0.5 * kQualityTolerance);
}

struct Scan {
    std::vector<double> Quality;
    std::vector<double> Value;
};

void AppendScan(const Evaluator& e, double from, double to, bool withFrom, Scan& scan) {
    const int intervals = e.Plan().Structure == PlanStructure::Progressive
                              ? kProgressiveScanIntervals
                              : kStepPlanScanIntervals;
    std::vector<double> x;
    for (int i = withFrom ? 0 : 1; i <= intervals; ++i) {
        x.push_back(from + (to - from) * i / intervals);
    }
    for (const PlanValues& v : e.At(x)) {
        scan.Quality.push_back(v.Quality);
        scan.Value.push_back(v.MeanQualityAfterControl);
    }
}

}  // namespace

namespace {

// The rejection probability of a record: the sum of the steps' rejections, each read from its
// own tail, where 1 - Pa would keep no digit of a rejection below the rounding of Pa.
double RejectionOf(const CurveTable& table, int record) {
    if (table.StepCount <= 0) {
        return 1.0 - table.At(record, kProgressiveAcceptance);
    }
    double rejection = 0.0;
    for (int step = 1; step <= table.StepCount; ++step) {
        rejection += table.At(record, StepOutcomeValue(step, StepOutcome::Rejection));
    }
    return std::min(rejection, 1.0);
}

}  // namespace

std::vector<PlanValues> EvaluatePlan(const SamplingPlan& plan, std::span<const double> qualities) {
    std::vector<double> x(qualities.begin(), qualities.end());
    const double highest = HighestLotQuality(plan);
    for (double& v : x) {
        v = std::clamp(v, 0.0, highest);  // the curve functions take a fraction below 1
    }
    const CurveTable table = ComputeAt(plan, x);
    const RecordLayout layout = LayoutOf(plan);
    std::vector<PlanValues> values(x.size());
    for (std::size_t r = 0; r < x.size() && static_cast<int>(r) < table.RecordCount(); ++r) {
        const int record = static_cast<int>(r);
        PlanValues& v = values[r];
        v.Quality = x[r];
        v.Acceptance = table.At(record, kStepAcceptance);  // the same position in both layouts
        v.Rejection = RejectionOf(table, record);
        v.MeanControlledNumber = table.At(record, layout.MeanControlledNumber);
        v.MeanQualityAfterControl = table.At(record, layout.MeanQualityAfterControl);
        v.MeanQualityControl = table.At(record, layout.MeanQualityControl);
    }
    return values;
}

PlanValues EvaluatePlanAt(const SamplingPlan& plan, double quality) {
    return EvaluatePlan(plan, std::span<const double>(&quality, 1)).front();
}

double HighestLotQuality(const SamplingPlan& plan) {
    return plan.Count == CountKind::Nonconformities ? kHighestNonconformityRate
                                                    : kHighestLotQuality;
}

bool HasRectifyingCurves(const SamplingPlan& plan) {
    return plan.LotKind != kSingleLot && plan.DefectsRemoved;
}

namespace {

AcceptanceLevelQuality LevelQuality(const Evaluator& e, double level) {
    auto f = [&](double x) { return Acceptance(e, x) - level; };
    const double f0 = f(0.0);
    if (f0 < 0.0) {
        return {LevelCrossing::StartsBelow, 0.0};
    }
    const double highest = HighestLotQuality(e.Plan());
    const double f1 = f(highest);
    if (f1 > 0.0) {
        return {LevelCrossing::StaysAbove, 0.0};
    }
    // The root lies within 2 tol1 of the answer, tol1 = 2 eps x + tol / 2: a tol of half the
    // tolerance keeps that within kQualityTolerance.
    const double x = Zeroin(f, 0.0, highest, f0, f1, 0.5 * kQualityTolerance);
    return {LevelCrossing::Crossed, x};
}

double ScanEnd(const Evaluator& e, double level) {
    const AcceptanceLevelQuality q = LevelQuality(e, level);
    return q.Found() ? q.Quality : HighestLotQuality(e.Plan());
}

std::optional<QualityMaximum> Aoql(const Evaluator& e) {
    if (!HasRectifyingCurves(e.Plan())) {
        return std::nullopt;
    }
    Scan scan;
    const double end = ScanEnd(e, kScanFloor);
    AppendScan(e, 0.0, end, true, scan);
    double best = *std::max_element(scan.Value.begin(), scan.Value.end());
    if (best < kScanFloor && end < HighestLotQuality(e.Plan())) {
        // A plan whose AOQL is below the floor: beyond Pa = best nothing can reach it.
        const double further = ScanEnd(e, best);
        if (further > end) {
            AppendScan(e, end, further, false, scan);
            best = *std::max_element(scan.Value.begin(), scan.Value.end());
        }
    }

    const std::vector<double>& q = scan.Quality;
    const std::vector<double>& v = scan.Value;
    const int last = static_cast<int>(v.size()) - 1;
    std::vector<int> candidates;
    for (int i = 0; i <= last; ++i) {
        const bool risesTo = i == 0 || v[i] > v[i - 1];
        const bool fallsAfter = i == last || v[i] >= v[i + 1];
        if (risesTo && fallsAfter && v[i] >= kRivalShare * best) {
            candidates.push_back(i);
        }
    }
    std::sort(candidates.begin(), candidates.end(), [&](int a, int b) { return v[a] > v[b]; });
    std::vector<int> peaks;
    for (int i : candidates) {
        const bool separate = std::all_of(peaks.begin(), peaks.end(), [&](int j) {
            const auto [from, to] = std::minmax(i, j);
            const double valley = *std::min_element(v.begin() + from, v.begin() + to + 1);
            return valley < (1.0 - kValleyShare) * v[i];
        });
        if (separate && peaks.size() < static_cast<std::size_t>(kMostRefinedMaxima)) {
            peaks.push_back(i);
        }
    }

    const int first = static_cast<int>(std::max_element(v.begin(), v.end()) - v.begin());
    QualityMaximum result{q[first], v[first]};
    for (int i : peaks) {
        const double a = q[std::max(i - 1, 0)];
        const double b = q[std::min(i + 1, last)];
        if (!(b > a)) {
            continue;
        }
        const double h = kDifferenceShare * 0.5 * (b - a);
        const double x = RefineMaximum(e, a, b, h);
        const double value = AfterControl(e, x);
        if (value > result.Value) {
            result = {x, value};
        }
    }
    return result;
}

PlanCharacteristics Characteristics(const Evaluator& e, const QualityObjectives& objectives) {
    const SamplingPlan& plan = e.Plan();
    PlanCharacteristics c;
    c.P95 = LevelQuality(e, kHighAcceptance);
    c.P50 = LevelQuality(e, kIndifferenceAcceptance);
    c.P10 = LevelQuality(e, kLowAcceptance);
    auto at = [&](const PlanValues& v) {
        ObjectiveValues o;
        o.Quality = v.Quality;
        o.Acceptance = v.Acceptance;
        o.MeanControlledNumber = v.MeanControlledNumber;
        if (HasRectifyingCurves(plan)) {
            o.MeanQualityControl = v.MeanQualityControl;
        }
        return o;
    };
    if (objectives.Aql) {
        const PlanValues v = e.At(*objectives.Aql);
        c.AtAql = at(v);
        c.Alpha = v.Rejection;
    }
    if (objectives.Lql) {
        c.AtLql = at(e.At(*objectives.Lql));
        c.Beta = c.AtLql->Acceptance;
    }
    c.Aoql = Aoql(e);
    return c;
}

}  // namespace

AcceptanceLevelQuality FindAcceptanceQuality(const SamplingPlan& plan, double level) {
    return LevelQuality(Evaluator(plan), level);
}

std::optional<QualityMaximum> FindAoql(const SamplingPlan& plan) {
    return Aoql(Evaluator(plan));
}

PlanCharacteristics ComputePlanCharacteristics(const SamplingPlan& plan,
                                               const QualityObjectives& objectives) {
    return Characteristics(Evaluator(plan), objectives);
}

std::optional<PlanCharacteristics> ComputePlanCharacteristics(const SamplingPlan& plan,
                                                              const QualityObjectives& objectives,
                                                              const KeepComputing& keepComputing) {
    try {
        return Characteristics(Evaluator(plan, &keepComputing), objectives);
    } catch (const Abandoned&) {
        return std::nullopt;
    }
}

std::optional<PlanCharacteristics> ComputePlanCharacteristicsWhileWanted(
    const SamplingPlan& plan, const QualityObjectives& objectives,
    const std::atomic<bool>& abandoned) {
    const InterruptionScope scope(abandoned);
    try {
        return ComputePlanCharacteristics(
            plan, objectives, [&abandoned] { return !abandoned.load(std::memory_order_relaxed); });
    } catch (const Interrupted&) {
        return std::nullopt;
    }
}

}  // namespace engine
