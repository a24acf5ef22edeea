// Documents of nonconformities: the count kind in its extension block, lot qualities and
// objectives up to 1000 nonconformities per 100 units, curves through the Poisson law, groups/
// pools refused, and the checks and headers that name the unit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "document/document_extension.h"
#include "document/document_file.h"
#include "document/field_checks_curves.h"
#include "document/field_checks_objectives.h"
#include "document/field_checks_plans.h"
#include "document/plan_characteristics.h"
#include "document/values_export.h"
#include "engine/curve_record_layout.h"
#include "engine/step_plan_curves.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using engine::CountKind;

// A plan of 20 units accepting up to 3 nonconformities. The count kind is set before the install
// because the install computes the curves and fits the range; set afterwards, it would leave both
// as they came out for items.
doc::CPlot9Doc NonconformitiesSinglePlan() {
    doc::CPlot9Doc d;
    d.CountKind = CountKind::Nonconformities;
    d.SinglePlan.SampleSize = 20;
    d.SinglePlan.RejectionNumber = 4;
    d.InstallPlan(doc::PlanKind::Single, false, false);
    return d;
}

// The count kind block as the area holds it: tag "CNTK", length 1, body 1.
const Bytes kCountBlock = {'C', 'N', 'T', 'K', 1, 0, 0, 0, 1};

// Looks for the bytes at any position, without regard to where blocks begin, so the part searched
// for must be long enough not to turn up by chance.
bool Contains(const Bytes& bytes, const Bytes& part) {
    return std::search(bytes.begin(), bytes.end(), part.begin(), part.end()) != bytes.end();
}

TEST(NonconformitiesDocument, CurvesFollowThePoissonLaw) {
    const doc::CPlot9Doc d = NonconformitiesSinglePlan();
    // Sample size, acceptance and rejection number of the single step. The document stores just
    // the rejection number 4, and acceptance is one below it.
    const engine::PlanStep steps[] = {{20, 3, 4}};
    const engine::CurveTable& table = d.LastCurveTable();
    for (int row : {0, 17, 60, 100}) {
        // The abscissa is taken from the document's own table instead of being worked out again
        // from the range, so both computations start from the same double and can be compared for
        // exact equality.
        const double x[] = {table.At(row, engine::kStepQuality)};
        const engine::CurveTable poisson = engine::ComputeStepPlanCurves(
            steps, engine::kManyLots, d.SinglePlan.LotSize, 0, 0, 0, x, CountKind::Nonconformities);
        // One abscissa gives a table of one row, so the column number alone indexes its values.
        EXPECT_EQ(table.At(row, engine::kStepAcceptance), poisson.Values[engine::kStepAcceptance])
            << row;
    }
    // Nonconformities per unit may pass one: the fitted range ends where the OC falls below
    // 0.002, past 30 per 100 units for this plan (Pa(0.3) = P(Poisson(6) <= 3) = 0.151).
    EXPECT_GT(d.Range.Maximum, 30.0);
}

TEST(NonconformitiesDocument, TheCountKindBlockRoundTripsWithARangeAndObjectivesBeyond100) {
    doc::CPlot9Doc d = NonconformitiesSinglePlan();
    // Both the range and the objectives lie beyond what a document of items may hold, so the load
    // succeeds only if the count kind is known by the time these values are checked.
    d.Range.Maximum = 800.0;
    d.Objectives = doc::QualityCriteria{150.0, 400.0, 5.0, 10.0, 0.0};
    const Bytes bytes = doc::EncodeDocument(d);
    EXPECT_TRUE(Contains(bytes, kCountBlock));
    doc::CPlot9Doc loaded;
    const doc::FileResult result = doc::LoadDocumentBytes(bytes, loaded);
    ASSERT_TRUE(result.Ok) << result.Message;
    EXPECT_EQ(loaded.CountKind, CountKind::Nonconformities);
    EXPECT_EQ(loaded.Range.Maximum, 800.0);
    ASSERT_TRUE(loaded.Objectives.has_value());
    EXPECT_EQ(loaded.Objectives->Lql, 400.0);
    // Encoding the loaded document again must give the same bytes, which also covers the stored
    // fields not compared one by one here.
    EXPECT_EQ(doc::EncodeDocument(loaded), bytes);
    // The characteristics read the objectives per unit.
    const engine::QualityObjectives objectives = doc::DocumentObjectives(loaded);
    // Objectives are entered per 100 units and the engine takes them per unit: 150 / 100 = 1.5 and
    // 400 / 100 = 4.
    EXPECT_EQ(objectives.Aql, 1.5);
    EXPECT_EQ(objectives.Lql, 4.0);
}

