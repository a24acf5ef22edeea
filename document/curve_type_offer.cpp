// The offer of curve types: the mean quality after control and the mean quality control are
// means over a stream of lots whose rejected lots are inspected and their defects removed, and
// only double and multiple plans have per-step curves.
#include "document/curve_type_offer.h"

#include <algorithm>

#include "document/plot9_doc.h"

namespace doc {

const char* CurveTypeText(CurveType type) {
    const int index = StoredValue(type) - StoredValue(kFirstCurveType);
    return index >= 0 && index < static_cast<int>(kCurveTypeTexts.size())
               ? kCurveTypeTexts[static_cast<std::size_t>(index)]
               : "";
}

int OfferedStepCount(const CPlot9Doc& document) {
    const PlanKind base = BaseKind(document.PlanKind);
    if (base != PlanKind::Double && base != PlanKind::Multiple) {
        return 1;
    }
    // The multiple plan's StepCount may have changed since (a cancelled dialog, a search):
    // only the steps computed have curves to plot.
    return std::clamp(document.LastCurveTable().StepCount, 1, kMaxSteps);
}

std::vector<const char*> CurveTypeRefusals(const CPlot9Doc& document, int stepCount,
                                           CurveType type) {
    PlanRecordSettings lot = document.InstalledPlanSettings();
    if (BaseKind(document.PlanKind) == PlanKind::None) {
        lot.DefectRemoval = kRemoveDefects;
    }
    // The means over the lots that leave the inspection: what rejected lots become.
    const bool outgoing =
        type == CurveType::QualityAfterControl || type == CurveType::QualityControl;
    std::vector<const char*> reasons;
    if (outgoing && lot.LotKind == engine::kSingleLot) {
        reasons.push_back(kNeedsManyLotsReason);
    }
    if (outgoing && lot.DefectRemoval == kNoDefectRemoval) {
        reasons.push_back(kNeedsDefectRemovalReason);
    }
    if (IsPerStepCurve(type) && stepCount <= 1) {
        reasons.push_back(kNeedsStepsReason);
    }
    return reasons;
}

std::string CurveTypeRefusalText(const CPlot9Doc& document, int stepCount, CurveType type) {
    std::string text;
    for (const char* reason : CurveTypeRefusals(document, stepCount, type)) {
        if (!text.empty()) {
            text += '\n';
        }
        text += reason;
    }
    return text;
}

}  // namespace doc
