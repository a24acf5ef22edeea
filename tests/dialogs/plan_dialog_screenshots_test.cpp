// Pictures of the four plan dialogs, classical and groups/pools, for a look at their layout:
// written only when LOTWISE_DIALOG_SCREENSHOTS names a folder (scripts/dialog_screenshots.sh
// runs this at scale factors 1 and 2).
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <functional>
#include <memory>

#include "dialogs/double_plan_dlg.h"
#include "dialogs/multiple_plan_dlg.h"
#include "dialogs/progressive_plan_dlg.h"
#include "dialogs/single_plan_dlg.h"
#include "plan_dialog_testing.h"

namespace {

TEST(PlanDialogScreenshots, Write) {
    const QString folder = qEnvironmentVariable("LOTWISE_DIALOG_SCREENSHOTS");
    if (folder.isEmpty()) {
        GTEST_SKIP() << "set LOTWISE_DIALOG_SCREENSHOTS to a folder to write the pictures";
    }
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    using Make = std::function<std::unique_ptr<QDialog>(doc::CPlot9Doc&, bool)>;
    struct Shot {
        const char* name;
        Make make;
        // What is typed before the picture, and whether OK is pressed to show a message.
        std::function<void(QDialog&)> prepare;
    };
    const auto none = [](QDialog&) {};
    const Shot shots[] = {
        {"single",
         [](doc::CPlot9Doc& d, bool g) { return std::make_unique<dialogs::CSinglePlanDlg>(d, g); },
         none},
        {"double",
         [](doc::CPlot9Doc& d, bool g) { return std::make_unique<dialogs::CDoublePlanDlg>(d, g); },
         [](QDialog& dlg) {
             plantest::Type(dlg, 1065, "2");
             plantest::PressOk(dlg);
         }},
        {"multiple",
         [](doc::CPlot9Doc& d, bool g) {
             d.MultiplePlan.StepCount = 9;
             return std::make_unique<dialogs::CMultiplePlanDlg>(d, g);
         },
         [](QDialog& dlg) {
             plantest::Type(dlg, 1077, "1");  // step 8's rejection value: the longest message
             plantest::PressOk(dlg);
         }},
        {"multiple_3",
         [](doc::CPlot9Doc& d, bool g) {
             return std::make_unique<dialogs::CMultiplePlanDlg>(d, g);
         },
         none},
        {"progressive",
         [](doc::CPlot9Doc& d, bool g) {
             return std::make_unique<dialogs::CProgressivePlanDlg>(d, g);
         },
         [](QDialog& dlg) {
             plantest::Type(dlg, 1105, "0");
             plantest::PressOk(dlg);
         }},
    };
    for (const Shot& shot : shots) {
        for (bool groupPool : {false, true}) {
            doc::CPlot9Doc doc;
            doc.AdvancedShown = groupPool ? 1 : 0;  // both looks of the advanced block
            std::unique_ptr<QDialog> dlg = shot.make(doc, groupPool);
            dlg->show();
            dlg->adjustSize();
            QApplication::processEvents();
            shot.prepare(*dlg);
            QApplication::processEvents();
            const QString file =
                QStringLiteral("%1/%2_%3_x%4.png")
                    .arg(folder, QString::fromUtf8(shot.name),
                         groupPool ? QStringLiteral("groups") : QStringLiteral("classical"), scale);
            EXPECT_TRUE(dlg->grab().save(file)) << file.toStdString();
            dlg->reject();
        }
    }
}

}  // namespace
