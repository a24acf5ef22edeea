// The search dialogs on one finite lot: the quality criteria dialog shows the document's lot
// read-only with how to change it and refuses levels the lot cannot tell apart; the optimal
// plans list says its plans are for the lot, and names the whole lot.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "dialogs/exact_optimum_buttons.h"
#include "dialogs/optimal_plans_dlg.h"
#include "dialogs/plan_search_buttons.h"
#include "dialogs/quality_criteria_dlg.h"
#include "dialogs/search_lot_texts.h"
#include "document/plot9_doc.h"
#include "resources/search_dialog_ids.h"
#include "search/plan_proposals.h"
#include "search_modal_script.h"

namespace {

using dialogs::COptimalPlansDlg;
using dialogs::CQualityCriteriaDlg;
using dialogs_test::Control;
using dialogs_test::Type;

// The lot size fixes how many non-conforming items each level means: AQL 1 % of 200 is 2 items and
// LQL 5 % is 10.
const search::SearchLot kLotOf200{engine::kSingleLot, 200};

// Types both levels, with alpha 5 and beta 10 fixed, clicks the button with id 1 and returns the
// message line. An accepted OK gives an empty string and a refused one gives its message, so a
// test can compare the result directly.
QString PressOk(CQualityCriteriaDlg& dialog, const char* aql, const char* lql) {
    Type(&dialog, res::kIdcCriteriaAql, QString::fromUtf8(aql));
    Type(&dialog, res::kIdcCriteriaLql, QString::fromUtf8(lql));
    Type(&dialog, res::kIdcCriteriaAlpha, QStringLiteral("5"));
    Type(&dialog, res::kIdcCriteriaBeta, QStringLiteral("10"));
    QTest::mouseClick(Control<QPushButton>(&dialog, 1), Qt::LeftButton);
    return Control<QLabel>(&dialog, res::kIdcSearchMessageLine)->text();
}

TEST(SingleLotSearchDialogs, QualityCriteriaShowTheDocumentsLot) {
    doc::CPlot9Doc document;
    document.SinglePlan.LotKind = engine::kSingleLot;
    document.SinglePlan.LotSize = 200;
    const search::SearchLot lot = dialogs::DocumentSearchLot(document, doc::PlanKind::Single);
    EXPECT_TRUE(lot.Single());
    EXPECT_EQ(lot.Size, 200);
    // Only the single plan's record was given a lot above, so asking for the double plan must not
    // pick it up.
    EXPECT_FALSE(dialogs::DocumentSearchLot(document, doc::PlanKind::Double).Single());

    doc::QualityCriteria criteria;
    CQualityCriteriaDlg dialog(criteria, false, nullptr, std::nullopt, lot);
    dialog.show();
    EXPECT_EQ(Control<QLabel>(&dialog, res::kIdcCriteriaLot)->text(),
              QStringLiteral("Lot: a single lot of 200 items"));
    EXPECT_TRUE(Control<QLabel>(&dialog, res::kIdcCriteriaLotNote)
                    ->text()
                    .startsWith(QStringLiteral("The lot is the plan's own: change it")));
    EXPECT_EQ(PressOk(dialog, "1", "5"), QString());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The dialog writes through the criteria it was constructed with, so the typed LQL is read
    // back from there.
    EXPECT_EQ(criteria.Lql, 5.0);

    doc::QualityCriteria many;
    // With no lot argument the dialog falls back to many lots.
    CQualityCriteriaDlg manyDialog(many, false);
    EXPECT_EQ(Control<QLabel>(&manyDialog, res::kIdcCriteriaLot)->text(),
              QStringLiteral("Lot: many lots"));
}

TEST(SingleLotSearchDialogs, LevelsTheLotCannotTellApartStayInTheDialog) {
    doc::QualityCriteria criteria;
    // Differs from the 5 typed below, so a refused OK that still wrote its value would show.
    criteria.Aql = 7.0;
    CQualityCriteriaDlg dialog(criteria, false, nullptr, std::nullopt,
                               search::SearchLot{engine::kSingleLot, 10});
    dialog.show();
    // 5 % of 10 is 0.5 and 8 % is 0.8, and both round down to 0 items. At 12 items 8 % is still
    // 0.96, while at 13 it is 1.04, giving 1 item against 0 for AQL.
    EXPECT_EQ(PressOk(dialog, "5", "8"),
              QStringLiteral("On a single lot of 10 items, AQL 5 % and LQL 8 % both mean 0 "
                             "non-conforming items: no plan can tell them apart. The smallest "
                             "larger lot that separates them holds 13 items."));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(criteria.Aql, 7.0);  // written only by a successful OK
}

TEST(SingleLotSearchDialogs, OptimalPlansListIsForTheLot) {
    doc::CPlot9Doc document;
    COptimalPlansDlg dialog(search::ProposeSinglePlans(1, 5, 5, 10, kLotOf200), document, false);
    const QTreeWidget* list = dialog.List();
    // Stops the test on an empty list, since the lines below dereference the first row.
    ASSERT_GE(list->topLevelItemCount(), 1);
    // The lot's own optimum: 89 items, rejection number 3, alpha 0 (c = D1 = 2).
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("exact optimum"));
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("89"));
    EXPECT_EQ(list->topLevelItem(0)->text(2), QStringLiteral("3"));
    EXPECT_TRUE(dialog.Note()->text().contains(QStringLiteral("for a single lot of 200 items")))
        << dialog.Note()->text().toStdString();

    // AQL 10 % and LQL 20 % of 10 items mean 1 and 2 non-conforming items. Inspecting 9 and
    // accepting on 1 would pass a lot with 2 whenever the item left out is one of them, a chance
    // of 20 % against the 1 % allowed, so only a full inspection meets both risks.
    COptimalPlansDlg whole(
        search::ProposeSinglePlans(10, 20, 1, 1, search::SearchLot{engine::kSingleLot, 10}),
        document, false);
    EXPECT_EQ(whole.List()->topLevelItem(0)->text(0), QStringLiteral("inspect every item"));
}

}  // namespace

namespace {

TEST(SingleLotSearchDialogs, TruncationButtonsTakeTheRecordsLot) {
    // AQL 1 %, LQL 5 %, alpha 5 %, beta 10 % on a single lot of 200 items: the sequential
    // test's lines meet both risks truncated at 93 items, RMAX 3, where many lots need 206.
    dialogs::ProgressiveObjectives o;
    o.P1 = 1;
    o.P2 = 5;
    o.Alpha = 5;
    o.Beta = 10;
    // The truncation risks are fractions, while Alpha and Beta above are percentages: 0.05 here
    // goes with 5 there.
    o.TruncationAlpha = 0.05;
    o.TruncationBeta = 0.10;
    doc::ProgressivePlanParams record;
    // The lot reaches the search through the plan record, as the objectives carry none.
    record.LotKind = engine::kSingleLot;
    record.LotSize = 200;
    const dialogs::ProgressiveFill exact = dialogs::ExactTruncationFill(o, record);
    // The fallback text makes a missing value fail the comparison instead of reading an empty
    // optional.
    EXPECT_EQ(exact.NMax.value_or("-"), "93");
    EXPECT_EQ(exact.RMax.value_or("-"), "3");
    // The proposal gets the same objectives and record as the fill, so its message must quote the
    // same NMAX and RMAX.
    const dialogs::ProgressiveFill proposal = dialogs::OptimalTruncationProposal(o, record);
    EXPECT_NE(proposal.Message.value_or("").find("Exact optimum: NMAX 93, RMAX 3"),
              std::string::npos)
        << proposal.Message.value_or("");
}

}  // namespace
