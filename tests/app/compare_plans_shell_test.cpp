// Compare plans through the shell: the menu item of the active chart window lists the plans
// of the other windows, the chosen one is drawn over the chart with a legend, survives Save and
// Open by its plan record (not by its window), and is removed again through the same dialog.
#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QTimer>

#include "document/plot9_doc.h"
#include "resources/command_ids.h"
#include "resources/curve_dialog_ids.h"
#include "shell_fixture.h"
#include "view/plot9_view.h"
#include "view/recording_surface.h"

namespace {

using shelltest::Shell;

// Answers the next modal dialog: sets the check boxes of its plan list, then OK.
void AnswerComparePlans(const std::vector<Qt::CheckState>& checks, QStringList& rows) {
    QTimer::singleShot(0, [checks, &rows] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        auto* list = modal->findChild<QListWidget*>(QString::number(res::kComparePlanList));
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->count(); ++i) {
            rows << list->item(i)->text();
            if (static_cast<std::size_t>(i) < checks.size()) {
                list->item(i)->setCheckState(checks[static_cast<std::size_t>(i)]);
            }
        }
        modal->findChild<QPushButton*>(QString::number(res::kCurveDialogOk))->click();
    });
}

TEST_F(Shell, ComparePlansOverlaysAnotherWindowsPlanAndKeepsItInTheFile) {
    doc::CPlot9Doc& first = Active()->GetDocument();
    first.SinglePlan.SampleSize = 89;
    first.SinglePlan.RejectionNumber = 3;
    first.InstallPlan(doc::PlanKind::Single, false, false);
    app::CChildFrame* firstWindow = Active();
    Run(res::kFileNew);
    ASSERT_EQ(WindowCount(), 2u);
    Active()->GetDocument().InstallPlan(doc::PlanKind::Double, false, false);
    Active()->GetDocument().CurveColor = 0x00008000;
    Frame().MdiArea()->setActiveSubWindow(firstWindow);
    ASSERT_EQ(Active(), firstWindow);

    Frame().UpdateCommandUi();
    const auto actions = Frame().MenuActions(129, res::kComparePlans);
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_TRUE(actions.front()->isEnabled());
    QStringList rows;
    AnswerComparePlans({Qt::Checked}, rows);
    actions.front()->trigger();
    EXPECT_EQ(
        rows,
        (QStringList{QStringLiteral("Plot92: Classical Double plan: n=100,200 Ac=2,4 Re=4,5")}));
    ASSERT_EQ(first.Overlays.size(), 1u);
    EXPECT_EQ(first.Overlays[0].Color, 0x00008000u);

    // The chart window draws it, named in the legend.
    view::RecordingSurface dc;
    firstWindow->GetView().OnDraw(dc);
    EXPECT_NE(dc.FindText("Classical Single plan : n=89 Ac=2"), nullptr);
    EXPECT_NE(dc.FindText("Plot92: Classical Double plan: n=100,200 Ac=2,4 Re=4,5"), nullptr);

    // Saved and reopened, the overlay comes back though its window is closed, with its name.
    m_nextFileName = Scratch("compared.lw");
    Run(res::kFileSave);
    CloseWindow(Frame().Children().back());
    ASSERT_NE(m_app->OpenDocumentFile(Scratch("compared.lw")), nullptr);
    doc::CPlot9Doc& reopened = Active()->GetDocument();
    ASSERT_EQ(reopened.Overlays.size(), 1u);
    EXPECT_EQ(reopened.Overlays[0].Kind, doc::PlanKind::Double);
    EXPECT_EQ(reopened.Overlays[0].Slots[0].size(), 101u);
    EXPECT_EQ(reopened.Overlays[0].Origin, "Plot92");
    view::RecordingSurface again;
    Active()->GetView().OnDraw(again);
    EXPECT_NE(again.FindText("Plot92: Classical Double plan: n=100,200 Ac=2,4 Re=4,5"), nullptr);

    // Unchecked in the dialog, it is gone.
    rows.clear();
    AnswerComparePlans({Qt::Unchecked}, rows);
    Run(res::kComparePlans);
    ASSERT_EQ(rows.size(), 2);  // the overlay, and the first window's plan
    EXPECT_EQ(rows[0], QStringLiteral("Plot92: Classical Double plan: n=100,200 Ac=2,4 Re=4,5"));
    EXPECT_EQ(rows[1], QStringLiteral("compared.lw: Classical Single plan : n=89 Ac=2"));
    EXPECT_TRUE(reopened.Overlays.empty());
}

}  // namespace
