// Dialog 133 in both modes: the columns and cell formats, the exact optimum on the first row,
// every row's exact risks and objectives mark, the selection on the first row that meets both
// objectives, the note, OK copying the chosen plan (and the group parameters) into the plan
// record and opening the plan dialog of its kind, an empty list and Cancel storing nothing.
#include "dialogs/optimal_plans_dlg.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "document/plot9_doc.h"
#include "engine/number_text.h"
#include "resources/plan_dialog_ids.h"
#include "resources/search_dialog_ids.h"
#include "search/plan_proposals.h"
#include "search_modal_script.h"

namespace {

using dialogs::COptimalPlansDlg;
using dialogs_test::Click;
using dialogs_test::IsDialog;
using dialogs_test::ModalScript;
using dialogs_test::TextOf;

// Four made-up candidates whose risks (fractions) the test chooses: meets[i] says whether
// row i of the method meets both objectives.
search::SingleProposals MadeUpSingles(std::array<bool, 4> meets, bool exactFound) {
    search::SingleProposals p;
    p.Objectives = search::RiskObjectivesFromPercent(1, 5, 5, 10);
    p.Method.Found = true;
    // A candidate is the sample size, the rejection number, then alpha and beta in percent.
    p.Method.Candidates = {{{132, 4, 4.6789, 10.2345},
                            {133, 4, 4.7712, 9.9001},
                            {198, 5, 1.2, 9.0005},
                            {199, 5, 1.25, 8.9}}};
    // MethodRisks runs parallel to Candidates and holds fractions, so 4.6789 % becomes 0.046789.
    // The mark comes from meets and not from the numbers: row 0 can be marked as meeting the
    // objectives although its beta of 10.2345 % is above 10 %.
    for (std::size_t i = 0; i < 4; ++i) {
        const search::SinglePlanCandidate& c = p.Method.Candidates[i];
        p.MethodRisks[i] = {true, c.Alpha / 100.0, c.Beta / 100.0, meets[i]};
    }
    // With NoPlan the list has no exact row and the method's candidates start at row 0; with Found
    // they start at row 1.
    p.Exact.Outcome = exactFound ? search::ExactOutcome::Found : search::ExactOutcome::NoPlan;
    if (exactFound) {
        p.Exact.SampleSize = 120;
        // The exact plan is held by its acceptance number, whereas the candidates above carry a
        // rejection number, which is one higher.
        p.Exact.AcceptanceNumber = 2;
        p.Exact.Risks = {true, 0.04, 0.09, true};
    }
    return p;
}

search::DoubleProposals MadeUpDoubles() {
    search::DoubleProposals p;
    p.Objectives = search::RiskObjectivesFromPercent(1, 5, 5, 10);
    p.Method.Found = true;
    // The values are both sample sizes, the first acceptance and rejection numbers, the second
    // rejection number and the ASN.
    p.Method.Plans = {{80, 160, 1, 4, 5, 123.456}, {90, 100, 2, 5, 6, 7.04}};
    // The first plan misses the objectives by its alpha, 5.1 % against 5 %. The second meets both,
    // its beta of 9.99 % lying just below 10 %.
    p.MethodRisks = {{true, 0.051, 0.08, false}, {true, 0.04, 0.0999, true}};
    p.MethodAsn = {123.456, 7.04};
    p.Exact.Outcome = search::ExactOutcome::NoPlan;
    return p;
}

QStringList Headers(const QTreeWidget* list) {
    QStringList h;
    for (int i = 0; i < list->columnCount(); ++i) {
        h << list->headerItem()->text(i);
    }
    return h;
}

// The row must exist, since its item is used without a check; the tests assert the number of rows
// first.
QStringList Row(const QTreeWidget* list, int row) {
    QStringList cells;
    for (int i = 0; i < list->columnCount(); ++i) {
        cells << list->topLevelItem(row)->text(i);
    }
    return cells;
}

// The row OK takes: the current one, highlighted.
int SelectedRow(const QTreeWidget* list) {
    // The highlight and the current index are kept separately by Qt, so both are read and must
    // name the same row. With nothing selected -1 is used instead of taking the first of an empty
    // list, and -1 is also the row of an invalid current index.
    const QModelIndexList rows = list->selectionModel()->selectedRows();
    EXPECT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.isEmpty() ? -1 : rows.first().row(), list->currentIndex().row());
    return list->currentIndex().row();
}

