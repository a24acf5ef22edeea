// The scheme's rows as the values list shows them and the export writes them.
#include "document/scheme_values_export.h"

#include <algorithm>

#include "document/scheme_columns.h"
#include "engine/number_text.h"

namespace doc {

// Turns a document's computed scheme points into text cells, with the header and the rows both
// walking SchemeColumns so that they line up. ListsSchemeValues is the condition to test first:
// the header and row functions use the scheme and its values unchecked, while the row count is 0
// without them.
bool ListsSchemeValues(const CPlot9Doc& d) {
    return d.Scheme && d.SchemeValues;
}

std::vector<std::string> SchemeValuesHeaders(const CPlot9Doc& d) {
    std::vector<std::string> headers;
    for (const SchemeColumn& column : SchemeColumns()) {
        headers.push_back(SchemeHeading(column, d.Scheme->Settings.HorizonLots));
    }
    return headers;
}

int SchemeValuesRowCount(const CPlot9Doc& d) {
    return ListsSchemeValues(d) ? static_cast<int>(d.SchemeValues->Points.size()) : 0;
}

std::vector<std::string> SchemeValuesListRow(const CPlot9Doc& d, int row) {
    // The index is not checked, so row must lie between 0 and SchemeValuesRowCount less one.
    const standards::SchemePoint& p = d.SchemeValues->Points[static_cast<std::size_t>(row)];
    std::vector<std::string> cells;
    for (const SchemeColumn& column : SchemeColumns()) {
        const double v = column.Value(p);
        // A lot quality of 0.015 is listed as 1.5, while a Pa of 0.95 stays 0.95.
        cells.push_back(engine::FormatGeneral(column.Percent ? 100.0 * v : v));
    }
    return cells;
}

std::string FormatSchemeValuesExport(const CPlot9Doc& d) {
    auto line = [](const std::vector<std::string>& fields) {
        std::string text;
        for (const std::string& field : fields) {
            text += text.empty() ? "" : ";";
            text += field;
        }
        return text + "\r\n";
    };
    // The header reads the scheme's settings even when there are no rows, so the document must
    // hold a scheme.
    std::string text = line(SchemeValuesHeaders(d));
    for (int r = 0; r < SchemeValuesRowCount(d); ++r) {
        text += line(SchemeValuesListRow(d, r));
    }
    return text;
}

}  // namespace doc
