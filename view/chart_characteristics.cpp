/*
 * Computes a document's characteristic points, and its scheme's if it keeps one, within the call
 * itself, with no worker thread or later notification.
 */
#include "view/chart_characteristics.h"

#include <optional>

#include "document/plan_characteristics.h"
#include "document/scheme_record.h"

namespace view {

CharacteristicsState ComputeChartCharacteristics(const doc::CPlot9Doc& document) {
    CharacteristicsState characteristics;
    // Without points the state keeps its default status, Computing, and the scheme is not computed
    // either.
    if (const std::optional<engine::PlanCharacteristics> points =
            doc::InstalledPlanCharacteristics(document, doc::DocumentObjectives(document))) {
        characteristics = {CharacteristicsState::Status::Ready, *points, std::nullopt};
        if (document.Scheme) {
            characteristics.Scheme = doc::ComputeSchemeCharacteristicsOf(
                *document.Scheme, doc::DocumentObjectives(document));
        }
    }
    return characteristics;
}

}  // namespace view
