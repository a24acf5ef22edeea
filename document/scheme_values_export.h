// The values list and export of a document that keeps an inspection scheme: the scheme's
// columns (document/scheme_columns.h) in place of the plan's, with six significant digits, lot
// qualities and the AOQ in percent, as lotwise-cli scheme prints its table.
#pragma once

#include <string>
#include <vector>

#include "document/plot9_doc.h"

namespace doc {

// True when the list and the export show the scheme's columns.
bool ListsSchemeValues(const CPlot9Doc& document);

std::vector<std::string> SchemeValuesHeaders(const CPlot9Doc& document);
int SchemeValuesRowCount(const CPlot9Doc& document);
std::vector<std::string> SchemeValuesListRow(const CPlot9Doc& document, int row);

// The header line, then one line per row, fields joined by ";", each line ended by CR LF.
std::string FormatSchemeValuesExport(const CPlot9Doc& document);

}  // namespace doc
