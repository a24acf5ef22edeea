// The lot record's block of the document's extension area (tag "LREC"): the lots inspected
// under the document's scheme, entry by entry. Readers that do not know the tag skip it.
//
// Body, little-endian:
//   int32  E, the entries, 1 .. kMaxRecordLots
//   E times: byte kind (0 a lot, 1 the restart under tightened inspection)
//            byte L, L bytes of label (0 .. 64)
//            byte D, D bytes of date (0, or 10: YYYY-MM-DD)
//            byte C, C int32 counts of non-conforming items, one per sample (0 .. 7; 0 for a
//            restart)
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "document/document_extension.h"
#include "standards/lot_record.h"

namespace doc {

inline constexpr std::int32_t kLotRecordTag = FourCharacterTag("LREC");

// The body of the block; none for an empty record.
std::vector<std::uint8_t> EncodeLotRecord(const standards::LotRecord& record);

// Reads a block body into record; an empty text, or the reason naming the entry and field.
std::string DecodeLotRecord(std::span<const std::uint8_t> body, standards::LotRecord& record);

}  // namespace doc
