// The inspection scheme kept with a document: its block in the extension area written byte for
// byte from the layout, read back with the curves computed, skipped by readers of the fixed
// part, every value that does not fit refused naming its field, and dropped when a plan is
// installed.
#include "document/scheme_record.h"

#include <gtest/gtest.h>

#include <string>

#include "document/curve_driver.h"
#include "document/document_extension.h"
#include "document/document_file.h"
#include "document/scheme_curve.h"
#include "document/scheme_install.h"
#include "document/step_plan_store.h"
#include "document/values_export.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the value low byte first whatever the host's byte order: 1000 (0x3E8) gives E8 03 00 00.
// The shift works on the unsigned value, so a negative number keeps its two's complement bytes.
void PutInt32(Bytes& b, std::int32_t v) {
    for (int i = 0; i < 4; ++i) {
        b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    }
}

// The members stand in file order and the cases below fill them by position, so moving one changes
// what each case writes. A case lists values only up to the one it is about and leaves the rest at
// these defaults.
struct Body {
    std::int32_t lotSize = 1000, level = 5, aql = 0, type = 0;
    std::uint8_t reduced = 1;
    std::int32_t rule = 1, limit = 5, horizon = 50;
    std::uint8_t curve = 1;
};

// Writes the members one at a time because copying the struct would also copy its padding. The
// length is 4 x 4 + 1 + 3 x 4 + 1 = 30 bytes.
Bytes BodyBytes(const Body& v) {
    Bytes b;
    for (std::int32_t x : {v.lotSize, v.level, v.aql, v.type}) {
        PutInt32(b, x);
    }
    b.push_back(v.reduced);
    for (std::int32_t x : {v.rule, v.limit, v.horizon}) {
        PutInt32(b, x);
    }
    b.push_back(v.curve);
    return b;
}

// Lot size 1000, level II, AQL 1.0, single plans: the normal plan 80 (2/3) installed.
doc::SchemeRecord CellJ() {
    standards::SchemeSettings settings;
    // In the file these settings become reduced 0, rule 2 and limit 10, with the horizon 30 after
    // them.
    settings.Rules = {false, standards::DiscontinuationRule::AfterLots, 10};
    settings.HorizonLots = 30;
    return doc::SchemeRecordOf({1000, "II", 1.0}, settings);
}

// The order matters: the steps are stored, the plan is installed, and only then is the scheme
// attached, because installing a plan drops a scheme already there. The checks are EXPECT and not
// ASSERT, which cannot be used in a function that returns a value.
doc::CPlot9Doc SchemeInstalled(const doc::SchemeRecord& scheme) {
    doc::CPlot9Doc d;
    const engine::PlanStep normal[] = {{80, 2, 3}};
    EXPECT_TRUE(doc::StoreStepPlan(d, scheme.LotSize, normal).Ok);
    d.InstallPlan(doc::PlanKind::Single, false, true);
    EXPECT_EQ(doc::AttachScheme(d, scheme), doc::ComputeOutcome::Computed);
    return d;
}

TEST(SchemeRecord, TheBlockFollowsTheLayoutAndTheFixedPartIsUnchanged) {
    const doc::CPlot9Doc d = SchemeInstalled(CellJ());
    const Bytes bytes = doc::EncodeDocument(d);
    doc::CPlot9Doc plain = d;
    plain.Scheme.reset();
    const Bytes fixed = doc::EncodeDocument(plain);
    // This has to be an ASSERT: the comparisons below step fixed.size() bytes into the buffer,
    // which would run past the end of a shorter one.
    ASSERT_EQ(bytes.size(), fixed.size() + doc::kExtensionHeaderBytes + doc::kBlockHeaderBytes +
                                doc::kSchemeBodyBytes);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(fixed.size())), fixed);
    Bytes area;
    PutInt32(area, doc::kExtensionSignature);
    // The area's length counts the block header and body but not the signature or itself. In all
    // the area takes 4 + 4 for signature and length, 4 + 4 for tag and body length, and 30 for the
    // body: 46 bytes.
    PutInt32(area, static_cast<std::int32_t>(doc::kBlockHeaderBytes + doc::kSchemeBodyBytes));
    PutInt32(area, doc::kSchemeTag);
    PutInt32(area, static_cast<std::int32_t>(doc::kSchemeBodyBytes));
    // Level "II" is stored as 5, and the AQL as its column in the tables, not as the percentage
    // 1.0.
    const Bytes body = BodyBytes({1000, 5, standards::DefaultAql(), 0, 0, 2, 10, 30, 1});
    area.insert(area.end(), body.begin(), body.end());
    EXPECT_EQ(Bytes(bytes.begin() + static_cast<long>(fixed.size()), bytes.end()), area);
}

