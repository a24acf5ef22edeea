// Dialog 156 driven through its widgets: the opening from the stored fractions, the reading step
// that stores the record, the group-size test of OK, the risks held to the criteria limits and
// "Find group size".
#include "dialogs/group_plan_search_dlg.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "dialogs/quality_criteria_dlg.h"
#include "resources/help_context.h"
#include "resources/search_dialog_ids.h"
#include "search_modal_script.h"

namespace {

using dialogs::CGroupPlanSearchDlg;
using dialogs_test::Click;
using dialogs_test::Control;
using dialogs_test::TextOf;
using dialogs_test::Type;

// Refusals are read from a label inside the dialog, so a case can check the wording while the
// dialog is still open.
QString Message(CGroupPlanSearchDlg& dialog) {
    return Control<QLabel>(&dialog, res::kIdcSearchMessageLine)->text();
}

// Values are kept as raw text so that a case can type an empty string or "nan". The defaults are
// the default record in percent (5 stands for the stored 0.05) and pass every check of OK, so a
// case names only the fields it changes.
struct Typed {
    const char* aql = "5";
    const char* lql = "10";
    const char* alpha = "5";
    const char* beta = "5";
    const char* fp = "0";
    const char* fn = "0";
    const char* groupSize = "13";
    const char* steps = "3";
};

// Fills all eight fields, including the step count, which is on screen for plan type 3 only. The
// ids do not follow the order of the members: 1113 and 1114 are the risks, 1115 and 1116 the
// quality levels.
void TypeAll(CGroupPlanSearchDlg& dialog, const Typed& t) {
    Type(&dialog, 1115, QString::fromUtf8(t.aql));
    Type(&dialog, 1116, QString::fromUtf8(t.lql));
    Type(&dialog, 1113, QString::fromUtf8(t.alpha));
    Type(&dialog, 1114, QString::fromUtf8(t.beta));
    Type(&dialog, 1117, QString::fromUtf8(t.fp));
    Type(&dialog, 1118, QString::fromUtf8(t.fn));
    Type(&dialog, 1125, QString::fromUtf8(t.groupSize));
    Type(&dialog, 1136, QString::fromUtf8(t.steps));
}

TEST(GroupPlanSearchDlg, OpensWithTheStoredFractionsAsPercentages) {
    for (const int planType : {1, 2, 3, 4}) {
        engine::GroupSearchCriteria record;  // the defaults
        record.PlanType = static_cast<std::uint8_t>(planType);
        // The dialog writes its results into this record, as the later tests read back, so the
        // record is declared first and outlives it.
        CGroupPlanSearchDlg dialog(record);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Find a plan with group/pools"));
        // Fractions appear multiplied by 100 with six decimals, so 0.05 reads "5.000000"; the
        // group size and step count are plain integers.
        const std::pair<int, const char*> shown[] = {
            {1115, "5.000000"}, {1116, "10.000000"}, {1113, "5.000000"}, {1114, "5.000000"},
            {1117, "0.000000"}, {1118, "0.000000"},  {1125, "13"},       {1136, "3"}};
        for (const auto& [id, text] : shown) {
            EXPECT_EQ(TextOf(&dialog, id), QString::fromUtf8(text)) << id;
        }
        // A child widget reports itself visible only once its window is shown, hence the call to
        // show() above. The step count and its label belong to plan type 3 alone.
        EXPECT_EQ(Control<QLineEdit>(&dialog, 1136)->isVisible(), planType == 3);
        EXPECT_EQ(Control<QLabel>(&dialog, 1137)->isVisible(), planType == 3);
    }
}

TEST(GroupPlanSearchDlg, ARateJustBelow100IsToldFrom100) {
    engine::GroupSearchCriteria record;
    record.FalsePositive = 0.9999999999;  // 99.99999999 %: "%f" showed 100.000000
    CGroupPlanSearchDlg dialog(record);
    EXPECT_EQ(TextOf(&dialog, 1117), QStringLiteral("99.99999999"));
    // The zero rate still has six decimals, so the longer form is used only where rounding would
    // hide a difference.
    EXPECT_EQ(TextOf(&dialog, 1118), QStringLiteral("0.000000"));
}

TEST(GroupPlanSearchDlg, FieldsAreNamedByTheirLabels) {
    engine::GroupSearchCriteria record;
    record.PlanType = 3;
    CGroupPlanSearchDlg dialog(record);
    // Names are compared character for character, including the spaces around the colons, so
    // editing a label's text means editing this table.
    const std::pair<int, const char*> names[] = {{1115, "AQL : "},
                                                 {1116, "LQL : "},
                                                 {1113, "Alpha : "},
                                                 {1114, "Beta : "},
                                                 {1117, "False positive :"},
                                                 {1118, "False negative :"},
                                                 {1125, "group/pool size :"},
                                                 {1136, "number of steps : "}};
    for (const auto& [id, name] : names) {
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(Control<QLineEdit>(&dialog, id));
        // The query returns null when a widget has no accessible interface; the assertion ends the
        // test before the pointer is used.
        ASSERT_NE(accessible, nullptr) << id;
        EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(name)) << id;
    }
    QAccessibleInterface* button =
        QAccessible::queryAccessibleInterface(Control<QPushButton>(&dialog, 1124));
    EXPECT_EQ(button->text(QAccessible::Name), QStringLiteral("Find group size"));
}