TEST(NonconformitiesDocument, AReaderOfItemsSkipsTheBlockAndReadsThePlanAsItems) {
    doc::CPlot9Doc d = NonconformitiesSinglePlan();
    Bytes bytes = doc::EncodeDocument(d);
    // A reader that does not know the tag skips its block, as it does any unknown one: the
    // same file with the tag renamed.
    auto at = std::search(bytes.begin(), bytes.end(), kCountBlock.begin(), kCountBlock.end());
    // The iterator is written through on the next line, so the test has to stop here if the block
    // was not found.
    ASSERT_NE(at, bytes.end());
    // Renames the tag from CNTK to CNTX. The length after it is unchanged, which is what lets a
    // reader step over a block it does not know.
    at[3] = 'X';
    doc::CPlot9Doc loaded;
    // The file still loads as items because its fitted range stays below their limit of 100:
    // P(Poisson(20x) <= 3) reaches 0.002 near 20x = 12.2, about 61 per 100 units.
    ASSERT_TRUE(doc::LoadDocumentBytes(bytes, loaded).Ok);
    EXPECT_EQ(loaded.CountKind, CountKind::Items);
    // Items are binomial: the curves differ from the Poisson ones.
    EXPECT_NE(loaded.Curves[1][50], d.Curves[1][50]);
    // A document of items writes no block at all.
    EXPECT_FALSE(Contains(doc::EncodeDocument(loaded), {'C', 'N', 'T', 'K'}));
}

// Each case spoils one value of a valid document and encodes it. The encoder writes the value as
// it stands, so the refusal comes from the decoder, whose whole message is compared.
TEST(NonconformitiesDocument, LoadedValuesOutsideTheirBoundsAreRefused) {
    struct Case {
        const char* what;
        void (*change)(doc::CPlot9Doc&);
        const char* message;
    } cases[] = {
        {"a range beyond 100 % of items",
         [](doc::CPlot9Doc& d) {
             // The kind must change too, since 150 is an allowed maximum when nonconformities are
             // counted.
             d.CountKind = CountKind::Items;
             d.Range.Maximum = 150.0;
         },
         "Range.Maximum is 150; it must be at least 0 and below 100."},
        {"a range beyond 1000 nonconformities per 100 units",
         [](doc::CPlot9Doc& d) { d.Range.Maximum = 1000.5; },
         "Range.Maximum is 1000.5; it must be between 0 and 1000."},
        {"groups/pools counting nonconformities",
         [](doc::CPlot9Doc& d) { d.PlanKind = doc::PlanKind::GroupSingle; },
         "PlanKind is 5; a groups/pools plan counts non-conforming items, not nonconformities."},
        {"an LQL beyond 1000",
         [](doc::CPlot9Doc& d) {
             // The LQL is one past the ceiling while the AQL of 1.0 is valid, so the upper bound
             // is what fails and not the order of the two levels.
             d.Objectives = doc::QualityCriteria{1.0, 1001.0, 5, 10, 0};
         },
         "Objectives.Lql is 1001; it must be above Objectives.Aql and at most 1000."},
    };
    for (const Case& c : cases) {
        doc::CPlot9Doc d = NonconformitiesSinglePlan();
        c.change(d);
        doc::CPlot9Doc loaded;
        const doc::FileResult result = doc::DecodeDocument(doc::EncodeDocument(d), loaded);
        EXPECT_FALSE(result.Ok) << c.what;
        EXPECT_EQ(result.Message, c.message) << c.what;
    }
    // A count kind code other than 0 or 1.
    Bytes bytes = doc::EncodeDocument(NonconformitiesSinglePlan());
    auto at = std::search(bytes.begin(), bytes.end(), kCountBlock.begin(), kCountBlock.end());
    // Offset 8 is the block's one-byte body, after four bytes of tag and four of length.
    at[8] = 2;
    doc::CPlot9Doc loaded;
    const doc::FileResult result = doc::DecodeDocument(bytes, loaded);
    EXPECT_EQ(result.Message, "CountKind is 2; it must be between 0 and 1.");
}

