// The layout of the plan dialogs as shown on screen, measured on the real widgets: the fields of
// the double plan's two steps in one column, the progressive plan's message line in the room
// beside its general part, and "Advanced options" switching the lot settings however its state
// changes (a click, the keyboard, a screen reader's toggle action).
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QGroupBox>
#include <functional>
#include <memory>

#include "dialogs/double_plan_dlg.h"
#include "dialogs/multiple_plan_dlg.h"
#include "dialogs/plan_search_buttons.h"
#include "dialogs/progressive_plan_dlg.h"
#include "dialogs/single_plan_dlg.h"
#include "plan_dialog_testing.h"

namespace {

using plantest::Control;

// A control's rectangle in the coordinates of its dialog.
QRect InDialog(const QWidget& dialog, int id) {
    const QWidget* w = Control(dialog, id);
    if (w == nullptr) {
        return {};
    }
    return {w->mapTo(&dialog, QPoint(0, 0)), w->size()};
}

TEST(PlanDialogLayout, DoublePlanStepFieldsShareOneColumn) {
    // Sample size, acceptance and rejection of step 1, then sample size and rejection of step 2.
    const int fields[] = {1062, 1042, 1063, 1064, 1065};
    for (bool groupPool : {false, true}) {
        doc::CPlot9Doc document;
        dialogs::CDoublePlanDlg dlg(document, groupPool);
        plantest::Open(dlg);
        const QRect first = InDialog(dlg, fields[0]);
        for (int id : fields) {
            const QRect field = InDialog(dlg, id);
            EXPECT_EQ(field.left(), first.left()) << id << (groupPool ? " groups" : "");
            EXPECT_EQ(field.width(), first.width()) << id << (groupPool ? " groups" : "");
        }
    }
}

TEST(PlanDialogLayout, ProgressiveMessageLineSitsBesideTheGeneralPart) {
    for (bool groupPool : {false, true}) {
        doc::CPlot9Doc document;
        dialogs::CProgressivePlanDlg dlg(document, groupPool);
        plantest::Open(dlg);
        const QRect group = InDialog(dlg, 1131);
        const QRect advanced = InDialog(dlg, 1145);
        const QRect message = InDialog(dlg, 1023);
        // Under the group/pool block, above the advanced block, within their columns: no
        // column of the dialog is left to an empty message line.
        EXPECT_GE(message.top(), group.bottom());
        EXPECT_LE(message.bottom(), advanced.top());
        EXPECT_GE(message.left(), group.left());
        EXPECT_LE(message.right(), group.right());
        for (const QWidget* child : dlg.findChildren<QWidget*>()) {
            if (child->isVisible() && child->parentWidget() == &dlg) {
                EXPECT_LE(child->geometry().right(), advanced.right())
                    << child->objectName().toStdString();
            }
        }
        // The longest message of the line shows uncut.
        auto* line = Control<QLabel>(dlg, 1023);
        line->setText(QString::fromLatin1(dialogs::kTruncationLimitMessage));
        EXPECT_LE(line->heightForWidth(line->width()), line->height());
    }
}

// "Advanced options" of every plan dialog, checked through the interface a screen reader uses:
// its toggle action changes the state without a click.
TEST(PlanDialogLayout, AdvancedOptionsFollowItsStateHoweverItChanges) {
    using Make = std::function<std::unique_ptr<QDialog>(doc::CPlot9Doc&)>;
    const std::pair<const char*, Make> dialogsToTry[] = {
        {"single",
         [](doc::CPlot9Doc& d) { return std::make_unique<dialogs::CSinglePlanDlg>(d, false); }},
        {"double",
         [](doc::CPlot9Doc& d) { return std::make_unique<dialogs::CDoublePlanDlg>(d, false); }},
        {"multiple",
         [](doc::CPlot9Doc& d) { return std::make_unique<dialogs::CMultiplePlanDlg>(d, false); }},
        {"progressive",
         [](doc::CPlot9Doc& d) {
             return std::make_unique<dialogs::CProgressivePlanDlg>(d, false);
         }},
    };
    // Lot kind, lot size, defect removal and the "Advanced" frame.
    const int switched[] = {1004, 1041, 1010, 1145};
    for (const auto& [name, make] : dialogsToTry) {
        doc::CPlot9Doc document;
        std::unique_ptr<QDialog> dlg = make(document);
        plantest::Open(*dlg);
        auto* options = Control<QCheckBox>(*dlg, 1140);
        ASSERT_NE(options, nullptr) << name;
        ASSERT_FALSE(options->isChecked()) << name;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(options);
        ASSERT_NE(iface, nullptr) << name;
        QAccessibleActionInterface* actions = iface->actionInterface();
        ASSERT_NE(actions, nullptr) << name;
        ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()))
            << name;
        for (bool checked : {true, false}) {
            actions->doAction(QAccessibleActionInterface::toggleAction());
            EXPECT_EQ(options->isChecked(), checked) << name;
            EXPECT_EQ(iface->state().checked, checked) << name;
            for (int id : switched) {
                EXPECT_EQ(Control(*dlg, id)->isEnabled(), checked) << name << " " << id;
            }
        }
        // The keyboard: Space on the focused box.
        options->setFocus();
        QTest::keyClick(options, Qt::Key_Space);
        EXPECT_TRUE(options->isChecked()) << name;
        EXPECT_TRUE(Control(*dlg, 1041)->isEnabled()) << name;
    }
}

}  // namespace
