// The plan origin in the document's extension area: a standard cell and a search read back
// unchanged through the file, an origin dropped (and not stored) once the plan it describes is
// edited, and every value that no installer could have stored refused naming its field.
#include "document/plan_origin_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "document/document_file.h"
#include "document/step_plan_store.h"
#include "standards/standard_plans.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Lot size 1000, level II, AQL 1.0, normal inspection: code letter J, the single plan 80, 2, 3.
standards::StandardQuery CellJ() {
    standards::StandardQuery q;
    q.LotSize = 1000;
    return q;
}

doc::CPlot9Doc StandardDocument() {
    doc::CPlot9Doc d;
    d.CurveResultPath.clear();
    const standards::StandardLookup l = standards::LookUpStandardPlan(CellJ());
    EXPECT_TRUE(l.Ok);
    const standards::InstallablePlan plan = standards::PlanToInstall(l);
    EXPECT_TRUE(doc::StoreStepPlan(d, 1000, plan.Steps).Ok);
    d.Origin = doc::OriginOfRecord(d, doc::PlanKind::Single, doc::StandardCellOf(1000, l));
    d.InstallPlan(doc::PlanKind::Single, false, true);
    return d;
}

// A groups/pools multiple plan of three steps that the multiple plan search proposed.
doc::CPlot9Doc SearchedDocument() {
    doc::CPlot9Doc d;
    d.CurveResultPath.clear();
    d.MultiplePlan.GroupSize = 10;
    d.MultiplePlan.FalsePositive = 0.5;
    d.Origin = doc::OriginOfRecord(
        d, doc::PlanKind::GroupMultiple,
        doc::SearchOriginOf({1.0, 5.0, 5.0, 10.0, 2.0}, doc::PlanSearch::MultiplePlan, 1));
    d.InstallPlan(doc::PlanKind::Multiple, true, false);
    return d;
}

doc::PlanOrigin Reloaded(const doc::CPlot9Doc& d) {
    doc::CPlot9Doc loaded;
    loaded.CurveResultPath.clear();
    const doc::FileResult result = doc::LoadDocumentBytes(doc::EncodeDocument(d), loaded);
    EXPECT_TRUE(result.Ok) << result.Message;
    EXPECT_NE(doc::CurrentPlanOrigin(loaded), nullptr);
    return loaded.Origin.value_or(doc::PlanOrigin{});
}

TEST(PlanOriginBlock, AStandardCellAndASearchReadBackThroughTheFile) {
    const doc::CPlot9Doc standard = StandardDocument();
    ASSERT_NE(doc::CurrentPlanOrigin(standard), nullptr);
    EXPECT_EQ(Reloaded(standard), *standard.Origin);
    const auto& cell = std::get<doc::StandardCellOrigin>(standard.Origin->Source);
    EXPECT_EQ(cell.CodeLetter, 'J');
    EXPECT_EQ(standard.Origin->Numbers, (std::vector<double>{80, 3}));

    const doc::CPlot9Doc searched = SearchedDocument();
    ASSERT_NE(doc::CurrentPlanOrigin(searched), nullptr);
    EXPECT_EQ(Reloaded(searched), *searched.Origin);
    // Step count, three steps of three numbers, the group test.
    EXPECT_EQ(searched.Origin->Numbers.size(), 1U + 3 * 3 + 3);
    EXPECT_EQ(std::get<doc::SearchOrigin>(searched.Origin->Source).Objectives.OptQl, 0.0);
}

