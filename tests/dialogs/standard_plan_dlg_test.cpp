// The standard plan dialog driven through its controls: its opening fields, the code letter and
// plan shown as the fields change, OK installing the plan of its kind with the plan dialogs'
// checks, the refusals in the message line, context help, and the command from the chart.
#include "dialogs/standard_plan_dlg.h"

#include <QDir>
#include <QTimer>
#include <QTreeWidget>

#include "dialogs/dialog_help.h"
#include "plan_dialog_testing.h"
#include "resources/command_ids.h"
#include "resources/plan_dialog_ids.h"
#include "resources/standard_plan_ids.h"

#ifdef LOTWISE_TEST_WITH_VIEW
#include "view/plot9_view.h"
#include "view/recording_surface.h"
#endif

namespace {

using plantest::Choose;
using plantest::Control;
using plantest::Message;
using plantest::PressOk;
using plantest::Text;
using plantest::Type;

// Short names for the control ids that the tests below pass to the plantest helpers; each must
// stay equal to the id the dialog gives that control, since the helpers find controls by id.
constexpr int kLotSize = res::kIdcStandardLotSize;
constexpr int kLevel = res::kIdcStandardLevel;
constexpr int kAql = res::kIdcStandardAql;
constexpr int kSeverity = res::kIdcStandardSeverity;
constexpr int kType = res::kIdcStandardPlanType;
constexpr int kLetter = res::kIdcStandardCodeLetter;
constexpr int kNotes = res::kIdcStandardNotes;

// The rows of the plan list as "sample size cumulative acceptance rejection".
QStringList Rows(const QWidget& dlg) {
    // The columns are joined in order with one space, the step number first: "2 50 100 3 4" is
    // step 2, 50 items, 100 so far, accept up to 3, reject from 4. Every column the list has is
    // read, so adding one to the dialog changes every expected row in this file.
    QStringList rows;
    auto* list = Control<QTreeWidget>(dlg, res::kIdcStandardSteps);
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c) {
            cells << list->topLevelItem(r)->text(c);
        }
        rows << cells.join(QLatin1Char(' '));
    }
    return rows;
}

// The index of an item of a list by its text.
void ChooseText(const QWidget& dlg, int id, const char* text) {
    auto* list = Control<QComboBox>(dlg, id);
    // By default findText matches the whole text, so "1.0" cannot pick "10" or "0.010". It returns
    // -1 when nothing matches, which must not reach Choose as an index.
    const int index = list->findText(QString::fromUtf8(text));
    // A failed ASSERT leaves this helper but not the test that called it: the test runs on with
    // the old choice, so later mismatches can be mere consequences of this one.
    ASSERT_GE(index, 0) << text;
    Choose(dlg, id, index);
}

// Each TEST_F gets a new document from this fixture. Tests that loop over cases build their own
// inside the loop instead, so that a plan installed by one case is not there for the next.
class StandardPlanDialog : public ::testing::Test {
  protected:
    doc::CPlot9Doc document;
};

