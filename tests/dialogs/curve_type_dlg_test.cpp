// The type of curve dialog driven through its controls: the buttons each plan cannot offer
// disabled by lot kind, step count and removal of defects, the step list enabled only for the
// per-step curves, the opening on the efficiency curve, and the choice returned.
#include "dialogs/curve_type_dlg.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolTip>
#include <array>
#include <optional>

#include "document/curve_driver.h"
#include "document/plot9_doc.h"
#include "engine/number_text.h"
#include "resources/curve_dialog_ids.h"

namespace {

// Holds the document that supplies the plan and the dialog opened on it. The tests set up the plan
// first, open the dialog with a step count, and read the choice from the dialog after it has
// closed.
class CurveTypeDlgTest : public ::testing::Test {
  protected:
    // The step count is given separately and is not taken from the document here, so a test must
    // pass one that suits the plan it set up.
    void Open(int steps) {
        dialog.emplace(steps, document);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&*dialog));
    }
    // Takes the curve type from 1 to 7, while the table of ids starts at 0: type 7 is entry 6.
    // Other numbers would read outside the table.
    QRadioButton* Button(int curveType) {
        return dialog->findChild<QRadioButton*>(
            QString::number(res::kCurveTypeButtons[curveType - 1]));
    }
    QComboBox* Steps() {
        return dialog->findChild<QComboBox*>(QString::number(res::kCurveStepList));
    }
    // Collects the state of the seven buttons, curve type 1 in slot 0, so that a case can compare
    // them in one go.
    std::array<bool, 7> Enabled() {
        std::array<bool, 7> enabled{};
        for (int t = 1; t <= 7; ++t) {
            enabled[static_cast<std::size_t>(t - 1)] = Button(t)->isEnabled();
        }
        return enabled;
    }
    // The dialog object outlives the click, so its curve type and step can still be read
    // afterwards.
    bool ClickOk() {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QString::number(res::kCurveDialogOk)),
                          Qt::LeftButton);
        return dialog->result() == QDialog::Accepted;
    }

    // Declared first so that it is destroyed last, after the dialog that was built on it.
    doc::CPlot9Doc document;
    std::optional<dialogs::CCurveTypeDlg> dialog;
};

