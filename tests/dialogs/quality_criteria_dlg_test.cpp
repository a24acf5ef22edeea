// Dialog 150 driven through its widgets: the checks in order with their messages, the record
// written only by a successful OK, optQL asked for the double plan search only.
#include "dialogs/quality_criteria_dlg.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "resources/search_dialog_ids.h"
#include "search_modal_script.h"

namespace {

using dialogs::CQualityCriteriaDlg;
using dialogs_test::Control;
using dialogs_test::Type;

// Drives the quality criteria dialog through its widgets and checks what reaches the record it was
// given by reference. A Typed holds the texts of one attempt; PressOk enters them, clicks OK and
// hands back the message line, which stays empty on success. The constructor flag decides whether
// optQL is shown, checked and stored. Values are kept in percent exactly as typed, and a refused
// or cancelled dialog must leave the record as it was.
struct Typed {
    const char* aql;
    const char* lql;
    const char* alpha;
    const char* beta;
    const char* optQl;
};

// Types the criteria and presses OK; returns the message line.
QString PressOk(CQualityCriteriaDlg& dialog, const Typed& t) {
    Type(&dialog, res::kIdcCriteriaAql, QString::fromUtf8(t.aql));
    Type(&dialog, res::kIdcCriteriaLql, QString::fromUtf8(t.lql));
    Type(&dialog, res::kIdcCriteriaAlpha, QString::fromUtf8(t.alpha));
    Type(&dialog, res::kIdcCriteriaBeta, QString::fromUtf8(t.beta));
    // optQL is typed even when the dialog does not ask for it, so the hidden field holds a value
    // that the dialog has to ignore.
    Type(&dialog, res::kIdcCriteriaOptQl, QString::fromUtf8(t.optQl));
    QTest::mouseClick(Control<QPushButton>(&dialog, 1), Qt::LeftButton);
    // After a successful OK the dialog is closed but still exists, so its label can be read safely
    // in both outcomes.
    return Control<QLabel>(&dialog, res::kIdcSearchMessageLine)->text();
}

TEST(QualityCriteriaDlg, OpensEmptyWithOptQlOnlyForTheDoubleSearch) {
    for (const bool askOptQl : {false, true}) {
        doc::QualityCriteria criteria;
        CQualityCriteriaDlg dialog(criteria, askOptQl);
        // Needed before the visibility checks: in Qt a child widget does not count as visible
        // until its window is shown.
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Quality criteria to meet"));
        for (const int id : {1111, 1112, 1113, 1114, 1005}) {
            EXPECT_TRUE(Control<QLineEdit>(&dialog, id)->text().isEmpty()) << id;
        }
        EXPECT_EQ(Control<QLineEdit>(&dialog, 1005)->isVisible(), askOptQl);
        EXPECT_EQ(Control<QLabel>(&dialog, 1139)->isVisible(), askOptQl);
    }
}

TEST(QualityCriteriaDlg, FieldsAreNamedByTheirLabels) {
    doc::QualityCriteria criteria;
    // Opened with optQL asked for, so that the optional field and its label are covered too.
    CQualityCriteriaDlg dialog(criteria, true);
    const std::pair<int, const char*> names[] = {
        {1111, "AQL :"}, {1112, "LQL :"}, {1113, "Alpha :"}, {1114, "Beta :"}, {1005, "optQL :"}};
    for (const auto& [id, name] : names) {
        const QLineEdit* edit = Control<QLineEdit>(&dialog, id);
        QLabel* label = nullptr;
        // The tie between label and edit is the buddy, which is stored on the label side, so the
        // labels have to be searched for the one that points at this edit. Without a buddy the
        // field would also have no spoken name.
        for (QLabel* l : dialog.findChildren<QLabel*>()) {
            if (l->buddy() == edit) {
                label = l;
            }
        }
        ASSERT_NE(label, nullptr) << id;
        EXPECT_EQ(label->text(), QString::fromUtf8(name));
        // What a screen reader announces for the field.
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(const_cast<QLineEdit*>(edit));
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(name));
    }
}