TEST(PlanOriginBlock, AnEditedPlanLosesItsOriginAndStoresNone) {
    doc::CPlot9Doc unrecorded = StandardDocument();
    unrecorded.Origin.reset();
    const Bytes fixed = doc::EncodeDocument(unrecorded);

    // Recording an origin is a change of what the file stores, as any other.
    unrecorded.SetSaved();
    EXPECT_FALSE(unrecorded.IsModified());
    unrecorded.Origin = StandardDocument().Origin;
    EXPECT_TRUE(unrecorded.IsModified());
    unrecorded.Origin.reset();

    doc::CPlot9Doc d = StandardDocument();
    const Bytes stored = doc::EncodeDocument(d);
    // Earlier readers find the fixed part they know, unchanged, before the area.
    ASSERT_GT(stored.size(), fixed.size());
    EXPECT_TRUE(
        std::equal(fixed.begin(), fixed.begin() + doc::kDocumentFixedBytes, stored.begin()));
    d.SetSaved();

    d.SinglePlan.SampleSize = 81;  // a plan dialog's OK with another sample size
    EXPECT_EQ(doc::CurrentPlanOrigin(d), nullptr);
    EXPECT_TRUE(d.IsModified());
    d.SinglePlan.SampleSize = 80;
    d.SinglePlan.LotSize = 2000;  // the same numbers are code letter K's cell at this lot size
    EXPECT_EQ(doc::CurrentPlanOrigin(d), nullptr);
    unrecorded.SinglePlan.LotSize = 2000;
    EXPECT_EQ(doc::EncodeDocument(d), doc::EncodeDocument(unrecorded));

    // Another kind installed over it: the origin describes a plan no longer there.
    doc::CPlot9Doc other = StandardDocument();
    other.InstallPlan(doc::PlanKind::Double, false, false);
    EXPECT_EQ(doc::CurrentPlanOrigin(other), nullptr);

    // A search's objectives do not depend on the lot: its origin stays with another lot size.
    doc::CPlot9Doc searched = SearchedDocument();
    searched.MultiplePlan.LotSize = 500;
    EXPECT_NE(doc::CurrentPlanOrigin(searched), nullptr);
    searched.MultiplePlan.FalsePositive = 1.0;
    EXPECT_EQ(doc::CurrentPlanOrigin(searched), nullptr);
}

void PutInt32(Bytes& b, std::size_t at, std::int32_t v) {
    for (int i = 0; i < 4; ++i) {
        b[at + static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
    }
}
void PutDouble(Bytes& b, std::size_t at, double v) {
    const auto u = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i) {
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(u >> (8 * i));
    }
}

// Offsets in the bodies: source, kind, count, then the numbers (two for the standard single
// plan, thirteen for the searched plan) and the source's fields.
constexpr std::size_t kKindAt = 1;
constexpr std::size_t kCountAt = 5;
constexpr std::size_t kNumbersAt = 9;
constexpr std::size_t kCellAt = kNumbersAt + 2 * 8;
constexpr std::size_t kSearchAt = kNumbersAt + 13 * 8;

struct Refusal {
    const char* What;
    bool Standard;
    void (*Patch)(Bytes&);
    const char* Message;
};

