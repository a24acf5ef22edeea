// The extension area of the document file, after the specific values: what the fixed part has
// no room for (the objectives, the overlaid plans, the acceptance curves of all steps shown).
// A reader of the fixed part alone stops before it, so a file that has it still opens there,
// and a file without it (everything written before it existed) opens here unchanged.
//
// Layout, little-endian:
//   4 bytes  signature "LWEX"; any other bytes after the specific values are ignored
//   int32    N, the bytes of blocks that follow, 0 .. kMaxExtensionBlockBytes
//   N bytes  blocks, each: int32 tag (four characters), int32 length L, L bytes of body
// Blocks of unknown tags are skipped, so later blocks can follow; the known ones:
//   "OBJV"  40 bytes: Aql, Lql, Alpha, Beta, OptQl, doubles in percent (objectives known)
//   "STPS"   1 byte: 1, the acceptance curves of all steps shown (CurveType stays 5)
//   "OVLY"  one overlaid plan: int32 PlanKind 1..8, int32 colour 0x00BBGGRR, then the record
//           of its base kind as the fixed part stores it (35, 47, 136 or 58 bytes)
//   "LREC"  the lot record (lot_record_block.h)
//   "SCHM"  the inspection scheme: its table cell and switching rules (document/scheme_record.h)
//   "ORIG"  where the installed plan came from (plan_origin_block.h)
//   "OVNM"  the origin of the overlaid plan of the OVLY block just before it: 1 to 200 bytes of
//           UTF-8 text, no terminator (absent when the origin is unknown)
//   "CNTK"   1 byte: 1, the plans count nonconformities (Poisson counts, lot qualities and
//           objectives in nonconformities per 100 units); without the block they count
//           non-conforming items. A reader that does not know the block skips it and reads
//           such a plan as a plan of non-conforming items.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "document/document_file.h"
#include "document/plot9_doc.h"

namespace doc {

// A tag of four characters as the file holds it: the first character in the lowest byte.
constexpr std::int32_t FourCharacterTag(const char (&text)[5]) {
    std::uint32_t tag = 0;
    for (int i = 3; i >= 0; --i) {
        tag = tag << 8 | static_cast<unsigned char>(text[i]);
    }
    return static_cast<std::int32_t>(tag);
}

inline constexpr std::int32_t kExtensionSignature = FourCharacterTag("LWEX");
inline constexpr std::int32_t kObjectivesTag = FourCharacterTag("OBJV");
inline constexpr std::int32_t kAllStepsTag = FourCharacterTag("STPS");
inline constexpr std::int32_t kOverlayTag = FourCharacterTag("OVLY");
inline constexpr std::int32_t kSchemeTag = FourCharacterTag("SCHM");
inline constexpr std::int32_t kOverlayOriginTag = FourCharacterTag("OVNM");
inline constexpr std::int32_t kCountKindTag = FourCharacterTag("CNTK");

inline constexpr std::size_t kExtensionHeaderBytes = 8;  // signature and N
inline constexpr std::size_t kBlockHeaderBytes = 8;      // tag and length
// Room for a lot record of 10,000 lots with full labels, dates and seven counts each (about
// 1.1 MB) beside the other blocks.
inline constexpr std::int32_t kMaxExtensionBlockBytes = 2 * 1024 * 1024;
inline constexpr std::size_t kObjectivesBodyBytes = 40;
inline constexpr std::size_t kAllStepsBodyBytes = 1;
inline constexpr std::size_t kCountKindBodyBytes = 1;
inline constexpr std::size_t kOverlayHeadBytes = 8;  // plan kind and colour
inline constexpr std::size_t kMaxOverlayOriginBytes = 200;

// The most bytes a loader reads: the fixed part with ten specific values and the largest
// extension area.
inline constexpr std::size_t kMaxDocumentReadBytes =
    DocumentFileSize(kMaxSpecificCount) + kExtensionHeaderBytes + kMaxExtensionBlockBytes;

// The checks of stored objectives (percent), naming the fields name.Aql, name.Lql...: the
// bounds of the quality criteria dialog for the count kind. An empty text when they pass.
std::string CheckStoredObjectives(const QualityCriteria& q, const std::string& name,
                                  engine::CountKind count = engine::CountKind::Items);

// The extension area of d; no bytes at all when d has nothing to put in it.
std::vector<std::uint8_t> EncodeDocumentExtension(const CPlot9Doc& d);

// Reads the extension area that may open `rest` (the bytes after the specific values, at
// `offset` in the file) into d's objectives, overlays, all-steps choice and count kind, and
// checks them.
// An empty text when nothing was wrong (also when rest holds no area), otherwise the reason,
// naming the field or block.
std::string DecodeDocumentExtension(std::span<const std::uint8_t> rest, std::size_t offset,
                                    CPlot9Doc& d);

}  // namespace doc
