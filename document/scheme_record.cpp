// The scheme record's query, curves and stored block, each value read back held to what the
// Standard plan dialog and the scheme settings could have stored.
#include "document/scheme_record.h"

#include "document/byte_fields.h"
#include "document/field_checks_plans.h"
#include "document/loaded_field_checker.h"

namespace doc {

namespace {

// Converts a SchemeRecord in three directions: to a table query, to computed curves or
// characteristic points, and to and from the bytes of a file. The record holds only the cell and
// settings, so each computation looks the plans up again through SchemeQuery and LookUpScheme.
// DecodeSchemeBody makes the same lookup, which means a record it accepts has a cell that formed a
// scheme when it was read.
constexpr int kLevelCount = 7;
// Together with kLevelCount this bounds what DecodeSchemeBody casts to an enumeration, so both
// must keep pace with the enumerators.
constexpr int kRuleCount = 3;

}  // namespace

// Undoes the conversions of SchemeRecordOf: the level goes back to its text and the AQL column to
// its percentage.
standards::StandardQuery SchemeQuery(const SchemeRecord& scheme) {
    standards::StandardQuery query;
    query.LotSize = scheme.LotSize;
    query.Level = std::string(standards::LevelName(scheme.Level));
    query.AqlPercent = standards::AqlPercent(scheme.Aql);
    query.Type = scheme.Type;
    return query;
}

std::optional<standards::SchemeCurves> ComputeSchemeOverRange(const SchemeRecord& scheme,
                                                              const CurveRange& range,
                                                              const CurveMonitor& monitor) {
    const standards::InspectionScheme cell = standards::LookUpScheme(SchemeQuery(scheme));
    if (!cell.Ok) {
        return std::nullopt;
    }
    std::vector<double> specific;
    for (int i = 0; i < range.UsableSpecificCount(); ++i) {
        specific.push_back(range.SpecificValues[static_cast<std::size_t>(i)]);
    }
    standards::SchemeMonitor told;
    // An empty monitor leaves told empty too; wrapping it regardless would hand over a function
    // that looks usable but calls nothing. The reference captured is good only during this call.
    if (monitor) {
        told = [&monitor](int done, int total) {
            return monitor({CurvePass::Curves, done, total});
        };
    }
    // The range limits are percentages and the computation takes fractions, so 0 to 10 % goes in
    // as 0.0 to 0.1; the specific values are fractions already and pass unscaled. A PointCount of
    // 100 is passed on as 101.
    return standards::ComputeSchemeCurves(standards::StepsOf(cell), scheme.LotSize, scheme.Settings,
                                          range.Minimum / 100.0, range.Maximum / 100.0,
                                          range.PointCount + 1, specific, told);
}

std::optional<standards::SchemeCharacteristics> ComputeSchemeCharacteristicsOf(
    const SchemeRecord& scheme, const engine::QualityObjectives& objectives,
    const engine::KeepComputing& keepComputing) {
    const standards::InspectionScheme cell = standards::LookUpScheme(SchemeQuery(scheme));
    if (!cell.Ok) {
        return std::nullopt;
    }
    return standards::ComputeSchemeCharacteristics(standards::StepsOf(cell), scheme.LotSize,
                                                   scheme.Settings, objectives, keepComputing);
}

// Field order and widths must match the reads in DecodeSchemeBody. Enumerations are written as
// their numeric values, so renumbering one would change the meaning of stored files. The computed
// curves are not written and have to be computed again after loading.
std::vector<std::uint8_t> EncodeSchemeBody(const SchemeRecord& scheme) {
    ByteWriter body;
    body.Int32(scheme.LotSize);
    body.Int32(static_cast<std::int32_t>(scheme.Level));
    body.Int32(scheme.Aql);
    body.Int32(static_cast<std::int32_t>(scheme.Type));
    body.Byte(scheme.Settings.Rules.ReducedInspection ? 1 : 0);
    body.Int32(static_cast<std::int32_t>(scheme.Settings.Rules.Discontinuation));
    body.Int32(scheme.Settings.Rules.DiscontinuationLimit);
    body.Int32(scheme.Settings.HorizonLots);
    body.Byte(static_cast<std::uint8_t>(scheme.Curve));
    return body.Take();
}

std::string DecodeSchemeBody(std::span<const std::uint8_t> body, SchemeRecord& scheme) {
    ByteReader reader(body);
    std::int32_t lotSize = 0, level = 0, aql = 0, type = 0, rule = 0, limit = 0, horizon = 0;
    std::uint8_t reduced = 0, curve = 0;
    reader.Int32("Scheme.LotSize", lotSize);
    reader.Int32("Scheme.Level", level);
    reader.Int32("Scheme.Aql", aql);
    reader.Int32("Scheme.PlanType", type);
    reader.Byte("Scheme.ReducedInspection", reduced);
    reader.Int32("Scheme.Discontinuation", rule);
    reader.Int32("Scheme.DiscontinuationLimit", limit);
    reader.Int32("Scheme.HorizonLots", horizon);
    reader.Byte("Scheme.SchemeCurve", curve);
    // Checked before any value is used, since the locals start at zero and a field that was not
    // read could pass for a real 0.
    if (reader.Failed()) {
        return reader.Error();
    }
    // The ranges are checked on the raw integers, before the casts below turn them into
    // enumerations and table indexes.
    LoadedFieldChecker c;
    c.Within("Scheme.LotSize", lotSize, standards::kSmallestLot, kMaxLotSize);
    c.Within("Scheme.Level", level, 0, kLevelCount - 1);
    c.Within("Scheme.Aql", aql, 0, standards::kAqlCount - 1);
    c.Within("Scheme.PlanType", type, 0, standards::kPlanTypeCount - 1);
    c.Within("Scheme.ReducedInspection", reduced, 0, 1);
    c.Within("Scheme.Discontinuation", rule, 0, kRuleCount - 1);
    c.Within("Scheme.DiscontinuationLimit", limit, 1, standards::kLargestDiscontinuationLimit);
    c.Within("Scheme.HorizonLots", horizon, 1, standards::kLargestHorizonLots);
    // The upper bound is the count itself, not one less as for the other enumerations: None takes
    // 0 and the 4 curves take 1 to 4.
    c.Within("Scheme.SchemeCurve", curve, 0, kSchemeCurveCount);
    if (!c.Problem().empty()) {
        return c.Problem();
    }
    SchemeRecord read;
    read.LotSize = lotSize;
    read.Level = static_cast<standards::InspectionLevel>(level);
    read.Aql = aql;
    read.Type = static_cast<standards::PlanType>(type);
    read.Settings.Rules.ReducedInspection = reduced == 1;
    read.Settings.Rules.Discontinuation = static_cast<standards::DiscontinuationRule>(rule);
    read.Settings.Rules.DiscontinuationLimit = limit;
    read.Settings.HorizonLots = horizon;
    read.Curve = static_cast<SchemeCurve>(curve);
    // Fields that are each within range can still combine into a cell without a scheme, which only
    // the lookup shows.
    const standards::InspectionScheme cell = standards::LookUpScheme(SchemeQuery(read));
    if (!cell.Ok) {
        return "Scheme: lot size " + std::to_string(lotSize) + ", level " +
               std::string(standards::LevelName(read.Level)) + ", AQL " +
               std::string(standards::AqlText(aql)) + " forms no scheme: " + cell.Message + ".";
    }
    // Assigned last, so the caller's record is unchanged whenever a reason is returned.
    scheme = read;
    return {};
}

}  // namespace doc
