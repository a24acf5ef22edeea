// The chart options' flags and their help texts, which name the curve types as the type of
// curve dialog does.
#include "cli/chart_option_flags.h"

namespace cli {

// The flags only store texts, which stay empty when not given. ApplyChartOptions checks them
// later, when there is a document to check them against; until then o must stay alive.
void AddChartOptions(CLI::App& command, ChartOptions& o, ChartOptionSet set) {
    const bool render = set == ChartOptionSet::Render;
    command.add_option(
        "--curve-type", o.CurveType,
        "the curve the chart plots, as the type of curve dialog offers it: " + CurveTypeNames() +
            (render ? " (default: the document's)" : " (default efficiency)"));
    command.add_option("--curve-step", o.CurveStep,
                       "the step of an acceptance, indecision or rejection curve, 1 to the "
                       "plan's steps (default 1)");
    command.add_option("--color", o.Color,
                       render ? "curve colour #RRGGBB (default: the document's)"
                              : "curve colour #RRGGBB (default #0000FF, blue)");
    // Without this flag MaxOrdinate stays empty for a new document, and ApplyChartOptions then
    // leaves the document's maximum untouched.
    if (render) {
        command.add_option("--max-ordinate", o.MaxOrdinate,
                           "top of the ordinate axis, above 0: percent for probabilities and "
                           "the mean quality after control, items (groups) for the counts "
                           "(default automatic)");
    }
}

}  // namespace cli
