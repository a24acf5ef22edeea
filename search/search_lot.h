// The lot a search designs for: a stream of many lots (binomial counts) or one finite lot of N
// items, whose AQL and LQL become counts D1 = floor(N AQL) and D2 = floor(N LQL) of
// non-conforming items and whose later samples are drawn from what the earlier ones left.
#pragma once

#include <string>

#include "engine/plan_step.h"

namespace search {

struct SearchLot {
    int Kind = engine::kManyLots;  // engine::kManyLots or engine::kSingleLot
    int Size = 0;                  // N, read for a single lot only
    bool Single() const { return Kind == engine::kSingleLot; }
};

// The many-lots default the searches take.
inline constexpr SearchLot kManyLotsSearch{};

// The largest single lot a search takes, as the plan dialogs accept.
inline constexpr int kLargestSearchLot = 9999999;

// The non-conforming items a single lot of N items holds at lot quality x (a fraction): the
// engine's count (DefectiveCount), so that a search reads the lot as its curves do.
int LotDefectives(const SearchLot& lot, double x);

// Whether the lot tells AQL from LQL: always for many lots; for a single lot of 1..9999999
// items, when it holds fewer non-conforming items at the AQL than at the LQL (D1 < D2).
bool LotSeparatesLevels(const SearchLot& lot, double aql, double lql);

// The smallest lot size above lot.Size whose counts at aql and lql differ (0 < aql < lql < 1);
// 0 when none up to kLargestSearchLot does.
int NextSeparatingLotSize(const SearchLot& lot, double aql, double lql);

// The refusal of objectives a single lot cannot tell apart, percentages as typed:
// "On a single lot of 10 items, AQL 5 % and LQL 8 % both mean 0 non-conforming items: no plan
// can tell them apart. The smallest larger lot that separates them holds 13 items."
std::string UnseparatedLevelsMessage(const SearchLot& lot, double aqlFraction, double lqlFraction);

// "for many lots" or "for a single lot of N items", as the optimal plans list's note says.
std::string LotDescription(const SearchLot& lot);

}  // namespace search
