// The values list and export of the installed plan's curves. The header "% non conform" is
// written as data: passing it as a printf format would read "% n" as a conversion. The file is
// written to a temporary beside the target and renamed over it, so a failure keeps the old one.
#include "document/values_export.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "document/curve_choice.h"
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

namespace {

std::string ErrorText(int error) {
    return error != 0 ? std::strerror(error) : std::string("write failed");
}

// Writes all of text to an open file and closes it; 0 on success, otherwise the error number
// (or -1 when the library gave none).
int WriteAndClose(std::FILE* file, const std::string& text) {
    int error = 0;
    if (std::fwrite(text.data(), 1, text.size(), file) != text.size()) {
        error = errno != 0 ? errno : -1;
    }
    if (std::fflush(file) != 0 && error == 0) {
        error = errno != 0 ? errno : -1;
    }
    if (std::fclose(file) != 0 && error == 0) {
        error = errno != 0 ? errno : -1;
    }
    return error;
}

FileResult WriteInPlace(const std::string& path, const std::string& text) {
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return {false, "Cannot create " + path + ": " + ErrorText(errno) + "."};
    }
    const int error = WriteAndClose(file, text);
    if (error != 0) {
        return {false, "Cannot write " + path + ": " + ErrorText(error > 0 ? error : 0) + "."};
    }
    return {};
}

// A new file beside target, opened exclusively so that no other file is ever overwritten.
std::FILE* CreateTemporaryBeside(const std::filesystem::path& target,
                                 std::filesystem::path& temporary, int& error) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target;
        temporary += attempt == 0 ? std::string(".writing") : ".writing" + std::to_string(attempt);
        errno = 0;
        std::FILE* file = std::fopen(temporary.c_str(), "wbx");
        if (file != nullptr) {
            return file;
        }
        error = errno;
        if (error != EEXIST) {
            return nullptr;
        }
    }
    return nullptr;
}

}  // namespace

FileResult WriteValuesExport(const std::string& path, const CPlot9Doc& document) {
    namespace fs = std::filesystem;
    const std::string text = FormatValuesExport(document);
    std::error_code ec;
    fs::path target(path);
    const fs::file_status status = fs::status(target, ec);
    const bool exists = !ec && fs::exists(status);
    if (exists && !fs::is_regular_file(status)) {
        return WriteInPlace(path, text);
    }
    if (exists && fs::is_symlink(fs::symlink_status(target, ec))) {
        // Replace the file the link names, not the link.
        const fs::path resolved = fs::canonical(target, ec);
        if (!ec) {
            target = resolved;
        }
    }
    fs::path temporary;
    int error = 0;
    std::FILE* file = CreateTemporaryBeside(target, temporary, error);
    if (file == nullptr) {
        return {false, "Cannot create " + path + ": " + ErrorText(error) + "."};
    }
    error = WriteAndClose(file, text);
    if (error != 0) {
        fs::remove(temporary, ec);
        return {false, "Cannot write " + path + ": " + ErrorText(error > 0 ? error : 0) + "."};
    }
    if (exists) {
        // The replacement keeps the access rights of the file it replaces.
        const fs::perms rights = fs::status(target, ec).permissions();
        if (!ec && rights != fs::perms::unknown) {
            fs::permissions(temporary, rights, ec);
        }
    }
    std::error_code renameError;
    fs::rename(temporary, target, renameError);
    if (renameError) {
        fs::remove(temporary, ec);
        return {false, "Cannot replace " + path + ": " + renameError.message() + "."};
    }
    return {};
}

}  // namespace doc
