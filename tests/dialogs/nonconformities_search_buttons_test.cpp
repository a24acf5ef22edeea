// The multiple and progressive plan dialogs' search buttons count what the dialog's "counting"
// list shows: with nonconformities chosen (the document still counting items) every plan filled
// is the Poisson law's, with its exact Poisson risks, and OK installs it as proposed.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>

#include "dialogs/exact_optimum_buttons.h"
#include "dialogs/multiple_plan_dlg.h"
#include "dialogs/progressive_plan_dlg.h"
#include "dialogs/proposal_texts.h"
#include "document/plot9_doc.h"
#include "resources/plan_dialog_ids.h"
#include "resources/search_dialog_ids.h"
#include "search/exact_multiple_plan.h"
#include "search/exact_truncation.h"
#include "search/plan_proposals.h"
#include "search/plan_risks.h"
#include "search_modal_script.h"

namespace {

using namespace dialogs;
using dialogs_test::Click;
using dialogs_test::Control;
using dialogs_test::Criteria;
using dialogs_test::IsDialog;
using dialogs_test::ModalScript;
using dialogs_test::TextOf;
using dialogs_test::Type;

constexpr auto kPoisson = engine::CountKind::Nonconformities;

// The percentages are converted by the library function and the count kind is set afterwards, so
// these objectives differ from those of items in nothing but the law of the counts.
search::RiskObjectives PoissonObjectives(double aql, double lql, double alpha, double beta) {
    search::RiskObjectives o = search::RiskObjectivesFromPercent(aql, lql, alpha, beta);
    o.Count = kPoisson;
    return o;
}

QString MessageLine(QWidget* dialog, int id) {
    return Control<QLabel>(dialog, id)->text();
}

// Index 1 is nonconformities. The choice is made in the dialog alone, so a search that read the
// document's kind instead would still count items.
void CountNonconformities(QWidget* dialog) {
    Control<QComboBox>(dialog, res::kIdcCountKind)->setCurrentIndex(1);
}

// Steps can hold more entries than the plan uses; the first StepCount are the plan, and the risks
// must be computed from these alone.
std::vector<engine::PlanStep> InstalledSteps(const doc::CPlot9Doc& d) {
    return {d.MultiplePlan.Steps.begin(), d.MultiplePlan.Steps.begin() + d.MultiplePlan.StepCount};
}

TEST(NonconformitiesSearchButtons, MultiplePlanSearchesCountTheDialogsNonconformities) {
    // AQL 2.5, LQL 10 per 100 units, alpha 5 %, beta 10 %, three steps.
    doc::CPlot9Doc document;
    CMultiplePlanDlg dialog(document, false);
    dialog.show();
    CountNonconformities(&dialog);
    Type(&dialog, res::kIdcStepCount, QStringLiteral("3"));
    // Both search buttons ask for the quality criteria in a modal dialog. The script fills in the
    // first one and just accepts the second, which has to offer the same criteria again for the
    // exact search to match the objectives below.
    ModalScript script;
    script.Then(IsDialog(res::kQualityCriteriaDialog), Criteria("2.5", "10", "5", "10"))
        .Then(IsDialog(res::kQualityCriteriaDialog), [](QWidget* w) { Click(w, 1); });
    // Started before the click, because the click does not return while the modal dialog is open.
    script.Start();
    Click(&dialog, res::kIdcFindOptimalPlan);
    // Both searches write to the same message line, so the first text is copied before the second
    // click replaces it.
    const QString afterFind = MessageLine(&dialog, res::kIdcMessageLine);
    Click(&dialog, res::kIdcExactOptimum);
    const QString afterExact = MessageLine(&dialog, res::kIdcMessageLine);
    ASSERT_TRUE(script.AllRun());

    // The objectives are given in percent here, while ProposeMultiplePlan below takes the same
    // values as fractions: 2.5 becomes 0.025.
    const search::RiskObjectives o = PoissonObjectives(2.5, 10, 5, 10);
    const search::MultipleProposals p =
        search::ProposeMultiplePlan(3, 0.025, 0.10, 0.05, 0.10, {}, {}, kPoisson);
    EXPECT_EQ(afterFind.toStdString(), MultipleSearchMessage(p));
    const search::ExactMultiplePlan exact = search::FindExactMultiplePlan(3, o);
    ASSERT_EQ(exact.Outcome, search::ExactOutcome::Found);
    EXPECT_EQ(afterExact.toStdString(), ExactMultipleMessage(exact, o));
    // The comparison above would pass if the dialog and the direct search were wrong together; the
    // written-out numbers tie both to one known plan.
    EXPECT_EQ(afterExact.toStdString(),
              "Exact optimum: n = 33, ASN 57.1 at AQL, alpha 4.636 %, beta 9.902 %, the "
              "objectives are met.");

    Click(&dialog, res::kIdOk);
    EXPECT_EQ(document.PlanKind, doc::PlanKind::Multiple);
    EXPECT_EQ(document.CountKind, kPoisson);
    // The loop below indexes three steps, so a plan with another number of steps has to stop the
    // test here.
    ASSERT_EQ(document.MultiplePlan.StepCount, 3);
    for (int k = 0; k < 3; ++k) {
        const auto i = static_cast<std::size_t>(k);
        EXPECT_EQ(document.MultiplePlan.Steps[i].SampleSize, exact.Steps[i].SampleSize) << k;
        EXPECT_EQ(document.MultiplePlan.Steps[i].RejectionNumber, exact.Steps[i].RejectionNumber)
            << k;
    }
    // The installed plan's Poisson risks are those stated; for items they would differ.
    const search::PlanRisks risks = search::StepPlanRisks(InstalledSteps(document), o);
    EXPECT_EQ(RisksText(risks), "alpha 4.636 %, beta 9.902 %");
    // 33 units a step, accepting 0, 2, 5 and rejecting 4, 5, 6 nonconformities: the risks of
    // Poisson counts of means 0.825 and 3.3 a step, in 50-digit arithmetic (mpmath).
    EXPECT_NEAR(risks.Alpha, 0.04636116329, 1e-11);
    EXPECT_NEAR(risks.Beta, 0.09901943973, 1e-11);
    EXPECT_TRUE(risks.MeetsObjectives);
    // The plan and the limits stay the same and only the count kind changes, so a difference in
    // the text can come from nothing but the law.
    search::RiskObjectives items = o;
    items.Count = engine::CountKind::Items;
    EXPECT_NE(RisksText(search::StepPlanRisks(InstalledSteps(document), items)), RisksText(risks));
}

TEST(NonconformitiesSearchButtons, ProgressiveButtonsTruncateThePoissonLinesExactly) {
    doc::CPlot9Doc document;
    CProgressivePlanDlg dialog(document, false);
    dialog.show();
    CountNonconformities(&dialog);
    QStringList lines;
    QString afterOptimal;
    QString nmaxAfterOptimal;
    ModalScript script;
    // Three criteria dialogs are scripted for the four search clicks that follow. The first gets
    // AQL 1, LQL 5, alpha 5 and beta 10; the others are accepted as they open.
    script.Then(IsDialog(res::kQualityCriteriaDialog), Criteria("1", "5", "5", "10"))
        .Then(IsDialog(res::kQualityCriteriaDialog), [](QWidget* w) { Click(w, 1); })
        .Then(IsDialog(res::kQualityCriteriaDialog), [](QWidget* w) { Click(w, 1); });
    script.Start();
    Click(&dialog, res::kIdcFindPlan);
    // With G = ln 5 = 1.609438 the acceptance origin is -ln(0.95 / 0.10) / G = -1.398806 and the
    // rejection origin ln(0.90 / 0.05) / G = 1.795889, shown to six decimals.
    for (int id : {res::kIdcAcceptanceOrigin, res::kIdcRejectionOrigin, res::kIdcSlope}) {
        lines << TextOf(&dialog, id);
    }
    Click(&dialog, res::kIdcOptimalTruncation);
    afterOptimal = MessageLine(&dialog, res::kIdcProgressiveMessageLine);
    // Kept so that the next button can be shown to leave NMAX as it was.
    nmaxAfterOptimal = TextOf(&dialog, res::kIdcNMax);
    // The closed form models the lines of items: it fills nothing here.
    Click(&dialog, res::kIdcNormalisedTruncation);
    EXPECT_EQ(MessageLine(&dialog, res::kIdcProgressiveMessageLine),
              QString::fromLatin1(search::kItemTruncationMessage));
    EXPECT_EQ(TextOf(&dialog, res::kIdcNMax), nmaxAfterOptimal);
    Click(&dialog, res::kIdcExactOptimum);
    const QString afterExact = MessageLine(&dialog, res::kIdcProgressiveMessageLine);
    ASSERT_TRUE(script.AllRun());

    // The lines of the Poisson test: G = ln 5, slope 0.04 / G.
    EXPECT_EQ(lines, (QStringList{"-1.398806", "1.795889", "0.024853"}));
    const search::RiskObjectives o = PoissonObjectives(1, 5, 5, 10);
    // The expected truncation is searched from the lines as the fields show them, rounded to six
    // decimals. The unrounded lines could give other risks than those the dialog reports.
    engine::ProgressiveLines shown;
    shown.AcceptanceOrigin = -1.398806;
    shown.RejectionOrigin = 1.795889;
    shown.Slope = 0.024853;
    const search::ExactTruncation exact = search::FindExactTruncation(shown, o);
    ASSERT_EQ(exact.Outcome, search::ExactOutcome::Found);
    // For nonconformities this button gives the item message first and then the exact search's
    // result, so its NMAX is the exact one.
    EXPECT_EQ(afterOptimal.toStdString(), std::string(search::kItemTruncationMessage) + ". " +
                                              ExactTruncationMessage(exact, o));
    EXPECT_EQ(nmaxAfterOptimal, QString::number(exact.NMAX));
    EXPECT_EQ(afterExact.toStdString(), ExactTruncationMessage(exact, o));
    EXPECT_EQ(afterExact.toStdString(),
              "Exact optimum: NMAX 205, RMAX 5, alpha 4.724 %, beta 9.977 %, the objectives are "
              "met.");

    Click(&dialog, res::kIdOk);
    EXPECT_EQ(document.PlanKind, doc::PlanKind::Progressive);
    EXPECT_EQ(document.CountKind, kPoisson);
    // The shown lines are joined with the NMAX and RMAX read back from the document, so the risks
    // below are those of the truncation that was stored.
    engine::ProgressiveLines installed = shown;
    installed.NMax = document.ProgressivePlan.NMax;
    installed.RMax = document.ProgressivePlan.RMax;
    EXPECT_EQ(installed.NMax, exact.NMAX);
    EXPECT_EQ(installed.RMax, exact.RMAX);
    // The document keeps the rounded slope of the field, not 0.04 / ln 5 = 0.0248534 in full.
    EXPECT_EQ(document.ProgressivePlan.Slope, 0.024853);
    const search::PlanRisks risks = search::ProgressivePlanRisks(installed, o);
    EXPECT_TRUE(risks.MeetsObjectives);
    // Compared without a tolerance: the same lines and limits must give the very risks the search
    // reported.
    EXPECT_EQ(risks.Alpha, exact.Risks.Alpha);
    EXPECT_EQ(risks.Beta, exact.Risks.Beta);
}

}  // namespace
