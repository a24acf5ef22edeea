// The plan origin's block of the document's extension area (tag "ORIG"): where the installed
// plan came from and the numbers of the plan it describes. Readers that do not know the tag skip
// it; a document whose plan was edited since stores none.
//
// Body, little-endian:
//   byte    source: 1 a cell of the standard tables, 2 a search
//   int32   PlanKind 1..8, the kind of the plan it describes
//   int32   K, the plan's numbers (PlanNumbersOf), 1 .. kMaxPlanNumbers; K doubles
//   source 1: int32 LotSize, then bytes Level 0..6 (S-1 .. III), Aql (column of the tables),
//             Severity 0..2 (normal, tightened, reduced), PlanType 0..2 asked for, CodeLetter
//             ('A'..'R'), which must be the one the tables give the lot size and level
//   source 2: doubles Aql, Lql, Alpha, Beta (percent), byte Search 1..5 (PlanSearch), int32
//             MethodRow 0 (the exact optimum) .. kMaxMethodRow
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "document/document_extension.h"
#include "document/plan_origin.h"

namespace doc {

inline constexpr std::int32_t kPlanOriginTag = FourCharacterTag("ORIG");

std::vector<std::uint8_t> EncodePlanOrigin(const PlanOrigin& origin);

// Reads a block body into origin; an empty text, or the reason naming the field.
std::string DecodePlanOrigin(std::span<const std::uint8_t> body, PlanOrigin& origin);

}  // namespace doc
