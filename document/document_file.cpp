// Writing and reading the document file field by field in little-endian order (never by
// copying structures, whose layout and byte order belong to the compiler); saving goes through
// the safe writer.
#include "document/document_file.h"

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "document/curve_driver.h"
#include "document/loaded_document_checks.h"

namespace doc {

namespace {

class ByteWriter {
  public:
    void Int32(std::int32_t v) { Unsigned(static_cast<std::uint32_t>(v), 4); }
    void Byte(std::uint8_t v) { m_bytes.push_back(v); }
    void Double(double v) { Unsigned(std::bit_cast<std::uint64_t>(v), 8); }
    std::vector<std::uint8_t> Take() { return std::move(m_bytes); }

  private:
    void Unsigned(std::uint64_t v, int size) {
        for (int i = 0; i < size; ++i) {
            m_bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    }
    std::vector<std::uint8_t> m_bytes;
};

// Reads in sequence; the first field the bytes cannot hold stops the reading and names itself.
class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    void Int32(std::string_view field, std::int32_t& v) {
        std::uint64_t u = 0;
        if (Unsigned(field, 4, u)) {
            v = static_cast<std::int32_t>(static_cast<std::uint32_t>(u));
        }
    }
    void Byte(std::string_view field, std::uint8_t& v) {
        std::uint64_t u = 0;
        if (Unsigned(field, 1, u)) {
            v = static_cast<std::uint8_t>(u);
        }
    }
    void Double(std::string_view field, double& v) {
        std::uint64_t u = 0;
        if (Unsigned(field, 8, u)) {
            v = std::bit_cast<double>(u);
        }
    }
    bool Failed() const { return !m_error.empty(); }
    const std::string& Error() const { return m_error; }
    std::size_t Left() const { return m_bytes.size() - m_position; }
    void Fail(std::string message) {
        if (m_error.empty()) {
            m_error = std::move(message);
        }
    }

  private:
    bool Unsigned(std::string_view field, int size, std::uint64_t& u) {
        if (Failed()) {
            return false;
        }
        if (Left() < static_cast<std::size_t>(size)) {
            Fail("The document file ends before " + std::string(field) + " (byte " +
                 std::to_string(m_position + 1) + ").");
            return false;
        }
        for (int i = 0; i < size; ++i) {
            u |= static_cast<std::uint64_t>(m_bytes[m_position + i]) << (8 * i);
        }
        m_position += size;
        return true;
    }

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_position = 0;
    std::string m_error;
};

// One list of rows serves writing and reading, so that the two orders cannot drift apart.
// Note the stored orders: false negative before false positive, maximum before minimum.
template <typename Io, typename Doc>
void PlanRows(Io& io, Doc& d) {
    auto& s = d.SinglePlan;
    io.Byte("SinglePlan.LotKind", s.LotKind);
    io.Int32("SinglePlan.LotSize", s.LotSize);
    io.Byte("SinglePlan.Truncation", s.Truncation);
    io.Byte("SinglePlan.DefectRemoval", s.DefectRemoval);
    io.Int32("SinglePlan.SampleSize", s.SampleSize);
    io.Int32("SinglePlan.RejectionNumber", s.RejectionNumber);
    io.Int32("SinglePlan.GroupSize", s.GroupSize);
    io.Double("SinglePlan.FalseNegative", s.FalseNegative);
    io.Double("SinglePlan.FalsePositive", s.FalsePositive);

    auto& w = d.DoublePlan;
    io.Byte("DoublePlan.LotKind", w.LotKind);
    io.Int32("DoublePlan.LotSize", w.LotSize);
    io.Byte("DoublePlan.Truncation", w.Truncation);
    io.Byte("DoublePlan.DefectRemoval", w.DefectRemoval);
    io.Int32("DoublePlan.SampleSize1", w.SampleSize1);
    io.Int32("DoublePlan.AcceptanceNumber1", w.AcceptanceNumber1);
    io.Int32("DoublePlan.RejectionNumber1", w.RejectionNumber1);
    io.Int32("DoublePlan.SampleSize2", w.SampleSize2);
    io.Int32("DoublePlan.RejectionNumber2", w.RejectionNumber2);
    io.Int32("DoublePlan.GroupSize", w.GroupSize);
    io.Double("DoublePlan.FalseNegative", w.FalseNegative);
    io.Double("DoublePlan.FalsePositive", w.FalsePositive);

    auto& m = d.MultiplePlan;
    io.Byte("MultiplePlan.LotKind", m.LotKind);
    io.Int32("MultiplePlan.LotSize", m.LotSize);
    io.Byte("MultiplePlan.Truncation", m.Truncation);
    io.Byte("MultiplePlan.DefectRemoval", m.DefectRemoval);
    io.Byte("MultiplePlan.StepCount", m.StepCount);
    for (std::size_t k = 0; k < m.Steps.size(); ++k) {
        const std::string step = "MultiplePlan.Steps[" + std::to_string(k + 1) + "].";
        io.Int32(step + "SampleSize", m.Steps[k].SampleSize);
        io.Int32(step + "AcceptanceNumber", m.Steps[k].AcceptanceNumber);
        io.Int32(step + "RejectionNumber", m.Steps[k].RejectionNumber);
    }
    io.Int32("MultiplePlan.GroupSize", m.GroupSize);
    io.Double("MultiplePlan.FalseNegative", m.FalseNegative);
    io.Double("MultiplePlan.FalsePositive", m.FalsePositive);

    auto& p = d.ProgressivePlan;
    io.Byte("ProgressivePlan.LotKind", p.LotKind);
    io.Int32("ProgressivePlan.LotSize", p.LotSize);
    io.Byte("ProgressivePlan.DefectRemoval", p.DefectRemoval);
    io.Double("ProgressivePlan.AcceptanceOrigin", p.AcceptanceOrigin);
    io.Double("ProgressivePlan.RejectionOrigin", p.RejectionOrigin);
    io.Double("ProgressivePlan.Slope", p.Slope);
    io.Int32("ProgressivePlan.NMax", p.NMax);
    io.Int32("ProgressivePlan.RMax", p.RMax);
    io.Int32("ProgressivePlan.GroupSize", p.GroupSize);
    io.Double("ProgressivePlan.FalseNegative", p.FalseNegative);
    io.Double("ProgressivePlan.FalsePositive", p.FalsePositive);

    io.Double("Range.Maximum", d.Range.Maximum);
    io.Double("Range.Minimum", d.Range.Minimum);
    io.Int32("Range.PointCount", d.Range.PointCount);
    io.Int32("Range.SpecificCount", d.Range.SpecificCount);
}

// Adapts the writer to the shape of the reader's calls.
struct NamedWriter {
    ByteWriter& w;
    void Int32(std::string_view, std::int32_t v) { w.Int32(v); }
    void Byte(std::string_view, std::uint8_t v) { w.Byte(v); }
    void Double(std::string_view, double v) { w.Double(v); }
};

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

namespace {

// The bytes of the file at path, at most those of the largest document.
FileResult ReadDocumentBytes(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return {false, "Cannot open " + path + ": " + std::strerror(errno) + "."};
    }
    // Bytes after the largest document are never read, so a huge file costs nothing.
    bytes.assign(DocumentFileSize(kMaxSpecificCount), 0);
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    const bool readError = std::ferror(file) != 0;
    std::fclose(file);
    if (readError) {
        return {false, "Cannot read " + path + "."};
    }
    bytes.resize(got);
    return {};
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