// The dialog is read straight after construction, without plantest::Open, so the constructor
// itself has to fill the lists and work out the first code letter and plan.
TEST_F(StandardPlanDialog, OpensWithTheDefaultsAndTheirPlan) {
    dialogs::CStandardPlanDlg dlg(document);
    EXPECT_EQ(dlg.windowTitle(), "Standard plan (MIL-STD-105E)");
    EXPECT_EQ(dlg.objectName(), "170");
    EXPECT_EQ(Text(dlg, kLotSize), "1000000");  // the lot size of a new document's records
    EXPECT_EQ(Text(dlg, kLevel), "II");
    EXPECT_EQ(Text(dlg, kAql), "1.0");
    EXPECT_EQ(Text(dlg, kSeverity), "Normal");
    EXPECT_EQ(Text(dlg, kType), "Single");
    EXPECT_EQ(plantest::Items(dlg, kLevel),
              (QStringList{"S-1", "S-2", "S-3", "S-4", "I", "II", "III"}));
    EXPECT_EQ(plantest::Items(dlg, kAql).size(), 26);
    EXPECT_EQ(plantest::Items(dlg, kAql).front(), "0.010");
    EXPECT_EQ(plantest::Items(dlg, kAql).back(), "1000");
    EXPECT_EQ(plantest::Items(dlg, kSeverity), (QStringList{"Normal", "Tightened", "Reduced"}));
    EXPECT_EQ(plantest::Items(dlg, kType), (QStringList{"Single", "Double", "Multiple"}));
    EXPECT_EQ(Text(dlg, res::kIdcStandardLotSizeLabel), "Lot size :");
    EXPECT_EQ(Text(dlg, res::kIdcStandardCodeLetterLabel), "Sample size code letter :");
    // Lots over 500000 at level II are Q: 1250 items, 21/22 at AQL 1.0.
    EXPECT_EQ(Text(dlg, kLetter), "Q");
    EXPECT_EQ(Rows(dlg), (QStringList{"1 1250 1250 21 22"}));
    EXPECT_EQ(Text(dlg, kNotes), "");
    EXPECT_EQ(Message(dlg), "");
}

TEST_F(StandardPlanDialog, ShowsTheCodeLetterAndPlanAsTheFieldsChange) {
    dialogs::CStandardPlanDlg dlg(document);
    plantest::Open(dlg);
    // Both of these cells lead to the plan of another letter. Lots of 2000 are K and lots of 500
    // are H, yet each shows the 80 items that belong to J, while the letter field keeps the letter
    // of the lot size.
    Type(dlg, kLotSize, "2000");
    ChooseText(dlg, kAql, "0.15");
    EXPECT_EQ(Text(dlg, kLetter), "K");
    EXPECT_EQ(Rows(dlg), (QStringList{"1 80 80 0 1"}));
    Type(dlg, kLotSize, "500");
    ChooseText(dlg, kAql, "0.65");
    EXPECT_EQ(Text(dlg, kLetter), "H");
    EXPECT_EQ(Rows(dlg), (QStringList{"1 80 80 1 2"}));

    Type(dlg, kLotSize, "1000");
    ChooseText(dlg, kAql, "1.0");
    Choose(dlg, kType, 1);
    EXPECT_EQ(Text(dlg, kLetter), "J");
    EXPECT_EQ(Rows(dlg), (QStringList{"1 50 50 0 3", "2 50 100 3 4"}));
    Choose(dlg, kType, 2);
    // Seven samples of 20 add up to 140 in the cumulative column. The # of the first row stands
    // for the acceptance number that the installed record holds as -1.
    EXPECT_EQ(Rows(dlg), (QStringList{"1 20 20 # 2", "2 20 40 0 3", "3 20 60 0 3", "4 20 80 1 4",
                                      "5 20 100 2 4", "6 20 120 3 5", "7 20 140 4 5"}));
    EXPECT_EQ(Text(dlg, kNotes), "#: the lot cannot be accepted at that sample.");
    // The keyboard moves through a list as a click does; 1000 items at level III are K.
    Control<QComboBox>(dlg, kLevel)->setFocus();
    // The list stands at II, so one Down moves it to III. The letter must follow this change too,
    // from J to K for the same 1000 items.
    QTest::keyClick(Control(dlg, kLevel), Qt::Key_Down);
    EXPECT_EQ(Text(dlg, kLevel), "III");
    EXPECT_EQ(Text(dlg, kLetter), "K");

    // A lot size without a plan has to clear the letter and the rows, or the K plan from the step
    // before would still be on show beside the complaint.
    Type(dlg, kLotSize, "1");
    EXPECT_EQ(Text(dlg, kLetter), "");
    EXPECT_TRUE(Rows(dlg).isEmpty());
    EXPECT_EQ(Text(dlg, kNotes), "lot size should be at least 2");
}

