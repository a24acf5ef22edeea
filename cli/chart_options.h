// The chart options of "document new" and "render" and their checks (their command-line flags
// are in chart_option_flags.h): the curve the chart plots (the type of curve dialog's choice),
// the curve colour and, for "render", the ordinate maximum (the maximum on curve dialog's), so
// that the tool draws any curve the desktop can show. A document file keeps the curve and its
// colour; the maximum is not stored (the desktop opens every document with the automatic
// maximum), so only "render" takes it.
#pragma once

#include <string>

#include "document/plot9_doc.h"

namespace cli {

struct ChartOptions {
    std::string CurveType;  // empty: the curve the document plots

    std::string CurveStep;
    std::string MaxOrdinate;
    std::string Color;
};

// The option name of a curve type: its button text in lower case, words joined by "-", without
// a closing " curve" ("Mean quality after control" -> "mean-quality-after-control",
// "Efficiency curve" -> "efficiency").
std::string CurveTypeOptionName(doc::CurveType type);

// The names of all curve types, in the order of the type of curve dialog, comma-separated.
std::string CurveTypeNames();

// Applies the options to a document whose plan is computed, with the desktop's checks: a curve
// type the plan offers and a step among those computed, then a maximum above 0, then a colour.
// A refused value, or any option for a document without a plan, ends the command with status 2.
void ApplyChartOptions(const ChartOptions& options, doc::CPlot9Doc& document);

}  // namespace cli
