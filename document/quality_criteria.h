// Quality objectives of a plan search: an AQL accepted except with risk alpha, an LQL rejected
// except with risk beta, and the double search's optQL, all in percent.
#pragma once

namespace doc {

// Held by the command or button that asks for them; a document also keeps the last ones
// entered (CPlot9Doc::Objectives).
struct QualityCriteria {
    double Aql = 0.0;
    double Lql = 0.0;
    double Alpha = 0.0;
    double Beta = 0.0;
    double OptQl = 0.0;  // 0 when the dialog did not ask for it

    friend bool operator==(const QualityCriteria&, const QualityCriteria&) = default;
};

}  // namespace doc
