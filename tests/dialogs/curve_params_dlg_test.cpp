// The curve parameters dialog driven through its controls: the texts it opens with, each check
// of its OK with its exact message, the values written before a refusal, the clamp of a
// maximum of 100, the specific values in percent and the line count of their field.
#include "dialogs/curve_params_dlg.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include "document/plot9_doc.h"
#include "resources/curve_dialog_ids.h"

namespace {

// The dialog shown on a document with the default range (0 to 20 %, 100 intervals).
class CurveParamsDlgTest : public ::testing::Test {
  protected:
    // Builds a new dialog on the document each time. The fields are filled from the document as it
    // stands, so a test sets up the range before calling this.
    void Open() {
        dialog.emplace(document);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&*dialog));
    }
    // Gives null for an id whose control is not a line edit; the specific values sit in a plain
    // text edit and have their own accessor.
    QLineEdit* Edit(int id) { return dialog->findChild<QLineEdit*>(QString::number(id)); }
    QPlainTextEdit* Values() {
        return dialog->findChild<QPlainTextEdit*>(QString::number(res::kCurveSpecificValuesEdit));
    }
    // The text stays readable after OK has closed the dialog, since closing only hides it and the
    // object lives until it is reset or replaced.
    QString Message() {
        return dialog->findChild<QLabel*>(QString::number(res::kCurveParamsMessageLine))->text();
    }
    // Sends real key presses after clearing, so characters a field does not take are dropped as
    // they would be for a user.
    void Type(int id, const QString& text) {
        QLineEdit* edit = Edit(id);
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    // Types the lines of the specific values, Enter between them ("\n" in the text).
    void TypeValues(const QString& text) {
        QPlainTextEdit* edit = Values();
        edit->clear();
        // Empty parts are kept by the split: "7\n" gives "7" and "", so Enter is pressed after the
        // 7 and an empty last line remains. An empty text gives one empty part and no key press.
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // Enter goes before each line but the first, so n lines take n - 1 presses and no line
            // break is added at the end.
            if (i > 0) {
                QTest::keyClick(edit, Qt::Key_Return);
            }
            QTest::keyClicks(edit, lines[i]);
        }
    }
    // Sets all five inputs, so a case does not depend on the texts the dialog opened with.
    void Fill(const QString& minimum, const QString& maximum, const QString& points,
              const QString& count, const QString& values) {
        Type(res::kCurveMinimumEdit, minimum);
        Type(res::kCurveMaximumEdit, maximum);
        Type(res::kCurvePointCountEdit, points);
        Type(res::kCurveSpecificCountEdit, count);
        TypeValues(values);
    }
    // Clicks OK; true when the dialog closed accepted.
    bool ClickOk() {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QString::number(res::kCurveDialogOk)),
                          Qt::LeftButton);
        // Both conditions are needed: a cancelled dialog is hidden too, and only the result tells
        // the two apart.
        return !dialog->isVisible() && dialog->result() == QDialog::Accepted;
    }

    // Must outlive the dialog built on it; members are destroyed in reverse order, so it stays
    // first.
    doc::CPlot9Doc document;
    std::optional<dialogs::CCurveParamsDlg> dialog;
};

// The range is held in percent and shown with four decimals, so 12.34567 reads "12.3457". The
// specific values are held as fractions and shown in percent with three decimals: 0.123456 becomes
// 12.3456 and reads "12.346".
TEST_F(CurveParamsDlgTest, OpensWithTheRangeInItsFormats) {
    document.Range.Minimum = 1.5;
    document.Range.Maximum = 12.34567;
    document.Range.PointCount = 350;
    document.Range.SetSpecificValues({0.025, 0.07, 0.123456});
    Open();
    EXPECT_EQ(Edit(res::kCurveMinimumEdit)->text(), "1.5000");
    EXPECT_EQ(Edit(res::kCurveMaximumEdit)->text(), "12.3457");
    EXPECT_EQ(Edit(res::kCurvePointCountEdit)->text(), "350");
    EXPECT_EQ(Edit(res::kCurveSpecificCountEdit)->text(), "3");
    // Each value in percent ends its own line.
    EXPECT_EQ(Values()->toPlainText(), "2.500\n7.000\n12.346\n");
    // Plain text edits have no alignment of their own, so it is read from the text option of their
    // document.
    EXPECT_EQ(Values()->document()->defaultTextOption().alignment(), Qt::AlignRight);
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(dialog->windowTitle(), "Curve parameters");
}

