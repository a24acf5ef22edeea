// The lot of a search: counts of a single lot, whether they tell the levels apart, and the texts
// that name the lot.
#include "search/search_lot.h"

#include "engine/number_text.h"
#include "engine/step_plan_steps.h"

namespace search {

namespace {

std::string Percent(double fraction) {
    return engine::FormatGeneral(100.0 * fraction);
}

std::string Items(int count) {
    return std::to_string(count) + (count == 1 ? " item" : " items");
}

}  // namespace

int LotDefectives(const SearchLot& lot, double x) {
    return engine::DefectiveCount(lot.Size, x);
}

bool LotSeparatesLevels(const SearchLot& lot, double aql, double lql) {
    if (!lot.Single()) {
        return true;
    }
    return lot.Size >= 1 && lot.Size <= kLargestSearchLot &&
           LotDefectives(lot, aql) < LotDefectives(lot, lql);
}

int NextSeparatingLotSize(const SearchLot& lot, double aql, double lql) {
    // Any lot of 1 / (lql - aql) items or more holds a whole number in (N aql, N lql], so the
    // walk ends within that many sizes.
    for (int size = lot.Size + 1; size <= kLargestSearchLot; ++size) {
        const SearchLot larger{engine::kSingleLot, size};
        if (LotDefectives(larger, aql) < LotDefectives(larger, lql)) {
            return size;
        }
    }
    return 0;
}

std::string UnseparatedLevelsMessage(const SearchLot& lot, double aqlFraction, double lqlFraction) {
    const int d = LotDefectives(lot, aqlFraction);
    std::string text = "On a single lot of " + Items(lot.Size) + ", AQL " + Percent(aqlFraction) +
                       " % and LQL " + Percent(lqlFraction) + " % both mean " + std::to_string(d) +
                       " non-conforming " + (d == 1 ? "item" : "items") +
                       ": no plan can tell them apart.";
    const int next = NextSeparatingLotSize(lot, aqlFraction, lqlFraction);
    if (next > 0) {
        text += " The smallest larger lot that separates them holds " + Items(next) + ".";
    }
    return text;
}

std::string LotDescription(const SearchLot& lot) {
    return lot.Single() ? "for a single lot of " + Items(lot.Size) : "for many lots";
}

}  // namespace search
