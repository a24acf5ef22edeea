// The recent-file list in QSettings, as File1 .. File4 of the section "Recent File List".
#include "app/recent_files.h"

#include <QFileInfo>
#include <QSettings>

namespace app {

namespace {
// Paths are held newest first in memory and mirrored in the settings: the constructor reads them
// once, and Add and Remove rewrite every slot through Store.
const char* const kOrganization = "Local AppWizard-Generated Applications";
const char* const kApplication = "lotwise";
const char* const kSection = "Recent File List";

// Keys count from one, so index 0 is File1 and index 3 is File4.
QString Key(int index) {
    return QStringLiteral("File%1").arg(index + 1);
}
}  // namespace

RecentFileList::RecentFileList() {
    QSettings settings(QString::fromLatin1(kOrganization), QString::fromLatin1(kApplication));
    settings.beginGroup(QString::fromLatin1(kSection));
    for (int i = 0; i < kSize; ++i) {
        const QString path = settings.value(Key(i)).toString();
        // Empty and repeated values are skipped and later ones move up: with File2 missing, File3
        // becomes entry 1.
        if (!path.isEmpty() && !m_entries.contains(path)) {
            m_entries.append(path);
        }
    }
}

void RecentFileList::Add(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Removing the path first turns a repeated Add into a move: A, B, C with C added becomes C, A,
    // B.
    m_entries.removeAll(absolute);
    m_entries.prepend(absolute);
    while (m_entries.size() > kSize) {
        m_entries.removeLast();
    }
    Store();
}

void RecentFileList::Remove(int index) {
    if (index >= 0 && index < m_entries.size()) {
        m_entries.removeAt(index);
        Store();
    }
}

void RecentFileList::Store() const {
    QSettings settings(QString::fromLatin1(kOrganization), QString::fromLatin1(kApplication));
    settings.beginGroup(QString::fromLatin1(kSection));
    for (int i = 0; i < kSize; ++i) {
        if (i < m_entries.size()) {
            settings.setValue(Key(i), m_entries[i]);
        } else {
            // Unused slots are deleted, or a removed file would return at the next start.
            settings.remove(Key(i));
        }
    }
}

}  // namespace app
