// Writing and reading the document file field by field in little-endian order (never by
// copying structures, whose layout and byte order belong to the compiler), and the extension
// area after the specific values; saving goes through the safe writer.
#include "document/document_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "document/byte_fields.h"
#include "document/curve_driver.h"
#include "document/document_extension.h"
#include "document/loaded_document_checks.h"
#include "document/record_rows.h"

namespace doc {

namespace {

// One list of rows serves writing and reading, so that the two orders cannot drift apart.
// Note the stored order of the range: maximum before minimum.
template <typename Io, typename Doc>
void PlanRows(Io& io, Doc& d) {
    SinglePlanRows(io, d.SinglePlan, "SinglePlan");
    DoublePlanRows(io, d.DoublePlan, "DoublePlan");
    MultiplePlanRows(io, d.MultiplePlan, "MultiplePlan");
    ProgressivePlanRows(io, d.ProgressivePlan, "ProgressivePlan");
    io.Double("Range.Maximum", d.Range.Maximum);
    io.Double("Range.Minimum", d.Range.Minimum);
    io.Int32("Range.PointCount", d.Range.PointCount);
    io.Int32("Range.SpecificCount", d.Range.SpecificCount);
}

}  // namespace

std::vector<std::uint8_t> EncodeDocument(const CPlot9Doc& d) {
    ByteWriter writer;
    writer.Int32(StoredValue(d.PlanKind));
    writer.Int32(static_cast<std::int32_t>(d.CurveColor));
    writer.Int32(StoredValue(d.OrdinateKind));
    writer.Int32(StoredValue(d.CurveType));
    writer.Int32(d.CurveStep);
    writer.Int32(d.ScrollX);
    writer.Int32(d.XSeries);
    writer.Int32(d.YSeries);
    writer.Int32(d.SeriesLength);
    NamedWriter named{writer};
    PlanRows(named, d);
    // The count written is the count of values that follow, so that the file reads back.
    const int count = d.Range.UsableSpecificCount();
    for (int i = 0; i < count; ++i) {
        writer.Double(d.Range.SpecificValues[i]);
    }
    std::vector<std::uint8_t> bytes = writer.Take();
    const std::size_t countAt = kDocumentFixedBytes - 4;
    for (int i = 0; i < 4; ++i) {
        bytes[countAt + i] =
            static_cast<std::uint8_t>(static_cast<std::uint32_t>(count) >> (8 * i));
    }
    const std::vector<std::uint8_t> extension = EncodeDocumentExtension(d);
    bytes.insert(bytes.end(), extension.begin(), extension.end());
    return bytes;
}

std::vector<std::uint8_t> EncodeDocumentContent(const CPlot9Doc& d) {
    std::vector<std::uint8_t> bytes = EncodeDocument(d);
    // ScrollX is the sixth 32-bit field of the file.
    constexpr std::size_t kScrollXAt = 5 * 4;
    std::fill_n(bytes.begin() + kScrollXAt, 4, std::uint8_t{0});
    return bytes;
}

FileResult DecodeDocument(std::span<const std::uint8_t> bytes, CPlot9Doc& d) {
    CPlot9Doc loaded;
    ByteReader reader(bytes);
    std::int32_t color = 0;
    // The codes are stored as they are read; CheckLoadedDocument refuses any outside the lists.
    std::int32_t planKind = 0;
    std::int32_t ordinateKind = 0;
    std::int32_t curveType = 0;
    reader.Int32("PlanKind", planKind);
    reader.Int32("CurveColor", color);
    reader.Int32("OrdinateKind", ordinateKind);
    reader.Int32("CurveType", curveType);
    reader.Int32("CurveStep", loaded.CurveStep);
    reader.Int32("ScrollX", loaded.ScrollX);
    reader.Int32("XSeries", loaded.XSeries);
    reader.Int32("YSeries", loaded.YSeries);
    reader.Int32("SeriesLength", loaded.SeriesLength);
    loaded.CurveColor = static_cast<std::uint32_t>(color);
    loaded.PlanKind = static_cast<PlanKind>(planKind);
    loaded.OrdinateKind = static_cast<OrdinateKind>(ordinateKind);
    loaded.CurveType = static_cast<CurveType>(curveType);
    PlanRows(reader, loaded);
    if (reader.Failed()) {
        return {false, reader.Error()};
    }
    const std::int32_t count = loaded.Range.SpecificCount;
    if (count < 0 || count > kMaxSpecificCount) {
        return {false, "Range.SpecificCount is " + std::to_string(count) +
                           "; it must be between 0 and " + std::to_string(kMaxSpecificCount) + "."};
    }
    if (reader.Left() < 8 * static_cast<std::size_t>(count)) {
        return {false, "The document file ends before Range.SpecificValues: " +
                           std::to_string(count) + " values need " + std::to_string(8 * count) +
                           " bytes, " + std::to_string(reader.Left()) + " are left."};
    }
    loaded.Range.SpecificValues.assign(static_cast<std::size_t>(count), 0.0);
    for (double& v : loaded.Range.SpecificValues) {
        reader.Double("Range.SpecificValues", v);
    }
    // Bytes that do not open an extension area are ignored, as they always were. The area is
    // read first, as its count kind sets the bounds of the lot qualities.
    const std::size_t end = bytes.size() - reader.Left();
    if (const std::string problem = DecodeDocumentExtension(bytes.subspan(end), end, loaded);
        !problem.empty()) {
        return {false, problem};
    }
    if (const std::string problem = CheckLoadedDocument(loaded); !problem.empty()) {
        return {false, problem};
    }
    loaded.ViewLink = d.ViewLink;
    loaded.CurveResultPath = d.CurveResultPath;
    d = std::move(loaded);
    return {};
}

FileResult LoadDocumentBytes(std::span<const std::uint8_t> bytes, CPlot9Doc& d) {
    FileResult result = DecodeDocument(bytes, d);
    if (result.Ok && !ComputeCurves(d)) {
        // The curves are in memory all the same; only the side file is missing.
        result.Message = "The curve result file " + d.CurveResultPath + " could not be written.";
    }
    return result;
}

FileResult ReadFileBytes(const std::string& path, std::size_t most,
                         std::vector<std::uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return {false, "Cannot open " + path + ": " + std::strerror(errno) + "."};
    }
    bytes.assign(most, 0);
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    const bool readError = std::ferror(file) != 0;
    std::fclose(file);
    if (readError) {
        return {false, "Cannot read " + path + "."};
    }
    bytes.resize(got);
    return {};
}

namespace {

// The bytes of the file at path, at most those of the largest document: bytes after the
// largest document and its largest extension area are never read, so a huge file costs nothing.
FileResult ReadDocumentBytes(const std::string& path, std::vector<std::uint8_t>& bytes) {
    return ReadFileBytes(path, kMaxDocumentReadBytes, bytes);
}

}  // namespace

FileResult LoadDocument(const std::string& path, CPlot9Doc& d) {
    std::vector<std::uint8_t> bytes;
    if (FileResult read = ReadDocumentBytes(path, bytes); !read.Ok) {
        return read;
    }
    return LoadDocumentBytes(bytes, d);
}

FileResult DecodeDocumentFile(const std::string& path, CPlot9Doc& d) {
    std::vector<std::uint8_t> bytes;
    if (FileResult read = ReadDocumentBytes(path, bytes); !read.Ok) {
        return read;
    }
    return DecodeDocument(bytes, d);
}

FileResult SaveDocument(const CPlot9Doc& d, const std::string& path) {
    const std::vector<std::uint8_t> bytes = EncodeDocument(d);
    return WriteFileSafely(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace doc
