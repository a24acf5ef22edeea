// The lot record in the document's extension area: written byte for byte as its layout says,
// read back unchanged through a file, the largest record fitting the area, and every length
// and value that does not fit refused naming the entry and field.
#include "document/lot_record_block.h"

#include <gtest/gtest.h>

#include <string>

#include "document/document_file.h"
#include "document/record_scheme.h"
#include "document/scheme_install.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the value least significant byte first, the order the encoder is compared against. The
// cast to unsigned comes before the shift so that a negative count such as -3 is split by its bit
// pattern. For 10001 (0x2711) the bytes are 11 27 00 00 in hexadecimal.
void PutInt32(Bytes& b, std::int32_t v) {
    for (int i = 0; i < 4; ++i) {
        b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    }
}
// A text is one length byte followed by its characters with no terminator, so "A-1" takes four
// bytes and an empty text a single zero. The length byte holds at most 255; a longer text would
// have its length wrapped by the cast.
void PutText(Bytes& b, const std::string& text) {
    b.push_back(static_cast<std::uint8_t>(text.size()));
    b.insert(b.end(), text.begin(), text.end());
}

// Three entries chosen to reach the branches of the layout: a lot with label, date and two counts,
// a lot with neither text, and a restart entry, which carries a label but no counts.
standards::LotRecord SmallRecord() {
    standards::LotRecord record;
    record.Entries = {standards::LotOf({1, 0}, "A-1", "2027-01-04"), standards::LotOf({2}),
                      standards::RestartEntry("CAR-7")};
    return record;
}

TEST(LotRecordBlock, WritesTheLayout) {
    Bytes want;
    // The number of entries comes first, then for each entry its kind, label, date, the number of
    // counts in one byte and the counts themselves, four bytes apiece.
    PutInt32(want, 3);
    want.push_back(0);
    PutText(want, "A-1");
    PutText(want, "2027-01-04");
    want.push_back(2);
    PutInt32(want, 1);
    PutInt32(want, 0);
    want.push_back(0);
    PutText(want, "");
    PutText(want, "");
    want.push_back(1);
    PutInt32(want, 2);
    want.push_back(1);
    PutText(want, "CAR-7");
    PutText(want, "");
    // A restart entry still writes its count byte, as zero, so the reader walks both kinds of
    // entry in the same way.
    want.push_back(0);
    EXPECT_EQ(doc::EncodeLotRecord(SmallRecord()), want);
    // An empty record gives no bytes at all rather than a zero entry count, which the decoder
    // refuses.
    EXPECT_TRUE(doc::EncodeLotRecord({}).empty());
    standards::LotRecord read;
    EXPECT_EQ(doc::DecodeLotRecord(want, read), "");
    EXPECT_EQ(read, SmallRecord());
}

TEST(LotRecordBlock, TheLargestRecordSavesAndReopensWithTheDocument) {
    doc::CPlot9Doc d;
    d.CurveResultPath.clear();
    for (std::size_t i = 0; i < standards::kMaxRecordLots; ++i) {
        // Seven counts are the most an entry may hold. With a ten-character date, an entry takes
        // 42 bytes plus the label: kind 1, two text lengths 2, date 10, count byte 1, counts 28.
        d.LotRecord.Entries.push_back(standards::LotOf(
            {0, 1, 2, 3, 4, 5, 6}, std::string(standards::kMaxLotLabelLength, 'x'), "2027-01-04"));
    }
    const std::string path = ::testing::TempDir() + "lot_record_block_test.lw";
    ASSERT_TRUE(doc::SaveDocument(d, path).Ok);
    doc::CPlot9Doc loaded;
    loaded.CurveResultPath.clear();
    const doc::FileResult result = doc::DecodeDocumentFile(path, loaded);
    ASSERT_TRUE(result.Ok) << result.Message;
    EXPECT_EQ(loaded.LotRecord, d.LotRecord);
    std::remove(path.c_str());
}

// Without a record the size is exactly the fixed part, so even the area's own header is left out.
TEST(LotRecordBlock, ADocumentWithoutARecordWritesNoArea) {
    const doc::CPlot9Doc d;
    EXPECT_EQ(doc::EncodeDocument(d).size(), doc::kDocumentFixedBytes);
}

// Builds a body of one entry straight from its arguments, bypassing the encoder, so that it can
// hold values outside the limits, such as kind 2 or eight counts.
Bytes OneLot(std::uint8_t kind, const std::string& label, const std::string& date,
             std::vector<std::int32_t> counts) {
    Bytes b;
    PutInt32(b, 1);
    b.push_back(kind);
    PutText(b, label);
    PutText(b, date);
    b.push_back(static_cast<std::uint8_t>(counts.size()));
    for (const std::int32_t c : counts) {
        PutInt32(b, c);
    }
    return b;
}

