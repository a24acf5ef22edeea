// The eight plan commands from the view's command table through the dialog's OK to the chart:
// the plan kind installed, the range fitted to the OC curve, and the curve drawn at once.
#include "dialogs/plan_commands.h"

#include <QImage>
#include <QTimer>
#include <functional>

#include "plan_dialog_testing.h"
#include "resources/command_ids.h"

#ifdef LOTWISE_TEST_WITH_VIEW
#include "view/plot9_view.h"
#include "view/recording_surface.h"
#endif

namespace {

// Acts on the modal dialog once the command has opened it, then makes sure it closes.
void WhenModal(std::function<void(QDialog&)> act, QString* caption = nullptr) {
    QTimer::singleShot(0, [act = std::move(act), caption] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        if (caption != nullptr) {
            *caption = dialog->windowTitle();
        }
        act(*dialog);
        if (dialog->isVisible()) {
            dialog->reject();
        }
    });
}

struct CommandCase {
    int command;
    const char* caption;
    int planKind;
    const char* heading;
};

const CommandCase kCommands[] = {
    {res::kSinglePlan, "Simple plan", 1, "Classical Single plan :"},
    {res::kDoublePlan, "Double plan", 2, "Classical Double plan:"},
    {res::kMultiplePlan, "Multiple Steps Plan", 3, "Classical Multiple plan:"},
    {res::kProgressivePlan, "Progressive plan", 4, "Classical Progressive plan  :"},
    {res::kGroupSinglePlan, "Simple plan", 5, "Groups/pools Single plan :"},
    {res::kGroupDoublePlan, "Double plan", 6, "Groups/pools Double plan:"},
    {res::kGroupMultiplePlan, "Multiple Steps Plan", 7, "Groups/pools Multiple plan:"},
    {res::kGroupProgressivePlan, "Progressive plan", 8, "Groups/pools Progressive plan  :"},
};

// A document whose progressive plan is truncated early, so that every kind computes quickly.
void ShortProgressive(doc::CPlot9Doc& doc) {
    doc.ProgressivePlan.NMax = 200;
    doc.ProgressivePlan.RMax = 100;
}

void ExpectOcCurveInstalled(const doc::CPlot9Doc& doc, int planKind) {
    EXPECT_EQ(doc::StoredValue(doc.PlanKind), planKind);
    // The range was reset to 100 intervals and its maximum fitted where the OC curve falls.
    EXPECT_EQ(doc.Range.Minimum, 0.0);
    EXPECT_EQ(doc.Range.PointCount, 100);
    EXPECT_GT(doc.Range.Maximum, 0.0);
    EXPECT_LT(doc.Range.Maximum, 99.0) << planKind;
    EXPECT_EQ(doc.XSeries, 0);
    EXPECT_EQ(doc.YSeries, 1);
    EXPECT_EQ(doc.SeriesLength, 101);
    EXPECT_EQ(doc.CurveType, doc::CurveType::Acceptance);
    EXPECT_NEAR(doc.Curves[1][0], 1.0, 1e-6) << planKind;  // a perfect lot is accepted
    for (int r = 1; r <= 100; ++r) {
        EXPECT_LE(doc.Curves[1][r], doc.Curves[1][r - 1] + 1e-6) << planKind << " " << r;
    }
    EXPECT_LT(doc.Curves[1][100], 0.01) << planKind;
}

TEST(PlanCommands, EachIdNamesItsKindAndFlag) {
    for (const CommandCase& c : kCommands) {
        const dialogs::PlanCommand command = dialogs::PlanCommandOf(c.command);
        EXPECT_EQ(doc::StoredValue(doc::InstalledKind(command.Kind, command.GroupPool)), c.planKind)
            << c.command;
    }
    EXPECT_EQ(dialogs::PlanCommandOf(res::kCurveParameters).Kind, doc::PlanKind::None);
    doc::CPlot9Doc doc;
    EXPECT_FALSE(dialogs::RunPlanCommand(res::kCurveType, doc, nullptr));
}

TEST(PlanCommands, OkInstallsThePlanAndCancelChangesNothing) {
    for (const CommandCase& c : kCommands) {
        doc::CPlot9Doc doc;
        ShortProgressive(doc);
        QString caption;
        WhenModal([](QDialog& dlg) { plantest::PressOk(dlg); }, &caption);
        EXPECT_TRUE(dialogs::RunPlanCommand(c.command, doc, nullptr)) << c.command;
        EXPECT_EQ(caption, c.caption);
        ExpectOcCurveInstalled(doc, c.planKind);

        doc::CPlot9Doc untouched;
        WhenModal([](QDialog& dlg) { dlg.reject(); });
        EXPECT_FALSE(dialogs::RunPlanCommand(c.command, untouched, nullptr));
        EXPECT_EQ(untouched.PlanKind, doc::PlanKind::None);
    }
}

#ifdef LOTWISE_TEST_WITH_VIEW
// The number of pixels of a colour (COLORREF 0x00BBGGRR) in a widget's picture.
int PixelsOf(QWidget* widget, std::uint32_t colorRef) {
    const QImage image = widget->grab().toImage();
    const QRgb wanted = qRgb(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += (image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF) ? 1 : 0;
        }
    }
    return count;
}

TEST(PlanCommands, FromTheViewsCommandTableToTheChart) {
    for (const CommandCase& c : kCommands) {
        doc::CPlot9Doc doc;
        ShortProgressive(doc);
        view::CPlot9View chart(doc);
        chart.resize(800, 600);
        chart.show();
        chart.OnInitialUpdate();
        ASSERT_TRUE(chart.HandlesCommand(c.command));  // the chart window installs its commands
        EXPECT_EQ(PixelsOf(chart.ChartWidget(), doc.CurveColor), 0);  // the invitation only
        WhenModal([](QDialog& dlg) { plantest::PressOk(dlg); });
        ASSERT_TRUE(chart.OnCommand(c.command));
        ExpectOcCurveInstalled(doc, c.planKind);
        view::RecordingSurface surface;
        chart.OnDraw(surface);
        EXPECT_NE(surface.FindText(c.heading), nullptr) << c.heading;
        int curveLines = 0;
        for (const view::DrawOp& op : surface.OpsOf(view::DrawOpKind::Line)) {
            curveLines += op.PenUsed.Color == doc.CurveColor ? 1 : 0;
        }
        EXPECT_GE(curveLines, 50) << c.command;
        EXPECT_GT(PixelsOf(chart.ChartWidget(), doc.CurveColor), 100) << c.command;
    }
}
#endif

}  // namespace
