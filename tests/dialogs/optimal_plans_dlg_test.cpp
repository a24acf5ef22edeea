// Dialog 133 in both modes: the columns and cell formats, the selection mark on the first row,
// OK copying the chosen plan (and the group parameters) into the plan record and opening the
// plan dialog of its kind, an empty list and Cancel storing nothing.
#include "dialogs/optimal_plans_dlg.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "document/plot9_doc.h"
#include "resources/plan_dialog_ids.h"
#include "resources/search_dialog_ids.h"
#include "search_modal_script.h"

namespace {

using dialogs::COptimalPlansDlg;
using dialogs_test::Click;
using dialogs_test::IsDialog;
using dialogs_test::ModalScript;
using dialogs_test::TextOf;

search::SinglePlanSearchResult FourSingles() {
    search::SinglePlanSearchResult r;
    r.Found = true;
    r.Candidates = {{{132, 4, 4.6789, 10.2345},
                     {133, 4, 4.7712, 9.9001},
                     {198, 5, 1.2, 9.0005},
                     {199, 5, 1.25, 8.9}}};
    return r;
}

std::vector<search::DoublePlanCandidate> TwoDoubles() {
    return {{80, 160, 1, 4, 5, 123.456}, {90, 100, 2, 5, 6, 7.04}};
}

QStringList Headers(const QTreeWidget* list) {
    QStringList h;
    for (int i = 0; i < list->columnCount(); ++i) {
        h << list->headerItem()->text(i);
    }
    return h;
}

QStringList Row(const QTreeWidget* list, int row) {
    QStringList cells;
    for (int i = 0; i < list->columnCount(); ++i) {
        cells << list->topLevelItem(row)->text(i);
    }
    return cells;
}

TEST(OptimalPlansDlg, SingleModeColumnsAndCells) {
    for (const bool groupPool : {false, true}) {
        doc::CPlot9Doc document;
        COptimalPlansDlg dialog(FourSingles(), document, groupPool);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Optimal Plans"));
        const QTreeWidget* list = dialog.List();
        EXPECT_EQ(list->objectName(), QStringLiteral("1018"));
        EXPECT_EQ(Headers(list),
                  (QStringList{groupPool ? "Nb groups" : "size", "Reject", "Alpha", "Beta"}));
        EXPECT_EQ(list->columnWidth(0), 75);
        ASSERT_EQ(list->topLevelItemCount(), 4);
        EXPECT_EQ(Row(list, 0), (QStringList{"132", "4", "4.679", "10.235"}));
        EXPECT_EQ(Row(list, 3), (QStringList{"199", "5", "1.250", "8.900"}));
        // The mark on the first row, nothing highlighted.
        EXPECT_EQ(list->currentIndex().row(), 0);
        EXPECT_TRUE(list->selectionModel()->selectedIndexes().isEmpty());
    }
}

TEST(OptimalPlansDlg, DoubleModeColumnsAndCells) {
    doc::CPlot9Doc document;
    const auto plans = TwoDoubles();
    COptimalPlansDlg dialog(plans, document, false);
    const QTreeWidget* list = dialog.List();
    EXPECT_EQ(Headers(list), (QStringList{"N1", "N2", "AC1", "RE1", "RE2", "ASN"}));
    EXPECT_EQ(list->columnWidth(5), 50);
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(Row(list, 0), (QStringList{"80", "160", "1", "4", "5", " 123.5"}));
    EXPECT_EQ(Row(list, 1), (QStringList{"90", "100", "2", "5", "6", "   7.0"}));
    EXPECT_EQ(list->currentIndex().row(), 0);
}

TEST(OptimalPlansDlg, OkWithoutSelectionTakesTheFirstSinglePlanAndOpensItsDialog) {
    doc::CPlot9Doc document;
    COptimalPlansDlg dialog(FourSingles(), document, false);
    QString sampleShown;
    QString rejectionShown;
    ModalScript script;
    script.Then(IsDialog(133), [](QWidget* w) { Click(w, 1); })
        .Then(IsDialog(res::kSinglePlanDialog), [&](QWidget* w) {
            sampleShown = TextOf(w, res::kIdcSingleSampleSize);
            rejectionShown = TextOf(w, res::kIdcSingleRejection);
            Click(w, res::kIdCancel);
        });
    script.Start();
    dialog.exec();
    ASSERT_FALSE(script.TimedOut());
    EXPECT_TRUE(script.AllRun());
    EXPECT_EQ(sampleShown, QStringLiteral("132"));
    EXPECT_EQ(rejectionShown, QStringLiteral("4"));
    // Cancelled in the plan dialog: the record keeps the plan, nothing is installed.
    EXPECT_EQ(document.SinglePlan.SampleSize, 132);
    EXPECT_EQ(document.SinglePlan.RejectionNumber, 4);
    EXPECT_EQ(document.PlanKind, doc::PlanKind::None);
}

TEST(OptimalPlansDlg, TheRowTheUserPicksIsTaken) {
    doc::CPlot9Doc document;
    COptimalPlansDlg dialog(FourSingles(), document, false);
    ModalScript script;
    script
        .Then(IsDialog(133),
              [](QWidget* w) {
                  auto* list = dialogs_test::Control<QTreeWidget>(w, res::kIdcPlanList);
                  list->setFocus();
                  QTest::keyClick(list, Qt::Key_Down);
                  QTest::keyClick(list, Qt::Key_Down);
                  Click(w, 1);
              })
        .Then(IsDialog(res::kSinglePlanDialog), [](QWidget* w) { Click(w, res::kIdCancel); });
    script.Start();
    dialog.exec();
    ASSERT_TRUE(script.AllRun());
    EXPECT_EQ(document.SinglePlan.SampleSize, 198);
    EXPECT_EQ(document.SinglePlan.RejectionNumber, 5);
}

TEST(OptimalPlansDlg, DoubleCandidateIsCopiedByFieldNameAndInstalled) {
    doc::CPlot9Doc document;
    const auto plans = TwoDoubles();
    COptimalPlansDlg dialog(plans, document, false);
    ModalScript script;
    script.Then(IsDialog(133), [](QWidget* w) { Click(w, 1); })
        .Then(IsDialog(res::kDoublePlanDialog), [](QWidget* w) { Click(w, res::kIdOk); });
    script.Start();
    dialog.exec();
    ASSERT_TRUE(script.AllRun());
    const doc::DoublePlanParams& p = document.DoublePlan;
    EXPECT_EQ(p.SampleSize1, 80);
    EXPECT_EQ(p.SampleSize2, 160);
    EXPECT_EQ(p.AcceptanceNumber1, 1);
    EXPECT_EQ(p.RejectionNumber1, 4);
    EXPECT_EQ(p.RejectionNumber2, 5);
    EXPECT_EQ(document.PlanKind, doc::PlanKind::Double);
    EXPECT_DOUBLE_EQ(document.YValues()[0], 1.0);  // the OC curve accepts every perfect lot
}

TEST(OptimalPlansDlg, GroupsPoolsPlanTakesTheSearchRatesAsPercentages) {
    doc::CPlot9Doc document;
    document.GroupSearch.FalsePositive = 0.02;
    document.GroupSearch.FalseNegative = 0.03;
    document.GroupSearch.GroupSize = 17;
    COptimalPlansDlg dialog(FourSingles(), document, true);
    QStringList shown;
    ModalScript script;
    script.Then(IsDialog(133), [](QWidget* w) { Click(w, 1); })
        .Then(IsDialog(res::kSinglePlanDialog), [&](QWidget* w) {
            shown << TextOf(w, res::kIdcFalsePositive) << TextOf(w, res::kIdcFalseNegative)
                  << TextOf(w, res::kIdcGroupSize);
            Click(w, res::kIdOk);
        });
    script.Start();
    dialog.exec();
    ASSERT_TRUE(script.AllRun());
    EXPECT_EQ(shown, (QStringList{"2.00000", "3.00000", "17"}));
    EXPECT_EQ(document.SinglePlan.GroupSize, 17);
    EXPECT_DOUBLE_EQ(document.SinglePlan.FalsePositive, 2.0);
    EXPECT_EQ(document.PlanKind, doc::PlanKind::GroupSingle);
}

TEST(OptimalPlansDlg, APlanItsDialogWouldRefuseIsNoPlanAndTheListStaysOpen) {
    // A rejection number above the sample size, as the single search can give for AQL 44.7 %,
    // LQL 99.99 %, alpha 0.05 %, beta 0.08 %: the plan dialog would refuse it.
    doc::CPlot9Doc document;
    search::SinglePlanSearchResult r = FourSingles();
    r.Candidates[0] = {4, 5, 4.0, 0.04};
    COptimalPlansDlg dialog(r, document, false);
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    ModalScript script;
    script.Then(IsDialog(133), [](QWidget* w) { Click(w, 1); })
        .Then(dialogs_test::IsMessageBox(),
              [&](QWidget* w) {
                  auto* box = qobject_cast<QMessageBox*>(w);
                  caption = box->windowTitle();
                  text = box->text();
                  icon = box->icon();
                  box->button(QMessageBox::Ok)->click();
              })
        .Then(IsDialog(133), [](QWidget* w) { Click(w, res::kIdcPlanListCancel); });
    script.Start();
    dialog.exec();
    ASSERT_FALSE(script.TimedOut());
    EXPECT_TRUE(script.AllRun());
    EXPECT_EQ(caption, QStringLiteral("Error"));
    EXPECT_EQ(text, QStringLiteral("no plan: the plan found cannot be installed: rejection value "
                                   "should be between 1 and sample size"));
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(document.SinglePlan.SampleSize, doc::SinglePlanParams{}.SampleSize);
    EXPECT_EQ(document.SinglePlan.RejectionNumber, doc::SinglePlanParams{}.RejectionNumber);
    EXPECT_EQ(document.PlanKind, doc::PlanKind::None);
}

TEST(OptimalPlansDlg, EmptyListOkClosesWithNothingStored) {
    doc::CPlot9Doc document;
    const std::vector<search::DoublePlanCandidate> none;
    COptimalPlansDlg dialog(none, document, false);
    ModalScript script;
    script.Then(IsDialog(133), [](QWidget* w) { Click(w, 1); });
    script.Start();
    dialog.exec();
    ASSERT_TRUE(script.AllRun());
    EXPECT_EQ(document.DoublePlan.SampleSize1, doc::DoublePlanParams{}.SampleSize1);
    EXPECT_EQ(document.PlanKind, doc::PlanKind::None);
}

TEST(OptimalPlansDlg, CancelAndEscapeStoreNothing) {
    for (const bool escape : {false, true}) {
        doc::CPlot9Doc document;
        COptimalPlansDlg dialog(FourSingles(), document, false);
        ModalScript script;
        script.Then(IsDialog(133), [escape](QWidget* w) {
            if (escape) {
                QTest::keyClick(w, Qt::Key_Escape);
            } else {
                Click(w, res::kIdcPlanListCancel);
            }
        });
        script.Start();
        EXPECT_EQ(dialog.exec(), QDialog::Rejected);
        EXPECT_EQ(document.SinglePlan.SampleSize, doc::SinglePlanParams{}.SampleSize);
    }
}

}  // namespace