TEST_F(StandardPlanDialog, OkInstallsThePlanOfItsKindForManyLots) {
    struct Case {
        int type;
        doc::PlanKind planKind;
    };
    for (const Case c : {Case{0, doc::PlanKind::Single}, Case{1, doc::PlanKind::Double},
                         Case{2, doc::PlanKind::Multiple}}) {
        doc::CPlot9Doc d;
        // All three records start as a single lot, so finding kManyLots after OK proves that the
        // dialog wrote it and that it was not simply left from before.
        d.SinglePlan.LotKind = engine::kSingleLot;
        d.DoublePlan.LotKind = engine::kSingleLot;
        d.MultiplePlan.LotKind = engine::kSingleLot;
        dialogs::CStandardPlanDlg dlg(d);
        plantest::Open(dlg);
        Type(dlg, kLotSize, "1000");
        Choose(dlg, kType, c.type);
        PressOk(dlg);
        EXPECT_EQ(dlg.result(), QDialog::Accepted) << Message(dlg).toStdString();
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(d.PlanKind, c.planKind);
        EXPECT_EQ(d.CurveType, doc::CurveType::Acceptance);  // the OC curve
        // An OC curve begins near probability 1, as lots with hardly any nonconforming items are
        // accepted; OK must therefore leave a computed curve behind, not just a stored plan.
        EXPECT_NEAR(d.Curves[1][0], 1.0, 1e-9);
        EXPECT_LT(d.Range.Maximum, 99.0);
        switch (c.planKind) {
            case doc::PlanKind::Single:
                EXPECT_EQ(d.SinglePlan.LotKind, engine::kManyLots);
                EXPECT_EQ(d.SinglePlan.LotSize, 1000);
                EXPECT_EQ(d.SinglePlan.SampleSize, 80);
                // The record is checked by its rejection number: 3 means that a lot is accepted
                // with up to 2 nonconforming items.
                EXPECT_EQ(d.SinglePlan.RejectionNumber, 3);
                break;
            case doc::PlanKind::Double:
                EXPECT_EQ(d.DoublePlan.LotKind, engine::kManyLots);
                EXPECT_EQ(d.DoublePlan.SampleSize1, 50);
                EXPECT_EQ(d.DoublePlan.AcceptanceNumber1, 0);
                EXPECT_EQ(d.DoublePlan.RejectionNumber1, 3);
                EXPECT_EQ(d.DoublePlan.SampleSize2, 50);
                EXPECT_EQ(d.DoublePlan.RejectionNumber2, 4);
                break;
            // Of the kinds in the table above, just Multiple gets here.
            default:
                EXPECT_EQ(d.MultiplePlan.LotKind, engine::kManyLots);
                EXPECT_EQ(d.MultiplePlan.StepCount, 7);
                EXPECT_EQ(d.MultiplePlan.Steps[0].AcceptanceNumber, -1);
                // Steps counts from 0, so index 6 is the seventh and last sample.
                EXPECT_EQ(d.MultiplePlan.Steps[6].RejectionNumber, 5);
                break;
        }
    }
}

TEST_F(StandardPlanDialog, AFollowedCellInstallsThePlanItLeadsTo) {
    dialogs::CStandardPlanDlg dlg(document);
    plantest::Open(dlg);
    Type(dlg, kLotSize, "2000");
    ChooseText(dlg, kAql, "0.15");
    Choose(dlg, kType, 2);
    EXPECT_EQ(Rows(dlg), (QStringList{"1 80 80 0 1"}));
    EXPECT_EQ(Text(dlg, kNotes), "The tables give no multiple plan here: use the single plan.");
    PressOk(dlg);
    // The kind installed is that of the plan shown, not that of the type list, which still asks
    // for Multiple.
    EXPECT_EQ(document.PlanKind, doc::PlanKind::Single);
    EXPECT_EQ(document.SinglePlan.SampleSize, 80);
    EXPECT_EQ(document.SinglePlan.RejectionNumber, 1);
}

