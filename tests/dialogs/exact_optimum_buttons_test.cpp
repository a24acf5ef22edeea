// The risks and exact optima the plan dialogs' search buttons state and fill: "Find optimal
// plan" and "Optimal truncation" stating the achieved risks and the exact optimum on their
// message lines, the "Exact optimum" buttons filling it in the real dialogs, whose OK then
// installs it as proposed, the groups/pools path, and Cancel during an exact search.
#include "dialogs/exact_optimum_buttons.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/multiple_plan_dlg.h"
#include "dialogs/progressive_plan_dlg.h"
#include "dialogs/proposal_texts.h"
#include "dialogs/search_work.h"
#include "dialogs/work_progress_dlg.h"
#include "document/plot9_doc.h"
#include "resources/plan_dialog_ids.h"
#include "resources/search_dialog_ids.h"
#include "search/exact_group_plan.h"
#include "search/exact_multiple_plan.h"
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

// All four values are in percent, in the order AQL, LQL, alpha, beta: Objectives(1, 5, 5, 10)
// states the same aims as RiskObjectivesFromPercent(1, 5, 5, 10).
ProgressiveObjectives Objectives(double aql, double lql, double alpha, double beta) {
    return ClassicalObjectives({aql, lql, alpha, beta, 0.0});
}

// The id is a parameter because the multiple and progressive dialogs have message lines with
// different ids.
QString MessageLine(QWidget* dialog, int id) {
    return Control<QLabel>(dialog, id)->text();
}

TEST(ProposalTexts, RisksAndVerdicts) {
    const search::RiskObjectives o = search::RiskObjectivesFromPercent(1, 5, 5, 10);
    struct Case {
        search::PlanRisks risks;
        const char* text;
    };
    // The third case guards the rounding: an alpha of 0.0500001 is written as 5.000 % but still
    // counts as above 5 %, so the verdict must not be drawn from the rounded text.
    const Case cases[] = {
        {{true, 0.0442525, 0.0992283, true}, "alpha 4.425 %, beta 9.923 %, the objectives are met"},
        {{true, 0.0479961, 0.223392, false},
         "alpha 4.800 %, beta 22.339 %, the objectives are not met: beta above 10 %"},
        {{true, 0.0500001, 0.05, false},
         "alpha 5.000 %, beta 5.000 %, the objectives are not met: alpha above 5 %"},
        {{true, 0.06, 0.11, false},
         "alpha 6.000 %, beta 11.000 %, the objectives are not met: alpha above 5 % and beta "
         "above 10 %"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RisksText(c.risks) + ", " + VerdictText(c.risks, o), c.text);
    }
}