// Gives the texts of an untouched document. With no specific values the field is truly empty,
// without even the line break that follows each value otherwise.
TEST_F(CurveParamsDlgTest, NoSpecificValuesOpenEmpty) {
    Open();
    EXPECT_EQ(Edit(res::kCurveMinimumEdit)->text(), "0.0000");
    EXPECT_EQ(Edit(res::kCurveMaximumEdit)->text(), "20.0000");
    EXPECT_EQ(Edit(res::kCurvePointCountEdit)->text(), "100");
    EXPECT_EQ(Edit(res::kCurveSpecificCountEdit)->text(), "0");
    EXPECT_EQ(Values()->toPlainText(), "");
}

// What one OK leaves: the message (empty when accepted) and the range as written.
struct OkCase {
    // Names the case in the trace of a failure.
    const char* what;
    const char* minimum;
    const char* maximum;
    const char* points;
    // How many specific values are asked for; it decides how many lines are read, whatever number
    // of lines is typed.
    const char* count;
    const char* values;
    // Compared as UTF-8, accents included. Empty also means that OK is expected to accept.
    const char* message;
    // In percent, like the maximum: what the document holds after OK, also when OK was refused.
    double storedMinimum;
    double storedMaximum;
    // Stays at the 100 of the new document when a check up to and including the number of points
    // fails.
    int storedPoints;
    std::vector<double> storedValues;  // fractions
};

