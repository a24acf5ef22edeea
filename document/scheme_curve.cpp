// The scheme's curves as the chart plots them, from the scheme's computed points.
#include "document/scheme_curve.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace doc {

namespace {

// Chooses which scheme curve a document's chart shows and turns the computed points into the
// numbers plotted. SelectSchemeCurve records the choice in the document's Scheme, then
// FillSchemeSlot writes one value per point into SchemeSlot through SchemeCurveValue.
// ShownSchemeCurve is the gate: without both a scheme and its computed values it answers None, and
// the slot is left at zero.
constexpr std::size_t kTightened = static_cast<std::size_t>(standards::Severity::Tightened);

}  // namespace

std::string SchemeCurveText(SchemeCurve curve, int horizonLots) {
    switch (curve) {
        case SchemeCurve::Acceptance:
            return "Scheme acceptance";
        case SchemeCurve::TightenedShare:
            return "Share of lots under tightened inspection";
        case SchemeCurve::LotsBeforeDiscontinuation:
            return "Lots before discontinuation";
        case SchemeCurve::DiscontinuedWithin:
            return "Discontinued within " + std::to_string(horizonLots) + " lots";
        case SchemeCurve::None:
            break;
    }
    return {};
}

std::string SchemeOrdinateName(SchemeCurve curve) {
    switch (curve) {
        case SchemeCurve::Acceptance:
            return "Acceptance Probability (%)";
        case SchemeCurve::TightenedShare:
            return "Share of lots (%)";
        case SchemeCurve::LotsBeforeDiscontinuation:
            return "Number of lots";
        case SchemeCurve::DiscontinuedWithin:
            return "Probability of discontinuation (%)";
        case SchemeCurve::None:
            break;
    }
    return {};
}

SchemeCurve ShownSchemeCurve(const CPlot9Doc& d) {
    return d.Scheme && d.SchemeValues ? d.Scheme->Curve : SchemeCurve::None;
}

double SchemeCurveValue(const standards::SchemePoint& p, SchemeCurve curve, int horizonLots) {
    switch (curve) {
        case SchemeCurve::Acceptance:
            return p.Acceptance;
        case SchemeCurve::TightenedShare:
            return p.Share[kTightened];
        case SchemeCurve::LotsBeforeDiscontinuation:
            // With 50 lots followed the ceiling is 500: an expected 120 lots is drawn as 120,
            // while 2000 or infinity is drawn as 500.
            return std::min(p.LotsBeforeDiscontinuation, kLotsDrawnAtMost * horizonLots);
        case SchemeCurve::DiscontinuedWithin:
            return p.DiscontinuedWithin;
        case SchemeCurve::None:
            break;
    }
    return 0.0;
}

void SelectSchemeCurve(CPlot9Doc& d, SchemeCurve curve) {
    // The installed plan's OC curve is the stored series.
    d.SelectCurve(CurveType::Acceptance, 1);
    if (!d.Scheme) {
        return;
    }
    // Set before FillSchemeSlot, which reads the choice back from the record.
    d.Scheme->Curve = curve;
    d.OrdinateKind = curve == SchemeCurve::LotsBeforeDiscontinuation ? OrdinateKind::Count
                                                                     : OrdinateKind::Probability;
    FillSchemeSlot(d);
}

void FillSchemeSlot(CPlot9Doc& d) {
    // Clearing first keeps an earlier curve's values from surviving in rows past the last point,
    // or in the whole slot when no scheme curve is shown.
    d.SchemeSlot.fill(0.0);
    const SchemeCurve curve = ShownSchemeCurve(d);
    if (curve == SchemeCurve::None) {
        return;
    }
    // A curve other than None implies that Scheme and SchemeValues are both present, so neither is
    // tested again before use.
    const std::vector<standards::SchemePoint>& points = d.SchemeValues->Points;
    const std::size_t rows = std::min(points.size(), d.SchemeSlot.size());
    for (std::size_t r = 0; r < rows; ++r) {
        d.SchemeSlot[r] = SchemeCurveValue(points[r], curve, d.Scheme->Settings.HorizonLots);
    }
}

}  // namespace doc
