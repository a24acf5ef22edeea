// The values list and export of the installed plan's curves. The header "% non conform" is
// written as data: passing it as a printf format would read "% n" as a conversion.
#include "document/values_export.h"

#include <fstream>

#include "engine/number_text.h"

namespace doc {

ValuesColumns ChooseValuesColumns(const CPlot9Doc& document) {
    ValuesColumns columns;
    const int base = BaseKind(document.PlanKind);
    int lotKind = 0;
    int removal = 0;
    int lotSize = 0;
    int t = 0;
    switch (base) {
        case kSinglePlan:
            lotKind = document.SinglePlan.LotKind;
            removal = document.SinglePlan.DefectRemoval;
            lotSize = document.SinglePlan.LotSize;
            t = document.SinglePlan.Truncation;
            break;
        case kDoublePlan:
            lotKind = document.DoublePlan.LotKind;
            removal = document.DoublePlan.DefectRemoval;
            lotSize = document.DoublePlan.LotSize;
            t = document.DoublePlan.Truncation;
            break;
        case kMultiplePlan:
            lotKind = document.MultiplePlan.LotKind;
            removal = document.MultiplePlan.DefectRemoval;
            lotSize = document.MultiplePlan.LotSize;
            t = document.MultiplePlan.Truncation;
            break;
        case kProgressivePlan:
            lotKind = document.ProgressivePlan.LotKind;
            removal = document.ProgressivePlan.DefectRemoval;
            lotSize = document.ProgressivePlan.LotSize;
            break;
        default:
            return columns;  // no plan: no columns
    }
    if (lotKind == kSingleLot) {
        columns.Count = 2;
    } else if (removal == kNoDefectRemoval || lotSize > 1000000) {
        columns.Count = 3;
    } else {
        columns.Count = 5;
    }
    if (base == kProgressivePlan) {
        columns.CountSlot = 4;
        columns.AfterControlSlot = 5;
        columns.ControlSlot = 6;
    } else {
        // A truncation code beyond the lists (never stored by a dialog) reads the first
        // column's slots rather than a slot of another curve.
        if (t < 0 || t > 4) {
            t = 0;
        }
        columns.CountSlot = 2 + t;
        columns.AfterControlSlot = 10;
        columns.ControlSlot = t == 0 ? 7 : (t <= 2 ? 8 : 9);
    }
    return columns;
}

std::vector<std::string> ValuesHeaders(int count) {
    static const char* const kHeaders[] = {"% non conform", "Efficiency", "Mean Controlled Number",
                                           "Mean Quality After Control", "Mean Quality Control"};
    std::vector<std::string> headers;
    for (int i = 0; i < count && i < 5; ++i) {
        headers.emplace_back(kHeaders[i]);
    }
    return headers;
}

int ValuesRowCount(const CPlot9Doc& document) {
    if (BaseKind(document.PlanKind) == kNoPlan) {
        return 0;
    }
    int rows = document.Range.PointCount + 1 + document.Range.UsableSpecificCount();
    if (rows < 0) {
        rows = 0;
    }
    return rows > kCurveRows ? kCurveRows : rows;
}

std::vector<std::string> ValuesListRow(const CPlot9Doc& document, const ValuesColumns& columns,
                                       int row) {
    const auto& c = document.Curves;
    std::vector<std::string> cells;
    cells.push_back(engine::FormatFixed(100.0 * c[columns.AbscissaSlot][row], 3, 6));
    cells.push_back(engine::FormatFixed(100.0 * c[columns.OcSlot][row], 5, 7));
    if (columns.Count > 2) {
        cells.push_back(engine::FormatFixed(c[columns.CountSlot][row], 1, 9));
    }
    if (columns.Count > 3) {
        cells.push_back(engine::FormatFixed(100.0 * c[columns.AfterControlSlot][row], 3, 6));
        cells.push_back(engine::FormatFixed(c[columns.ControlSlot][row], 1, 9));
    }
    return cells;
}

std::string FormatValuesExport(const CPlot9Doc& document) {
    const ValuesColumns columns = ChooseValuesColumns(document);
    std::string text;
    if (columns.Count == 0) {
        return text;
    }
    const std::vector<std::string> headers = ValuesHeaders(columns.Count);
    for (std::size_t i = 0; i < headers.size(); ++i) {
        if (i > 0) {
            text += ';';
        }
        text += headers[i];
    }
    text += "\r\n";
    const auto& c = document.Curves;
    const int rows = ValuesRowCount(document);
    for (int r = 0; r < rows; ++r) {
        text += engine::FormatGeneral(100.0 * c[columns.AbscissaSlot][r]);
        text += ';';
        text += engine::FormatGeneral(100.0 * c[columns.OcSlot][r]);
        if (columns.Count > 2) {
            text += ';';
            text += engine::FormatGeneral(c[columns.CountSlot][r]);
        }
        if (columns.Count > 3) {
            text += ';';
            text += engine::FormatGeneral(100.0 * c[columns.AfterControlSlot][r]);
            text += ';';
            text += engine::FormatGeneral(c[columns.ControlSlot][r]);
        }
        text += "\r\n";
    }
    return text;
}

bool WriteValuesExport(const std::string& path, const CPlot9Doc& document) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        return false;
    }
    const std::string text = FormatValuesExport(document);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    file.close();
    return static_cast<bool>(file);
}

}  // namespace doc
