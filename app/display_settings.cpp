// The display choices in QSettings, beside the recent-file list.
#include "app/display_settings.h"

#include <QSettings>

namespace app {

namespace {
// Choices are stored under these texts; with a key changed, a choice saved earlier is no longer
// found and the default applies.
const char* const kGridLinesKey = "Settings/GridLines";
const char* const kFitChartKey = "Settings/FitChartToWindow";
}  // namespace

bool LoadGridLinesShown() {
    // Nothing is cached here: each call reads the settings anew.
    return QSettings().value(QString::fromLatin1(kGridLinesKey), true).toBool();
}

void StoreGridLinesShown(bool shown) {
    QSettings().setValue(QString::fromLatin1(kGridLinesKey), shown);
}

bool LoadFitChartToWindow() {
    return QSettings().value(QString::fromLatin1(kFitChartKey), false).toBool();
}

void StoreFitChartToWindow(bool fit) {
    QSettings().setValue(QString::fromLatin1(kFitChartKey), fit);
}

}  // namespace app
