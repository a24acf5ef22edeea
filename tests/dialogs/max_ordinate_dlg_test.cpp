// The maximum on curve dialog driven through its field: empty when it opens, the text check of
// the number, the refusal of a value of 0 or below, and no upper bound.
#include "dialogs/max_ordinate_dlg.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <optional>
#include <string>

#include "resources/curve_dialog_ids.h"

namespace {

// Each row gets a fresh dialog, so the field starts empty and no message is left over from the row
// before. The text is typed and OK clicked, then three things must agree: the dialog's result,
// whether it is still open, and its message line.
TEST(MaxOrdinateDlgTest, RefusesWhatIsNotAPositiveNumber) {
    struct Case {
        const char* typed;
        const char* message;  // empty: accepted
        double maximum;
    };
    // The character checks come before the range check: 1,5 and 1e3 are refused for their
    // characters, not read as numbers. The maximum column is compared for accepted rows only.
    const Case cases[] = {
        {"50", "", 50.0},
        {"0.5", "", 0.5},
        {"123456789", "", 123456789.0},  // no upper bound
        {"0", "maximum value must be >0", 0.0},
        {"-1", "maximum value must be >0", -1.0},
        {"", "maximum value must be >0", 0.0},  // an empty field reads as 0
        {"1,5", "le paramètre 'max value' contient des caractères invalides.", 0.0},
        {"1e3", "le paramètre 'max value' contient des caractères invalides.", 0.0},
        {"1.2.3", "le paramètre 'max value' contient plusieurs caractères '.'", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs::CMaxOrdinateDlg dialog;
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // Controls are found by object name, which is the resource id written in decimal.
        auto* edit = dialog.findChild<QLineEdit*>(QString::number(res::kMaxOrdinateEdit));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), "");
        QTest::keyClicks(edit, QString::fromUtf8(c.typed));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QString::number(res::kCurveDialogOk)),
                          Qt::LeftButton);
        const bool accepted = std::string(c.message).empty();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, accepted);
        EXPECT_EQ(dialog.isVisible(), !accepted);
        auto* line = dialog.findChild<QLabel*>(QString::number(res::kMaxOrdinateMessageLine));
        // Compared for accepted rows too, where the line must be blank.
        EXPECT_EQ(line->text().toStdString(), c.message);
        if (accepted) {
            EXPECT_DOUBLE_EQ(dialog.Maximum(), c.maximum);
        }
    }
}

// The accessible name is what a screen reader announces, so the field must carry its label's text.
TEST(MaxOrdinateDlgTest, TheFieldIsNamedByItsLabel) {
    dialogs::CMaxOrdinateDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "Maximum on curve");
    auto* edit = dialog.findChild<QLineEdit*>(QString::number(res::kMaxOrdinateEdit));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Name), "Maximum :");
}

}  // namespace
