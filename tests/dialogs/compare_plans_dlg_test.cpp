// The compare plans dialog and command driven through their widgets: the plans offered (other
// windows with a plan, the overlays already drawn), checking and unchecking them, the colours
// the new overlays take, the limit of eight, and the chart redrawn with the overlays computed.
#include "dialogs/compare_plans_dlg.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <optional>

#include "dialogs/background_work.h"
#include "dialogs/color_value.h"
#include "dialogs/display_commands.h"
#include "dialogs/work_progress_dlg.h"
#include "document/plot9_doc.h"
#include "resources/curve_dialog_ids.h"
#include "search_modal_script.h"

namespace {

// Colours are 0x00BBGGRR, so 0xFF in bits 16 to 23 with the other bytes zero is pure blue.
constexpr std::uint32_t kBlue = 0x00FF0000;

// Counts the redraws a document asks for. The document holds it by raw pointer in ViewLink, so a
// test must clear that link before its view goes out of scope.
class CountingView : public doc::DocumentViewLink {
  public:
    void RedrawChart() override { ++redraws; }
    int redraws = 0;
};

// `document` is the chart whose Overlays the dialog edits; `second`, `third` and `empty` stand for
// the documents of other windows. A test may change the documents or `windows` before Open, which
// builds the dialog from them.
class ComparePlansTest : public ::testing::Test {
  protected:
    void SetUp() override {
        document.InstallPlan(doc::PlanKind::Single, false, false);
        second.InstallPlan(doc::PlanKind::Double, false, false);
        third.ProgressivePlan.NMax = 200;
        // The first flag makes this the groups/pools form: an overlay taken from it has the kind
        // GroupProgressive.
        third.InstallPlan(doc::PlanKind::Progressive, true, false);
        third.CurveColor = 0x00008000;
        // The list also holds the chart's own document and one without a plan, so the dialog has
        // both to leave out.
        windows = {{&document, QStringLiteral("Folder 1")},
                   {&second, QStringLiteral("Folder 2")},
                   {&empty, QStringLiteral("Folder 3")},
                   {&third, QStringLiteral("Folder 4")}};
    }
    // Shown without a modal loop, so the test keeps control and can click. Waiting for exposure
    // matters because Toggle relies on the laid-out position of the rows.
    void Open() {
        dialog.emplace(document, windows);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&*dialog));
    }
    // Widgets are found by object name, which is the resource id written in decimal.
    QListWidget* List() {
        return dialog->findChild<QListWidget*>(QString::number(res::kComparePlanList));
    }
    // Folds check state, order and text into one list, so a single comparison covers all three.
    QStringList Rows() {
        QStringList rows;
        for (int i = 0; i < List()->count(); ++i) {
            QListWidgetItem* item = List()->item(i);
            rows << (item->checkState() == Qt::Checked ? QStringLiteral("[x] ")
                                                       : QStringLiteral("[ ] ")) +
                        item->text();
        }
        return rows;
    }
    // Toggles a row's check box as a click on it does.
    void Toggle(int row) {
        QListWidgetItem* item = List()->item(row);
        // The rectangle is in viewport coordinates, so the click has to go to the viewport and not
        // to the list. In a row 20 pixels high starting at x = 0 it lands at x = 10.
        const QRect box = List()->visualItemRect(item);
        // The check box is the item's first square, at its left.
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {},
                          QPoint(box.left() + box.height() / 2, box.center().y()));
    }
    // The result starts as Rejected and becomes Accepted when the dialog accepts, so false means
    // OK was refused and the dialog is still open for another try.
    bool ClickOk() {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QString::number(res::kCurveDialogOk)),
                          Qt::LeftButton);
        return dialog->result() == QDialog::Accepted;
    }
    QString Message() {
        return dialog->findChild<QLabel*>(QString::number(res::kComparePlansMessageLine))->text();
    }

    doc::CPlot9Doc document;
    doc::CPlot9Doc second;
    doc::CPlot9Doc third;
    doc::CPlot9Doc empty;
    // Holds pointers to the documents above, which must outlive both this list and the dialog.
    std::vector<dialogs::OpenPlanWindow> windows;
    // Declared last so that it is destroyed first, while the documents it was built on still
    // exist.
    std::optional<dialogs::CComparePlansDlg> dialog;
};