TEST(LotRecordBlock, ValuesThatDoNotFitAreRefusedNamingThem) {
    Bytes none;
    PutInt32(none, 0);
    Bytes tooMany;
    PutInt32(tooMany, 10001);
    Bytes cut = OneLot(0, "A", "", {1, 2});
    // Dropping one byte leaves the second count with three of its four bytes, so the block ends
    // inside the entry, not between two.
    cut.pop_back();
    Bytes trailing = OneLot(0, "", "", {});
    trailing.push_back(0);
    const struct {
        Bytes body;
        std::string message;
    } cases[] = {
        {{}, "LotRecord: the block ends before its number of entries."},
        {none, "LotRecord.Entries is 0; it must be between 1 and 10000."},
        {tooMany, "LotRecord.Entries is 10001; it must be between 1 and 10000."},
        {OneLot(2, "", "", {}), "LotRecord[1].Kind is 2; it must be between 0 and 1."},
        {OneLot(0, "a\nb", "", {}), "LotRecord[1].Label: a label holds no control characters."},
        {OneLot(0, "", "2027-1-4", {}),
         "LotRecord[1].Date: '2027-1-4' is not a date written YYYY-MM-DD."},
        {OneLot(0, "", "", {0, 0, 0, 0, 0, 0, 0, 0}),
         "LotRecord[1].Counts holds 8 counts; it must be between 0 and 7."},
        {OneLot(1, "", "", {0}), "LotRecord[1].Counts holds 1 counts; it must be between 0 and 0."},
        {OneLot(0, "", "", {1, -3}), "LotRecord[1].Counts[2] is -3; a count is not negative."},
        {cut, "LotRecord: the block ends inside entry 1."},
        {trailing, "LotRecord: 1 bytes follow its last entry."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // The record starts filled so that a partial write would show: with counts {1, -3} the
        // decoder has already passed a valid count when it refuses the second.
        standards::LotRecord record = SmallRecord();
        EXPECT_EQ(doc::DecodeLotRecord(c.body, record), c.message);
        EXPECT_EQ(record, SmallRecord());  // left as it was
    }
}

TEST(LotRecordBlock, ARepeatedBlockIsRefused) {
    doc::CPlot9Doc d;
    d.LotRecord = SmallRecord();
    Bytes bytes = doc::EncodeDocument(d);
    const Bytes body = doc::EncodeLotRecord(d.LotRecord);
    // A second block after the first, the area's length grown to hold it.
    PutInt32(bytes, doc::kLotRecordTag);
    PutInt32(bytes, static_cast<std::int32_t>(body.size()));
    bytes.insert(bytes.end(), body.begin(), body.end());
    const std::size_t lengthAt = doc::kDocumentFixedBytes + 4;
    // The length field sits four bytes into the area and counts neither itself nor what precedes
    // it. With fixed part F and B bytes of blocks the file has F + 8 + B bytes, and subtracting F
    // + 4 and 4 leaves B.
    const std::int32_t area = static_cast<std::int32_t>(bytes.size() - lengthAt - 4);
    for (int i = 0; i < 4; ++i) {
        bytes[lengthAt + static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(static_cast<std::uint32_t>(area) >> (8 * i));
    }
    doc::CPlot9Doc loaded;
    EXPECT_EQ(doc::DecodeDocument(bytes, loaded).Message,
              "Extension block 2 (LREC) repeats an earlier block.");
}

}  // namespace

namespace {

TEST(LotRecordBlock, KeptBesideTheSchemeAndJudgedUnderIt) {
    standards::StandardQuery cell;
    cell.LotSize = 500;
    cell.AqlPercent = 1.0;
    standards::SchemeSettings settings;
    // Switched off here and checked again at the end, after the setting has passed through the
    // stored scheme, the file bytes and the scheme rebuilt for judging.
    settings.Rules.ReducedInspection = false;
    doc::CPlot9Doc d;
    d.Scheme = doc::SchemeRecordOf(cell, settings);
    d.LotRecord = SmallRecord();
    doc::CPlot9Doc loaded;
    ASSERT_TRUE(doc::DecodeDocument(doc::EncodeDocument(d), loaded).Ok);
    EXPECT_EQ(loaded.LotRecord, d.LotRecord);
    ASSERT_TRUE(loaded.Scheme);
    const standards::JudgingSchemeLookup scheme = doc::JudgingSchemeOf(*loaded.Scheme);
    ASSERT_TRUE(scheme.Ok) << scheme.Message;
    EXPECT_FALSE(scheme.Scheme.Rules.ReducedInspection);
    EXPECT_EQ(standards::PlanLimitsText(scheme.Scheme.PlanOf(standards::Severity::Tightened)),
              "n 80, Ac 1, Re 2");
}

}  // namespace