TEST(QualityCriteriaDlg, ChecksInOrderStoppingAtTheFirstFailure) {
    struct Case {
        Typed typed;
        bool askOptQl;
        const char* message;  // empty: the dialog closes with OK
        const char* why;
    };
    // The lower limit 0.0001 is accepted and 100 is refused. LQL has to be strictly above AQL,
    // while optQL may equal either of them. An empty text reads as 0 and so fails the range check,
    // not the text check. The last two rows type the same optQL of 0.5 and differ only in the
    // flag, which decides whether it is refused or ignored.
    const Case cases[] = {
        {{"0", "5", "5", "10", ""},
         false,
         "AQL should be between 0.0001 and 99.9999",
         "an AQL of 0 has no plan"},
        {{"0.0001", "5", "5", "10", ""}, false, "", "the smallest AQL accepted"},
        {{"5", "5", "5", "10", ""},
         false,
         "LQL should be as: AQL < LQL <= 99.9999",
         "LQL equal to AQL"},
        {{"1", "100", "5", "10", ""},
         false,
         "LQL should be as: AQL < LQL <= 99.9999",
         "LQL of 100 %"},
        {{"1", "5", "100", "10", ""},
         false,
         "alpha should be between 0.0001 and 99.9999",
         "alpha of 100 %"},
        {{"1", "5", "5", "", ""},
         false,
         "beta should be between 0.0001 and 99.9999",
         "an empty beta reads as 0"},
        {{"0", "5", "100", "10", ""},
         false,
         "AQL should be between 0.0001 and 99.9999",
         "two failures: the first field's message"},
        {{"1,5", "5", "5", "10", ""},
         false,
         "le paramètre 'AQL' contient des caractères invalides.",
         "a decimal comma"},
        {{"1", "5", "5", "1.0.1", ""},
         false,
         "le paramètre 'beta' contient plusieurs caractères '.'",
         "two points"},
        {{"1", "5", "5", "10", "1"}, true, "", "optQL equal to AQL"},
        {{"1", "5", "5", "10", "5"}, true, "", "optQL equal to LQL"},
        {{"1", "5", "5", "10", "0.5"},
         true,
         "optQL should be between AQL and LQL",
         "optQL below AQL"},
        {{"1", "5", "5", "10", "0.5"}, false, "", "optQL not asked: not checked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The starting AQL, LQL, alpha and optQL differ from what any case types, so a value
        // written before a later check fails would show up below.
        doc::QualityCriteria criteria{7, 8, 9, 10, 11};
        const doc::QualityCriteria before = criteria;
        CQualityCriteriaDlg dialog(criteria, c.askOptQl);
        dialog.show();
        const QString message = PressOk(dialog, c.typed);
        // An empty expected message means success, which is judged by the result and by the dialog
        // having closed. A refusal must keep it open for correction.
        if (*c.message == '\0') {
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_FALSE(dialog.isVisible());
        } else {
            EXPECT_EQ(message, QString::fromUtf8(c.message));
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(criteria.Aql, before.Aql);
            EXPECT_EQ(criteria.Lql, before.Lql);
            EXPECT_EQ(criteria.Alpha, before.Alpha);
            EXPECT_EQ(criteria.Beta, before.Beta);
            EXPECT_EQ(criteria.OptQl, before.OptQl);
        }
    }
}

TEST(QualityCriteriaDlg, OkWritesTheRecordAndOptQlOnlyWithTheFlag) {
    for (const bool askOptQl : {false, true}) {
        // optQL starts at 7.5 and 2.5 is typed, a valid value between AQL 1 and LQL 5. Without the
        // flag the 7.5 must survive OK, although the other fields are overwritten.
        doc::QualityCriteria criteria{0, 0, 0, 0, 7.5};
        CQualityCriteriaDlg dialog(criteria, askOptQl);
        dialog.show();
        EXPECT_EQ(PressOk(dialog, {"1", "5", "5", "10", "2.5"}), QString());
        EXPECT_EQ(criteria.Aql, 1.0);
        EXPECT_EQ(criteria.Lql, 5.0);
        EXPECT_EQ(criteria.Alpha, 5.0);
        EXPECT_EQ(criteria.Beta, 10.0);
        EXPECT_EQ(criteria.OptQl, askOptQl ? 2.5 : 7.5);
    }
}

TEST(QualityCriteriaDlg, CancelLeavesTheRecord) {
    doc::QualityCriteria criteria{1, 2, 3, 4, 5};
    CQualityCriteriaDlg dialog(criteria, true);
    dialog.show();
    // The typed 0.5 is a valid AQL, so it is the Cancel button, id 2, and not a failed check that
    // keeps the record at 1.
    Type(&dialog, 1111, QStringLiteral("0.5"));
    QTest::mouseClick(Control<QPushButton>(&dialog, 2), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(criteria.Aql, 1.0);
}

}  // namespace