// Four windows give two rows, in window order: Folder 1 is the chart itself and Folder 3 has no
// plan.
TEST_F(ComparePlansTest, OtherWindowsWithAPlanAreOfferedUnchecked) {
    Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Compare plans"));
    EXPECT_EQ(
        Rows(),
        (QStringList{QStringLiteral("[ ] Folder 2: Classical Double plan: n=100,200 Ac=2,4 Re=4,5"),
                     QStringLiteral("[ ] Folder 4: Groups/pools Progressive plan  : hA=-1 hR=1 "
                                    "s=0.5 NMAX=200 RMAX=100000 g=50")}));
    EXPECT_EQ(Message(), QString());
}

TEST_F(ComparePlansTest, CheckedPlansBecomeOverlaysInADistinctColour) {
    Open();
    Toggle(0);
    Toggle(1);
    ASSERT_TRUE(ClickOk());
    // Asserted rather than expected, since the lines below index both overlays.
    ASSERT_EQ(document.Overlays.size(), 2u);
    EXPECT_EQ(document.Overlays[0].Kind, doc::PlanKind::Double);
    EXPECT_EQ(document.Overlays[1].Kind, doc::PlanKind::GroupProgressive);
    // Both documents draw in blue by default: the double plan takes the first extra colour;
    // the progressive plan keeps its document's green.
    EXPECT_EQ(second.CurveColor, kBlue);
    EXPECT_EQ(document.Overlays[0].Color, doc::kExtraCurveColors[0]);
    EXPECT_EQ(document.Overlays[1].Color, 0x00008000u);
}

// The swatch of a row is the colour its plan is drawn in, whichever rows are checked: the
// double plan, blue like the chart, shows and gets the first extra colour even when it is the
// only one checked.
TEST_F(ComparePlansTest, EachSwatchIsTheColourDrawn) {
    Open();
    // Reads the middle pixel of the 12 by 12 icon, away from any border.
    const auto swatch = [this](int row) {
        return List()->item(row)->icon().pixmap(12, 12).toImage().pixelColor(6, 6);
    };
    EXPECT_EQ(swatch(0), dialogs::ColorFromColorValue(doc::kExtraCurveColors[0]));
    EXPECT_EQ(swatch(1), dialogs::ColorFromColorValue(0x00008000));
    // Taken before OK, to compare what the user saw with the colour that is stored.
    const QColor shown = swatch(0);
    Toggle(0);
    ASSERT_TRUE(ClickOk());
    ASSERT_EQ(document.Overlays.size(), 1u);
    EXPECT_EQ(dialogs::ColorFromColorValue(document.Overlays[0].Color), shown);
    EXPECT_EQ(document.Overlays[0].Origin, "Folder 2");  // named after its window's document
}

// Overlays already drawn come first and checked, including one without a window, which is listed
// by its plan alone. The window whose plan is already an overlay is not offered a second time.
TEST_F(ComparePlansTest, OverlaysShowCheckedAndUncheckingRemovesThem) {
    document.Overlays = {doc::OverlayOf(second, 0x000000FF)};
    doc::CPlot9Doc closed;  // an overlay whose window is no longer open
    closed.PlanKind = doc::PlanKind::Multiple;
    document.Overlays.push_back(doc::OverlayOf(closed, 0x00A03080));
    Open();
    EXPECT_EQ(Rows(),
              (QStringList{
                  QStringLiteral("[x] Folder 2: Classical Double plan: n=100,200 Ac=2,4 Re=4,5"),
                  QStringLiteral("[x] Classical Multiple plan: n=100,100,100 Ac=1,5,10 Re=6,8,12"),
                  QStringLiteral("[ ] Folder 4: Groups/pools Progressive plan  : hA=-1 hR=1 "
                                 "s=0.5 NMAX=200 RMAX=100000 g=50")}));
    // Clears the Folder 2 row, which leaves the overlay of the closed document as the one checked
    // plan.
    Toggle(0);
    ASSERT_TRUE(ClickOk());
    ASSERT_EQ(document.Overlays.size(), 1u);
    EXPECT_EQ(document.Overlays[0].Kind, doc::PlanKind::Multiple);
    EXPECT_EQ(document.Overlays[0].Color, 0x00A03080u);  // kept
}