TEST(OptimalPlansDlg, SingleModeOfTheWorkedExample) {
    // AQL 1 %, LQL 5 %, alpha 5 %, beta 10 %: the exact optimum (132, 3) before the search's
    // four rows, of which only the last two meet both risks.
    for (const bool groupPool : {false, true}) {
        doc::CPlot9Doc document;
        // The objectives are given in percent. The same proposals serve both modes, and in the
        // table groupPool changes just the heading of the size column.
        COptimalPlansDlg dialog(search::ProposeSinglePlans(1, 5, 5, 10), document, groupPool);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Optimal Plans"));
        const QTreeWidget* list = dialog.List();
        EXPECT_EQ(list->objectName(), QStringLiteral("1018"));
        EXPECT_EQ(Headers(list), (QStringList{"Plan", groupPool ? "Nb groups" : "size", "Reject",
                                              "Alpha", "Beta", "Objectives"}));
        EXPECT_EQ(list->columnWidth(1), 75);
        // One exact row and four from the method; the rows are read by index below.
        ASSERT_EQ(list->topLevelItemCount(), 5);
        // Exact binomial risks in percent, "%.3f".
        EXPECT_EQ(Row(list, 0),
                  (QStringList{"exact optimum", "132", "4", "4.425", "9.923", "met"}));
        // Alpha is within 5 % but beta is far above 10 %, and a plan has to keep both limits to be
        // marked as met.
        EXPECT_EQ(Row(list, 1), (QStringList{"method", "81", "3", "4.800", "22.339", "not met"}));
        EXPECT_EQ(Row(list, 2), (QStringList{"method", "82", "3", "4.946", "21.635", "not met"}));
        EXPECT_EQ(Row(list, 3), (QStringList{"method", "135", "4", "4.737", "9.009", "met"}));
        EXPECT_EQ(Row(list, 4), (QStringList{"method", "136", "4", "4.843", "8.722", "met"}));
        EXPECT_EQ(SelectedRow(list), 0);
        EXPECT_EQ(dialog.Note()->objectName(), QStringLiteral("1171"));
        EXPECT_TRUE(
            dialog.Note()->text().startsWith(QStringLiteral("First row: the exact optimum")));
        EXPECT_TRUE(
            dialog.Note()->text().contains(QStringLiteral("met: alpha <= 5 % and beta <= 10 %")));
    }
}

TEST(OptimalPlansDlg, TheFirstRowThatMeetsBothObjectivesIsSelected) {
    struct Case {
        std::array<bool, 4> meets;
        bool exactFound;
        // The expected row of the list, not of the candidates: an exact optimum moves the
        // candidates down by one.
        int selected;
        const char* why;
    };
    const Case cases[] = {
        {{false, false, true, true}, false, 2, "no exact optimum: the third row of the search"},
        {{false, false, false, false}, false, 0, "none meets: the first row"},
        {{true, true, true, true}, true, 0, "the exact optimum always meets them"},
        {{false, true, false, false}, false, 1, "the second row"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        doc::CPlot9Doc document;
        COptimalPlansDlg dialog(MadeUpSingles(c.meets, c.exactFound), document, false);
        const QTreeWidget* list = dialog.List();
        ASSERT_EQ(list->topLevelItemCount(), c.exactFound ? 5 : 4);
        EXPECT_EQ(SelectedRow(list), c.selected);
        // The marks are checked on the method's rows, which begin below the exact optimum when
        // there is one.
        const int first = c.exactFound ? 1 : 0;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(list->topLevelItem(first + i)->text(5),
                      c.meets[i] ? QStringLiteral("met") : QStringLiteral("not met"));
        }
        if (!c.exactFound) {
            EXPECT_TRUE(dialog.Note()->text().startsWith(
                QStringLiteral("No exact optimum: no plan of this kind meets both objectives.")));
        }
    }
}

