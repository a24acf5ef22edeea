// PDF and image files through a memory buffer: QPainter::end() on a PDF file reports no write
// error, so the bytes are produced in memory first and the disk is written by the safe writer,
// which checks every write, the flush and the rename.
#include "view/chart_file_output.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <string_view>

namespace view {

namespace {

std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

doc::FileResult WriteBytes(const QString& path, const QByteArray& bytes) {
    return doc::WriteFileSafely(
        LocalPath(path),
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

doc::FileResult NotProduced(const QString& path, const char* what) {
    return {false, "Cannot write " + LocalPath(path) + ": the " + what + " could not be produced."};
}

}  // namespace

doc::FileResult WritePdfPage(const QString& path, const QPageLayout& layout, int resolution,
                             const QString& creator, const std::function<void(QPainter&)>& draw) {
    return WritePdfPages(path, layout, resolution, creator, {},
                         [&draw](QPainter& painter, QPdfWriter&) { draw(painter); });
}

doc::FileResult WritePdfPages(const QString& path, const QPageLayout& layout, int resolution,
                              const QString& creator, const QString& title,
                              const std::function<void(QPainter&, QPdfWriter&)>& draw) {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(resolution);
        writer.setPageLayout(layout);
        writer.setCreator(creator);
        if (!title.isEmpty()) {
            writer.setTitle(title);
        }
        QPainter painter;
        if (!painter.begin(&writer)) {
            return NotProduced(path, "PDF");
        }
        draw(painter, writer);
        if (!painter.end()) {
            return NotProduced(path, "PDF");
        }
    }
    if (!bytes.startsWith("%PDF")) {
        return NotProduced(path, "PDF");
    }
    return WriteBytes(path, bytes);
}

doc::FileResult WriteImageFile(const QString& path, const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format) || bytes.isEmpty()) {
        return NotProduced(path, "image");
    }
    return WriteBytes(path, bytes);
}

}  // namespace view
