// Lookups of the plan texts by stored value, and lotwise-cli's lot summary.
#include "document/plan_texts.h"

#include "document/plan_records.h"

namespace doc {

namespace {

// The bound N is deduced from the table, so adding an entry widens the accepted range by itself;
// with three texts, 2 gives the last and 3 or -1 gives `otherwise`.
template <std::size_t N>
std::string TextAt(const std::array<const char*, N>& texts, int value, const char* otherwise) {
    return value >= 0 && static_cast<std::size_t>(value) < N
               ? texts[static_cast<std::size_t>(value)]
               : otherwise;
}

}  // namespace

std::string PlanHeading(PlanKind planKind) {
    return TextAt(kPlanHeadings, StoredValue(planKind), kInvitationLine);
}

std::string LotKindText(int lotKind) {
    return TextAt(kLotKindLines, lotKind, "");
}

std::string SingleTruncationText(int truncation) {
    return TextAt(kSingleTruncationLines, truncation, "");
}

// Serves double and multiple plans alike, so a stored 3 reads "Complete truncating at further
// step" for both.
std::string StepTruncationText(int truncation) {
    return TextAt(kStepTruncationLines, truncation, "");
}

std::string DefectRemovalText(int removal) {
    return TextAt(kDefectRemovalLines, removal, "");
}

std::string LotSummary(int lotKind, int lotSize, int removal) {
    // No range check here: any value but kSingleLot reads as many lots, and below any but
    // kRemoveDefects as no removal.
    std::string text = lotKind == engine::kSingleLot ? "single lot" : "many lots";
    text += " of " + std::to_string(lotSize);
    text += removal == kRemoveDefects ? ", defects removed" : ", no defects removal";
    return text;
}

}  // namespace doc
