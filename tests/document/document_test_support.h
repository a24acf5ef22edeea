// Helpers shared by the document tests: a scratch directory removed afterwards, whole-file
// reading, and a scan of the curve storage for values that are not finite.
#pragma once

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "document/plot9_doc.h"

namespace doctest_support {

class ScratchDirectory {
  public:
    ScratchDirectory() {
        static int counter = 0;
        m_path = std::filesystem::temp_directory_path() /
                 ("lotwise-doc-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(m_path);
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    std::string File(const std::string& name) const { return (m_path / name).string(); }
    const std::filesystem::path& Path() const { return m_path; }

  private:
    std::filesystem::path m_path;
};

inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline int NonFiniteCells(const doc::CPlot9Doc& d) {
    int count = 0;
    for (const doc::CurveSlot& slot : d.Curves) {
        for (double v : slot) {
            count += std::isfinite(v) ? 0 : 1;
        }
    }
    return count;
}

// Fills every cell with a value no computation produces, to see which cells a step rewrites.
constexpr double kUntouched = -12345.0;
inline void MarkAllCells(doc::CPlot9Doc& d) {
    for (doc::CurveSlot& slot : d.Curves) {
        slot.fill(kUntouched);
    }
}

}  // namespace doctest_support