TEST_F(CurveParamsDlgTest, EachCheckPassesAndFailsWithItsMessage) {
    // The document opens with 0..20 %, 100 intervals and one specific value of 1 %.
    const OkCase cases[] = {
        {"valid range", "2", "10", "50", "0", "", "", 2.0, 10.0, 50, {}},
        {"comma in the minimum",
         "1,5",
         "10",
         "50",
         "0",
         "",
         "le paramètre 'min value' contient des caractères invalides.",
         0.0,
         20.0,
         100,
         {0.01}},
        {"two points in the minimum",
         "1.2.3",
         "10",
         "50",
         "0",
         "",
         "le paramètre 'min value' contient plusieurs caractères '.'",
         0.0,
         20.0,
         100,
         {0.01}},
        {"minimum above 99.999",
         "99.9991",
         "100",
         "50",
         "0",
         "",
         "minimum value should be between 0 and 99.999",
         0.0,
         20.0,
         100,
         {0.01}},
        {"negative minimum",
         "-1",
         "10",
         "50",
         "0",
         "",
         "minimum value should be between 0 and 99.999",
         0.0,
         20.0,
         100,
         {0.01}},
        // The minimum is written before the maximum is read.
        {"blank in the maximum",
         "3",
         "1 0",
         "50",
         "0",
         "",
         "le paramètre 'max value' contient des caractères invalides.",
         3.0,
         20.0,
         100,
         {0.01}},
        {"maximum 100.5",
         "3",
         "100.5",
         "50",
         "0",
         "",
         "max value should be between min and 99.999",
         3.0,
         20.0,
         100,
         {0.01}},
        {"maximum equal to the minimum",
         "5",
         "5",
         "50",
         "0",
         "",
         "max value should be between min and 99.999",
         5.0,
         20.0,
         100,
         {0.01}},
        // A refused maximum below the minimum leaves a minimum above the maximum.
        {"maximum below the minimum",
         "50",
         "30",
         "50",
         "0",
         "",
         "max value should be between min and 99.999",
         50.0,
         20.0,
         100,
         {0.01}},
        {"maximum 100 clamped", "0", "100", "50", "0", "", "", 0.0, 99.999, 50, {}},
        // The check runs before the clamp: the minimum ends equal to the maximum.
        {"minimum 99.999, maximum 100", "99.999", "100", "10", "0", "", "", 99.999, 99.999, 10, {}},
        {"350 points", "0", "10", "350", "0", "", "", 0.0, 10.0, 350, {}},
        {"351 points",
         "0",
         "10",
         "351",
         "0",
         "",
         "number of points should be between 1 and 350",
         0.0,
         10.0,
         100,
         {0.01}},
        {"0 points",
         "0",
         "10",
         "0",
         "0",
         "",
         "number of points should be between 1 and 350",
         0.0,
         10.0,
         100,
         {0.01}},
        {"10 specific values",
         "0",
         "20",
         "100",
         "10",
         "1\n2\n3\n4\n5\n6\n7\n8\n9\n10",
         "",
         0.0,
         20.0,
         100,
         {0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.07, 0.08, 0.09, 0.10}},
        {"11 specific values",
         "0",
         "20",
         "100",
         "11",
         "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11",
         "number of specific points should be between 0 and 10",
         0.0,
         20.0,
         100,
         {0.01}},
        // From here on the earlier specific values are gone before the lines are read.
        {"3 values asked, 2 lines typed",
         "0",
         "20",
         "100",
         "3",
         "2.5\n7",
         "more specific values are expected",
         0.0,
         20.0,
         100,
         {}},
        {"specific value out of the range",
         "0",
         "20",
         "100",
         "1",
         "45",
         "specific value 45.00 should be between min and max",
         0.0,
         20.0,
         100,
         {}},
        {"comma in the second value",
         "0",
         "20",
         "100",
         "2",
         "2.5\n1,5",
         "le paramètre 'specific value 2' contient des caractères invalides.",
         0.0,
         20.0,
         100,
         {}},
        {"two points in the first value",
         "0",
         "20",
         "100",
         "1",
         "..5",
         "le paramètre 'specific value 1' contient plusieurs caractères '.'",
         0.0,
         20.0,
         100,
         {}},
        {"values in percent stored as fractions",
         "0",
         "20",
         "100",
         "2",
         "2.5\n7",
         "",
         0.0,
         20.0,
         100,
         {0.025, 0.07}},
        // A final line break leaves an empty last line, which counts and reads as 0.
        {"empty last line read as 0",
         "0",
         "20",
         "100",
         "3",
         "2.500\n7.000\n",
         "",
         0.0,
         20.0,
         100,
         {0.025, 0.07, 0.0}},
        {"empty last line below the minimum",
         "1",
         "20",
         "100",
         "3",
         "2.500\n7.000\n",
         "specific value 0.00 should be between min and max",
         1.0,
         20.0,
         100,
         {}},
        // An empty field is one empty line, as the control counts it.
        {"one value asked, field empty", "0", "20", "100", "1", "", "", 0.0, 20.0, 100, {0.0}},
        {"lines beyond the count are ignored",
         "0",
         "20",
         "100",
         "1",
         "4\nabc",
         "",
         0.0,
         20.0,
         100,
         {0.04}},
    };
    for (const OkCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A refused case leaves partial values behind, so each case starts from a new document.
        document = doc::CPlot9Doc();
        // This one value shows how far OK got: it survives a refusal up to the specific count and
        // is gone after one in the lines.
        document.Range.SetSpecificValues({0.01});
        Open();
        Fill(QString::fromUtf8(c.minimum), QString::fromUtf8(c.maximum),
             QString::fromUtf8(c.points), QString::fromUtf8(c.count), QString::fromUtf8(c.values));
        const bool accepted = ClickOk();
        // The acceptance expected is derived from the message, so a row cannot ask for a refusal
        // without a text.
        EXPECT_EQ(accepted, std::string(c.message).empty());
        EXPECT_EQ(Message().toStdString(), c.message);
        EXPECT_DOUBLE_EQ(document.Range.Minimum, c.storedMinimum);
        EXPECT_DOUBLE_EQ(document.Range.Maximum, c.storedMaximum);
        EXPECT_EQ(document.Range.PointCount, c.storedPoints);
        // The stored count must agree with the list, also after a refusal that emptied it.
        EXPECT_EQ(document.Range.SpecificCount, static_cast<int>(c.storedValues.size()));
        // Stops the test on a different length, because the loop below indexes both lists.
        ASSERT_EQ(document.Range.SpecificValues.size(), c.storedValues.size());
        for (std::size_t i = 0; i < c.storedValues.size(); ++i) {
            // Allows for the last bits: a value typed in percent is converted to a fraction, which
            // need not give exactly the double of the literal.
            EXPECT_DOUBLE_EQ(document.Range.SpecificValues[i], c.storedValues[i]) << i;
        }
        // The dialog goes before the next round replaces the contents of the document it was built
        // on.
        dialog.reset();
    }
}

