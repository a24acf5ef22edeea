// The values list of the installed plan and its export as semicolon-separated text: the column
// choice (2, 3 or 5 columns from the lot kind, the defect removal and the lot size), the slots
// each column reads, the list's cell formats and the export lines ended by CR LF, written
// through the safe writer so that a failed export never leaves a truncated file behind.
#pragma once

#include <string>
#include <vector>

#include "document/document_file.h"
#include "document/plot9_doc.h"
#include "engine/count_law.h"
#include "engine/curve_record_layout.h"

namespace doc {

struct ValuesColumns {
    int Count = 0;  // 0 when no plan is installed, otherwise 2, 3 or 5
    int AbscissaSlot = engine::kStepQuality;
    int OcSlot = engine::kStepAcceptance;
    int CountSlot = 0;         // mean controlled number
    int AfterControlSlot = 0;  // mean quality after control
    int ControlSlot = 0;       // mean quality control
};

ValuesColumns ChooseValuesColumns(const CPlot9Doc& document);

// The header texts of the first count columns: "% non conform", "Efficiency", "Mean Controlled
// Number", "Mean Quality After Control", "Mean Quality Control"; the quality column of
// nonconformities is "Nonconformities per 100 units".
std::vector<std::string> ValuesHeaders(int count,
                                       engine::CountKind countKind = engine::CountKind::Items);

// Rows listed: those of the last computation, PointCount + SpecificCount + 1 of the range it
// ran over (grid first, then the specific values), never more than the curve storage holds;
// 0 without a plan or before any computation. The range itself is not read: a refused curve
// parameters dialog changes it without recomputing, and rows never computed are not values.
int ValuesRowCount(const CPlot9Doc& document);

// The cells of one list row: lot quality and acceptance in percent ("%6.3f", "%7.5f"), the mean
// controlled number ("%9.1f"), the mean quality after control in percent ("%6.3f") and the mean
// quality control ("%9.1f"), as many as the columns.
std::vector<std::string> ValuesListRow(const CPlot9Doc& document, const ValuesColumns& columns,
                                       int row);

// The exported text (the scheme's columns for a document that keeps a scheme,
// document/scheme_values_export.h): the header line, then one line per row, fields joined by ";"
// with every number in "%g" form, each line ended by CR LF. Without a plan the text is empty and no
// slot is read.
std::string FormatValuesExport(const CPlot9Doc& document);

// Writes the exported text to path through WriteFileSafely: on failure any earlier file is left
// as it was and Message names the file and the reason.
FileResult WriteValuesExport(const std::string& path, const CPlot9Doc& document);

}  // namespace doc
