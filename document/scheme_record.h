// The inspection scheme a document keeps beside its installed normal plan: the table cell and
// the switching rules' settings, the scheme's curves computed over the document's range, and
// the tagged block of the file's extension area that stores the cell and rules:
//   "SCHM"  29 bytes: int32 LotSize, int32 Level 0..6 (S-1 .. III), int32 Aql (column of the
//           tables), int32 PlanType 0..2, 1 byte ReducedInspection 0/1, int32 Discontinuation
//           0..2 (never, after rejections, after lots), int32 DiscontinuationLimit, int32
//           HorizonLots, 1 byte SchemeCurve 0..4 (the scheme's curve plotted, 0 for a plan curve)
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "document/curve_monitor.h"
#include "document/plan_records.h"
#include "standards/inspection_scheme.h"
#include "standards/scheme_characteristics.h"
#include "standards/scheme_curves.h"

namespace doc {

// The scheme's curves the chart can plot instead of a curve of the installed plan.
enum class SchemeCurve : std::uint8_t {
    None = 0,  // a curve of the installed (normal) plan
    Acceptance = 1,
    TightenedShare = 2,
    LotsBeforeDiscontinuation = 3,
    DiscontinuedWithin = 4,
};
inline constexpr int kSchemeCurveCount = 4;

struct SchemeRecord {
    std::int32_t LotSize = 0;
    standards::InspectionLevel Level = standards::kDefaultLevel;
    int Aql = standards::DefaultAql();
    standards::PlanType Type = standards::PlanType::Single;
    standards::SchemeSettings Settings;
    SchemeCurve Curve = SchemeCurve::Acceptance;

    friend bool operator==(const SchemeRecord&, const SchemeRecord&) = default;
};

inline constexpr std::size_t kSchemeBodyBytes = 30;

// The cell as a standard plan query (the normal severity).
standards::StandardQuery SchemeQuery(const SchemeRecord& scheme);

// The scheme's curves over a document range: its grid (percent, as the range holds it), then
// its usable specific values (fractions, as the range holds them). Empty when the cell does not
// form a scheme or the monitor stopped it (told the curve pass, lot qualities done and total).
std::optional<standards::SchemeCurves> ComputeSchemeOverRange(const SchemeRecord& scheme,
                                                              const CurveRange& range,
                                                              const CurveMonitor& monitor = {});

// The scheme's characteristic points (standards/scheme_characteristics.h) at the objectives
// (fractions); none when the cell forms no scheme or keepComputing abandoned them.
std::optional<standards::SchemeCharacteristics> ComputeSchemeCharacteristicsOf(
    const SchemeRecord& scheme, const engine::QualityObjectives& objectives,
    const engine::KeepComputing& keepComputing = {});

// The block's body, and the record read back from one with its checks: an empty text when the
// body holds a scheme the tables form, otherwise the reason naming the field.
std::vector<std::uint8_t> EncodeSchemeBody(const SchemeRecord& scheme);
std::string DecodeSchemeBody(std::span<const std::uint8_t> body, SchemeRecord& scheme);

}  // namespace doc