TEST(SchemeRecord, ADocumentWithASchemeReopensWithItAndItsCurves) {
    const doc::CPlot9Doc saved = SchemeInstalled(CellJ());
    ASSERT_TRUE(saved.SchemeValues);
    doc::CPlot9Doc opened;
    const doc::FileResult loaded = doc::LoadDocumentBytes(doc::EncodeDocument(saved), opened);
    ASSERT_TRUE(loaded.Ok) << loaded.Message;
    ASSERT_TRUE(opened.Scheme);
    EXPECT_EQ(*opened.Scheme, CellJ());
    ASSERT_TRUE(opened.SchemeValues);
    ASSERT_EQ(opened.SchemeValues->Points.size(), saved.SchemeValues->Points.size());
    // PointCount counts intervals, so the grid has one point more; no specific values are set here
    // to add to it.
    EXPECT_EQ(static_cast<int>(opened.SchemeValues->Points.size()), opened.Range.PointCount + 1);
    for (std::size_t i = 0; i < opened.SchemeValues->Points.size(); ++i) {
        // The 30-byte body has no room for curves, so these are computed again on loading. Exact
        // equality holds because the same inputs go through the same computation.
        EXPECT_EQ(opened.SchemeValues->Points[i].Acceptance,
                  saved.SchemeValues->Points[i].Acceptance);
    }
}

TEST(SchemeRecord, InstallingAPlanDropsTheScheme) {
    doc::CPlot9Doc d = SchemeInstalled(CellJ());
    // The same kind of plan with the same stored steps is installed again, and that alone is
    // enough to drop the scheme and its values.
    d.InstallPlan(doc::PlanKind::Single, false, true);
    EXPECT_FALSE(d.Scheme);
    EXPECT_FALSE(d.SchemeValues);
}

TEST(SchemeRecord, ValuesThatDoNotFitAreRefusedNamingThem) {
    // The label goes to the trace, the block is appended to a file as it stands, and the last
    // member need only occur somewhere in the message.
    struct Refused {
        const char* what;
        Bytes block;
        const char* named;
    };
    // The length written is that of the body given, so a shortened body declares 29 and is refused
    // for its length, not for bytes that run out.
    auto block = [](const Bytes& body) {
        Bytes b;
        PutInt32(b, doc::kSchemeTag);
        PutInt32(b, static_cast<std::int32_t>(body.size()));
        b.insert(b.end(), body.begin(), body.end());
        return b;
    };
    const int aql10 = *standards::FindAql(1.0);
    Bytes shortBody = BodyBytes({1000, 5, aql10});
    // Removes the last byte, the curve, leaving the members before it intact.
    shortBody.pop_back();
    Bytes twice = block(BodyBytes({1000, 5, aql10}));
    // The copy is needed because a vector may not insert a range of its own elements into itself.
    const Bytes again = twice;
    twice.insert(twice.end(), again.begin(), again.end());
    const Refused cases[] = {
        {"a byte short", block(shortBody), "(SCHM) has length 29; it must be 30"},
        {"twice", twice, "Extension block 2 (SCHM) repeats"},
        {"lot size 1", block(BodyBytes({1, 5, aql10})), "Scheme.LotSize is 1"},
        {"lot size of ten million", block(BodyBytes({10000000, 5, aql10})),
         "Scheme.LotSize is 10000000; it must be between 2 and 9999999"},
        {"level 7", block(BodyBytes({1000, 7, aql10})), "Scheme.Level is 7"},
        {"AQL column past the tables", block(BodyBytes({1000, 5, standards::kAqlCount})),
         "Scheme.Aql is"},
        {"plan type 3", block(BodyBytes({1000, 5, aql10, 3})), "Scheme.PlanType is 3"},
        {"reduced 2", block(BodyBytes({1000, 5, aql10, 0, 2})), "Scheme.ReducedInspection is 2"},
        {"rule 3", block(BodyBytes({1000, 5, aql10, 0, 1, 3})), "Scheme.Discontinuation is 3"},
        {"limit 0", block(BodyBytes({1000, 5, aql10, 0, 1, 1, 0})),
         "Scheme.DiscontinuationLimit is 0"},
        {"horizon 0", block(BodyBytes({1000, 5, aql10, 0, 1, 1, 5, 0})), "Scheme.HorizonLots is 0"},
        {"tightened plan inspecting every item", block(BodyBytes({20, 5, aql10})),
         "forms no scheme: tightened inspection: the sample size 20 reaches the lot size"},
        {"nonconformities", block(BodyBytes({1000, 5, *standards::FindAql(15.0)})),
         "forms no scheme: normal inspection: the plan counts nonconformities"},
    };
    doc::CPlot9Doc plain;
    // Without a scheme the encoding ends with the fixed part, so each case can append its own
    // extension area directly behind it.
    plain.InstallPlan(doc::PlanKind::Single, false, false);
    const Bytes fixed = doc::EncodeDocument(plain);
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = fixed;
        PutInt32(bytes, doc::kExtensionSignature);
        // Covers whatever the case supplies: 38 bytes for one whole block, 76 for the repeated
        // one.
        PutInt32(bytes, static_cast<std::int32_t>(c.block.size()));
        bytes.insert(bytes.end(), c.block.begin(), c.block.end());
        doc::CPlot9Doc d;
        const doc::FileResult result = doc::LoadDocumentBytes(bytes, d);
        EXPECT_FALSE(result.Ok);
        EXPECT_NE(result.Message.find(c.named), std::string::npos) << result.Message;
    }
}

}  // namespace