TEST(NonconformitiesDocument, FieldChecksReachAThousandAndNameTheUnit) {
    doc::CurveRange range;
    // The ceiling itself is accepted for nonconformities, unlike the 100 % of items, which the
    // range must stay below.
    EXPECT_TRUE(
        doc::CheckCurveRangeFields({"0", "1000", "100", "0", {}, CountKind::Nonconformities}, range)
            .Ok);
    EXPECT_EQ(range.Maximum, 1000.0);
    EXPECT_EQ(
        doc::CheckCurveRangeFields({"0", "1200", "100", "0", {}, CountKind::Nonconformities}, range)
            .Message,
        "max value should be between min and 1000 nonconformities per 100 units");
    // Both ends are out of bounds here and the message is the minimum's, so the minimum is checked
    // before the maximum.
    EXPECT_EQ(doc::CheckCurveRangeFields(
                  {"1000", "1200", "100", "0", {}, CountKind::Nonconformities}, range)
                  .Message,
              "minimum value should be at least 0 and below 1000 nonconformities per 100 units");
    // Items keep their bounds and messages.
    EXPECT_EQ(doc::CheckCurveRangeFields({"0", "150", "100", "0", {}}, range).Message,
              "max value should be between min and 99.999");

    doc::QualityCriteria criteria;
    EXPECT_TRUE(doc::CheckQualityCriteriaFields(
                    {"150", "400", "5", "10", "", CountKind::Nonconformities}, false, criteria)
                    .Ok);
    EXPECT_EQ(criteria.Lql, 400.0);
    EXPECT_EQ(doc::CheckQualityCriteriaFields(
                  {"150", "1400", "5", "10", "", CountKind::Nonconformities}, false, criteria)
                  .Message,
              "LQL should be as: AQL < LQL <= 1000 nonconformities per 100 units");
    // With the count kind left out the fields are checked as items, and the AQL of 150 is refused
    // before the LQL of 400 is reported.
    EXPECT_EQ(
        doc::CheckQualityCriteriaFields({"150", "400", "5", "10", ""}, false, criteria).Message,
        "AQL should be between 0.0001 and 99.9999");
}

TEST(NonconformitiesDocument, TheValuesHeadTheirQualityColumnWithTheUnit) {
    const doc::CPlot9Doc d = NonconformitiesSinglePlan();
    EXPECT_EQ(doc::ValuesHeaders(2, CountKind::Nonconformities),
              (std::vector<std::string>{"Nonconformities per 100 units", "Efficiency"}));
    const std::string text = doc::FormatValuesExport(d);
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // export begins with the unit's header.
    EXPECT_EQ(text.rfind("Nonconformities per 100 units;", 0), 0u) << text.substr(0, 80);
}

}  // namespace

namespace {

// A unit can carry several nonconformities but is at most one non-conforming item, so checks that
// tie a count to the sample size apply to items alone. Each plan below is tried under both kinds
// with the same numbers.
TEST(NonconformitiesDocument, PlanChecksBoundTheCountsByTheirOwnCeilingNotByTheUnits) {
    doc::SinglePlanFields single;
    single.Lot.LotSize = "1000";
    single.SampleSize = "2";
    // More than the two units sampled: impossible to reach when counting items, possible when
    // counting nonconformities.
    single.RejectionNumber = "4";
    doc::SinglePlanParams stored;
    EXPECT_EQ(doc::CheckSinglePlanFields(single, false, stored).Message,
              "rejection value should be between 1 and sample size");
    single.Lot.Count = CountKind::Nonconformities;
    EXPECT_TRUE(doc::CheckSinglePlanFields(single, false, stored).Ok);
    EXPECT_EQ(stored.RejectionNumber, 4);
    // One above the ceiling of 9,999,999 that replaces the sample size as upper bound.
    single.RejectionNumber = "10000000";
    EXPECT_EQ(doc::CheckSinglePlanFields(single, false, stored).Message,
              "rejection value should be between 1 and 9,999,999 nonconformities");

    doc::DoublePlanFields twice;
    twice.Lot.LotSize = "1000";
    twice.Lot.Count = CountKind::Nonconformities;
    twice.SampleSize1 = "3";
    // Four accepted on a first sample of three units: valid for nonconformities, refused once the
    // kind is switched to items below.
    twice.AcceptanceNumber1 = "4";
    twice.RejectionNumber1 = "8";
    twice.SampleSize2 = "3";
    twice.RejectionNumber2 = "9";
    doc::DoublePlanParams twiceStored;
    EXPECT_TRUE(doc::CheckDoublePlanFields(twice, false, twiceStored).Ok);
    twice.Lot.Count = CountKind::Items;
    EXPECT_EQ(doc::CheckDoublePlanFields(twice, false, twiceStored).Message,
              "acceptation value shoulb be between 0 and sample size");

    doc::ProgressivePlanFields lines;
    lines.Lot.LotSize = "1000";
    lines.AcceptanceOrigin = "-1";
    lines.RejectionOrigin = "2";
    lines.Slope = "0.5";
    lines.NMax = "10";
    // RMax above NMax would ask for 40 rejections among 10 units, which the check for items
    // refuses and the one for nonconformities lets through.
    lines.RMax = "40";
    doc::ProgressivePlanParams linesStored;
    EXPECT_EQ(doc::CheckProgressivePlanFields(lines, false, linesStored).Message,
              "NMAX should be greater than RMAX");
    lines.Lot.Count = CountKind::Nonconformities;
    EXPECT_TRUE(doc::CheckProgressivePlanFields(lines, false, linesStored).Ok);
}

}  // namespace
