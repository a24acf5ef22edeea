// The scheme's curves on a document's chart: their names, the curve plotted in place of the
// installed plan's (the plan's OC curve stays the stored series, so that readers of the fixed
// part show that), and the chart's values of the one plotted.
#pragma once

#include <string>

#include "document/plot9_doc.h"

namespace doc {

// "Scheme acceptance", "Share of lots under tightened inspection", "Lots before
// discontinuation", "Discontinued within 50 lots" (the scheme's first lots followed).
std::string SchemeCurveText(SchemeCurve curve, int horizonLots);
// The ordinate of the caption: "Acceptance Probability (%)", "Share of lots (%)", "Number of
// lots", "Probability of discontinuation (%)".
std::string SchemeOrdinateName(SchemeCurve curve);

// The scheme curve the chart plots; None when it plots a curve of the installed plan.
SchemeCurve ShownSchemeCurve(const CPlot9Doc& document);

// The value of a scheme curve at one lot quality, as the chart draws it: the expected lots
// before discontinuation are drawn up to kLotsDrawnAtMost times the lots followed (beyond,
// and where inspection may never stop, at that height), so that the chart's own scale shows
// where discontinuation comes within reach.
inline constexpr double kLotsDrawnAtMost = 10.0;
double SchemeCurveValue(const standards::SchemePoint& point, SchemeCurve curve, int horizonLots);

// Plots a scheme curve (the document must hold a scheme): the ordinate kind of the curve, the
// automatic maximum, and the chart's values filled from the scheme's curves.
void SelectSchemeCurve(CPlot9Doc& document, SchemeCurve curve);

// Fills SchemeSlot with the plotted scheme curve's values at each row of the scheme's curves.
void FillSchemeSlot(CPlot9Doc& document);

}  // namespace doc
