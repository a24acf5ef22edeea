// The values list and export of the installed plan's curves. The header "% non conform" is
// written as data: passing it as a printf format would read "% n" as a conversion. The file is
// written through the safe writer, so a failure keeps the old one.
#include "document/values_export.h"

#include <algorithm>

#include "document/curve_choice.h"
#include "document/scheme_values_export.h"
#include "engine/curve_record_layout.h"
#include "engine/number_text.h"
#include "engine/plan_step.h"

namespace doc {

ValuesColumns ChooseValuesColumns(const CPlot9Doc& document) {
    ValuesColumns columns;
    const PlanKind base = BaseKind(document.PlanKind);
    if (base == PlanKind::None) {
        return columns;  // no plan: no columns
    }
    const PlanRecordSettings settings = document.InstalledPlanSettings();
    const int lotKind = settings.LotKind;
    const int removal = settings.DefectRemoval;
    const int lotSize = settings.LotSize;
    int t = settings.Truncation;
    if (lotKind == engine::kSingleLot) {
        // A single lot lists its mean controlled number, as the curve type dialog offers it;
        // not its mean quality values.
        columns.Count = 3;
    } else if (removal == kNoDefectRemoval || lotSize > 1000000) {
        columns.Count = 3;
    } else {
        columns.Count = 5;
    }
    // A truncation code beyond the lists (never stored by a dialog) reads the first column's
    // slots rather than a slot of another curve.
    if (t < 0 || t >= engine::kStepControlledNumberCount) {
        t = 0;
    }
    columns.AbscissaSlot = engine::kStepQuality;
    columns.OcSlot = CurveSlotOf(base, t, CurveType::Acceptance, 0);
    columns.CountSlot = CurveSlotOf(base, t, CurveType::ControlledNumber, 0);
    columns.AfterControlSlot = CurveSlotOf(base, t, CurveType::QualityAfterControl, 0);
    columns.ControlSlot = CurveSlotOf(base, t, CurveType::QualityControl, 0);
    return columns;
}

std::vector<std::string> ValuesHeaders(int count, engine::CountKind countKind) {
    static const char* const kHeaders[] = {"% non conform", "Efficiency", "Mean Controlled Number",
                                           "Mean Quality After Control", "Mean Quality Control"};
    std::vector<std::string> headers;
    for (int i = 0; i < count && i < 5; ++i) {
        headers.emplace_back(kHeaders[i]);
    }
    if (!headers.empty() && countKind == engine::CountKind::Nonconformities) {
        headers.front() = "Nonconformities per 100 units";
    }
    return headers;
}

int ValuesRowCount(const CPlot9Doc& document) {
    if (BaseKind(document.PlanKind) == PlanKind::None) {
        return 0;
    }
    return std::clamp(document.LastCurveTable().RecordCount(), 0, kCurveRows);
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
    if (ListsSchemeValues(document)) {
        return FormatSchemeValuesExport(document);
    }
    const ValuesColumns columns = ChooseValuesColumns(document);
    std::string text;
    if (columns.Count == 0) {
        return text;
    }
    const std::vector<std::string> headers = ValuesHeaders(columns.Count, document.CountKind);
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

FileResult WriteValuesExport(const std::string& path, const CPlot9Doc& document) {
    return WriteFileSafely(path, FormatValuesExport(document));
}

}  // namespace doc