// Covers the outcomes the message tells apart: a truncation that meets the risks, one that stops
// at the item limit, none at all, and objectives that contradict each other. In the third case
// alpha + beta is 99, still below 100, so the message goes on to the exact optimum; in the last it
// is 110 and the message ends there.
TEST(OptimalTruncationProposal, StatesTheRisksAndTheExactOptimum) {
    struct Case {
        double aql, lql, alpha, beta;
        const char* message;
        const char* why;
    };
    const Case cases[] = {
        {1, 5, 5, 10,
         "NMAX 214, RMAX 5: alpha 4.816 %, beta 9.866 %, the objectives are met. Exact optimum: "
         "NMAX 206, RMAX 5, alpha 4.635 %, beta 9.984 % (button Exact optimum).",
         "the truncation found meets the risks; the exact optimum stops 8 items earlier"},
        {0.0001, 0.0002, 5, 10,
         "the truncation found does not meet the risks: the search reached its limit of 5000 "
         "items. NMAX 5000, RMAX 1: alpha 0.499 %, beta 99.005 %, the objectives are not met: "
         "beta above 10 %. Exact optimum: none, no plan of this kind meets both objectives.",
         "lines that accept nothing within 5000 items, nor within 100000"},
        {1, 5, 50, 49,
         "no truncation meets the risks. Exact optimum: none, no plan of this kind meets both "
         "objectives.",
         "the first item already accepts more than beta at LQL"},
        {1, 5, 60, 50, "no truncation meets the risks: alpha + beta should be below 100",
         "the lines cross: nothing to assess"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const ProgressiveFill fill =
            OptimalTruncationProposal(Objectives(c.aql, c.lql, c.alpha, c.beta));
        // Message is optional; the dash makes a missing one show up as a plain mismatch.
        EXPECT_EQ(fill.Message.value_or("-"), c.message);
        // The fields are those of the method alone.
        const ProgressiveFill method =
            OptimalTruncationFill(Objectives(c.aql, c.lql, c.alpha, c.beta));
        // The proposal may add text but must not alter the plan. In the first case it names 206 as
        // the exact optimum while NMax stays at the 214 that the method found.
        EXPECT_EQ(fill.NMax, method.NMax);
        EXPECT_EQ(fill.Slope, method.Slope);
    }
}

// The lines follow from Wald's formulas. With g = ln(0.05 x 0.99 / (0.01 x 0.95)) = 1.650681, the
// acceptance origin is -ln(0.95 / 0.10) / g = -1.363856, the rejection origin ln(0.90 / 0.05) / g
// = 1.751018 and the slope ln(0.99 / 0.95) / g = 0.024985. The exact search then chooses where to
// truncate them.
TEST(ExactTruncationFill, WaldLinesAndTheirExactOptimalTruncation) {
    const ProgressiveFill fill = ExactTruncationFill(Objectives(1, 5, 5, 10));
    EXPECT_EQ(fill.AcceptanceOrigin, "-1.363856");
    EXPECT_EQ(fill.RejectionOrigin, "1.751018");
    EXPECT_EQ(fill.Slope, "0.024985");
    EXPECT_EQ(fill.NMax, "206");
    EXPECT_EQ(fill.RMax, "5");
    EXPECT_EQ(fill.Message,
              "Exact optimum: NMAX 206, RMAX 5, alpha 4.635 %, beta 9.984 %, the "
              "objectives are met.");
    // The risks stated are those of the plan as its fields hold it.
    const search::PlanRisks risks = search::ProgressivePlanRisks(
        InstalledLines(fill), search::RiskObjectivesFromPercent(1, 5, 5, 10));
    EXPECT_EQ(RisksText(risks), "alpha 4.635 %, beta 9.984 %");

    // Here alpha + beta is 110 %, so no lines exist. The fill then carries a message but no NMax
    // or slope.
    const ProgressiveFill crossing = ExactTruncationFill(Objectives(1, 5, 60, 50));
    EXPECT_FALSE(crossing.NMax);
    EXPECT_FALSE(crossing.Slope);
    EXPECT_EQ(crossing.Message,
              "Exact optimum: none, the objectives admit no plan of this kind (alpha + beta must "
              "be below 100 %).");
}

// The callback links the search to the progress record in both directions: it writes the share
// done, and its return value tells the search whether to go on.
TEST(ExactSearchCallback, ReportsTheShareAndStopsOnRequest) {
    WorkProgress progress;
    const search::SearchProgressCallback callback = ExactSearchCallback(progress);
    EXPECT_TRUE(callback({0.25, 10}));
    const WorkProgress::State state = progress.Read();
    EXPECT_EQ(state.Stage, kExactSearchStage);
    // The share is stored as a whole number on the progress scale: 0.25 becomes 250, which the
    // detail text turns back into 25 %.
    EXPECT_EQ(state.Done, 250);
    EXPECT_EQ(state.Total, kExactProgressScale);
    EXPECT_EQ(SearchProgressDetail(state),
              QStringLiteral("Searching the exact optimum: 25 % done"));
    progress.RequestStop();
    // A stop request takes effect at the next report, when the callback returns false.
    EXPECT_FALSE(callback({0.5, 20}));
}

TEST(MultiplePlanButtons, FindOptimalPlanStatesTheRisksThenExactOptimumFillsAndInstalls) {
    // AQL 1 %, LQL 5 %, alpha 5 %, beta 10 %, four steps: the method's plan misses beta; the
    // exact optimum, 54 items a step, meets both.
    doc::CPlot9Doc document;
    // False opens the classical form of the dialog; the groups/pools test below passes true.
    CMultiplePlanDlg dialog(document, false);
    dialog.show();
    Type(&dialog, res::kIdcStepCount, QStringLiteral("4"));
    QString afterFind;
    QString afterExact;
    QStringList rows;
    ModalScript script;
    // The two entries answer two criteria dialogs in this order, one for each button clicked
    // below. The second is accepted as it opens, so both searches work on the same objectives.
    script.Then(IsDialog(res::kQualityCriteriaDialog), Criteria("1", "5", "5", "10"))
        .Then(IsDialog(res::kQualityCriteriaDialog), [](QWidget* w) {
            // The objectives last entered are offered again.
            EXPECT_EQ(TextOf(w, res::kIdcCriteriaLql), QStringLiteral("5"));
            Click(w, 1);
        });
    // Must come before the click: the criteria dialog is modal, so Click does not return until the
    // script has answered it.
    script.Start();
    Click(&dialog, res::kIdcFindOptimalPlan);
    // Copied now because the next button writes its own text on the same line.
    afterFind = MessageLine(&dialog, res::kIdcMessageLine);
    EXPECT_EQ(Control<QPushButton>(&dialog, res::kIdcExactOptimum)->text(),
              QStringLiteral("Exact optimum"));
    Click(&dialog, res::kIdcExactOptimum);
    afterExact = MessageLine(&dialog, res::kIdcMessageLine);
    // The control ids count steps from 1, while the arrays compared with them below count from 0.
    for (int k = 1; k <= 4; ++k) {
        rows << TextOf(&dialog, res::IdcStepSampleSize(k)) + " " +
                    TextOf(&dialog, res::IdcStepAcceptance(k)) + " " +
                    TextOf(&dialog, res::IdcStepRejection(k));
    }
    // Checked before the texts, so that a dialog that did not appear is reported as such and not
    // as a wrong message.
    ASSERT_TRUE(script.AllRun());
    EXPECT_EQ(afterFind,
              QStringLiteral("Plan found: ASN 95.4 at AQL, alpha 4.979 %, beta 10.150 %, the "
                             "objectives are not met: beta above 10 %. Exact optimum: n = 54, ASN "
                             "88.3 at AQL, alpha 4.206 %, beta 9.740 % (button Exact optimum)."));
    EXPECT_EQ(afterExact, QStringLiteral("Exact optimum: n = 54, ASN 88.3 at AQL, alpha 4.206 %, "
                                         "beta 9.740 %, the objectives are met."));
    // The last step's acceptance value is not asked: its field keeps what the record held.
    const search::ExactMultiplePlan exact =
        search::FindExactMultiplePlan(4, search::RiskObjectivesFromPercent(1, 5, 5, 10));
    // The loop below indexes four steps, so a search without a plan must end the test here.
    ASSERT_EQ(exact.Steps.size(), 4u);
    // Each row reads "sample size, acceptance, rejection". Its start and end are compared
    // separately because the acceptance number of step 4 comes from another source than the other
    // three.
    for (int k = 0; k < 4; ++k) {
        const engine::PlanStep& s = exact.Steps[static_cast<std::size_t>(k)];
        EXPECT_TRUE(rows[k].startsWith(
            QStringLiteral("%1 %2")
                .arg(s.SampleSize)
                .arg(k < 3 ? s.AcceptanceNumber : document.MultiplePlan.Steps[3].AcceptanceNumber)))
            << rows[k].toStdString();
        EXPECT_TRUE(rows[k].endsWith(QStringLiteral(" %1").arg(s.RejectionNumber)));
    }
    // OK installs the plan as filled: its checks pass and its risks are those stated.
    Click(&dialog, res::kIdOk);
    EXPECT_EQ(document.PlanKind, doc::PlanKind::Multiple);
    EXPECT_EQ(document.MultiplePlan.StepCount, 4);
    // The record has room for more steps than the plan uses; just the first four belong to it.
    const std::vector<engine::PlanStep> installed(document.MultiplePlan.Steps.begin(),
                                                  document.MultiplePlan.Steps.begin() + 4);
    // Recomputes the risks from the installed record, which shows that the plan survived the way
    // through the text fields.
    EXPECT_EQ(
        RisksText(search::StepPlanRisks(installed, search::RiskObjectivesFromPercent(1, 5, 5, 10))),
        "alpha 4.206 %, beta 9.740 %");
}

// In the groups/pools form the search asks for its objectives, false positives and group size in a
// dialog of its own, and takes the number of steps from the plan dialog.
TEST(MultiplePlanButtons, ExactOptimumOfAGroupsPoolsPlanAtTheGroupLevel) {
    doc::CPlot9Doc document;
    CMultiplePlanDlg dialog(document, true);
    dialog.show();
    Type(&dialog, res::kIdcStepCount, QStringLiteral("3"));
    EXPECT_TRUE(Control<QPushButton>(&dialog, res::kIdcExactOptimum)->isEnabled());
    QString stepsOffered;
    ModalScript script;
    script.Then(IsDialog(res::kGroupPlanSearchDialog), [&](QWidget* w) {
        // Read before anything is typed, so it is the value the dialog opened with: the 3 entered
        // in the plan dialog.
        stepsOffered = TextOf(w, res::kIdcGroupStepCount);
        Type(w, res::kIdcGroupAql, QStringLiteral("1"));
        Type(w, res::kIdcGroupLql, QStringLiteral("5"));
        Type(w, res::kIdcGroupAlpha, QStringLiteral("5"));
        Type(w, res::kIdcGroupBeta, QStringLiteral("10"));
        Type(w, res::kIdcGroupFalsePositive, QStringLiteral("2"));
        Type(w, res::kIdcGroupGroupSize, QStringLiteral("10"));
        Click(w, 1);
    });
    script.Start();
    Click(&dialog, res::kIdcExactOptimum);
    ASSERT_TRUE(script.AllRun());
    EXPECT_EQ(stepsOffered, QStringLiteral("3"));
    // The dialog leaves its entries in the document's GroupSearch, where PlanType holds the number
    // of steps for this plan.
    EXPECT_EQ(document.GroupSearch.PlanType, 3);
    // Runs the same search on the stored entries, so the expected values need not be written out
    // here. This works once the dialog has been accepted and its entries are stored.
    const search::ExactGroupPlan expected = search::FindExactGroupPlan(document.GroupSearch);
    // Without a plan found there would be no sample size to compare with the fields.
    ASSERT_EQ(expected.Multiple.Outcome, search::ExactOutcome::Found);
    EXPECT_EQ(TextOf(&dialog, res::IdcStepSampleSize(1)),
              QString::number(expected.Multiple.SampleSize));
    EXPECT_EQ(TextOf(&dialog, res::kIdcGroupSize), QStringLiteral("10"));
    // The 2 typed in the search dialog comes back with five decimals, the format of this field.
    EXPECT_EQ(TextOf(&dialog, res::kIdcFalsePositive), QStringLiteral("2.00000"));
    // The message is measured against the objectives returned by the search, not against the item
    // percentages typed above.
    EXPECT_EQ(MessageLine(&dialog, res::kIdcMessageLine).toStdString(),
              ExactMultipleMessage(expected.Multiple, expected.Objectives));
    Click(&dialog, res::kIdOk);
    EXPECT_EQ(document.PlanKind, doc::PlanKind::GroupMultiple);
}

// Both buttons use the same lines but truncate them differently: 214 items for the method and 206
// for the exact optimum. Each result is read before the next click replaces it.
TEST(ProgressivePlanButtons, OptimalTruncationStatesTheRisksThenExactOptimumFillsAndInstalls) {
    doc::CPlot9Doc document;
    CProgressivePlanDlg dialog(document, false);
    dialog.show();
    ModalScript script;
    script.Then(IsDialog(res::kQualityCriteriaDialog), Criteria("1", "5", "5", "10"))
        .Then(IsDialog(res::kQualityCriteriaDialog), [](QWidget* w) { Click(w, 1); });
    script.Start();
    Click(&dialog, res::kIdcOptimalTruncation);
    const QString afterOptimal = MessageLine(&dialog, res::kIdcProgressiveMessageLine);
    const QString nmaxAfterOptimal = TextOf(&dialog, res::kIdcNMax);
    Click(&dialog, res::kIdcExactOptimum);
    ASSERT_TRUE(script.AllRun());
    EXPECT_EQ(nmaxAfterOptimal, QStringLiteral("214"));
    // Just the start is compared, because the message goes on to state the exact optimum.
    EXPECT_TRUE(afterOptimal.startsWith(
        QStringLiteral("NMAX 214, RMAX 5: alpha 4.816 %, beta 9.866 %, the objectives are met.")))
        << afterOptimal.toStdString();
    EXPECT_EQ(MessageLine(&dialog, res::kIdcProgressiveMessageLine),
              QStringLiteral("Exact optimum: NMAX 206, RMAX 5, alpha 4.635 %, beta 9.984 %, the "
                             "objectives are met."));
    EXPECT_EQ(TextOf(&dialog, res::kIdcNMax), QStringLiteral("206"));
    EXPECT_EQ(TextOf(&dialog, res::kIdcRMax), QStringLiteral("5"));
    Click(&dialog, res::kIdOk);
    EXPECT_EQ(document.PlanKind, doc::PlanKind::Progressive);
    EXPECT_EQ(document.ProgressivePlan.NMax, 206);
    // The document and the risk calculation use different types, so the installed values are
    // copied over field by field.
    engine::ProgressiveLines installed;
    installed.AcceptanceOrigin = document.ProgressivePlan.AcceptanceOrigin;
    installed.RejectionOrigin = document.ProgressivePlan.RejectionOrigin;
    installed.Slope = document.ProgressivePlan.Slope;
    installed.NMax = document.ProgressivePlan.NMax;
    installed.RMax = document.ProgressivePlan.RMax;
    // The lines went through rounded field texts on their way into the record, so the plan as
    // installed is checked again against the objectives.
    EXPECT_TRUE(
        search::ProgressivePlanRisks(installed, search::RiskObjectivesFromPercent(1, 5, 5, 10))
            .MeetsObjectives);
}

// Cancelling must leave three things as they were: the fields, the message line and the plan in
// the document.
TEST(MultiplePlanButtons, CancelDuringTheExactSearchFillsNothing) {
    // Nine steps for close objectives and small risks: an exact search of a second or more,
    // held at its first progress report until cancelled, at any speed.
    const dialogs::WorkHold hold;
    // Shows the progress window without waiting, so that the script finds it while the search is
    // held.
    SetProgressDelay(0);
    doc::CPlot9Doc document;
    CMultiplePlanDlg dialog(document, false);
    dialog.show();
    Type(&dialog, res::kIdcStepCount, QStringLiteral("9"));
    // Taken after the step count was typed, so any change that typing made to the fields is not
    // put down to the search.
    const QString before = TextOf(&dialog, res::IdcStepSampleSize(1));
    QString detail;
    ModalScript script;
    script.Then(IsDialog(res::kQualityCriteriaDialog), Criteria("0.01", "0.015", "1", "1"))
        .Then(
            [](QWidget* w) {
                return w->objectName() == QLatin1String(WorkProgressDlg::kObjectName);
            },
            [&detail](QWidget* w) {
                auto* label =
                    w->findChild<QLabel*>(QString::fromLatin1(WorkProgressDlg::kDetailName));
                // Read inside the handler, while the progress window still exists.
                detail = label->text();
                QTest::mouseClick(
                    w->findChild<QPushButton*>(QString::fromLatin1(WorkProgressDlg::kCancelName)),
                    Qt::LeftButton);
            });
    script.Start();
    Click(&dialog, res::kIdcExactOptimum);
    // Restored before the first assertion, because a failing ASSERT leaves the test at once and
    // later tests would keep the zero delay.
    SetProgressDelay(kDefaultProgressDelayMs);
    ASSERT_TRUE(script.AllRun());
    EXPECT_TRUE(detail.startsWith(QStringLiteral("Searching the exact optimum")))
        << detail.toStdString();
    EXPECT_EQ(TextOf(&dialog, res::IdcStepSampleSize(1)), before);
    EXPECT_EQ(MessageLine(&dialog, res::kIdcMessageLine), QString());
    // A freshly built parameter set gives the default sample size, which this document must still
    // hold.
    EXPECT_EQ(document.MultiplePlan.Steps[0].SampleSize,
              doc::MultiplePlanParams{}.Steps[0].SampleSize);
}

}  // namespace

