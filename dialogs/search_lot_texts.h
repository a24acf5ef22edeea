// The lot a search command designs for: the one the document's plan record of the searched kind
// holds (its lot kind and size, as the plan dialog's advanced lot settings set them), and the
// texts that show it in the search dialogs.
#pragma once

#include <QString>

#include "document/plot9_doc.h"
#include "search/search_lot.h"

namespace dialogs {

// The lot a plan record holds.
template <class Plan>
search::SearchLot RecordSearchLot(const Plan& plan) {
    return search::SearchLot{
        plan.LotKind == engine::kSingleLot ? engine::kSingleLot : engine::kManyLots, plan.LotSize};
}

// The lot of the document's record of base kind Single, Double, Multiple or Progressive.
search::SearchLot DocumentSearchLot(const doc::CPlot9Doc& document, doc::PlanKind baseKind);

// "Lot: many lots" or "Lot: a single lot of 200 items".
QString LotLineText(const search::SearchLot& lot);

// How to change the lot, shown under it.
QString LotNoteText();

}  // namespace dialogs