namespace {

TEST(SchemeRecord, TheCurvesFollowTheRangeAndItsSpecificValues) {
    doc::CPlot9Doc d = SchemeInstalled(CellJ());
    d.Range.Minimum = 0.0;
    d.Range.Maximum = 5.0;
    d.Range.PointCount = 5;
    // The limits above are percentages, while this value is a fraction: 0.025 lies between the
    // grid points at 2 % and 3 %.
    d.Range.SetSpecificValues({0.025});  // fractions, as the range holds them
    // Counts the grid alone, 5 + 1 = 6; the specific value is the seventh point checked below.
    d.SeriesLength = d.Range.PointCount + 1;
    doc::ComputeCurves(d);
    ASSERT_TRUE(d.SchemeValues);
    ASSERT_EQ(d.SchemeValues->Points.size(), 7u);
    EXPECT_EQ(d.SchemeValues->GridCount, 6);
    EXPECT_DOUBLE_EQ(d.SchemeValues->Points[1].Quality, 0.01);
    // The specific value comes after the whole grid instead of being sorted into it, and is
    // carried over unchanged, hence the exact comparison.
    EXPECT_EQ(d.SchemeValues->Points.back().Quality, 0.025);
    // Without reduced inspection and with every lot accepted, inspection stays normal.
    EXPECT_EQ(d.SchemeValues->Points.front().Share[0], 1.0);
}

}  // namespace

namespace {

TEST(SchemeCurve, TheChartPlotsTheSchemesCurveInPlaceOfThePlans) {
    doc::SchemeRecord scheme = CellJ();
    scheme.Settings.Rules = {};  // reduced inspection, 5 rejections discontinue
    doc::CPlot9Doc d = SchemeInstalled(scheme);
    ASSERT_EQ(doc::ShownSchemeCurve(d), doc::SchemeCurve::Acceptance);
    EXPECT_EQ(d.YSeries, engine::kStepAcceptance);  // the stored series: the normal plan's OC
    EXPECT_EQ(d.CurveType, doc::CurveType::Acceptance);
    const std::vector<standards::SchemePoint>& points = d.SchemeValues->Points;
    for (std::size_t r = 0; r < points.size(); ++r) {
        // The values drawn come from the scheme although YSeries still names the plan's slot, so
        // code that reads Curves[YSeries] directly would get the plan's curve.
        EXPECT_EQ(d.YValues()[r], points[r].Acceptance);
    }
    doc::SelectSchemeCurve(d, doc::SchemeCurve::LotsBeforeDiscontinuation);
    // The ordinate now holds a number of lots, no longer a probability, and its kind has to
    // follow.
    EXPECT_EQ(d.OrdinateKind, doc::OrdinateKind::Count);
    // Where inspection may never stop (no lot rejected at 0 %) the curve is drawn at 10 M, M the
    // 30 lots followed.
    EXPECT_EQ(d.YValues()[0], 300.0);
    EXPECT_EQ(doc::SchemeCurveText(doc::SchemeCurve::DiscontinuedWithin, 50),
              "Discontinued within 50 lots");
    // The curve survives a recomputation and a file, and a plan curve replaces it.
    doc::CPlot9Doc opened;
    ASSERT_TRUE(doc::LoadDocumentBytes(doc::EncodeDocument(d), opened).Ok);
    EXPECT_EQ(doc::ShownSchemeCurve(opened), doc::SchemeCurve::LotsBeforeDiscontinuation);
    EXPECT_EQ(opened.YValues()[0], 300.0);
    opened.SelectCurve(doc::CurveType::QualityControl, 1);
    EXPECT_EQ(doc::ShownSchemeCurve(opened), doc::SchemeCurve::None);
    // Comparing addresses shows that YValues() refers again to the plan's own slot, which equal
    // numbers alone would not prove.
    EXPECT_EQ(&opened.YValues(), &opened.Curves[static_cast<std::size_t>(opened.YSeries)]);
}

}  // namespace

