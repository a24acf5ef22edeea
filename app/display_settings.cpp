// The display choices in QSettings, beside the recent-file list.
#include "app/display_settings.h"

#include <QSettings>

namespace app {

namespace {
const char* const kGridLinesKey = "Settings/GridLines";
}  // namespace

bool LoadGridLinesShown() {
    return QSettings().value(QString::fromLatin1(kGridLinesKey), true).toBool();
}

void StoreGridLinesShown(bool shown) {
    QSettings().setValue(QString::fromLatin1(kGridLinesKey), shown);
}

}  // namespace app