TEST_F(StandardPlanDialog, ReducedPlansSayNormalInspectionIsReinstated) {
    dialogs::CStandardPlanDlg dlg(document);
    plantest::Open(dlg);
    Type(dlg, kLotSize, "1000");
    ChooseText(dlg, kSeverity, "Reduced");
    // The list keeps the table's own pair, 1 and 3, though a count of 2 falls between them. The
    // record settles it by its rejection number 3, which accepts the 2.
    EXPECT_EQ(Rows(dlg), (QStringList{"1 32 32 1 3"}));
    EXPECT_EQ(Text(dlg, kNotes),
              "A lot with more than 1 but fewer than 3 nonconforming items is accepted, and "
              "normal inspection is then reinstated: Lotwise installs the plan with the acceptance "
              "number 2.");
    PressOk(dlg);
    EXPECT_EQ(document.PlanKind, doc::PlanKind::Single);
    EXPECT_EQ(document.SinglePlan.SampleSize, 32);
    EXPECT_EQ(document.SinglePlan.RejectionNumber, 3);  // accepted up to 2
}

TEST_F(StandardPlanDialog, RefusalsStayOpenWithTheirMessage) {
    struct Case {
        // Kept as text so that an empty field can be a case as well.
        const char* lotSize;
        const char* aql;
        int severity;
        int type;
        const char* message;
    };
    // The lot of 10000000 is one more than the largest number its message allows. In the last case
    // the first sample has 2 items and could not reach its rejection number 3.
    const Case cases[] = {
        {"1", "1.0", 0, 0, "lot size should be at least 2"},
        {"", "1.0", 0, 0, "lot size should be at least 2"},
        {"10", "0.010", 0, 0,
         "the sample size 1250 reaches the lot size: every item of the lot is inspected, there "
         "is no sampling plan to install"},
        // The single plan dialog's own lot-size limit.
        {"10000000", "1.0", 0, 0, "sample size should be between  1 and 9,999,999"},
        // Reduced, lot 50 at level II is D: at AQL 10, 2 + 2 items, the first rejecting at 3.
        {"50", "10", 2, 1, "rejection value should be between acceptation value and sample size"},
    };
    for (const Case& c : cases) {
        doc::CPlot9Doc d;
        dialogs::CStandardPlanDlg dlg(d);
        plantest::Open(dlg);
        Type(dlg, kLotSize, QString::fromUtf8(c.lotSize));
        ChooseText(dlg, kAql, c.aql);
        Choose(dlg, kSeverity, c.severity);
        Choose(dlg, kType, c.type);
        PressOk(dlg);
        EXPECT_TRUE(dlg.isVisible()) << c.message;
        EXPECT_EQ(Message(dlg), c.message);
        // A refused OK must leave the document as it was: no plan kind set, and the lot size of a
        // new document still in the single plan's record.
        EXPECT_EQ(d.PlanKind, doc::PlanKind::None);
        EXPECT_EQ(d.SinglePlan.LotSize, 1000000);
        // A change of the fields takes the message away with the plan it was about.
        Choose(dlg, kType, (c.type + 1) % 3);
        // The next type, 0 to 1 or 1 to 2, differs from the current one in every case, so the list
        // really changes.
        EXPECT_EQ(Message(dlg), "");
    }
}

TEST_F(StandardPlanDialog, TheLotSizeTakesDigitsOnly) {
    dialogs::CStandardPlanDlg dlg(document);
    plantest::Open(dlg);
    // Type replaces what the field held, so nothing of the opening 1000000 is left. The letter and
    // the minus are dropped one by one, and the 3 after the letter still counts.
    Type(dlg, kLotSize, "12a3-");
    EXPECT_EQ(Text(dlg, kLotSize), "123");
}

