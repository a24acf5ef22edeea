// The binary document file: the plan records, the curve range with its specific values and
// the choice and look of the plotted curve, little-endian, field by field, no header. This
// fixed part is 336 + 8 S bytes, S the number of specific values; an extension area may follow
// (document_extension.h), which readers of the fixed part alone ignore.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "document/plot9_doc.h"
#include "document/safe_file.h"

namespace doc {

inline constexpr std::size_t kDocumentFixedBytes = 336;
// The size of the fixed part, which is the whole file when there is nothing to extend it.
inline constexpr std::size_t DocumentFileSize(int specificCount) {
    return kDocumentFixedBytes + 8 * static_cast<std::size_t>(specificCount);
}

// The bytes of the file, rows 1 to 55 in order, then the extension area when the document has
// objectives, overlaid plans or all step curves shown.
std::vector<std::uint8_t> EncodeDocument(const CPlot9Doc& d);

// The bytes of the file with the scroll position left out: what the document holds for its
// user, which moving the chart does not change (the modified flag compares these).
std::vector<std::uint8_t> EncodeDocumentContent(const CPlot9Doc& d);

// Reads and checks the stored fields into d; on failure d is left as it was. The fields the
// file does not keep take the values of a new document; the view link and the result file
// path stay. Computes nothing.
FileResult DecodeDocument(std::span<const std::uint8_t> bytes, CPlot9Doc& d);

// DecodeDocument, then the curves recomputed from the loaded parameters. A curve result file
// that cannot be written leaves the load successful (Ok) with a Message saying so.
FileResult LoadDocumentBytes(std::span<const std::uint8_t> bytes, CPlot9Doc& d);

// The first `most` bytes of the file at path (all of a shorter file). On failure Message says
// "Cannot open <path>: <reason>." or "Cannot read <path>.".
FileResult ReadFileBytes(const std::string& path, std::size_t most,
                         std::vector<std::uint8_t>& bytes);

// Opens the file at path and loads it.
FileResult LoadDocument(const std::string& path, CPlot9Doc& d);

// Opens the file at path and decodes it, computing nothing (the desktop computes the curves
// on a worker thread).
FileResult DecodeDocumentFile(const std::string& path, CPlot9Doc& d);

// Writes the file through WriteFileSafely: a failure leaves any earlier file untouched.
FileResult SaveDocument(const CPlot9Doc& d, const std::string& path);

}  // namespace doc
