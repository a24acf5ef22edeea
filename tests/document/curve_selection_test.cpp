// Fitting the abscissa maximum to the OC curve, and the slot plotted for every curve type,
// step and truncation type of both plan families. The curve storage is filled by hand here, so
// these tests need no computation.
#include <gtest/gtest.h>

#include "document/plot9_doc.h"

namespace {

// The grid InstallPlan leaves before fitting: 0..99 % in 100 intervals, so row r is at
// p = 0.0099 r; the OC value of row r is 1 before firstLow and 0.001 from firstLow on.
doc::CPlot9Doc WithOcCurve(int firstLow) {
    // Only slots 0 (abscissa) and 1 (OC value) are filled, over rows 0 to 100. A firstLow above
    // 100, such as 1000, therefore gives a curve that never drops.
    doc::CPlot9Doc d;
    d.PlanKind = doc::PlanKind::Single;
    d.Range.Minimum = 0.0;
    // Starts at 99, so a fit that finds no crossing must still end with this value.
    d.Range.Maximum = 99.0;
    d.Range.PointCount = 100;
    for (int r = 0; r <= 100; ++r) {
        d.Curves[0][r] = 0.0099 * r;
        d.Curves[1][r] = r < firstLow ? 1.0 : 0.001;
    }
    return d;
}

// The expected maximum is the abscissa of the first low row in percent, rounded up to a whole
// number and kept within 1 to 99. Row 7 gives 0.0693, or 6.93 %, hence 7. Row 0 would give 0, an
// empty range from 0 to 0, so 1 is expected instead.
TEST(FitAbscissaRange, MaximumFromTheFirstGridPointBelowTwoPerThousand) {
    struct Case {
        const char* what;
        int firstLow;
        double maximum;
    } const cases[] = {
        {"OC at or above 0.002 over the whole scan", 1000, 99.0},
        {"only the last grid point (p = 0.99) is below: it lies outside the scan", 100, 99.0},
        {"below already at p = 0: one percent", 0, 1.0},
        {"first crossing at r = 7, p = 0.0693, rounded up to 7 %", 7, 7.0},
        {"p = 0.0099 rounds up to 1 %", 1, 1.0},
        {"last scanned point p = 0.9801 rounds up to 99 %", 99, 99.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc::CPlot9Doc d = WithOcCurve(c.firstLow);
        d.Range.PointCount = 100;
        d.FitAbscissaRange();
        EXPECT_EQ(d.Range.Maximum, c.maximum);
        // Fitting moves the end of the range but must leave the number of intervals alone.
        EXPECT_EQ(d.Range.PointCount, 100);
    }
}

TEST(FitAbscissaRange, ExactlyTwoPerThousandIsNotBelow) {
    doc::CPlot9Doc d = WithOcCurve(1000);
    // Row 5 is at 4.95 %, so a comparison that accepted equality would stop here and give 5
    // instead of 6.
    d.Curves[1][5] = 0.002;
    d.Curves[1][6] = 0.00199999;
    d.FitAbscissaRange();
    EXPECT_EQ(d.Range.Maximum, 6.0);  // p = 0.0594 -> 5.94 % -> 6
}

TEST(FitAbscissaRange, AbscissaAtOneHundredPercentKeeps99) {
    doc::CPlot9Doc d = WithOcCurve(1000);
    // Every other row stays at 1, so the scan stops at row 3. Its 99.5 % would round up to 100,
    // and the expected 99 shows the upper bound at work.
    d.Curves[0][3] = 0.995;  // a groups/pools abscissa mapped back near 1
    d.Curves[1][3] = 0.0;
    d.FitAbscissaRange();
    EXPECT_EQ(d.Range.Maximum, 99.0);
}

using doc::CurveType;
using doc::OrdinateKind;

// One selection and the ordinate slot and kind it must produce. The progressive test leaves
// truncation at 0 in its table and does not read it.
struct SlotCase {
    doc::PlanKind planKind;
    int truncation;
    CurveType curveType;
    int step;
    int slot;
    OrdinateKind ordinateKind;
};

// Writes the code to all three step-plan records, so a test need not know which one its plan kind
// reads. The cast keeps only the low eight bits; callers here pass 0 to 4.
void SetTruncation(doc::CPlot9Doc& d, int truncation) {
    d.SinglePlan.Truncation = static_cast<std::uint8_t>(truncation);
    d.DoublePlan.Truncation = static_cast<std::uint8_t>(truncation);
    d.MultiplePlan.Truncation = static_cast<std::uint8_t>(truncation);
}

TEST(SelectCurve, StepPlansSlotForEveryCurveTypeAndTruncation) {
    // Mean controlled number: slots 2..6 for truncation 0..4; mean quality control: 8 for
    // complete truncation (1), 9 for complete truncation from the second step (3), and 7
    // otherwise: truncating on rejection alone inspects as many items, rejected lots being
    // inspected completely.
    const int meanControlled[5] = {2, 3, 4, 5, 6};
    const int meanQualityControl[5] = {7, 8, 7, 9, 7};
    struct Family {
        doc::PlanKind kind;
        int truncations;
    } const families[] = {{doc::PlanKind::Single, 3},      {doc::PlanKind::Double, 5},
                          {doc::PlanKind::Multiple, 5},    {doc::PlanKind::GroupSingle, 3},
                          {doc::PlanKind::GroupDouble, 5}, {doc::PlanKind::GroupMultiple, 5}};
    for (const Family& f : families) {
        for (int t = 0; t < f.truncations; ++t) {
            SCOPED_TRACE(testing::Message()
                         << "kind " << doc::StoredValue(f.kind) << " truncation " << t);
            const SlotCase cases[] = {
                {f.kind, t, CurveType::Acceptance, 1, 1, OrdinateKind::Probability},
                {f.kind, t, CurveType::ControlledNumber, 1, meanControlled[t], OrdinateKind::Count},
                {f.kind, t, CurveType::QualityAfterControl, 1, 10, OrdinateKind::QualityPercentage},
                {f.kind, t, CurveType::QualityControl, 1, meanQualityControl[t],
                 OrdinateKind::Count}};
            for (const SlotCase& c : cases) {
                doc::CPlot9Doc d;
                d.PlanKind = c.planKind;
                SetTruncation(d, c.truncation);
                d.SeriesLength = 57;
                d.MaxOrdinate = 3.5;
                d.SelectCurve(c.curveType, c.step);
                EXPECT_EQ(d.YSeries, c.slot) << "curve type " << doc::StoredValue(c.curveType);
                EXPECT_EQ(d.XSeries, 0);
                EXPECT_EQ(d.OrdinateKind, c.ordinateKind);
                EXPECT_EQ(d.CurveType, c.curveType);
                EXPECT_EQ(d.CurveStep, c.step);
                EXPECT_EQ(d.MaxOrdinate, 0.0);
                EXPECT_EQ(d.SeriesLength, 57);  // unchanged
            }
        }
    }
}

TEST(SelectCurve, PerStepCurvesOfEveryStep) {
    for (doc::PlanKind kind :
         {doc::PlanKind::Double, doc::PlanKind::Multiple, doc::PlanKind::GroupMultiple}) {
        for (int k = 1; k <= 9; ++k) {
            doc::CPlot9Doc d;
            d.PlanKind = kind;
            d.MultiplePlan.StepCount = 9;
            SetTruncation(d, 4);  // the truncation does not move the per-step slots
            // Each step owns three consecutive slots from 11 on: step 1 has 11 to 13 and step 9
            // has 35 to 37. The same formula is expected of a double plan even for steps above 2.
            const int expected[3] = {11 + 3 * (k - 1), 12 + 3 * (k - 1), 13 + 3 * (k - 1)};
            const CurveType types[3] = {CurveType::StepAcceptance, CurveType::StepIndecision,
                                        CurveType::StepRejection};
            for (int i = 0; i < 3; ++i) {
                d.SelectCurve(types[i], k);
                EXPECT_EQ(d.YSeries, expected[i])
                    << "kind " << doc::StoredValue(kind) << " step " << k;
                EXPECT_EQ(d.OrdinateKind, OrdinateKind::Probability);
                EXPECT_EQ(d.CurveStep, k);
            }
        }
    }
}

TEST(SelectCurve, WorkedExamples) {
    doc::CPlot9Doc d;
    d.PlanKind = doc::PlanKind::Double;
    d.DoublePlan.Truncation = 4;
    d.SelectCurve(CurveType::ControlledNumber, 1);
    EXPECT_EQ(d.YSeries, 6);  // mean controlled number, double plan, truncation 4

    d.PlanKind = doc::PlanKind::Single;
    // DoublePlan still holds truncation 4, which would give slot 6. Getting 2 + 2 = 4 shows that
    // the record read follows the plan kind.
    d.SinglePlan.Truncation = 2;
    d.SelectCurve(CurveType::ControlledNumber, 1);
    EXPECT_EQ(d.YSeries, 4);

    d.PlanKind = doc::PlanKind::Multiple;
    d.MultiplePlan.StepCount = 9;
    d.SelectCurve(CurveType::StepRejection, 9);
    EXPECT_EQ(d.YSeries, 37);  // rejection at step 9: the last slot

    d.PlanKind = doc::PlanKind::Double;
    // 13 + 3 x (2 - 1) = 16; the truncation 4 still set on the double plan adds nothing.
    d.SelectCurve(CurveType::StepRejection, 2);
    EXPECT_EQ(d.YSeries, 16);
}

// Progressive plans have their own shorter layout, so the count and quality curves sit at slots 4,
// 5 and 6 instead of the step-plan positions.
TEST(SelectCurve, ProgressivePlansOfBothInspections) {
    const SlotCase cases[] = {
        {doc::PlanKind::Progressive, 0, CurveType::Acceptance, 1, 1, OrdinateKind::Probability},
        {doc::PlanKind::Progressive, 0, CurveType::ControlledNumber, 1, 4, OrdinateKind::Count},
        {doc::PlanKind::Progressive, 0, CurveType::QualityAfterControl, 1, 5,
         OrdinateKind::QualityPercentage},
        {doc::PlanKind::Progressive, 0, CurveType::QualityControl, 1, 6, OrdinateKind::Count},
        {doc::PlanKind::GroupProgressive, 0, CurveType::Acceptance, 1, 1,
         OrdinateKind::Probability},
        {doc::PlanKind::GroupProgressive, 0, CurveType::ControlledNumber, 1, 4,
         OrdinateKind::Count},
        {doc::PlanKind::GroupProgressive, 0, CurveType::QualityAfterControl, 1, 5,
         OrdinateKind::QualityPercentage},
        {doc::PlanKind::GroupProgressive, 0, CurveType::QualityControl, 1, 6, OrdinateKind::Count}};
    for (const SlotCase& c : cases) {
        doc::CPlot9Doc d;
        d.PlanKind = c.planKind;
        // If this code were applied, the controlled number would land on slot 6, which holds the
        // quality control curve here, instead of slot 4.
        SetTruncation(d, 4);  // the step-plan records' truncation plays no part
        d.SelectCurve(c.curveType, c.step);
        EXPECT_EQ(d.YSeries, c.slot)
            << "kind " << doc::StoredValue(c.planKind) << " type " << doc::StoredValue(c.curveType);
        EXPECT_EQ(d.OrdinateKind, c.ordinateKind);
    }
}

TEST(SelectCurve, ChoicesNoPlanOffersStayInsideTheStorage) {
    // Per-step curves of a progressive plan, a step outside 1..9, a truncation code outside
    // 0..4: the OC curve is plotted instead of a slot beyond the 38.
    doc::CPlot9Doc d;
    d.PlanKind = doc::PlanKind::Progressive;
    // The step formula would give slot 13, past the slots 0 to 6 that a progressive plan fills.
    d.SelectCurve(CurveType::StepRejection, 1);
    EXPECT_EQ(d.YSeries, 1);
    d.PlanKind = doc::PlanKind::Multiple;
    // Unchecked, step 10 would give 13 + 3 x 9 = 40, beyond the last slot, 37.
    d.SelectCurve(CurveType::StepRejection, 10);
    EXPECT_EQ(d.YSeries, 1);
    // Step 0 would give 11 - 3 = 8, which is inside the storage but belongs to a mean quality
    // control curve, so a bounds check on the slot alone would not catch it.
    d.SelectCurve(CurveType::StepAcceptance, 0);
    EXPECT_EQ(d.YSeries, 1);
    // 200 fits the eight-bit field, so it reaches SelectCurve unchanged; added to the base slot 2
    // it would give 202.
    d.MultiplePlan.Truncation = 200;
    d.SelectCurve(CurveType::ControlledNumber, 1);
    EXPECT_EQ(d.YSeries, 1);
}

}  // namespace