TEST(OptimalPlansDlg, DoubleModeColumnsAndCells) {
    doc::CPlot9Doc document;
    COptimalPlansDlg dialog(MadeUpDoubles(), document, false);
    const QTreeWidget* list = dialog.List();
    EXPECT_EQ(Headers(list), (QStringList{"Plan", "N1", "N2", "AC1", "RE1", "RE2", "ASN", "Alpha",
                                          "Beta", "Objectives"}));
    EXPECT_EQ(list->columnWidth(6), 50);
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // The ASN is written with one decimal in a width of six, so 123.456 gives one leading space
    // and 7.04 gives three. The risks are turned from fractions into percent: 0.051 shows as
    // 5.100.
    EXPECT_EQ(Row(list, 0), (QStringList{"method", "80", "160", "1", "4", "5", " 123.5", "5.100",
                                         "8.000", "not met"}));
    EXPECT_EQ(Row(list, 1), (QStringList{"method", "90", "100", "2", "5", "6", "   7.0", "4.000",
                                         "9.990", "met"}));
    // The second row is the first one that meets both objectives, so the selection passes over row
    // 0.
    EXPECT_EQ(SelectedRow(list), 1);
}

TEST(OptimalPlansDlg, DoubleExactOptimumWithATwiceLargerSecondSampleIsInstalled) {
    // AQL 1 %, LQL 5 %, alpha 5 %, beta 10 %, optQL 2 %: the exact optimum is (80, 1, 3; 160, 7),
    // whose ASN at optQL is 80 + 160 P(X = 2), X binomial (80, 0.02): 121.8; alpha 4.987 %,
    // beta 9.962 %. None of the search's plans meets both risks at its whole sizes.
    doc::CPlot9Doc document;
    // ProposeDoublePlans takes fractions, unlike ProposeSinglePlans, which is given percentages;
    // the last argument is the quality at which the ASN is computed.
    const search::DoubleProposals p = search::ProposeDoublePlans(0.01, 0.05, 0.05, 0.10, 0.02);
    COptimalPlansDlg dialog(p, document, false);
    const QTreeWidget* list = dialog.List();
    ASSERT_EQ(list->topLevelItemCount(), 1 + static_cast<int>(p.Method.Plans.size()));
    // With Ac 1 and Re 3 in the first sample, a count of 2 is the only one that calls for the
    // second sample, which is why the ASN adds 160 times the chance of exactly 2.
    EXPECT_EQ(Row(list, 0), (QStringList{"exact optimum", "80", "160", "1", "3", "7", " 121.8",
                                         "4.987", "9.962", "met"}));
    for (int i = 1; i < list->topLevelItemCount(); ++i) {
        EXPECT_EQ(list->topLevelItem(i)->text(0), QStringLiteral("method"));
        EXPECT_EQ(list->topLevelItem(i)->text(9), QStringLiteral("not met"));
    }
    ModalScript script;
    // Button 1 accepts the list, which then opens the double plan dialog on the chosen plan; OK in
    // that dialog is what installs it.
    script.Then(IsDialog(133), [](QWidget* w) { Click(w, 1); })
        .Then(IsDialog(res::kDoublePlanDialog), [](QWidget* w) { Click(w, res::kIdOk); });
    // The script has to be running before exec, which blocks until the list closes.
    script.Start();
    dialog.exec();
    ASSERT_TRUE(script.AllRun());
    const doc::DoublePlanParams& plan = document.DoublePlan;
    EXPECT_EQ(plan.SampleSize1, 80);
    EXPECT_EQ(plan.SampleSize2, 160);
    EXPECT_EQ(plan.AcceptanceNumber1, 1);
    EXPECT_EQ(plan.RejectionNumber1, 3);
    EXPECT_EQ(plan.RejectionNumber2, 7);
    EXPECT_EQ(document.PlanKind, doc::PlanKind::Double);
}