// Nine overlays are drawn and two windows offered, so there are 11 rows with nine checked, one
// above the limit.
TEST_F(ComparePlansTest, AtMostEightPlans) {
    for (int i = 0; i < 9; ++i) {
        doc::CPlot9Doc plan;
        // Sample sizes 20 to 28 keep the nine plans different from each other.
        plan.SinglePlan.SampleSize = 20 + i;
        plan.PlanKind = doc::PlanKind::Single;
        document.Overlays.push_back(doc::OverlayOf(plan, static_cast<std::uint32_t>(i)));
    }
    Open();
    ASSERT_EQ(List()->count(), 11);
    EXPECT_FALSE(ClickOk());
    EXPECT_EQ(Message(), QStringLiteral("Check at most 8 plans."));
    EXPECT_EQ(document.Overlays.size(), 9u);  // unchanged
    // Row 8 is the ninth overlay; clearing it leaves eight checked, which the same open dialog now
    // accepts.
    Toggle(8);
    EXPECT_TRUE(ClickOk());
    EXPECT_EQ(document.Overlays.size(), 8u);
}

TEST_F(ComparePlansTest, NothingToCompareSaysSo) {
    windows = {{&document, QStringLiteral("Folder 1")}, {&empty, QStringLiteral("Folder 3")}};
    Open();
    EXPECT_EQ(List()->count(), 0);
    EXPECT_EQ(Message(),
              QStringLiteral("Open another chart window with a plan to compare it with this one."));
    // An empty list does not block OK; it leaves the overlays empty.
    EXPECT_TRUE(ClickOk());
    EXPECT_TRUE(document.Overlays.empty());
}

TEST_F(ComparePlansTest, TheCommandComputesTheOverlaysAndRedraws) {
    CountingView view;
    document.ViewLink = &view;
    document.InstallPlan(doc::PlanKind::Single, false, false);
    // Drops any redraw caused by the installation above, so that the counts below belong to the
    // command.
    view.redraws = 0;
    dialogs::DisplayCommandHooks hooks;
    bool cancel = false;
    // Stands in for the modal loop: it checks the first row directly, without a click, and then
    // answers as `cancel` says. The flag is captured by reference, so one hook serves both runs.
    hooks.RunModal = [&](QDialog& shown) {
        auto* list = shown.findChild<QListWidget*>(QString::number(res::kComparePlanList));
        list->item(0)->setCheckState(Qt::Checked);
        if (cancel) {
            // The row is already checked here, so this run shows that a cancelled dialog leaves
            // the document alone whatever was checked.
            return static_cast<int>(QDialog::Rejected);
        }
        shown.accept();
        return shown.result();
    };
    cancel = true;
    dialogs::OnComparePlans(document, windows, nullptr, hooks);
    EXPECT_TRUE(document.Overlays.empty());
    EXPECT_EQ(view.redraws, 0);
    cancel = false;
    // Set so that the check after the command can see it being cleared.
    document.AllStepsShown = true;
    dialogs::OnComparePlans(document, windows, nullptr, hooks);
    ASSERT_EQ(document.Overlays.size(), 1u);
    EXPECT_EQ(view.redraws, 1);
    EXPECT_FALSE(document.AllStepsShown);
    // Computed over the chart's range: 101 grid points of the double plan's 17 values.
    EXPECT_EQ(document.Overlays[0].Slots.size(), 17u);
    EXPECT_EQ(document.Overlays[0].Slots[0].size(), 101u);
    // The chart has a single plan and the overlay a double one, yet their slot 0 agrees at index
    // 100, the last of the 101 points: both use the same grid.
    EXPECT_EQ(document.Overlays[0].Slots[0][100], document.Curves[0][100]);
    // No plan installed: no dialog.
    doc::CPlot9Doc none;
    int runs = 0;
    // Counts the dialogs run; without a plan the command must return before it reaches the hook.
    hooks.RunModal = [&](QDialog&) { return ++runs; };
    dialogs::OnComparePlans(none, windows, nullptr, hooks);
    EXPECT_EQ(runs, 0);
    // The view is local to this test while the fixture's document outlives it, so the link would
    // dangle.
    document.ViewLink = nullptr;
}