namespace {

TEST(SchemeValues, TheExportGivesTheSchemesColumns) {
    // Empty settings take the defaults, whose horizon of 50 lots appears in the last two column
    // titles.
    doc::CPlot9Doc d = SchemeInstalled(doc::SchemeRecordOf({1000, "II", 1.0}, {}));
    d.Range.Maximum = 4.0;
    // Two intervals up to 4 % give the three rows 0, 2 and 4 %.
    d.Range.PointCount = 2;
    d.SeriesLength = 3;
    doc::ComputeCurves(d);
    EXPECT_EQ(doc::FormatValuesExport(d),
              "p %;Pa normal;Pa tightened;Pa reduced;normal;tightened;reduced;Pa scheme;ASN;"
              "AOQ %;ATI;lots to stop;stop in 50;accepted 50\r\n"
              "0;1;1;1;0;0;1;1;32;0;32;inf;0;1\r\n"
              "2;0.784419;0.522974;0.974235;0.184849;0.786381;0.02877;0.584284;78.619;1.07777;"
              "461.113;28.4467;0.881478;0.361304\r\n"
              "4;0.374788;0.165394;0.865117;0.000333692;0.999666;3.09956e-08;0.165464;80;"
              "0.608909;847.773;9.22575;1;0.0440618\r\n");
}

}  // namespace

namespace {

TEST(SchemeRecord, AStoppedComputationLeavesNoScheme) {
    doc::CPlot9Doc d;
    d.InstallPlan(doc::PlanKind::Single, false, false);
    int asked = 0;
    const doc::ComputeOutcome outcome =
        doc::AttachScheme(d, CellJ(), [&asked](const doc::CurveProgress& progress) {
            EXPECT_EQ(progress.Pass, doc::CurvePass::Curves);
            // The first call lets the work go on and the second stops it; the count of exactly 2
            // below shows that nothing is asked after the refusal.
            return ++asked < 2;
        });
    EXPECT_EQ(outcome, doc::ComputeOutcome::Stopped);
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(d.Scheme);
    EXPECT_FALSE(d.SchemeValues);
    // Recomputing a document that keeps one: the scheme's pass is told as the plan's pass
    // complete, and stopping it there stops the whole computation, the curves untouched.
    doc::CPlot9Doc kept = SchemeInstalled(CellJ());
    // A copy, because the recomputation could replace the points it is compared with.
    const std::vector<standards::SchemePoint> before = kept.SchemeValues->Points;
    // A new upper limit would move the last point, so an unchanged last quality below proves that
    // the old curves were kept.
    kept.Range.Maximum = 50.0;
    int complete = 0;
    const doc::ComputeOutcome recomputed =
        doc::ComputeCurves(kept, [&complete](const doc::CurveProgress& progress) {
            // Adds 1 for each report with Done equal to Total. The first such report is let
            // through and the second returns false, which stops the computation.
            complete += progress.Done == progress.Total;
            return complete < 2;
        });
    EXPECT_EQ(recomputed, doc::ComputeOutcome::Stopped);
    ASSERT_EQ(kept.SchemeValues->Points.size(), before.size());
    EXPECT_EQ(kept.SchemeValues->Points.back().Quality, before.back().Quality);
}

}  // namespace
