// The list of the four most recently opened or saved documents, kept in the settings under
// "Local AppWizard-Generated Applications" / "lotwise", section "Recent File List".
#pragma once

#include <QString>
#include <QStringList>

namespace app {

class RecentFileList {
  public:
    static constexpr int kSize = 4;

    // Reads the list from the settings.
    RecentFileList();

    const QStringList& Entries() const { return m_entries; }
    // Puts a file first (once), dropping the oldest beyond four, and stores the list.
    void Add(const QString& path);
    // Forgets entry index (a file that could not be opened again).
    void Remove(int index);

  private:
    void Store() const;
    QStringList m_entries;
};

}  // namespace app
