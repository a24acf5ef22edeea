// The characteristic points of an inspection scheme's OC (the long-run fraction of lots
// accepted, without discontinuation): the lot qualities at which it passes 0.95, 0.50 and 0.10,
// located by bisection to the engine's quality tolerance; the scheme's AOQL, by a scan of the
// lot qualities refined by golden-section search; and its OC at the objectives.
#pragma once

#include <functional>
#include <optional>

#include "engine/characteristic_points.h"
#include "standards/scheme_curves.h"

namespace standards {

struct SchemeCharacteristics {
    engine::AcceptanceLevelQuality P95;
    engine::AcceptanceLevelQuality P50;
    engine::AcceptanceLevelQuality P10;
    engine::QualityMaximum Aoql;            // fractions
    std::optional<double> AcceptanceAtAql;  // with the objectives given
    std::optional<double> AcceptanceAtLql;
};

// Asked before each lot quality evaluated; false abandons the computation (none returned).
std::optional<SchemeCharacteristics> ComputeSchemeCharacteristics(
    const SchemeSteps& steps, int lotSize, const SchemeSettings& settings,
    const engine::QualityObjectives& objectives, const engine::KeepComputing& keepComputing = {});

}  // namespace standards
