// Pictures of the values list and the type of curve dialog, for a look at their layout: written
// only when LOTWISE_DIALOG_SCREENSHOTS names a folder (scripts/dialog_screenshots.sh runs this
// at scale factors 1 and 2).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <functional>
#include <memory>

#include "dialogs/curve_type_dlg.h"
#include "dialogs/values_dlg.h"
#include "document/curve_driver.h"
#include "document/plot9_doc.h"

namespace {

TEST(DisplayDialogScreenshots, Write) {
    const QString folder = qEnvironmentVariable("LOTWISE_DIALOG_SCREENSHOTS");
    if (folder.isEmpty()) {
        GTEST_SKIP() << "set LOTWISE_DIALOG_SCREENSHOTS to a folder to write the pictures";
    }
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    // A single plan of many lots whose defects are removed: all five columns, and every curve
    // type but the per-step ones.
    doc::CPlot9Doc document;
    document.PlanKind = doc::PlanKind::Single;
    document.SinglePlan.DefectRemoval = doc::kRemoveDefects;
    document.SinglePlan.LotSize = 1000;
    document.Range.PointCount = 20;
    doc::ComputeCurves(document);

    using Make = std::function<std::unique_ptr<QDialog>()>;
    const std::pair<const char*, Make> shots[] = {
        {"values", [&] { return std::make_unique<dialogs::CValuesDlg>(document); }},
        {"curve_type", [&] { return std::make_unique<dialogs::CCurveTypeDlg>(1, document); }},
    };
    for (const auto& [name, make] : shots) {
        std::unique_ptr<QDialog> dlg = make();
        dlg->show();
        dlg->adjustSize();
        QApplication::processEvents();
        const QString file =
            QStringLiteral("%1/%2_x%3.png").arg(folder, QString::fromUtf8(name), scale);
        EXPECT_TRUE(dlg->grab().save(file)) << file.toStdString();
        dlg->reject();
    }
}

}  // namespace
