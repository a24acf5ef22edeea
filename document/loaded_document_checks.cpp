// Bounds on the values of a loaded document. Every file this program writes passes them: the
// dialogs store each field before they check the next, so records may hold leftovers of a
// refused entry (no steps, a sample larger than its lot, a minimum above the maximum) and must
// still load; only values the document cannot hold, index with or afford are refused.
#include "document/loaded_document_checks.h"

#include <string>

#include "document/loaded_field_checker.h"

namespace doc {

namespace {

constexpr long long kInt32Max = 2147483647LL;

using Checker = LoadedFieldChecker;

std::string Number(double v) {
    return LoadedFieldChecker::Number(v);
}

void CheckLotCodes(Checker& c, const std::string& record, std::uint8_t lotKind,
                   std::uint8_t defectRemoval, std::int32_t lotSize) {
    c.Within(record + ".LotKind", lotKind, engine::kManyLots, engine::kSingleLot);
    c.Within(record + ".DefectRemoval", defectRemoval, kRemoveDefects, kNoDefectRemoval);
    c.Within(record + ".LotSize", lotSize, 0, kInt32Max);
}

void CheckStep(Checker& c, const std::string& prefix, const engine::PlanStep& s) {
    c.Within(prefix + ".SampleSize", s.SampleSize, 0, kMaxLoadedSampleSize);
    c.Within(prefix + ".AcceptanceNumber", s.AcceptanceNumber, -1, kInt32Max);
    c.Within(prefix + ".RejectionNumber", s.RejectionNumber, 0, kInt32Max);
}

// The group test of an installed groups/pools plan: the dialogs store the rates only once both
// are at least 0 and their sum is below 100 %, which keeps the mapping invertible.
void CheckGroupTest(Checker& c, const std::string& record, std::int32_t groupSize,
                    double falsePositive, double falseNegative) {
    c.Within(record + ".GroupSize", groupSize, 0, kInt32Max);
    c.WithinReal(record + ".FalsePositive", falsePositive, 0.0, 100.0, true,
                 "at least 0 and below 100");
    c.WithinReal(record + ".FalseNegative", falseNegative, 0.0, 100.0, true,
                 "at least 0 and below 100");
    if (c.Problem().empty() && !(falsePositive + falseNegative < 100.0)) {
        c.Fail(record + ".FalsePositive + " + record + ".FalseNegative is " +
               Number(falsePositive + falseNegative) + "; it must be below 100.");
    }
}

void CheckPlotted(Checker& c, const CPlot9Doc& d) {
    const PlanKind base = BaseKind(d.PlanKind);
    c.Within("SeriesLength", d.SeriesLength, 1, kCurveRows);
    c.Within("CurveType", StoredValue(d.CurveType), StoredValue(kFirstCurveType),
             StoredValue(kLastCurveType));
    c.Within("OrdinateKind", StoredValue(d.OrdinateKind), StoredValue(kFirstOrdinateKind),
             StoredValue(kLastOrdinateKind));
    c.Within("CurveStep", d.CurveStep, 0, kMaxSteps);
    if (c.Problem().empty() && IsPerStepCurve(d.CurveType)) {
        // Per-step curves exist for double plans (steps 1 and 2) and multiple plans (steps 1
        // to 9: the step count of a cancelled entry may since have dropped below the step).
        if (base == PlanKind::Double) {
            c.Within("CurveStep", d.CurveStep, 1, 2);
        } else if (base == PlanKind::Multiple) {
            c.Within("CurveStep", d.CurveStep, 1, kMaxSteps);
        } else {
            c.Fail("CurveType is " + std::to_string(StoredValue(d.CurveType)) +
                   "; per-step curves exist only for double and multiple plans.");
        }
    }
}

void CheckInstalledPlan(Checker& c, const CPlot9Doc& d) {
    const bool group = IsGroupKind(d.PlanKind);
    switch (BaseKind(d.PlanKind)) {
        case PlanKind::Single: {
            const SinglePlanParams& p = d.SinglePlan;
            CheckLotCodes(c, "SinglePlan", p.LotKind, p.DefectRemoval, p.LotSize);
            c.Within("SinglePlan.Truncation", p.Truncation, 0, 2);
            c.Within("SinglePlan.SampleSize", p.SampleSize, 0, kMaxLoadedSampleSize);
            c.Within("SinglePlan.RejectionNumber", p.RejectionNumber, 0, kInt32Max);
            if (group) {
                CheckGroupTest(c, "SinglePlan", p.GroupSize, p.FalsePositive, p.FalseNegative);
            }
            break;
        }
        case PlanKind::Double: {
            const DoublePlanParams& p = d.DoublePlan;
            CheckLotCodes(c, "DoublePlan", p.LotKind, p.DefectRemoval, p.LotSize);
            c.Within("DoublePlan.Truncation", p.Truncation, 0, 4);
            c.Within("DoublePlan.SampleSize1", p.SampleSize1, 0, kMaxLoadedSampleSize);
            c.Within("DoublePlan.AcceptanceNumber1", p.AcceptanceNumber1, -1, kInt32Max);
            c.Within("DoublePlan.RejectionNumber1", p.RejectionNumber1, 0, kInt32Max);
            c.Within("DoublePlan.SampleSize2", p.SampleSize2, 0, kMaxLoadedSampleSize);
            c.Within("DoublePlan.RejectionNumber2", p.RejectionNumber2, 0, kInt32Max);
            if (group) {
                CheckGroupTest(c, "DoublePlan", p.GroupSize, p.FalsePositive, p.FalseNegative);
            }
            break;
        }
        case PlanKind::Multiple: {
            const MultiplePlanParams& p = d.MultiplePlan;
            CheckLotCodes(c, "MultiplePlan", p.LotKind, p.DefectRemoval, p.LotSize);
            c.Within("MultiplePlan.Truncation", p.Truncation, 0, 4);
            for (int k = 0; k < p.StepCount && k < kMaxSteps; ++k) {
                CheckStep(c, "MultiplePlan.Steps[" + std::to_string(k + 1) + "]", p.Steps[k]);
            }
            if (group) {
                CheckGroupTest(c, "MultiplePlan", p.GroupSize, p.FalsePositive, p.FalseNegative);
            }
            break;
        }
        case PlanKind::Progressive: {
            // The progressive dialog stores its record only once every field passed, so the
            // record always lies within the dialog's own bounds; they also bound the band of
            // undecided counts (by the origins) and the items inspected (by NMAX).
            const ProgressivePlanParams& p = d.ProgressivePlan;
            CheckLotCodes(c, "ProgressivePlan", p.LotKind, p.DefectRemoval, p.LotSize);
            c.WithinReal("ProgressivePlan.AcceptanceOrigin", p.AcceptanceOrigin, -999.999, -0.001,
                         false, "between -999.999 and -0.001");
            c.WithinReal("ProgressivePlan.RejectionOrigin", p.RejectionOrigin, 0.001, 999.999,
                         false, "between 0.001 and 999.999");
            c.WithinReal("ProgressivePlan.Slope", p.Slope, 0.000001, 0.999999, false,
                         "between 0.000001 and 0.999999");
            c.Within("ProgressivePlan.NMax", p.NMax, 0, kMaxLoadedTruncation);
            c.Within("ProgressivePlan.RMax", p.RMax, 1, kMaxLoadedTruncation);
            if (group) {
                CheckGroupTest(c, "ProgressivePlan", p.GroupSize, p.FalsePositive, p.FalseNegative);
            }
            break;
        }
        default:
            break;
    }
}

void CheckReals(Checker& c, const CPlot9Doc& d) {
    c.Finite("SinglePlan.FalseNegative", d.SinglePlan.FalseNegative);
    c.Finite("SinglePlan.FalsePositive", d.SinglePlan.FalsePositive);
    c.Finite("DoublePlan.FalseNegative", d.DoublePlan.FalseNegative);
    c.Finite("DoublePlan.FalsePositive", d.DoublePlan.FalsePositive);
    c.Finite("MultiplePlan.FalseNegative", d.MultiplePlan.FalseNegative);
    c.Finite("MultiplePlan.FalsePositive", d.MultiplePlan.FalsePositive);
    c.Finite("ProgressivePlan.AcceptanceOrigin", d.ProgressivePlan.AcceptanceOrigin);
    c.Finite("ProgressivePlan.RejectionOrigin", d.ProgressivePlan.RejectionOrigin);
    c.Finite("ProgressivePlan.Slope", d.ProgressivePlan.Slope);
    c.Finite("ProgressivePlan.FalseNegative", d.ProgressivePlan.FalseNegative);
    c.Finite("ProgressivePlan.FalsePositive", d.ProgressivePlan.FalsePositive);
    // The engine takes lot qualities below 100 %: the curve parameters dialog stores 0 to
    // 99.999 % and specific values within that range.
    // Nonconformities per 100 units reach 1000 (10 per unit) inclusive.
    const bool nonconformities = d.CountKind == engine::CountKind::Nonconformities;
    const double highest = nonconformities ? 1000.0 : 100.0;
    const char* percentBounds = nonconformities ? "between 0 and 1000" : "at least 0 and below 100";
    c.WithinReal("Range.Maximum", d.Range.Maximum, 0.0, highest, !nonconformities, percentBounds);
    c.WithinReal("Range.Minimum", d.Range.Minimum, 0.0, highest, !nonconformities, percentBounds);
    for (std::size_t i = 0; i < d.Range.SpecificValues.size(); ++i) {
        c.WithinReal("Range.SpecificValues[" + std::to_string(i + 1) + "]",
                     d.Range.SpecificValues[i], 0.0, highest / 100.0, !nonconformities,
                     nonconformities ? "between 0 and 10" : "at least 0 and below 1");
    }
}

}  // namespace

std::string CheckLoadedDocument(const CPlot9Doc& d) {
    Checker c;
    c.Within("PlanKind", StoredValue(d.PlanKind), StoredValue(PlanKind::None),
             StoredValue(kLastPlanKind));
    c.Within("XSeries", d.XSeries, 0, kCurveSlots - 1);
    c.Within("YSeries", d.YSeries, 0, kCurveSlots - 1);
    c.Within("Range.PointCount", d.Range.PointCount, 1, kMaxPointCount);
    c.Within("Range.SpecificCount", d.Range.SpecificCount, 0, kMaxSpecificCount);
    c.Within("MultiplePlan.StepCount", d.MultiplePlan.StepCount, 0, kMaxSteps);
    CheckReals(c, d);
    if (c.Problem().empty() && d.CountKind == engine::CountKind::Nonconformities &&
        IsGroupKind(d.PlanKind)) {
        c.Fail("PlanKind is " + std::to_string(StoredValue(d.PlanKind)) +
               "; a groups/pools plan counts non-conforming items, not nonconformities.");
    }
    for (std::size_t i = 0; i < d.Overlays.size() && c.Problem().empty(); ++i) {
        if (d.CountKind == engine::CountKind::Nonconformities && IsGroupKind(d.Overlays[i].Kind)) {
            c.Fail("Overlays[" + std::to_string(i + 1) +
                   "].PlanKind is a groups/pools plan, which counts non-conforming items, not "
                   "nonconformities.");
        }
    }
    if (c.Problem().empty() && d.PlanKind != PlanKind::None) {
        CheckPlotted(c, d);
        CheckInstalledPlan(c, d);
    }
    return c.Problem();
}

}  // namespace doc