TEST(PlanOriginBlock, ValuesNoInstallerStoresAreRefusedNamingThem) {
    const Refusal cases[] = {
        {"an unknown source", true, [](Bytes& b) { b[0] = 3; },
         "PlanOrigin.Source is 3; it must be between 1 and 2."},
        {"a plan kind past the last", true, [](Bytes& b) { PutInt32(b, kKindAt, 9); },
         "PlanOrigin.PlanKind is 9; it must be between 1 and 8."},
        {"no numbers", true, [](Bytes& b) { PutInt32(b, kCountAt, 0); },
         "PlanOrigin.Numbers is 0; it must be between 1 and 31."},
        {"more numbers than the block holds", true, [](Bytes& b) { PutInt32(b, kCountAt, 31); },
         "PlanOrigin: the block ends before its last field."},
        {"a number that is not finite", true,
         [](Bytes& b) { PutDouble(b, kNumbersAt, std::numeric_limits<double>::quiet_NaN()); },
         "PlanOrigin.Numbers[1] is not a finite number."},
        {"a level past III", true, [](Bytes& b) { b[kCellAt + 4] = 7; },
         "PlanOrigin.Level is 7; it must be between 0 and 6."},
        {"an AQL column past the tables", true, [](Bytes& b) { b[kCellAt + 5] = 26; },
         "PlanOrigin.Aql is 26; it must be between 0 and 25."},
        {"a code letter the lot size does not have", true, [](Bytes& b) { b[kCellAt + 8] = 'K'; },
         "PlanOrigin.CodeLetter is K; the tables give lot size 1000 at that level code letter "
         "J."},
        {"a lot size of one item", true, [](Bytes& b) { PutInt32(b, kCellAt, 1); },
         "PlanOrigin.LotSize is 1; it must be between 2 and 9999999."},
        {"a groups/pools plan from the tables", true, [](Bytes& b) { PutInt32(b, kKindAt, 5); },
         "PlanOrigin.PlanKind is 5; the standard tables give no groups/pools plan."},
        {"bytes after the last field", true, [](Bytes& b) { b.push_back(0); },
         "PlanOrigin: 1 bytes follow its last field."},
        {"a block cut short", false, [](Bytes& b) { b.pop_back(); },
         "PlanOrigin: the block ends before its last field."},
        // An origin's objectives take the widest bounds, those of nonconformities.
        {"an LQL below the AQL", false, [](Bytes& b) { PutDouble(b, kSearchAt + 8, 0.5); },
         "PlanOrigin.Objectives.Lql is 0.5; it must be above PlanOrigin.Objectives.Aql and at "
         "most 1000."},
        {"an unknown search", false, [](Bytes& b) { b[kSearchAt + 32] = 6; },
         "PlanOrigin.Search is 6; it must be between 1 and 5."},
        {"a search of another kind of plan", false, [](Bytes& b) { b[kSearchAt + 32] = 1; },
         "PlanOrigin.Search is 1; that search proposes no plan of PlanKind 7."},
        {"a second row of a search proposing one plan", false,
         [](Bytes& b) { PutInt32(b, kSearchAt + 33, 2); },
         "PlanOrigin.MethodRow is 2; it must be between 0 and 1."},
    };
    const Bytes standard = doc::EncodePlanOrigin(*StandardDocument().Origin);
    const Bytes searched = doc::EncodePlanOrigin(*SearchedDocument().Origin);
    for (const Refusal& c : cases) {
        Bytes body = c.Standard ? standard : searched;
        c.Patch(body);
        doc::PlanOrigin read;
        const std::string problem = doc::DecodePlanOrigin(body, read);
        EXPECT_EQ(problem.substr(0, std::string(c.Message).size()), c.Message) << c.What;
        EXPECT_EQ(read, doc::PlanOrigin{}) << c.What;
    }
}

TEST(PlanOriginBlock, ASecondOriginInTheFileIsRefused) {
    Bytes bytes = doc::EncodeDocument(StandardDocument());
    const Bytes body = doc::EncodePlanOrigin(*StandardDocument().Origin);
    // The block again at the end of the area, whose length grows by the block's.
    const std::size_t lengthAt = doc::kDocumentFixedBytes + 4;
    std::int32_t length = 0;
    for (int i = 0; i < 4; ++i) {
        length |= static_cast<std::int32_t>(bytes[lengthAt + static_cast<std::size_t>(i)])
                  << (8 * i);
    }
    Bytes block(8, 0);
    PutInt32(block, 0, doc::kPlanOriginTag);
    PutInt32(block, 4, static_cast<std::int32_t>(body.size()));
    block.insert(block.end(), body.begin(), body.end());
    bytes.insert(bytes.end(), block.begin(), block.end());
    PutInt32(bytes, lengthAt, length + static_cast<std::int32_t>(block.size()));
    doc::CPlot9Doc loaded;
    loaded.CurveResultPath.clear();
    const doc::FileResult result = doc::LoadDocumentBytes(bytes, loaded);
    EXPECT_FALSE(result.Ok);
    EXPECT_NE(result.Message.find("(ORIG) repeats an earlier block."), std::string::npos)
        << result.Message;
}

}  // namespace
