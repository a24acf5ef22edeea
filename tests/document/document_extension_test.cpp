// The extension area of the document file: byte-exact fixtures written from the layout table,
// a fixed part left byte for byte as it was (so readers of the fixed part alone open the file),
// files without the area loading unchanged, blocks of a later version skipped, and every length
// and value that does not fit refused, naming the field or block.
#include "document/document_extension.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "document/curve_driver.h"
#include "document/document_file.h"
#include "document_test_support.h"

namespace {

using doctest_support::ReadBytes;
using Bytes = std::vector<std::uint8_t>;

// LOTWISE_TEST_DATA is the root of the test data, and "/document/" is appended to it, so callers
// pass only the bare file name.
std::string Fixture(const std::string& name) {
    return std::string(LOTWISE_TEST_DATA) + "/document/" + name;
}

// Little-endian pieces of hand-made areas.
void PutInt32(Bytes& b, std::int32_t v) {
    // The value goes through uint32_t before shifting, so a negative length is written as its
    // two's complement bytes: -8 becomes F8 FF FF FF. The refused lengths further down need this.
    for (int i = 0; i < 4; ++i) {
        b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    }
}
// Writes the exact bit pattern, lowest byte first, so NaN and infinity reach the decoder
// unaltered. For example 1.0 becomes six zero bytes, then F0 3F.
void PutDouble(Bytes& b, double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i) {
        b.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
}
// A block is its tag, the length of its body, then the body. The length leaves out the 8 header
// bytes: an objectives block stores 40 but takes 48 bytes.
Bytes Block(std::int32_t tag, const Bytes& body) {
    Bytes b;
    PutInt32(b, tag);
    PutInt32(b, static_cast<std::int32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}
// Wraps finished blocks behind the signature and their total length, block headers included. With
// one objectives block the length is 48 and the area takes 56 bytes. The first block's tag
// therefore starts at offset 8, its length at 12 and its body at 16, the offsets that later cases
// patch.
Bytes Area(const std::vector<Bytes>& blocks) {
    Bytes body;
    for (const Bytes& block : blocks) {
        body.insert(body.end(), block.begin(), block.end());
    }
    Bytes b;
    PutInt32(b, doc::kExtensionSignature);
    PutInt32(b, static_cast<std::int32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}
// Five doubles in file order, 40 bytes in all. Nothing is checked here, so the refusal cases can
// pass values that a valid document may not hold.
Bytes ObjectivesBody(double aql, double lql, double alpha, double beta, double optQl) {
    Bytes b;
    for (double v : {aql, lql, alpha, beta, optQl}) {
        PutDouble(b, v);
    }
    return b;
}

// The default single plan installed, fitted to 0..14 %: the fixed part of every fixture here.
doc::CPlot9Doc SinglePlanInstalled() {
    doc::CPlot9Doc d;
    d.InstallPlan(doc::PlanKind::Single, false, false);
    return d;
}

// The plans the fixture overlays: the default double plan in red, the default progressive plan
// by groups of 10 with 1 % false positives and 2 % false negatives in green.
doc::CPlot9Doc ComparedDocument() {
    // Each overlay is made from a scratch document of which only the plan kind and, for the pools,
    // three fields of the progressive record are changed; everything else is the default. The
    // colors hold red in the lowest byte and green in the next. Any change here changes the
    // encoded bytes and so breaks the comparison with the stored fixture.
    doc::CPlot9Doc d = SinglePlanInstalled();
    d.Objectives = doc::QualityCriteria{1.0, 5.0, 5.0, 10.0, 0.0};
    doc::CPlot9Doc twoSteps;
    twoSteps.PlanKind = doc::PlanKind::Double;
    doc::CPlot9Doc pools;
    pools.PlanKind = doc::PlanKind::GroupProgressive;
    pools.ProgressivePlan.GroupSize = 10;
    pools.ProgressivePlan.FalsePositive = 1.0;
    pools.ProgressivePlan.FalseNegative = 2.0;
    d.Overlays = {doc::OverlayOf(twoSteps, 0x000000FF), doc::OverlayOf(pools, 0x00008000)};
    return d;
}

TEST(DocumentExtension, ObjectivesAndOverlaysWriteTheFixtureAfterAnUnchangedFixedPart) {
    const Bytes bytes = doc::EncodeDocument(ComparedDocument());
    // Comparing with stored bytes catches a format change that the encoder and decoder make
    // together, which a round trip alone would let through.
    EXPECT_EQ(bytes, ReadBytes(Fixture("single_plan_objectives_overlays.bin")));
    // The fixed part is the file of the same document without them, byte for byte: what a
    // reader of the fixed part alone reads.
    const Bytes plain = ReadBytes(Fixture("single_plan_installed.bin"));
    // Must stop the test on failure: the next line takes an iterator plain.size() bytes into the
    // result, which would run past the end of a shorter one.
    ASSERT_GT(bytes.size(), plain.size());
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(plain.size())), plain);
}

TEST(DocumentExtension, NothingToExtendWritesNoArea) {
    doc::CPlot9Doc d = SinglePlanInstalled();
    // The exact size shows that not even an empty area, a signature with length 0, is written.
    EXPECT_EQ(doc::EncodeDocument(d).size(), doc::kDocumentFixedBytes);
    d.AllStepsShown = true;  // not plotting a per-step curve: nothing to show
    EXPECT_EQ(doc::EncodeDocument(d).size(), doc::kDocumentFixedBytes);
}

// Reads the stored file rather than freshly encoded bytes, then checks three things: the decoded
// values, the overlay curves that loading computes over the chart's own range, and that encoding
// again gives the same bytes.
TEST(DocumentExtension, TheFixtureLoadsWithItsObjectivesAndOverlaysComputed) {
    doc::CPlot9Doc d;
    const doc::FileResult result =
        doc::LoadDocument(Fixture("single_plan_objectives_overlays.bin"), d);
    ASSERT_TRUE(result.Ok) << result.Message;
    ASSERT_TRUE(d.Objectives.has_value());
    EXPECT_EQ(d.Objectives->Aql, 1.0);
    EXPECT_EQ(d.Objectives->Lql, 5.0);
    EXPECT_EQ(d.Objectives->Alpha, 5.0);
    EXPECT_EQ(d.Objectives->Beta, 10.0);
    EXPECT_EQ(d.Objectives->OptQl, 0.0);
    ASSERT_EQ(d.Overlays.size(), 2u);
    EXPECT_EQ(d.Overlays[0].Kind, doc::PlanKind::Double);
    EXPECT_EQ(d.Overlays[0].Color, 0x000000FFu);
    EXPECT_EQ(d.Overlays[1].Kind, doc::PlanKind::GroupProgressive);
    EXPECT_EQ(std::get<doc::ProgressivePlanParams>(d.Overlays[1].Record).GroupSize, 10);
    const doc::CPlot9Doc expected = ComparedDocument();
    for (std::size_t i = 0; i < 2; ++i) {
        // Compares with plans built in memory, which covers the remaining fields of both records
        // without listing them.
        EXPECT_TRUE(doc::SamePlan(d.Overlays[i], expected.Overlays[i])) << i;
    }
    // The overlaid double plan over the chart's 0..14 %: at grid row 50 (7 %), the double plan's
    // own OC there, P(d1 <= 2) + P(d1 = 3) P(d2 <= 1) with n1 = 100, n2 = 200.
    ASSERT_EQ(d.Overlays[0].Slots.size(), 17u);
    // Slot 0 holds the abscissas and slots 1 to 16 the curves of a two-step plan, whose last one,
    // rejection at step 2, is 13 + 3 = 16. That makes the 17 slots. Row 50 of 100 intervals over
    // 0..0.14 is 0.07.
    EXPECT_EQ(d.Overlays[0].Slots[0][50], 0.07);
    doc::CPlot9Doc own;
    own.InstallPlan(doc::PlanKind::Double, false, false);
    // The range is replaced after InstallPlan, which fits one to the double plan itself. The
    // curves then have to be computed again, or row 50 would belong to a different abscissa than
    // in the overlay.
    own.Range = d.Range;
    doc::ComputeCurves(own);
    EXPECT_EQ(d.Overlays[0].Slots[1][50], own.Curves[1][50]);
    // With binomial probabilities P(d1 <= 2) is 0.0257885 and the second sample adds about
    // 0.0000004. The last digit therefore shows that the second step is counted, and the exact
    // comparison that the stored value is rounded to six digits.
    EXPECT_EQ(d.Overlays[0].Slots[1][50], 0.0257889);  // 0.025788929..., six digits
    // The pooled plan's abscissas are item-level lot qualities within the chart's range.
    const std::vector<double>& x = d.Overlays[1].Slots[0];
    // The ends are compared with a tolerance, unlike the double plan's abscissa above, because
    // these values are converted from pools to items and need not hit the grid exactly.
    EXPECT_NEAR(x[0], 0.0, 1e-9);
    EXPECT_NEAR(x[100], 0.14, 1e-6);
    // The loaded overlays now hold computed slots, yet the bytes agree: a block carries only the
    // kind, the color and the plan record, and the curves are computed anew on loading.
    EXPECT_EQ(doc::EncodeDocument(d), doc::EncodeDocument(expected));
}

TEST(DocumentExtension, ABlockOfALaterVersionIsSkipped) {
    doc::CPlot9Doc d;
    const doc::FileResult result = doc::LoadDocument(Fixture("single_plan_later_block.bin"), d);
    ASSERT_TRUE(result.Ok) << result.Message;
    // The skipped block is not kept either. Encoding the loaded document gives the plain fixture,
    // so opening and saving such a file drops what this version does not know.
    EXPECT_EQ(doc::EncodeDocument(d), ReadBytes(Fixture("single_plan_objectives_overlays.bin")));
}

TEST(DocumentExtension, AllStepCurvesStoreCurveTypeFiveAndTheirBlock) {
    doc::CPlot9Doc d;
    d.InstallPlan(doc::PlanKind::Double, false, false);
    // Has to follow InstallPlan, since per-step curves exist only for plans with steps, and the
    // block is refused for others.
    d.SelectAllStepAcceptance();
    const Bytes bytes = doc::EncodeDocument(d);
    EXPECT_EQ(bytes, ReadBytes(Fixture("double_plan_all_steps.bin")));
    doc::CPlot9Doc loaded;
    ASSERT_TRUE(doc::LoadDocumentBytes(bytes, loaded).Ok);
    EXPECT_TRUE(loaded.AllStepsShown);
    EXPECT_EQ(loaded.CurveType, doc::CurveType::StepAcceptance);
    EXPECT_EQ(loaded.CurveStep, 1);
    // The first step stands for all of them in the fixed part: its acceptance slot is 11 + 3 * (1
    // - 1) = 11. A reader that ignores the area thus still finds a valid single curve.
    EXPECT_EQ(loaded.YSeries, 11);
    // Choosing a single curve again clears the choice.
    loaded.SelectCurve(doc::CurveType::StepAcceptance, 2);
    EXPECT_FALSE(loaded.AllStepsShown);
}

TEST(DocumentExtension, FilesWithoutTheAreaLoadWithNoObjectivesNorOverlays) {
    for (const char* name :
         {"single_plan_installed.bin", "single_plan_three_specific_values.bin"}) {
        doc::CPlot9Doc d;
        // The target is filled beforehand so that the checks below prove that loading clears old
        // objectives and overlays, instead of merely finding the defaults of a new document.
        d.Objectives = doc::QualityCriteria{1.0, 2.0, 3.0, 4.0, 0.0};
        d.Overlays.push_back(doc::OverlayOf(SinglePlanInstalled(), 0));
        const doc::FileResult result = doc::LoadDocument(Fixture(name), d);
        ASSERT_TRUE(result.Ok) << result.Message;
        EXPECT_FALSE(d.Objectives.has_value()) << name;
        EXPECT_TRUE(d.Overlays.empty()) << name;
        EXPECT_FALSE(d.AllStepsShown) << name;
    }
}

TEST(DocumentExtension, TheFixedPartAloneReadsAsTheFileWithoutTheArea) {
    // What a reader that stops after the specific values gets from a file with the area.
    const Bytes full = ReadBytes(Fixture("single_plan_objectives_overlays.bin"));
    const Bytes fixed(full.begin(), full.begin() + doc::kDocumentFixedBytes);
    doc::CPlot9Doc withArea;
    doc::CPlot9Doc fixedOnly;
    ASSERT_TRUE(doc::LoadDocumentBytes(full, withArea).Ok);
    ASSERT_TRUE(doc::LoadDocumentBytes(fixed, fixedOnly).Ok);
    // The area adds objectives and overlays around the main plan and must not influence the main
    // plan's own curves.
    EXPECT_EQ(fixedOnly.Curves, withArea.Curves);
    EXPECT_EQ(doc::EncodeDocument(fixedOnly), fixed);
}

TEST(DocumentExtension, EveryKindOfOverlayAndTheLargestAreaRoundTripThroughAFile) {
    doc::CPlot9Doc d;
    d.InstallPlan(doc::PlanKind::Multiple, true, false);
    // Ten equal values are enough here: they serve to lengthen the file, and repeated values are
    // accepted.
    d.Range.SetSpecificValues(std::vector<double>(10, 0.01));
    // The first four values sit exactly on the limits 0.0001 and 99.9999, which shows that both
    // limits are included.
    d.Objectives = doc::QualityCriteria{0.0001, 99.9999, 0.0001, 99.9999, 50.0};
    // One counter serves as both the overlay count and the plan kind. This works because
    // kMaxOverlays is 8 and the kinds run from 1 to 8.
    for (int kind = 1; kind <= doc::kMaxOverlays; ++kind) {
        doc::CPlot9Doc source;
        // All records are set whatever the kind, but an overlay carries just the record of its own
        // kind. The ninth step, index 8, gets a distinct number so that a multiple plan record
        // losing its last step would fail SamePlan.
        source.MultiplePlan.StepCount = 9;
        source.MultiplePlan.Steps[8].AcceptanceNumber = 38;
        source.SinglePlan.SampleSize = 10 + kind;
        source.PlanKind = static_cast<doc::PlanKind>(kind);
        // The color equals the kind, so the overlay at index i must come back with color i + 1.
        // Overlays read in another order would show up here.
        d.Overlays.push_back(doc::OverlayOf(source, static_cast<std::uint32_t>(kind)));
    }
    // Ten specific values and eight overlays lie well beyond the 416 bytes of the fixed part.
    doctest_support::ScratchDirectory dir;
    const std::string path = dir.File("compared.lw");
    ASSERT_TRUE(doc::SaveDocument(d, path).Ok);
    EXPECT_GT(ReadBytes(path).size(), 1000u);
    doc::CPlot9Doc reopened;
    const doc::FileResult result = doc::LoadDocument(path, reopened);
    ASSERT_TRUE(result.Ok) << result.Message;
    ASSERT_EQ(reopened.Overlays.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_TRUE(doc::SamePlan(reopened.Overlays[i], d.Overlays[i])) << i;
        EXPECT_EQ(reopened.Overlays[i].Color, i + 1);
        // Slots are not in the file, so finding them filled shows that loading computed the curves
        // for each of the eight kinds.
        EXPECT_FALSE(reopened.Overlays[i].Slots.empty()) << i;
    }
    EXPECT_EQ(reopened.Objectives->OptQl, 50.0);
    EXPECT_EQ(doc::EncodeDocument(reopened), ReadBytes(path));
}

// An overlay keeps the name of where it came from: written in a block after its plan's, read
// back onto it; a long name is cut at a character of its UTF-8 text; overlays without one
// write no block, as before.
TEST(DocumentExtension, OverlaysKeepTheirOriginThroughAFile) {
    doc::CPlot9Doc d = ComparedDocument();
    // A hex escape takes in as many hex digits as follow it. Here 't', '.' and the next backslash
    // end each one; a letter from a to f directly after it would be read as part of the escape.
    d.Overlays[0].Origin = "plan \xC3\xA9t\xC3\xA9.lw";
    std::string longName(199, 'x');
    longName += "\xC3\xA9";  // a two-byte character across the 200th byte
    d.Overlays[1].Origin = longName;
    doc::CPlot9Doc reopened;
    const doc::FileResult result = doc::LoadDocumentBytes(doc::EncodeDocument(d), reopened);
    ASSERT_TRUE(result.Ok) << result.Message;
    ASSERT_EQ(reopened.Overlays.size(), 2u);
    EXPECT_EQ(reopened.Overlays[0].Origin, "plan \xC3\xA9t\xC3\xA9.lw");
    // The name is 201 bytes long and the limit is 200. Cutting there would leave the lone lead
    // byte C3, which is not valid UTF-8, so the whole character goes and 199 bytes remain.
    EXPECT_EQ(reopened.Overlays[1].Origin, std::string(199, 'x'));
    // The origin goes in front of the plan's description. The numbers match the OC value checked
    // earlier: up to 2 defectives accept and 4 reject, so 3 leads to the second sample, where a
    // total of at most 4 leaves room for 1 more.
    EXPECT_EQ(doc::OverlayLegend(reopened.Overlays[0]),
              "plan \xC3\xA9t\xC3\xA9.lw: Classical Double plan: n=100,200 Ac=2,4 Re=4,5");
    // Without origins: the fixture's bytes, unchanged.
    d.Overlays[0].Origin.clear();
    d.Overlays[1].Origin.clear();
    EXPECT_EQ(doc::EncodeDocument(d), ReadBytes(Fixture("single_plan_objectives_overlays.bin")));
}

// An area begins only with the four complete signature bytes. The tails cover too few bytes, a
// fourth byte that differs, and a long run that matches nowhere; each loads as a file without an
// area.
TEST(DocumentExtension, BytesThatDoNotOpenAnAreaAreIgnored) {
    const Bytes fixed = doc::EncodeDocument(SinglePlanInstalled());
    for (const Bytes& tail :
         {Bytes{'L'}, Bytes{'L', 'W', 'E'}, Bytes{'L', 'W', 'E', 'Y', 0, 0}, Bytes(100, 0xFF)}) {
        Bytes bytes = fixed;
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        doc::CPlot9Doc d;
        EXPECT_TRUE(doc::DecodeDocument(bytes, d).Ok) << tail.size();
    }
}

TEST(DocumentExtension, AnAreaCutShortIsRefused) {
    const Bytes full = ReadBytes(Fixture("single_plan_objectives_overlays.bin"));
    // From the complete signature on, every shorter file is refused.
    for (std::size_t length = doc::kDocumentFixedBytes + 4; length < full.size(); ++length) {
        doc::CPlot9Doc d;
        const doc::FileResult result = doc::DecodeDocument(std::span(full.data(), length), d);
        ASSERT_FALSE(result.Ok) << length;
        // Wherever the cut falls, in the area's length, a block header or a body, the message has
        // to report the early end and not some value read from incomplete data.
        EXPECT_NE(result.Message.find("ends"), std::string::npos) << result.Message;
    }
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The body of an overlay block; a kind outside 1..8 with the single plan's record.
Bytes OverlayBody(std::int32_t kind, const std::function<void(doc::CPlot9Doc&)>& edit = {}) {
    // OverlayOf needs a real kind to choose a record, so an unknown one is encoded as kind 1 and
    // gets its number afterwards.
    const bool known = kind >= 1 && kind <= 8;
    doc::CPlot9Doc source;
    source.PlanKind = static_cast<doc::PlanKind>(known ? kind : 1);
    // An omitted edit is an empty std::function, which tests as false; calling it would throw
    // std::bad_function_call.
    if (edit) {
        edit(source);
    }
    doc::CPlot9Doc holder;
    holder.Overlays = {doc::OverlayOf(source, 0x00112233)};
    // The holder has one overlay with no origin, and no objectives, so the area is a single block
    // and its body begins after 8 bytes of area header and 8 of block header.
    const Bytes area = doc::EncodeDocumentExtension(holder);
    // The body of the one block: after the area header and the block header.
    Bytes body(area.begin() + 16, area.end());
    // The kind is the first little-endian int32 of the body, so patching its low byte is enough
    // for values from 0 to 255; the other three bytes are already 0.
    body[0] = static_cast<std::uint8_t>(kind);
    return body;
}

// One refusal: the bytes put after a valid fixed part, and the piece of the message that must name
// the culprit. Only a piece is compared, so the rest of the wording can change freely.
struct RefusedArea {
    const char* what;
    Bytes area;
    const char* named;
};

TEST(DocumentExtension, LengthsAndValuesThatDoNotFitAreRefusedNamingThem) {
    const Bytes objectives = ObjectivesBody(1.0, 5.0, 5.0, 10.0, 0.0);
    Bytes negativeLength;
    PutInt32(negativeLength, doc::kExtensionSignature);
    PutInt32(negativeLength, -8);
    Bytes hugeLength;
    PutInt32(hugeLength, doc::kExtensionSignature);
    // The limit is 2097152 bytes. This file also ends right after the length, so the expected
    // message shows that the limit is checked before the bytes that are left.
    PutInt32(hugeLength, doc::kMaxExtensionBlockBytes + 1);
    Bytes pastTheEnd;
    PutInt32(pastTheEnd, doc::kExtensionSignature);
    PutInt32(pastTheEnd, 100);
    Bytes blockPastTheArea = Area({Block(doc::kObjectivesTag, objectives)});
    // Offset 12 is the low byte of the first block's length, which turns 40 into 41 while the
    // area's own length stays right.
    blockPastTheArea[12] = 41;  // the block claims one byte more than the area holds
    Bytes negativeBlock = Area({Block(doc::kOverlayTag, {})});
    // Four FF bytes at offsets 12 to 15 are -1 as a signed length. Read as unsigned it would be a
    // huge length instead.
    negativeBlock[12] = 0xFF;
    negativeBlock[13] = 0xFF;
    negativeBlock[14] = 0xFF;
    negativeBlock[15] = 0xFF;
    Bytes nineOverlays;
    {
        // Eight overlays are allowed, so the ninth equal block must be the one refused. Equal
        // plans are no reason for refusal.
        std::vector<Bytes> blocks(9, Block(doc::kOverlayTag, OverlayBody(1)));
        nineOverlays = Area(blocks);
    }
    Bytes shortOverlay = OverlayBody(2);
    // A double plan's body is 55 bytes, so this one is 54. Block() stores the length it is given,
    // which keeps the framing right and leaves the record size as the only error.
    shortOverlay.pop_back();

    // Messages count blocks and overlays from 1, so Overlays[1] is index 0 in the code. The two
    // counts are separate: an overlay's number ignores blocks of other kinds. The cases run from
    // the framing through each block type to the rule that an origin must directly follow its
    // overlay.
    const RefusedArea cases[] = {
        {"negative area length", negativeLength, "extension area's length is -8"},
        {"area beyond the largest", hugeLength, "extension area's length is 2097153"},
        {"area beyond the file", pastTheEnd, "ends inside its extension area"},
        {"half a block header", Area({Bytes{1, 2, 3}}), "Extension block 1: its tag and length"},
        {"block beyond the area", blockPastTheArea, "Extension block 1 (OBJV) has length 41"},
        {"negative block length", negativeBlock, "Extension block 1 (OVLY) has length -1"},
        {"objectives of 32 bytes", Area({Block(doc::kObjectivesTag, Bytes(32, 0))}),
         "(OBJV) has length 32; it must be 40"},
        {"objectives twice",
         Area({Block(doc::kObjectivesTag, objectives), Block(doc::kObjectivesTag, objectives)}),
         "Extension block 2 (OBJV) repeats"},
        {"AQL not a number",
         Area({Block(doc::kObjectivesTag, ObjectivesBody(kNaN, 5.0, 5.0, 10.0, 0.0))}),
         "Objectives.Aql is not a finite number"},
        {"AQL of 0", Area({Block(doc::kObjectivesTag, ObjectivesBody(0.0, 5.0, 5.0, 10.0, 0.0))}),
         "Objectives.Aql is 0; it must be between 0.0001 and 99.9999"},
        {"LQL at the AQL",
         Area({Block(doc::kObjectivesTag, ObjectivesBody(1.0, 1.0, 5.0, 10.0, 0.0))}),
         "Objectives.Lql is 1; it must be above Objectives.Aql"},
        {"LQL of 100",
         Area({Block(doc::kObjectivesTag, ObjectivesBody(1.0, 100.0, 5.0, 10.0, 0.0))}),
         "Objectives.Lql is 100"},
        {"alpha of 0", Area({Block(doc::kObjectivesTag, ObjectivesBody(1.0, 5.0, 0.0, 10.0, 0.0))}),
         "Objectives.Alpha is 0"},
        {"beta infinite",
         Area({Block(doc::kObjectivesTag, ObjectivesBody(1.0, 5.0, 5.0, kInf, 0.0))}),
         "Objectives.Beta is not a finite number"},
        {"negative optQL",
         Area({Block(doc::kObjectivesTag, ObjectivesBody(1.0, 5.0, 5.0, 10.0, -1.0))}),
         "Objectives.OptQl is -1; it must be between 0 and 99.9999"},
        {"all steps of 2", Area({Block(doc::kAllStepsTag, {2})}), "AllStepsShown is 2"},
        {"all steps of an OC curve", Area({Block(doc::kAllStepsTag, {1})}),
         "AllStepsShown is 1; it needs CurveType 5, not 1"},
        {"all steps in 2 bytes", Area({Block(doc::kAllStepsTag, {1, 0})}),
         "(STPS) has length 2; it must be 1"},
        {"overlay of no plan", Area({Block(doc::kOverlayTag, OverlayBody(0))}),
         "Overlays[1].PlanKind is 0; it must be between 1 and 8"},
        {"overlay of kind 9", Area({Block(doc::kOverlayTag, OverlayBody(9))}),
         "Overlays[1].PlanKind is 9"},
        {"overlay head cut", Area({Block(doc::kOverlayTag, Bytes{1, 0, 0})}),
         "(OVLY) has length 3; it needs at least 8"},
        {"double plan record one byte short", Area({Block(doc::kOverlayTag, shortOverlay)}),
         "(OVLY) has length 54; it must be 55"},
        {"overlaid sample beyond the largest",
         Area({Block(
             doc::kOverlayTag,
             OverlayBody(1, [](doc::CPlot9Doc& d) { d.SinglePlan.SampleSize = 10000000; }))}),
         "Overlays[1].SinglePlan.SampleSize is 10000000"},
        {"second overlay's group test rates",
         Area({Block(doc::kOverlayTag, OverlayBody(1)),
               Block(doc::kOverlayTag, OverlayBody(6,
                                                   [](doc::CPlot9Doc& d) {
                                                       // The two rates are set to 60 and 40 so that the
                                                       // error lies in their sum: at 100 % the pair is
                                                       // refused, and the message names both fields.
                                                       d.DoublePlan.FalsePositive = 60.0;
                                                       d.DoublePlan.FalseNegative = 40.0;
                                                   }))}),
         "Overlays[2].DoublePlan.FalsePositive + DoublePlan.FalseNegative is 100"},
        {"overlaid slope not a number",
         Area({Block(doc::kOverlayTag,
                     OverlayBody(4, [](doc::CPlot9Doc& d) { d.ProgressivePlan.Slope = kNaN; }))}),
         "Overlays[1].ProgressivePlan.Slope is not a finite number"},
        {"nine overlays", nineOverlays, "Extension block 9 (OVLY): a chart overlays at most 8"},
        {"an origin of no overlay", Area({Block(doc::kOverlayOriginTag, Bytes{'a'})}),
         "Extension block 1 (OVNM) does not follow an overlaid plan"},
        {"an origin after another block",
         Area({Block(doc::kOverlayTag, OverlayBody(1)), Block(doc::kObjectivesTag, objectives),
               Block(doc::kOverlayOriginTag, Bytes{'a'})}),
         "Extension block 3 (OVNM) does not follow"},
        {"an empty origin",
         Area({Block(doc::kOverlayTag, OverlayBody(1)), Block(doc::kOverlayOriginTag, {})}),
         "(OVNM) has length 0; it must be between 1 and 200"},
        {"an origin of 201 bytes",
         Area({Block(doc::kOverlayTag, OverlayBody(1)),
               Block(doc::kOverlayOriginTag, Bytes(201, 'a'))}),
         "(OVNM) has length 201"},
    };
    // The fixed part is valid and plots the OC curve, so each refusal comes from the area alone.
    // It is also why the all-steps case reports CurveType 1.
    const Bytes fixed = doc::EncodeDocument(SinglePlanInstalled());
    for (const RefusedArea& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = fixed;
        bytes.insert(bytes.end(), c.area.begin(), c.area.end());
        doc::CPlot9Doc d;
        // An arbitrary mark that no case's file contains; it would be lost if loading wrote into
        // the document before the whole area had been accepted.
        d.ScrollX = 77;
        const doc::FileResult result = doc::LoadDocumentBytes(bytes, d);
        EXPECT_FALSE(result.Ok);
        EXPECT_NE(result.Message.find(c.named), std::string::npos) << result.Message;
        EXPECT_EQ(d.ScrollX, 77);  // a refused file leaves the document as it was
    }
}

TEST(DocumentExtension, AllStepsWithoutAPlanIsRefused) {
    // Without a plan the fixed part leaves the curve type unread; the block still needs steps.
    doc::CPlot9Doc d;
    // Curve type 5 is what the block asks for, so the refusal has to come from the missing plan
    // and not from the curve type.
    d.CurveType = doc::CurveType::StepAcceptance;
    Bytes bytes = doc::EncodeDocument(d);
    const Bytes area = Area({Block(doc::kAllStepsTag, {1})});
    bytes.insert(bytes.end(), area.begin(), area.end());
    doc::CPlot9Doc loaded;
    const doc::FileResult result = doc::DecodeDocument(bytes, loaded);
    EXPECT_FALSE(result.Ok);
    EXPECT_NE(result.Message.find("AllStepsShown is 1; only double and multiple plans"),
              std::string::npos)
        << result.Message;
}

}  // namespace
