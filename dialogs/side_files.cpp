// One temporary directory per process, made by QTemporaryDir (a fresh name, mode 0700) and
// removed by its destructor when the program ends.
#include "dialogs/side_files.h"

#include <QDir>
#include <QTemporaryDir>

namespace dialogs {

namespace {

const QTemporaryDir& Directory() {
    static const QTemporaryDir directory(QDir::tempPath() + QStringLiteral("/lotwise-XXXXXX"));
    return directory;
}

}  // namespace

QString SideFileDirectory() {
    const QTemporaryDir& directory = Directory();
    return directory.isValid() ? directory.path() : QString();
}

std::string SideFilePath(const char* name) {
    const QString directory = SideFileDirectory();
    if (directory.isEmpty()) {
        return {};
    }
    return QDir(directory).filePath(QString::fromLatin1(name)).toStdString();
}

}  // namespace dialogs
