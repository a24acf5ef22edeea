// Chart files written whole or not at all: a PDF page or an image is first encoded into memory,
// checked, and only then written through the safe writer, so that a full disk leaves neither a
// partial file nor an empty one, and any earlier file of the name stays as it was.
#pragma once

#include <QPageLayout>
#include <QString>
#include <functional>

#include "document/safe_file.h"

class QImage;
class QPainter;
class QPdfWriter;

namespace view {

// One page of the given layout and resolution, drawn by draw, as a PDF at path. A PDF that could
// not be produced (the painter did not start, or nothing was encoded) writes nothing and fails
// with "Cannot write <path>: the PDF could not be produced.".
doc::FileResult WritePdfPage(const QString& path, const QPageLayout& layout, int resolution,
                             const QString& creator, const std::function<void(QPainter&)>& draw);

// Pages of the given layout drawn by draw, which starts each page after the first with the
// writer's newPage(); the PDF's title metadata is title. Fails as WritePdfPage does.
doc::FileResult WritePdfPages(const QString& path, const QPageLayout& layout, int resolution,
                              const QString& creator, const QString& title,
                              const std::function<void(QPainter&, QPdfWriter&)>& draw);

// The image encoded in format ("PNG") at path; an image that cannot be encoded writes nothing.
doc::FileResult WriteImageFile(const QString& path, const QImage& image, const char* format);

}  // namespace view