namespace {

// The same button is clicked twice. The first time it fills NMAX and says nothing; the second
// time, after the criteria dialog has supplied objectives, it also states the risks. It opens no
// dialog itself, so the script has just the one for Find plan to answer.
TEST(ProgressivePlanButtons, NormalisedTruncationStatesItsRisksAgainstTheLastObjectives) {
    doc::CPlot9Doc document;
    CProgressivePlanDlg dialog(document, false);
    dialog.show();
    // Before any objectives were entered there is nothing to measure the truncation against.
    Type(&dialog, res::kIdcAcceptanceOrigin, QStringLiteral("-1.363856"));
    Type(&dialog, res::kIdcRejectionOrigin, QStringLiteral("1.751018"));
    Type(&dialog, res::kIdcSlope, QStringLiteral("0.024985"));
    Click(&dialog, res::kIdcNormalisedTruncation);
    EXPECT_EQ(TextOf(&dialog, res::kIdcNMax), QStringLiteral("196"));
    EXPECT_EQ(MessageLine(&dialog, res::kIdcProgressiveMessageLine), QString());
    ModalScript script;
    // These are the objectives behind the three values typed above, so the lines stay the same and
    // the second truncation is again 196.
    script.Then(IsDialog(res::kQualityCriteriaDialog), Criteria("1", "5", "5", "10"));
    script.Start();
    Click(&dialog, res::kIdcFindPlan);
    ASSERT_TRUE(script.AllRun());
    Click(&dialog, res::kIdcNormalisedTruncation);
    // The plan expected in the fields: acceptance origin, rejection origin, slope, NMAX, RMAX. The
    // message is built from its risks, so the test fixes the wording and not the percentages.
    engine::ProgressiveLines plan{-1.363856, 1.751018, 0.024985, 196, 5};
    const search::RiskObjectives o = search::RiskObjectivesFromPercent(1, 5, 5, 10);
    const search::PlanRisks risks = search::ProgressivePlanRisks(plan, o);
    EXPECT_EQ(MessageLine(&dialog, res::kIdcProgressiveMessageLine).toStdString(),
              "NMAX 196, RMAX 5: " + RisksText(risks) + ", " + VerdictText(risks, o) + ".");
}

}  // namespace