// In these cases the first two buttons are available for every plan. The two mean quality curves
// need both many lots and the removal of defects, and the three per-step curves need more than one
// step. The groups/pools plan on a single lot with 4 steps therefore loses only buttons 3 and 4.
TEST_F(CurveTypeDlgTest, ButtonsThePlanCannotOfferAreDisabled) {
    struct Case {
        const char* what;
        doc::PlanKind planKind;
        std::uint8_t lotKind;
        std::uint8_t removal;
        int steps;
        std::array<bool, 7> enabled;  // efficiency, 3 mean values, 3 per-step curves
    };
    const Case cases[] = {
        {"single plan, defects removed",
         doc::PlanKind::Single,
         engine::kManyLots,
         doc::kRemoveDefects,
         1,
         {true, true, true, true, false, false, false}},
        {"single plan, single lot: the efficiency curve and the mean controlled number",
         doc::PlanKind::Single,
         engine::kSingleLot,
         doc::kRemoveDefects,
         1,
         {true, true, false, false, false, false, false}},
        {"single plan, no removal",
         doc::PlanKind::Single,
         engine::kManyLots,
         doc::kNoDefectRemoval,
         1,
         {true, true, false, false, false, false, false}},
        {"double plan, defects removed",
         doc::PlanKind::Double,
         engine::kManyLots,
         doc::kRemoveDefects,
         2,
         {true, true, true, true, true, true, true}},
        {"groups/pools multiple plan, single lot",
         doc::PlanKind::GroupMultiple,
         engine::kSingleLot,
         doc::kNoDefectRemoval,
         4,
         {true, true, false, false, true, true, true}},
        {"progressive plan, single lot",
         doc::PlanKind::Progressive,
         engine::kSingleLot,
         doc::kRemoveDefects,
         1,
         {true, true, false, false, false, false, false}},
        {"progressive plan",
         doc::PlanKind::Progressive,
         engine::kManyLots,
         doc::kRemoveDefects,
         1,
         {true, true, true, true, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        document = doc::CPlot9Doc();
        document.PlanKind = c.planKind;
        // Lot kind and removal are kept separately for each kind of plan. Setting them in all four
        // spares the test from picking the one that the plan kind selects.
        document.SinglePlan.LotKind = document.DoublePlan.LotKind = c.lotKind;
        document.MultiplePlan.LotKind = document.ProgressivePlan.LotKind = c.lotKind;
        document.SinglePlan.DefectRemoval = document.DoublePlan.DefectRemoval = c.removal;
        document.MultiplePlan.DefectRemoval = document.ProgressivePlan.DefectRemoval = c.removal;
        Open(c.steps);
        EXPECT_EQ(Enabled(), c.enabled);
        // The list is filled with the steps even when no per-step curve is offered: a single plan
        // still has one entry.
        EXPECT_EQ(Steps()->count(), c.steps);
        // Destroyed before the next round replaces the document's contents.
        dialog.reset();
    }
}

// The reason for a disabled button is its tooltip. Where two reasons hold, both are given on
// separate lines, many lots first and removal second, as for the mean quality curves of a single
// lot without removal.
TEST_F(CurveTypeDlgTest, ADisabledButtonSaysWhy) {
    const QString manyLots = QStringLiteral(
        "Needs a plan for many lots: a single lot has no mean over a stream of lots");
    const QString removal = QStringLiteral(
        "Needs the defects found in rejected lots removed (Advanced: remove defects YES)");
    const QString steps = QStringLiteral("Needs a double or multiple plan");
    struct Case {
        const char* what;
        std::uint8_t lotKind;
        std::uint8_t removal;
        // An empty text stands for an enabled button, so one table covers both the tooltip and the
        // state.
        std::array<QString, 7> tips;  // efficiency, 3 mean values, 3 per-step curves
    };
    const Case cases[] = {
        {"many lots, defects removed: only the per-step curves are refused",
         engine::kManyLots,
         doc::kRemoveDefects,
         {"", "", "", "", steps, steps, steps}},
        {"no removal",
         engine::kManyLots,
         doc::kNoDefectRemoval,
         {"", "", removal, removal, steps, steps, steps}},
        {"single lot: its mean controlled number, not the means over lots; both reasons where "
         "both hold",
         engine::kSingleLot,
         doc::kNoDefectRemoval,
         {"", "", manyLots + "\n" + removal, manyLots + "\n" + removal, steps, steps, steps}},
        {"single lot, defects removed",
         engine::kSingleLot,
         doc::kRemoveDefects,
         {"", "", manyLots, manyLots, steps, steps, steps}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        document = doc::CPlot9Doc();
        document.PlanKind = doc::PlanKind::Single;
        document.SinglePlan.LotKind = c.lotKind;
        document.SinglePlan.DefectRemoval = c.removal;
        // A single plan with one step, so the per-step buttons give the same reason in all cases.
        Open(1);
        for (int t = 1; t <= 7; ++t) {
            const QString& tip = c.tips[static_cast<std::size_t>(t - 1)];
            // Compared as std::string so that a failure prints readable text.
            EXPECT_EQ(Button(t)->toolTip().toStdString(), tip.toStdString()) << t;
            EXPECT_EQ(Button(t)->isEnabled(), tip.isEmpty()) << t;
            // A screen reader reads the reason as the button's description.
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(Button(t));
            // The next line uses the interface, so a missing one must end the test here.
            ASSERT_NE(iface, nullptr);
            EXPECT_EQ(iface->text(QAccessible::Description).toStdString(), tip.toStdString()) << t;
        }
        dialog.reset();
    }
    // A double plan offers its per-step curves: no tooltip.
    document = doc::CPlot9Doc();
    document.PlanKind = doc::PlanKind::Double;
    Open(2);
    EXPECT_TRUE(Button(5)->isEnabled());
    EXPECT_EQ(Button(5)->toolTip(), QString());
    // The tooltip shows over the disabled button when the pointer rests on it.
    document.PlanKind = doc::PlanKind::Progressive;
    // The tooltips belong to the dialog built for the double plan; a new one is needed for the
    // changed plan kind.
    dialog.reset();
    Open(1);
    // The event is built by hand with the same point in local and global coordinates and sent
    // straight to the button. That avoids the hover delay and any dependence on the real pointer
    // position.
    QHelpEvent rest(QEvent::ToolTip, QPoint(4, 4), Button(7)->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(Button(7), &rest);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), steps);
    // Tooltips are shared by the whole application, so this one is taken down before other tests
    // run.
    QToolTip::hideText();
}

// The dialog does not start from the plotted curve: the document has the indecision curve at step
// 3 selected, yet the efficiency curve is checked and the list stands at its first entry.
TEST_F(CurveTypeDlgTest, OpensOnTheEfficiencyCurveWithTheStepListDisabled) {
    document.PlanKind = doc::PlanKind::Multiple;
    document.MultiplePlan.DefectRemoval = doc::kRemoveDefects;
    document.SelectCurve(doc::CurveType::StepIndecision, 3);  // whatever is plotted
    Open(3);
    EXPECT_TRUE(Button(1)->isChecked());
    EXPECT_FALSE(Steps()->isEnabled());
    ASSERT_EQ(Steps()->count(), 3);
    // The entries are step numbers counted from 1, so index 0 shows "1" and index 2 shows "3".
    EXPECT_EQ(Steps()->itemText(0), "1");
    EXPECT_EQ(Steps()->itemText(2), "3");
    EXPECT_EQ(Steps()->currentIndex(), 0);
    EXPECT_EQ(dialog->windowTitle(), "Type of curve choice");
    const char* const texts[] = {
        "Efficiency curve",     "Mean controlled number", "Mean quality after control",
        "Mean quality control", "Acceptance curve",       "Indecision curve",
        "Rejection curve"};
    // The order of the texts is that of the curve types, so this also checks that each id leads to
    // the right button.
    for (int t = 1; t <= 7; ++t) {
        EXPECT_EQ(QAccessible::queryAccessibleInterface(Button(t))->text(QAccessible::Name),
                  texts[t - 1]);
    }
    // On Linux a list's name is its selected text; its label reaches the reader as the
    // "labelled by" relation.
    const auto relations =
        QAccessible::queryAccessibleInterface(Steps())->relations(QAccessible::Label);
    // Guards the use of the first relation below, which would fail on an empty list.
    ASSERT_EQ(relations.size(), 1);
    EXPECT_EQ(relations.first().first->text(QAccessible::Name), "Steps in plan : ");
}

// The type returned is the number of the button clicked. The step is the list index plus one for
// the per-step curves, so index 1 gives step 2; for a curve of the whole plan it is 1.
TEST_F(CurveTypeDlgTest, ChoicesReturnTheirTypeAndStep) {
    struct Case {
        const char* what;
        int click;  // curve type of the button clicked
        // Counted from 0 and used only where the list is enabled.
        int stepIndex;
        bool listEnabled;
        int type, step;
    };
    const Case cases[] = {
        {"rejection curve at step 2 of a double plan", 7, 1, true, 7, 2},
        {"acceptance curve at step 1", 5, 0, true, 5, 1},
        {"indecision curve at step 2", 6, 1, true, 6, 2},
        {"mean controlled number", 2, 0, false, 2, 1},
        {"mean quality after control", 3, 0, false, 3, 1},
        {"mean quality control", 4, 0, false, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        document = doc::CPlot9Doc();
        document.PlanKind = doc::PlanKind::Double;
        document.DoublePlan.DefectRemoval = doc::kRemoveDefects;
        Open(2);
        QTest::mouseClick(Button(c.click), Qt::LeftButton);
        // Checked after the click, because it is the choice of curve that enables the list. It
        // also comes before the selection, since code can change the index of a disabled list
        // where a user could not.
        EXPECT_EQ(Steps()->isEnabled(), c.listEnabled);
        if (c.listEnabled) {
            Steps()->setCurrentIndex(c.stepIndex);
        }
        ASSERT_TRUE(ClickOk());
        EXPECT_EQ(doc::StoredValue(dialog->CurveType()), c.type);
        EXPECT_EQ(dialog->Step(), c.step);
        dialog.reset();
    }
}

// Runs the whole path: install the plan, compute its curves, choose the curve in the dialog and
// read the plotted value from the document.
TEST_F(CurveTypeDlgTest, ASingleLotPlotsItsExactMeanControlledNumber) {
    // The double plan (10, 0, 3), (10, 2, 3) on one lot of 50: at 10 % (5 non-conforming items)
    // its mean controlled number is 16.411769148 (exact rational arithmetic,
    // tests/data/exact/exact_references.py), plotted to six significant digits.
    doc::DoublePlanParams& plan = document.DoublePlan;
    plan.LotKind = engine::kSingleLot;
    plan.LotSize = 50;
    plan.SampleSize1 = 10;
    plan.AcceptanceNumber1 = 0;
    plan.RejectionNumber1 = 3;
    plan.SampleSize2 = 10;
    plan.RejectionNumber2 = 3;
    // Stops the test if the plan is refused, since the curves below are computed from it.
    ASSERT_TRUE(document.InstallPlan(doc::PlanKind::Double, false, false));
    // Given as a fraction, so 0.10 is the 10 % of the reference value, and 10 % of 50 items is 5.
    document.Range.SetSpecificValues({0.10});
    doc::ComputeCurves(document);
    Open(2);
    ASSERT_TRUE(Button(2)->isEnabled());
    // The two mean quality curves stay unavailable for a single lot, even though its mean
    // controlled number can be chosen.
    EXPECT_FALSE(Button(3)->isEnabled());
    EXPECT_FALSE(Button(4)->isEnabled());
    QTest::mouseClick(Button(2), Qt::LeftButton);
    ASSERT_TRUE(ClickOk());
    ASSERT_EQ(doc::StoredValue(dialog->CurveType()), 2);
    // The dialog only returns the choice; the document's Y values follow it once the curve is
    // selected here.
    document.SelectCurve(dialog->CurveType(), dialog->Step());
    // With 100 intervals the grid has 101 points in rows 0 to 100, so the first specific value is
    // in row 101.
    const int specificRow = document.Range.PointCount + 1;  // after the grid
    EXPECT_EQ(engine::FormatGeneral(document.YValues()[specificRow], 6), "16.4118");
}

// The step list follows the choice in both directions, whether it is made with the mouse or the
// keyboard.
TEST_F(CurveTypeDlgTest, BackToAWholePlanCurveDisablesTheStepList) {
    document.PlanKind = doc::PlanKind::Double;
    Open(2);
    QTest::mouseClick(Button(7), Qt::LeftButton);
    EXPECT_TRUE(Steps()->isEnabled());
    QTest::mouseClick(Button(1), Qt::LeftButton);
    EXPECT_FALSE(Steps()->isEnabled());
    // The arrow keys check a neighbour and act as a click on it.
    Button(1)->setFocus();
    QTest::keyClick(Button(1), Qt::Key_Down);
    EXPECT_TRUE(Button(2)->isChecked());
    ASSERT_TRUE(ClickOk());
    // The type returned shows that a choice made by key is recorded just like a click, not merely
    // displayed.
    EXPECT_EQ(dialog->CurveType(), doc::CurveType::ControlledNumber);
}

TEST_F(CurveTypeDlgTest, CancelReturnsRejected) {
    document.PlanKind = doc::PlanKind::Double;
    Open(2);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QString::number(res::kCurveDialogCancel)),
                      Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

// A step count is brought into the range 1 to 9: 0 gives one entry and 12 gives nine. The limited
// count also decides about the per-step curves, so a multiple plan opened with 0 steps has its
// rejection button disabled.
TEST_F(CurveTypeDlgTest, AStepCountOutsideOneToNineOffersOneToNine) {
    document.PlanKind = doc::PlanKind::Multiple;
    Open(0);
    EXPECT_EQ(Steps()->count(), 1);
    EXPECT_FALSE(Button(7)->isEnabled());
    dialog.reset();
    Open(12);
    EXPECT_EQ(Steps()->count(), 9);
}

}  // namespace
