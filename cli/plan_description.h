// How lotwise-cli describes an installed plan: a title line for a person and a JSON object that
// echoes every parameter used (after defaults and the fitted range).
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "document/plot9_doc.h"
#include "engine/plan_step.h"

namespace cli {

// "single", "double", "multiple", "progressive" (or "none") for the document's base kind.
std::string PlanKindName(doc::PlanKind planKind);

// The group size of the installed plan's record, with its false positive and false negative
// rates in percent.
int GroupBlockOf(const doc::CPlot9Doc& document, double& fp, double& fn);

// The installed plan in one line, starting with its chart caption.
std::string PlanTitle(const doc::CPlot9Doc& document);

// The installed plan and its curve range: the plan's values in the units of the dialogs, the
// range's lot qualities as fractions like the points of the curves (keys ending "_fraction", or
// "_per_unit" for nonconformities), and what the plan counts ("count").
nlohmann::ordered_json PlanJson(const doc::CPlot9Doc& document);

// The record of one plan kind, every field.
nlohmann::ordered_json SinglePlanJson(const doc::SinglePlanParams& p);
nlohmann::ordered_json DoublePlanJson(const doc::DoublePlanParams& p);
nlohmann::ordered_json MultiplePlanJson(const doc::MultiplePlanParams& p, int stepCount);
nlohmann::ordered_json ProgressivePlanJson(const doc::ProgressivePlanParams& p);
// The steps of a plan, each with its sample_size, acceptance_number and rejection_number.
nlohmann::ordered_json StepsJson(const std::vector<engine::PlanStep>& steps);
// min_fraction, max_fraction, points (grid intervals) and at_fraction (the specific values);
// for nonconformities the lot qualities per unit, the keys ending "_per_unit".
nlohmann::ordered_json RangeJson(const doc::CurveRange& range,
                                 engine::CountKind count = engine::CountKind::Items);

// The JSON key of a lot quality: stem + "_fraction" for items, stem + "_per_unit" for
// nonconformities.
std::string QualityKey(const std::string& stem, engine::CountKind count);

// "items" or "nonconformities", as --count takes it.
const char* CountKindName(engine::CountKind count);

}  // namespace cli
