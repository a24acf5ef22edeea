// The installed plan of a document as the engine evaluates it at single lot qualities, and its
// characteristic points: what the chart window's caption area and lotwise-cli both show.
#pragma once

#include <optional>

#include "document/plot9_doc.h"
#include "engine/characteristic_points.h"

namespace doc {

// The installed plan: the steps or lines of the record of its base kind, that record's lot,
// truncation and defect-removal settings and, for groups/pools plans, its group block with the
// rates as fractions. None when no plan is installed or a multiple plan has no steps.
std::optional<engine::SamplingPlan> InstalledSamplingPlan(const CPlot9Doc& document);

// The document's remembered objectives (percent) as the fractions the characteristic points
// take; a level outside 0..100 % (not one a dialog accepts) counts as unknown.
engine::QualityObjectives DocumentObjectives(const CPlot9Doc& document);

// The characteristic points of the installed plan, at item level for groups/pools plans; the
// objectives (item-level fractions) are those the caller knows. None when no plan is
// installed. Computed from the plan records, whatever curve range the document shows.
std::optional<engine::PlanCharacteristics> InstalledPlanCharacteristics(
    const CPlot9Doc& document, const engine::QualityObjectives& objectives = {});

}  // namespace doc