TEST(GroupPlanSearchDlg, ReadingStepChecksInOrder) {
    struct Case {
        Typed typed;
        const char* message;  // empty: OK closes
        const char* why;
    };
    // The refused rows pin the edges of the rules. LQL equal to AQL is refused, and so are false
    // rates of 60 and 40, whose sum is exactly 100. The rates -5 and -1 sum to -6, which passes
    // the sum test, so only the range test can stop them.
    Case cases[] = {
        {{}, "", "the defaults pass"},
        {{.aql = "0"}, "AQL must exceed 0.0001", "an AQL of 0"},
        {{.aql = "nan"}, "AQL must exceed 0.0001", "a text that is not a number"},
        {{.lql = "5"}, "AQL can not be greater than LQL", "LQL equal to AQL"},
        {{.aql = "1", .lql = "100"}, "LQL can not exceed 99.9999", "LQL of 100 %"},
        {{.fp = "60", .fn = "40"},
         "sum of false positive and false negative should not exceed 100",
         "false rates summing to 100 %"},
        {{.fp = "-5", .fn = "-1"},
         "false positive and false negative should be between 0 and 100",
         "negative rates, refused as the plan dialogs refuse them"},
        {{.steps = "1"}, "number of steps should be between 3 et 9", "one step, even hidden"},
        {{.steps = "2"}, "", "two steps pass"},
        {{.steps = ""}, "number of steps should be between 3 et 9", "an empty count reads 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        engine::GroupSearchCriteria record;
        // Type 1 hides the step count field, so the rows that change it show that the count is
        // checked even when the user can't see it.
        record.PlanType = 1;
        CGroupPlanSearchDlg dialog(record);
        dialog.show();
        TypeAll(dialog, c.typed);
        Click(&dialog, 1);
        if (*c.message == '\0') {
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        } else {
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(Message(dialog), QString::fromUtf8(c.message));
            // Only rows typing another AQL can catch a value stored too early, such as AQL 1 with
            // LQL 100, which would leave 0.01. Where AQL is 5, storing it gives 0.05 again.
            EXPECT_EQ(record.Aql, 0.05);  // nothing stored by a failed reading step
        }
    }
}

// With both false rates at 0, the probabilities quoted in the rows follow 1 - (1 - p)^g. For AQL 1
// %, LQL 5 % and g = 50, PA is 1 - 0.99^50, about 0.395, and PL is 1 - 0.95^50, about 0.923.
TEST(GroupPlanSearchDlg, GroupSizeTestOfOk) {
    struct Case {
        const char* aql;
        const char* lql;
        const char* groupSize;
        // Two rows differ in this value alone: 5 %, 10 % and a size of 100 pass for type 2 and
        // fail for type 4, because the 0.985 limit on PA binds only the latter.
        int planType;
        // The last row fails even for type 3: 1 - 0.5^100 and 1 - 0.1^100 both round to exactly 1
        // in a double, so the two levels can't be told apart.
        bool passes;
        const char* why;
    };
    // The single, double and multiple searches take any levels a plan can tell apart (their
    // methods refuse the others themselves); the progressive search keeps the full test.
    const Case cases[] = {
        {"1", "5", "50", 1, true, "PA about 0.395, PL about 0.923"},
        {"1", "5", "100", 1, true, "PA about 0.634, PL about 0.994"},
        {"5", "10", "100", 2, true, "PA about 0.994 is above 0.985, below PL"},
        {"5", "10", "100", 4, false, "PA about 0.994 is above 0.985"},
        {"50", "90", "100", 3, false, "PA and PL both 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        engine::GroupSearchCriteria record;
        record.PlanType = static_cast<std::uint8_t>(c.planType);
        CGroupPlanSearchDlg dialog(record);
        dialog.show();
        TypeAll(dialog, {.aql = c.aql, .lql = c.lql, .groupSize = c.groupSize});
        Click(&dialog, 1);
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.passes);
        if (!c.passes) {
            EXPECT_EQ(Message(dialog),
                      QStringLiteral("The size of groups is too high for the objectives. Use the "
                                     "button 'Find group size' for an optimal size."));
        }
        // The reading step stored the objectives either way.
        EXPECT_EQ(record.GroupSize, std::atoi(c.groupSize));
        // The typed percentage is stored as a fraction, "50" as 0.5. The comparison tolerates a
        // difference in the last bits from the division.
        EXPECT_DOUBLE_EQ(record.Aql, std::atof(c.aql) / 100.0);
    }
}

TEST(GroupPlanSearchDlg, NullGroupSizeFailsOkButFindGroupSizeFillsIt) {
    struct Case {
        const char* aql;
        const char* lql;
        int size;
        const char* why;
    };
    // The expected size is the one with the widest gap between PL and PA, that is (1 - AQL)^g - (1
    // - LQL)^g. For 5 % and 10 % the gap is about 0.2580 at g = 12, 0.2591 at 13 and 0.2589 at 14,
    // so 13 wins.
    const Case cases[] = {
        {"5", "10", 13, "the default objectives: g = 13 separates 5 % and 10 % best"},
        {"1", "5", 40, "AQL 1 %, LQL 5 %: g = 40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        engine::GroupSearchCriteria record;
        CGroupPlanSearchDlg dialog(record);
        dialog.show();
        TypeAll(dialog, {.aql = c.aql, .lql = c.lql, .groupSize = "0"});
        Click(&dialog, 1);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(Message(dialog), QStringLiteral("The size of group can't be null"));
        // The field still holds 0 here: the null test belongs to OK, and this button must accept a
        // null size in order to replace it.
        Click(&dialog, res::kIdcFindGroupSize);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(TextOf(&dialog, 1125), QString::number(c.size));
        // The found size reaches the record as well as the field, before OK is clicked.
        EXPECT_EQ(record.GroupSize, c.size);
        Click(&dialog, 1);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
}

TEST(GroupPlanSearchDlg, RisksAreHeldToTheCriteriaLimitsOnOk) {
    // Without this check an emptied risk reads as 0 and the search's descent never ends.
    struct Case {
        const char* alpha;
        const char* beta;
        const char* message;
    };
    // Both limits are inclusive: the last row passes with 0.0001 and 99.9999, while 99.99991 is
    // refused. The "nan" row matters because every ordered comparison with NaN is false, so a test
    // for "too low or too high" would let it through.
    const Case cases[] = {
        {"", "5", "alpha should be between 0.0001 and 99.9999"},
        {"nan", "5", "alpha should be between 0.0001 and 99.9999"},
        {"100", "5", "alpha should be between 0.0001 and 99.9999"},
        {"5", "0", "beta should be between 0.0001 and 99.9999"},
        {"5", "99.99991", "beta should be between 0.0001 and 99.9999"},
        {"0.0001", "99.9999", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.alpha) + " / " + c.beta);
        engine::GroupSearchCriteria record;
        CGroupPlanSearchDlg dialog(record);
        dialog.show();
        TypeAll(dialog, {.alpha = c.alpha, .beta = c.beta});
        Click(&dialog, 1);
        if (*c.message == '\0') {
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        } else {
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(Message(dialog), QString::fromUtf8(c.message));
        }
    }
}

TEST(GroupPlanSearchDlg, ReadingStepStoresAllEightValuesEvenWhenCancelled) {
    engine::GroupSearchCriteria record;
    record.PlanType = 3;
    CGroupPlanSearchDlg dialog(record);
    dialog.show();
    TypeAll(dialog, {.aql = "1",
                     .lql = "5",
                     .alpha = "",
                     .beta = "10",
                     .fp = "2",
                     .fn = "3",
                     .groupSize = "7",
                     .steps = "4"});
    // "Find group size" shares the reading step and does not check the risks.
    Click(&dialog, res::kIdcFindGroupSize);
    // Control 2 is Cancel. It closes the dialog without restoring the record, so the values read
    // by the previous click stay.
    Click(&dialog, 2);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_DOUBLE_EQ(record.Aql, 0.01);
    EXPECT_DOUBLE_EQ(record.Lql, 0.05);
    // The emptied risk is read as 0 and stored, since only OK holds the risks to their limits.
    EXPECT_EQ(record.Alpha, 0.0);
    EXPECT_DOUBLE_EQ(record.Beta, 0.10);
    EXPECT_DOUBLE_EQ(record.FalsePositive, 0.02);
    EXPECT_DOUBLE_EQ(record.FalseNegative, 0.03);
    EXPECT_EQ(record.StepCount, 4);
    EXPECT_EQ(TextOf(&dialog, 1125), QString::number(record.GroupSize));
    // The typed 7 is the one value that does not survive: the search replaces it with the size it
    // found, in both the record and the field.
    EXPECT_NE(record.GroupSize, 7);
}

}  // namespace

namespace {

TEST(SearchDialogsHelp, F1OnAFieldOpensItsTopic) {
    std::vector<int> opened;
    // The opener is global and this lambda refers to a local vector, so it has to be cleared
    // before the test returns.
    res::SetHelpOpener([&opened](int context) { opened.push_back(context); });
    engine::GroupSearchCriteria record;
    // Type 3 shows the step count field; a hidden widget could not take the focus for its key
    // press.
    record.PlanType = 3;
    CGroupPlanSearchDlg groups(record);
    groups.show();
    doc::QualityCriteria criteria;
    dialogs::CQualityCriteriaDlg objectives(criteria, true);
    objectives.show();
    // Six presses give four topics, in order: 1115 opens 15, 1118 opens 16, 1136 opens 10 and 1005
    // opens 15. A topic opened by 1124 or 2 would add an entry and fail the comparison.
    const std::pair<QDialog*, int> presses[] = {{&groups, 1115},     {&groups, 1118},
                                                {&groups, 1136},     {&groups, 1124},
                                                {&objectives, 1005}, {&objectives, 2}};
    for (const auto& [dialog, id] : presses) {
        QWidget* control = Control(dialog, id);
        control->setFocus();
        QTest::keyClick(control, Qt::Key_F1);
    }
    res::SetHelpOpener(nullptr);
    // "Find group size" and Cancel have no topic.
    EXPECT_EQ(opened, (std::vector<int>{15, 16, 10, 15}));
}

}  // namespace
