// The lot record block written and read back entry by entry, every length held to the bytes
// there are and every value to what the record could have kept.
#include "document/lot_record_block.h"

#include "document/byte_fields.h"

namespace doc {

namespace {

// The kind byte that opens each entry. The decoder's message spells out the range 0 to 1, so a
// further kind has to change that text as well as the test before it.
constexpr std::uint8_t kLotKind = 0;
constexpr std::uint8_t kRestartKind = 1;

// Writes one length byte, then the characters with no terminator: "A12" becomes 3 followed by its
// three characters. The length must fit in a byte, since a longer text would still be written
// whole behind a wrapped length; callers therefore bound the text first.
void Text(ByteWriter& w, const std::string& text) {
    w.Byte(static_cast<std::uint8_t>(text.size()));
    w.Bytes(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// Reads a length byte and that many bytes; false when they run out.
bool ReadText(ByteReader& r, const std::string& field, std::string& text) {
    std::uint8_t length = 0;
    r.Byte(field, length);
    // The length is compared with what is left before anything is taken: a length of 10 with 4
    // bytes remaining returns false and leaves the text as it was.
    if (r.Failed() || r.Left() < length) {
        return false;
    }
    const std::span<const std::uint8_t> bytes = r.Take(length);
    text.assign(bytes.begin(), bytes.end());
    return true;
}

}  // namespace

// An empty record gives no bytes at all rather than a count of 0, which the decoder refuses.
std::vector<std::uint8_t> EncodeLotRecord(const standards::LotRecord& record) {
    if (record.Entries.empty()) {
        return {};
    }
    ByteWriter w;
    // Entries past the limit are dropped from the end. The clamped number is both written and
    // looped over, so the count always matches the entries that follow.
    const std::size_t entries = std::min(record.Entries.size(), standards::kMaxRecordLots);
    w.Int32(static_cast<std::int32_t>(entries));
    for (std::size_t i = 0; i < entries; ++i) {
        const standards::LotEntry& e = record.Entries[i];
        const bool restart = e.Kind == standards::EntryKind::Restart;
        w.Byte(restart ? kRestartKind : kLotKind);
        // The record's checks keep labels, dates and counts within the layout's bytes; these
        // bounds only keep a record built otherwise from writing a block that cannot be read.
        Text(w, e.Label.substr(0, standards::kMaxLotLabelLength));
        // A date of the wrong length is replaced by an empty text, not cut as the label is,
        // because part of a date is no date.
        Text(w, e.Date.size() == standards::kLotDateLength ? e.Date : std::string());
        const std::size_t counts =
            restart ? 0 : std::min(e.Counts.size(), standards::kMaxLotSamples);
        w.Byte(static_cast<std::uint8_t>(counts));
        for (std::size_t c = 0; c < counts; ++c) {
            w.Int32(e.Counts[c]);
        }
    }
    return w.Take();
}

// Returns an empty text on success, otherwise the first problem found. Entries gather in a local
// record, so a refused block leaves the caller's record unchanged.
std::string DecodeLotRecord(std::span<const std::uint8_t> body, standards::LotRecord& record) {
    ByteReader r(body);
    std::int32_t entries = 0;
    r.Int32("LotRecord.Entries", entries);
    if (r.Failed()) {
        return "LotRecord: the block ends before its number of entries.";
    }
    // Must come before the reserve below: a negative count cast to size_t would become an enormous
    // allocation.
    if (entries < 1 || entries > static_cast<std::int32_t>(standards::kMaxRecordLots)) {
        return "LotRecord.Entries is " + std::to_string(entries) + "; it must be between 1 and " +
               std::to_string(standards::kMaxRecordLots) + ".";
    }
    standards::LotRecord read;
    read.Entries.reserve(static_cast<std::size_t>(entries));
    for (int i = 1; i <= entries; ++i) {
        const std::string field = "LotRecord[" + std::to_string(i) + "].";
        const std::string cut = "LotRecord: the block ends inside entry " + std::to_string(i) + ".";
        standards::LotEntry e;
        std::uint8_t kind = 0;
        r.Byte(field + "Kind", kind);
        if (r.Failed()) {
            return cut;
        }
        if (kind != kLotKind && kind != kRestartKind) {
            return field + "Kind is " + std::to_string(kind) + "; it must be between 0 and 1.";
        }
        e.Kind = kind == kRestartKind ? standards::EntryKind::Restart : standards::EntryKind::Lot;
        if (!ReadText(r, field + "Label", e.Label) || !ReadText(r, field + "Date", e.Date)) {
            return cut;
        }
        if (std::string problem = standards::LabelProblem(e.Label); !problem.empty()) {
            return field + "Label: " + problem + ".";
        }
        if (std::string problem = standards::DateProblem(e.Date); !problem.empty()) {
            return field + "Date: " + problem + ".";
        }
        std::uint8_t counts = 0;
        r.Byte(field + "Counts", counts);
        if (r.Failed()) {
            return cut;
        }
        // The limit depends on the kind read earlier: a restart with even one count is refused.
        const std::size_t most =
            e.Kind == standards::EntryKind::Restart ? 0 : standards::kMaxLotSamples;
        if (counts > most) {
            return field + "Counts holds " + std::to_string(counts) +
                   " counts; it must be between 0 and " + std::to_string(most) + ".";
        }
        for (int c = 1; c <= counts; ++c) {
            std::int32_t count = 0;
            r.Int32(field + "Counts", count);
            if (r.Failed()) {
                return cut;
            }
            if (count < 0) {
                return field + "Counts[" + std::to_string(c) + "] is " + std::to_string(count) +
                       "; a count is not negative.";
            }
            e.Counts.push_back(count);
        }
        read.Entries.push_back(std::move(e));
    }
    // Leftover bytes mean the entry count and the content disagree, so the block is refused
    // instead of being partly accepted.
    if (r.Left() != 0) {
        return "LotRecord: " + std::to_string(r.Left()) + " bytes follow its last entry.";
    }
    record = std::move(read);
    return {};
}

}  // namespace doc