// The round trip goes through the document alone: 2.5 and 7 are stored as 0.025 and 0.07, and the
// second dialog turns them back into percent. Its text now ends with a line break the user never
// typed, which makes a third, empty line.
TEST_F(CurveParamsDlgTest, SpecificValuesShowAgainOnTheNextOpening) {
    Open();
    Fill("0", "20", "100", "2", "2.5\n7");
    ASSERT_TRUE(ClickOk());
    EXPECT_DOUBLE_EQ(document.Range.SpecificValues[0], 0.025);
    EXPECT_DOUBLE_EQ(document.Range.SpecificValues[1], 0.07);
    dialog.reset();
    Open();
    EXPECT_EQ(Values()->toPlainText(), "2.500\n7.000\n");
    EXPECT_EQ(Edit(res::kCurveSpecificCountEdit)->text(), "2");
    // Confirming the reopened dialog unchanged keeps the two values: the empty last line is
    // beyond the count.
    ASSERT_TRUE(ClickOk());
    // A count of 2 reads only the first two lines, so the empty third one is not taken as a value
    // of 0.
    EXPECT_EQ(document.Range.SpecificCount, 2);
}

// Goes through two refusals and a cancel on one dialog, to show that each refusal leaves the
// fields ready for correction and that Cancel does not undo what was already written.
TEST_F(CurveParamsDlgTest, AFailureKeepsTheDialogOpenUntilCancel) {
    Open();
    // The maximum of 100.5 is refused, whereas exactly 100 would be accepted and stored as 99.999.
    Fill("0", "100.5", "100", "0", "");
    EXPECT_FALSE(ClickOk());
    EXPECT_TRUE(dialog->isVisible());
    // Only the two fields at fault are typed again. The minimum and the number of points keep
    // their texts, so the next OK passes the maximum of 30, writes it, and stops at the count of
    // 11.
    Type(res::kCurveMaximumEdit, "30");
    Type(res::kCurveSpecificCountEdit, "11");
    EXPECT_FALSE(ClickOk());
    // A later failure replaces the message.
    EXPECT_EQ(Message(), "number of specific points should be between 0 and 10");
    QTest::mouseClick(dialog->findChild<QPushButton*>(QString::number(res::kCurveDialogCancel)),
                      Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_DOUBLE_EQ(document.Range.Maximum, 30.0);  // written before the refusal, kept
}

// Keys that are not digits are dropped one at a time while the others still arrive, so "-3a5"
// leaves 35 and "1.5" leaves 15, not 1. No negative or fractional number can therefore be typed
// for the checks of OK to see.
TEST_F(CurveParamsDlgTest, WholeNumberFieldsTakeDigitsOnly) {
    Open();
    Type(res::kCurvePointCountEdit, "-3a5");
    Type(res::kCurveSpecificCountEdit, "1.5");
    EXPECT_EQ(Edit(res::kCurvePointCountEdit)->text(), "35");
    EXPECT_EQ(Edit(res::kCurveSpecificCountEdit)->text(), "15");
}

// The accessible name is what a screen reader announces. Each field takes the full text of its
// label, with the space and colon.
TEST_F(CurveParamsDlgTest, FieldsAreNamedByTheirLabels) {
    Open();
    const struct {
        int id;
        const char* name;
    } fields[] = {{res::kCurveMinimumEdit, "Minimum value :"},
                  {res::kCurveMaximumEdit, "Maximum value :"},
                  {res::kCurvePointCountEdit, "Number of points :"},
                  {res::kCurveSpecificCountEdit, "Number of specific values :"},
                  {res::kCurveSpecificValuesEdit, "Specific values :"}};
    for (const auto& f : fields) {
        // Looked up as a plain QWidget because the list mixes line edits with the plain text edit.
        QWidget* field = dialog->findChild<QWidget*>(QString::number(f.id));
        ASSERT_NE(field, nullptr) << f.id;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), f.name);
    }
    Fill("0", "100.5", "100", "0", "");
    // The result does not matter here; the refused maximum is only a way to get a message into the
    // line.
    ClickOk();
    QAccessibleInterface* line = QAccessible::queryAccessibleInterface(
        dialog->findChild<QLabel*>(QString::number(res::kCurveParamsMessageLine)));
    // The message line has its current text as its name, so a refusal can be read out and not only
    // seen.
    EXPECT_EQ(line->text(QAccessible::Name), "max value should be between min and 99.999");
    QAccessibleInterface* ok = QAccessible::queryAccessibleInterface(
        dialog->findChild<QPushButton*>(QString::number(res::kCurveDialogOk)));
    EXPECT_EQ(ok->text(QAccessible::Name), "OK");
}

}  // namespace