TEST(OptimalPlansDlg, EveryDoubleRowShowsTheAsnOfThePlanAsDisplayed) {
    // AQL 1 %, LQL 5 %, alpha 5 %, beta 10 %, optQL 2 %: the method wrote 134.8 for
    // (47, 0, 3; 159, 5) from its fractional sizes 47.35 / 159.845; at the whole sizes shown the
    // ASN at 2 % is 47 + 159 P(1 <= X <= 2), X binomial (47, 0.02): 133.708 (exact fraction).
    doc::CPlot9Doc document;
    const search::DoubleProposals p = search::ProposeDoublePlans(0.01, 0.05, 0.05, 0.10, 0.02);
    COptimalPlansDlg dialog(p, document, false);
    const QTreeWidget* list = dialog.List();
    // The reference plan is looked for by its values and not by a row number. The flag makes the
    // test fail if that plan is not listed, where the loop alone would pass without having
    // compared it.
    bool referenceRowSeen = false;
    for (int i = 1; i < list->topLevelItemCount(); ++i) {
        // Row 0 is the exact optimum, so row i of the list shows plan i - 1 of the method.
        const search::DoublePlanCandidate& plan = p.Method.Plans[static_cast<std::size_t>(i - 1)];
        // The ASN is computed afresh from the plan's whole sizes and formatted as the cell is,
        // with one decimal in a width of six.
        EXPECT_EQ(list->topLevelItem(i)->text(6), QString::fromStdString(engine::FormatFixed(
                                                      search::DoublePlanAsn(plan, 0.02), 1, 6)));
        // Cells 1 to 5 are N1, N2, AC1, RE1 and RE2, which identify the plan without its ASN and
        // risks.
        if (Row(list, i).mid(1, 5) == QStringList{"47", "159", "0", "3", "5"}) {
            referenceRowSeen = true;
            EXPECT_EQ(list->topLevelItem(i)->text(6), QStringLiteral(" 133.7"));
        }
    }
    EXPECT_TRUE(referenceRowSeen);
    // The result file keeps what the method wrote.
    EXPECT_NE(p.Method.FileText.find("47.35 159.845 0 3 5 134.761"), std::string::npos)
        << p.Method.FileText;
}