TEST_F(ComparePlansTest, ACancelledComputationKeepsTheChartAsItWas) {
    // A nine-step plan of 100,000-item samples: tenths of a second per lot quality, held at its
    // first progress report until cancelled, at any speed.
    const dialogs::WorkHold hold;
    doc::CPlot9Doc heavy;
    heavy.MultiplePlan.StepCount = 9;
    for (int k = 1; k <= 8; ++k) {
        // For k = 1 to 3 the formula is negative and gives -1, a number no count of defectives can
        // reach, so those steps cannot accept. For k = 4 it gives 1000 and 11001. The wide gap
        // leaves many outcomes undecided from step to step.
        heavy.MultiplePlan.Steps[k - 1] = {100000, std::max(1500 * k - 5000, -1), 1500 * k + 5001};
    }
    // The two numbers are adjacent, so the last step decides for every count.
    heavy.MultiplePlan.Steps[8] = {100000, 18500, 18501};
    heavy.PlanKind = doc::PlanKind::Multiple;
    windows = {{&heavy, QStringLiteral("Folder 5")}};
    document.Overlays = {doc::OverlayOf(second, 0x000000FF)};
    // Computes the old overlay first, so there is a curve to compare after the cancelled run.
    doc::ComputeOverlayCurves(document);
    const std::vector<double> shown = document.Overlays[0].Slots[1];
    // Without a delay the progress window appears at once and the script can find its Cancel
    // button. The setting outlives the call, so it is put back below.
    dialogs::SetProgressDelay(0);
    bool cancelled = false;
    dialogs_test::ModalScript script;
    script
        .Then(dialogs_test::IsDialog(res::kComparePlansDialog),
              [](QWidget* w) {
                  auto* list = w->findChild<QListWidget*>(QString::number(res::kComparePlanList));
                  // Row 0 is the overlay already drawn; row 1 is the heavy plan.
                  list->item(1)->setCheckState(Qt::Checked);
                  w->findChild<QPushButton*>(QString::number(res::kCurveDialogOk))->click();
              })
        .Then(
            [](QWidget* w) {
                return w->objectName() == QLatin1String(dialogs::WorkProgressDlg::kObjectName);
            },
            [&cancelled](QWidget* w) {
                cancelled = true;
                QTest::mouseClick(w->findChild<QPushButton*>(
                                      QString::fromLatin1(dialogs::WorkProgressDlg::kCancelName)),
                                  Qt::LeftButton);
            });
    script.Start();
    // With no hooks given the dialogs run modally and block this call, so the script must have
    // been started before it.
    dialogs::OnComparePlans(document, windows, nullptr, {});
    dialogs::SetProgressDelay(dialogs::kDefaultProgressDelayMs);
    EXPECT_TRUE(script.AllRun());
    EXPECT_TRUE(cancelled);
    ASSERT_EQ(document.Overlays.size(), 1u);
    EXPECT_EQ(document.Overlays[0].Kind, doc::PlanKind::Double);
    // The values must be identical, not merely close: the earlier overlay is kept with its
    // computed curve.
    EXPECT_EQ(document.Overlays[0].Slots[1], shown);
}

}  // namespace
