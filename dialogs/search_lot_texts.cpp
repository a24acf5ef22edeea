// The document's lot for the searches and its texts.
#include "dialogs/search_lot_texts.h"

namespace dialogs {

// Picks the plan record that matches the searched kind and turns its lot kind and size into the
// lot for a search; the two functions below word such a lot for display. A kind without a case
// here falls to the single plan's record.
search::SearchLot DocumentSearchLot(const doc::CPlot9Doc& document, doc::PlanKind baseKind) {
    switch (baseKind) {
        case doc::PlanKind::Double:
            return RecordSearchLot(document.DoublePlan);
        case doc::PlanKind::Multiple:
            return RecordSearchLot(document.MultiplePlan);
        case doc::PlanKind::Progressive:
            return RecordSearchLot(document.ProgressivePlan);
        default:
            return RecordSearchLot(document.SinglePlan);
    }
}

// The size appears for a single lot only.
QString LotLineText(const search::SearchLot& lot) {
    return lot.Single() ? QStringLiteral("Lot: a single lot of %1 items").arg(lot.Size)
                        : QStringLiteral("Lot: many lots");
}

QString LotNoteText() {
    return QStringLiteral(
        "The lot is the plan's own: change it in the plan dialog (Advanced options, \"Plan "
        "concerns\" and \"of size\").");
}

}  // namespace dialogs