TEST(OptimalPlansDlg, TheNoteTellsTheDoubleSearchOutcomes) {
    struct Case {
        double aql, lql, alpha, beta;
        bool gated;  // refused by the feasibility test: the method does not run
        const char* message;
    };
    // Objectives where the search's method finds nothing (or is refused by the feasibility
    // test) but an exact optimum exists: the list shows it alone, and the note gives the
    // method's own message.
    const Case cases[] = {
        {0.0739, 0.575, 0.0723, 0.1597, false,
         "The search for optimal plans did not settle for these objectives."},
        {0.0966, 0.704, 0.0602, 0.188, false, "There is no optimals plans for these objectives."},
        {0.0966, 0.704, 0.0602, 0.188, true, "No double plan exists for the case proposed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        doc::CPlot9Doc document;
        // The AQL is passed again as the quality for the ASN.
        search::DoubleProposals p =
            search::ProposeDoublePlans(c.aql, c.lql, c.alpha, c.beta, c.aql);
        // This checks just the gated case, which the feasibility test must refuse. For the others
        // the expression is false whatever the gate said.
        EXPECT_EQ(p.Gate.Passed && c.gated, false);
        // The last two cases have the same objectives. Running the method directly replaces the
        // gate's refusal by the method's own failure, so the same numbers lead to two different
        // messages.
        if (!c.gated) {
            // The method's own outcome, as a caller that skips the feasibility test gets it.
            p.Method = search::FindOptimalDoublePlans(c.aql, c.lql, c.alpha, c.beta, c.aql);
        }
        // The exact optimum is the single row below only if the method contributes none.
        ASSERT_FALSE(p.Method.Found);
        COptimalPlansDlg dialog(p, document, false);
        ASSERT_EQ(dialog.List()->topLevelItemCount(), 1);
        EXPECT_EQ(dialog.List()->topLevelItem(0)->text(0), QStringLiteral("exact optimum"));
        EXPECT_TRUE(dialog.Note()->text().endsWith(
            QStringLiteral("The search's method: %1").arg(QString::fromLatin1(c.message))));
    }
}

TEST(OptimalPlansDlg, OkWithoutSelectionTakesTheSelectedPlanAndOpensItsDialog) {
    doc::CPlot9Doc document;
    // Row 0 does not meet the objectives and there is no exact row, so row 1, the plan (133, 4),
    // is selected when the list opens.
    COptimalPlansDlg dialog(MadeUpSingles({false, true, true, true}, false), document, false);
    QString sampleShown;
    QString rejectionShown;
    ModalScript script;
    // The list is accepted with no row touched, and the plan dialog that follows is read and then
    // cancelled.
    script.Then(IsDialog(133), [](QWidget* w) { Click(w, 1); })
        .Then(IsDialog(res::kSinglePlanDialog), [&](QWidget* w) {
            // The fields are read while the plan dialog is open, because Cancel closes it.
            sampleShown = TextOf(w, res::kIdcSingleSampleSize);
            rejectionShown = TextOf(w, res::kIdcSingleRejection);
            Click(w, res::kIdCancel);
        });
    script.Start();
    dialog.exec();
    ASSERT_FALSE(script.TimedOut());
    EXPECT_TRUE(script.AllRun());
    EXPECT_EQ(sampleShown, QStringLiteral("133"));
    EXPECT_EQ(rejectionShown, QStringLiteral("4"));
    // Cancelled in the plan dialog: the record keeps the plan, nothing is installed.
    EXPECT_EQ(document.SinglePlan.SampleSize, 133);
    EXPECT_EQ(document.SinglePlan.RejectionNumber, 4);
    // The plan's numbers are copied when the list is accepted, but the plan kind changes only when
    // the plan dialog is accepted too.
    EXPECT_EQ(document.PlanKind, doc::PlanKind::None);
}

TEST(OptimalPlansDlg, TheRowTheUserPicksIsTaken) {
    doc::CPlot9Doc document;
    // The exact optimum meets both objectives and is selected at the start, so the keys below
    // count from row 0.
    COptimalPlansDlg dialog(MadeUpSingles({true, true, true, true}, true), document, false);
    ModalScript script;
    script
        .Then(IsDialog(133),
              [](QWidget* w) {
                  auto* list = dialogs_test::Control<QTreeWidget>(w, res::kIdcPlanList);
                  list->setFocus();
                  // Three steps down lead from the exact optimum to row 3, which is the method's
                  // third candidate, (198, 5).
                  QTest::keyClick(list, Qt::Key_Down);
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

TEST(OptimalPlansDlg, TheExactOptimumIsInstalledAsShown) {
    doc::CPlot9Doc document;
    COptimalPlansDlg dialog(search::ProposeSinglePlans(1, 5, 5, 10), document, false);
    ModalScript script;
    script.Then(IsDialog(133), [](QWidget* w) { Click(w, 1); })
        .Then(IsDialog(res::kSinglePlanDialog), [](QWidget* w) { Click(w, res::kIdOk); });
    script.Start();
    dialog.exec();
    ASSERT_TRUE(script.AllRun());
    // The plan shown as rejecting at 4 is stored with that rejection number, not with the
    // acceptance number 3 that the exact search returns.
    EXPECT_EQ(document.SinglePlan.SampleSize, 132);
    EXPECT_EQ(document.SinglePlan.RejectionNumber, 4);
    EXPECT_EQ(document.PlanKind, doc::PlanKind::Single);
}

TEST(OptimalPlansDlg, DoubleCandidateIsCopiedByFieldNameAndInstalled) {
    doc::CPlot9Doc document;
    COptimalPlansDlg dialog(MadeUpDoubles(), document, false);
    ModalScript script;
    script
        .Then(IsDialog(133),
              [](QWidget* w) {
                  auto* list = dialogs_test::Control<QTreeWidget>(w, res::kIdcPlanList);
                  list->setFocus();
                  // The list opens on row 1, the one that meets the objectives. Up goes to row 0,
                  // marked as not met, and the user's choice is still taken and installed.
                  QTest::keyClick(list, Qt::Key_Up);
                  Click(w, 1);
              })
        .Then(IsDialog(res::kDoublePlanDialog), [](QWidget* w) { Click(w, res::kIdOk); });
    script.Start();
    dialog.exec();
    ASSERT_TRUE(script.AllRun());
    const doc::DoublePlanParams& p = document.DoublePlan;
    // The five values differ from one another, so two fields exchanged in the copy would show.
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
    // The search keeps its rates as fractions and the plan record keeps percentages, so 0.02 has
    // to arrive as 2. A plain copy would be a hundred times too small.
    document.GroupSearch.FalsePositive = 0.02;
    document.GroupSearch.FalseNegative = 0.03;
    document.GroupSearch.GroupSize = 17;
    COptimalPlansDlg dialog(MadeUpSingles({true, true, true, true}, false), document, true);
    QStringList shown;
    ModalScript script;
    script.Then(IsDialog(133), [](QWidget* w) { Click(w, 1); })
        .Then(IsDialog(res::kSinglePlanDialog), [&](QWidget* w) {
            // The group fields are read before OK closes the dialog, to show that they were filled
            // in from the search and not typed.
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
    // The groups/pools mode of the list carries through to the plan dialog, which installs the
    // group kind of single plan.
    EXPECT_EQ(document.PlanKind, doc::PlanKind::GroupSingle);
}

TEST(OptimalPlansDlg, APlanItsDialogWouldRefuseIsNoPlanAndTheListStaysOpen) {
    // A rejection number above the sample size, as the single search can give for AQL 44.7 %,
    // LQL 99.99 %, alpha 0.05 %, beta 0.08 %: the plan dialog would refuse it.
    doc::CPlot9Doc document;
    search::SingleProposals r = MadeUpSingles({true, true, true, true}, false);
    // A rejection number of 5 for a sample of 4 breaks the range of 1 to the sample size. The
    // candidate is still marked as meeting the objectives, so it is selected and button 1 tries to
    // take it.
    r.Method.Candidates[0] = {4, 5, 4.0, 0.04};
    COptimalPlansDlg dialog(r, document, false);
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    ModalScript script;
    // The three steps prove the order: the list is accepted, a message box refuses the plan, and
    // the same list is still there to be cancelled. No plan dialog is expected.
    script.Then(IsDialog(133), [](QWidget* w) { Click(w, 1); })
        .Then(dialogs_test::IsMessageBox(),
              [&](QWidget* w) {
                  auto* box = qobject_cast<QMessageBox*>(w);
                  caption = box->windowTitle();
                  text = box->text();
                  icon = box->icon();
                  // The message box is modal, so the script has to close it before control returns
                  // to the list.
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
    // The record still equals a default one, so the plan is checked before anything is copied from
    // it.
    EXPECT_EQ(document.SinglePlan.SampleSize, doc::SinglePlanParams{}.SampleSize);
    EXPECT_EQ(document.SinglePlan.RejectionNumber, doc::SinglePlanParams{}.RejectionNumber);
    EXPECT_EQ(document.PlanKind, doc::PlanKind::None);
}

TEST(OptimalPlansDlg, EmptyListOkClosesWithNothingStored) {
    doc::CPlot9Doc document;
    // Nothing but the exact outcome is set, so neither the method nor the exact search supplies a
    // row.
    search::DoubleProposals none;
    none.Exact.Outcome = search::ExactOutcome::NoPlan;
    COptimalPlansDlg dialog(none, document, false);
    EXPECT_EQ(dialog.List()->topLevelItemCount(), 0);
    ModalScript script;
    // One step is enough: with no row to take, button 1 closes the list and no plan dialog
    // follows.
    script.Then(IsDialog(133), [](QWidget* w) { Click(w, 1); });
    script.Start();
    dialog.exec();
    ASSERT_TRUE(script.AllRun());
    EXPECT_EQ(document.DoublePlan.SampleSize1, doc::DoublePlanParams{}.SampleSize1);
    EXPECT_EQ(document.PlanKind, doc::PlanKind::None);
}

TEST(OptimalPlansDlg, CancelAndEscapeStoreNothing) {
    // Each way of leaving gets its own document and dialog, so the second pass cannot be affected
    // by the first.
    for (const bool escape : {false, true}) {
        doc::CPlot9Doc document;
        COptimalPlansDlg dialog(MadeUpSingles({true, true, true, true}, true), document, false);
        ModalScript script;
        script.Then(IsDialog(133), [escape](QWidget* w) {
            if (escape) {
                QTest::keyClick(w, Qt::Key_Escape);
            } else {
                Click(w, res::kIdcPlanListCancel);
            }
        });
        script.Start();
        // A plan is selected when the list is left, so the unchanged record below is due to the
        // way of leaving and not to an empty choice.
        EXPECT_EQ(dialog.exec(), QDialog::Rejected);
        EXPECT_EQ(document.SinglePlan.SampleSize, doc::SinglePlanParams{}.SampleSize);
    }
}

}  // namespace