TEST_F(StandardPlanDialog, F1OnAFieldOpensTheStandardPlanTopic) {
    dialogs::CStandardPlanDlg dlg(document);
    plantest::Open(dlg);
    plantest::HelpRecorder help;
    for (int id : {kLotSize, kLevel, kAql, kSeverity, kType, res::kIdcStandardSteps}) {
        // Comparing the whole list also catches a topic opened twice by one key press.
        EXPECT_EQ(help.F1On(dlg, id), std::vector<int>{18}) << id;
    }
    EXPECT_TRUE(help.F1On(dlg, res::kIdCancel).empty());
    EXPECT_EQ(plantest::AccessibleName(Control(dlg, kLotSize)), "Lot size :");
}

#ifdef LOTWISE_TEST_WITH_VIEW
TEST(StandardPlanCommand, FromTheChartsMenuToItsOcCurve) {
    doc::CPlot9Doc doc;
    view::CPlot9View chart(doc);
    chart.resize(800, 600);
    chart.show();
    chart.OnInitialUpdate();
    ASSERT_TRUE(chart.HandlesCommand(res::kStandardPlan));
    // The command runs the dialog modally and does not return until it closes, so the clicks must
    // be queued beforehand; the timer fires inside the dialog's own event loop.
    QTimer::singleShot(0, [] {
        auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), "Standard plan (MIL-STD-105E)");
        Type(*dlg, kLotSize, "1000");
        Choose(*dlg, kType, 1);
        PressOk(*dlg);
        // If OK was refused the dialog is still open, and without this reject OnCommand would wait
        // for ever instead of letting the test fail.
        if (dlg->isVisible()) {
            dlg->reject();
        }
    });
    ASSERT_TRUE(chart.OnCommand(res::kStandardPlan));
    EXPECT_EQ(doc.PlanKind, doc::PlanKind::Double);
    view::RecordingSurface surface;
    chart.OnDraw(surface);
    EXPECT_NE(surface.FindText("Classical Double plan:"), nullptr);
    // Counts the line strokes in the curve's colour. Asking for at least 50 tells a curve drawn in
    // many short pieces from a stray line or two.
    int curveLines = 0;
    for (const view::DrawOp& op : surface.OpsOf(view::DrawOpKind::Line)) {
        curveLines += op.PenUsed.Color == doc.CurveColor ? 1 : 0;
    }
    EXPECT_GE(curveLines, 50);
}
#endif

// Pictures of the dialog for a look at its layout, written only when LOTWISE_DIALOG_SCREENSHOTS
// names a folder (scripts/dialog_screenshots.sh).
TEST(StandardPlanScreenshots, Write) {
    const QString folder = qEnvironmentVariable("LOTWISE_DIALOG_SCREENSHOTS");
    if (folder.isEmpty()) {
        GTEST_SKIP() << "set LOTWISE_DIALOG_SCREENSHOTS to a folder to write the pictures";
    }
    ASSERT_TRUE(QDir().mkpath(folder));
    // This value just names the file, as in standard_multiple_x1.png; Qt reads the variable itself
    // to scale the widgets.
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    struct Shot {
        const char* name;
        const char* aql;
        int severity;
        int type;
        bool pressOk;
    };
    const Shot shots[] = {{"standard_multiple", "1.0", 0, 2, false},
                          {"standard_reduced", "1.0", 2, 1, false},
                          {"standard_nonconformities", "15", 0, 0, true}};
    for (const Shot& shot : shots) {
        doc::CPlot9Doc doc;
        dialogs::CStandardPlanDlg dlg(doc);
        dlg.show();
        dlg.adjustSize();
        QApplication::processEvents();
        Type(dlg, kLotSize, "1000");
        ChooseText(dlg, kAql, shot.aql);
        Choose(dlg, kSeverity, shot.severity);
        Choose(dlg, kType, shot.type);
        if (shot.pressOk) {
            PressOk(dlg);
        }
        // Pending layout and paint events are handled before the grab, so that the picture shows
        // the fields as just set.
        QApplication::processEvents();
        const QString file =
            QStringLiteral("%1/%2_x%3.png").arg(folder, QString::fromUtf8(shot.name), scale);
        EXPECT_TRUE(dlg.grab().save(file)) << file.toStdString();
        dlg.reject();
    }
}

}  // namespace
