// The plan dialogs' search buttons as computations: Wald's lines from objectives, the optimal
// and the normalised truncation with their refusals, the line texts that keep small slopes, and
// "Find optimal plan" storing the multiple plan found.
#include "dialogs/plan_search_buttons.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>

#include "dialogs/dialog_controls.h"
#include "dialogs/proposal_texts.h"
#include "document/plot9_doc.h"
#include "engine/number_text.h"
#include "resources/plan_dialog_ids.h"
#include "resources/search_dialog_ids.h"
#include "search/exact_multiple_plan.h"
#include "search/multiple_plan_search.h"
#include "search/normalised_truncation.h"
#include "search_modal_script.h"

namespace {

using namespace dialogs;
using dialogs_test::Click;
using dialogs_test::IsDialog;
using dialogs_test::IsMessageBox;
using dialogs_test::ModalScript;
using dialogs_test::TextOf;
using dialogs_test::Type;

// All levels are percentages here, so Objectives(1, 5, 5, 10) means AQL 1 %, LQL 5 %, alpha 5 %
// and beta 10 %. The fifth criterion is fixed at 0 for these tests.
ProgressiveObjectives Objectives(double aql, double lql, double alpha, double beta) {
    return ClassicalObjectives({aql, lql, alpha, beta, 0.0});
}

// The six-decimal form is kept while it still shows four significant digits. 0.0012346 becomes
// 0.001235, about 0.03 % off, whereas 0.00012345678 would become 0.000123, about 0.4 % off, and so
// has to come back longer.
TEST(LineValueText, FixedUnlessItLosesTheValue) {
    struct Case {
        double value;
        const char* text;  // nullptr: longer than "%f", checked by reading it back
        const char* why;
    };
    const Case cases[] = {
        {-1.3638557, "-1.363856", "four or more digits: printf %f"},
        {1.7510184, "1.751018", "the rejection origin of AQL 1 %, LQL 5 %"},
        {0.0249854, "0.024985", "five significant digits stay as %f shows them"},
        {0.0012346, "0.001235", "four significant digits"},
        {0.0, "0.000000", "zero is exact"},
        {1.4426950408889634e-06, nullptr, "%f shows 0.000001, 31 % low"},
        {0.00012345678, nullptr, "%f shows three digits"},
        {-3.6e-8, nullptr, "a tiny origin %f shows as -0.000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const std::string text = LineValueText(c.value);
        if (c.text != nullptr) {
            EXPECT_EQ(text, c.text);
            continue;
        }
        // Being longer than the six-decimal text shows that further decimals were kept.
        EXPECT_GT(text.size(), engine::FormatFixed(c.value, 6).size());
        EXPECT_LE(text.size(), 29u);
        // The tolerance is relative, so it shrinks with the value: for -3.6e-8 it is 3.6e-14, and
        // a text reading back as zero fails. An absolute tolerance of 1e-6 would let it pass.
        EXPECT_NEAR(engine::ParseDoublePrefix(text), c.value, 1e-6 * std::fabs(c.value));
        // Still a text the number-text check accepts: a sign, digits and one point.
        EXPECT_EQ(text.find_first_not_of("-0123456789."), std::string::npos);
    }
}

TEST(FindPlanFill, WaldLinesOfTheWorkedExample) {
    // With p1 = 0.01, p2 = 0.05, q1 = 0.99 and q2 = 0.95, the common divisor is ln(p2 q1 / (p1
    // q2)) = 1.65068. The origins are -ln(0.95 / 0.10) = -2.25129 and ln(0.90 / 0.05) = 2.89037
    // over that divisor, and the slope is ln(q1 / q2) = 0.041243 over it. These three texts return
    // in several tests below, so a change of rounding shows up in all of them.
    const ProgressiveFill fill = FindPlanFill(Objectives(1, 5, 5, 10));
    EXPECT_EQ(fill.AcceptanceOrigin, "-1.363856");
    EXPECT_EQ(fill.RejectionOrigin, "1.751018");
    EXPECT_EQ(fill.Slope, "0.024985");
    // Unset means "leave the edit as it is". Finding the lines must not touch a truncation already
    // typed in the dialog.
    EXPECT_FALSE(fill.NMax);
    EXPECT_FALSE(fill.RMax);
    EXPECT_FALSE(fill.Message);
}

TEST(FindPlanFill, SmallSlopeKeepsItsDigits) {
    // AQL 0.0001 %, LQL 0.0002 %: slope ln(q1/q2) / (ln 2 + ln(q1/q2)) = 1.442695e-6.
    const ProgressiveFill fill = FindPlanFill(Objectives(0.0001, 0.0002, 5, 10));
    // Fatal on purpose: the next line dereferences the optional, which is undefined when it is
    // empty.
    ASSERT_TRUE(fill.Slope);
    // The six-decimal text 0.000001 would miss by 4.4e-7, far outside this tolerance.
    EXPECT_NEAR(engine::ParseDoublePrefix(*fill.Slope), 1.442695e-6, 1e-12);
}

TEST(GroupObjectives, GroupQualitiesAndRefreshedEdits) {
    // Group criteria hold fractions while the progressive objectives hold percentages, so the
    // conversion has to scale by 100: 0.01 becomes a P1 of 1.0.
    engine::GroupSearchCriteria c;
    c.Aql = 0.01;
    c.Lql = 0.05;
    c.Alpha = 0.05;
    c.Beta = 0.10;
    c.GroupSize = 1;
    c.FalsePositive = 0.0;
    c.FalseNegative = 0.0;
    const ProgressiveObjectives o = GroupObjectives(c);
    // Groups of one item without false results: the item levels themselves.
    EXPECT_NEAR(o.P1, 1.0, 1e-12);
    EXPECT_NEAR(o.P2, 5.0, 1e-12);
    // Unlike P1 and P2, the truncation's alpha stays a fraction. Mixing the two scales would be
    // wrong by a factor of 100.
    EXPECT_EQ(o.TruncationAlpha, 0.05);
    const ProgressiveFill lines = FindPlanFill(o);
    EXPECT_EQ(lines.Slope, "0.024985");

    // Only the values echoed to the dialog matter from here on. The false result rates go back as
    // percentages with five decimals, so 0.02 is shown as 2.00000, and the group size as a plain
    // integer.
    c.GroupSize = 20;
    c.FalsePositive = 0.02;
    c.FalseNegative = 0.005;
    const ProgressiveFill refresh = GroupRefresh(GroupObjectives(c));
    EXPECT_EQ(refresh.GroupSize, "20");
    EXPECT_EQ(refresh.FalsePositive, "2.00000");
    EXPECT_EQ(refresh.FalseNegative, "0.50000");
    // Objectives that come from the classical criteria carry no group, so the refresh has nothing
    // to write and the group edits keep their contents.
    EXPECT_FALSE(GroupRefresh(Objectives(1, 5, 5, 10)).GroupSize);
}

TEST(OptimalTruncationFill, FoundLimitReachedAndNone) {
    // A row can expect both a truncation and a message: reaching the item limit still fills NMAX
    // and RMAX, and the message only qualifies them.
    struct Case {
        double aql, lql, alpha, beta;
        const char* nmax;  // nullptr: left as it was
        const char* rmax;
        const char* message;  // nullptr: none
        const char* why;
    };
    // In the third row the acceptance origin is about -3.248 and the slope 1.4427e-6, so
    // acceptance without a defect needs some 2.25 million items, far past 5000. In the fourth the
    // acceptance origin is only -ln(0.50 / 0.49) / 1.65068 = -0.0122, above minus the slope of
    // 0.025, so one good item accepts at once. At LQL that happens 95 % of the time, against a
    // beta of 49 %.
    const Case cases[] = {
        {1, 5, 5, 10, "214", "5", nullptr, "AQL 1 %, LQL 5 %: NMAX 214, RMAX 5"},
        {0.5, 2, 5, 5, "819", "8", nullptr, "AQL 0.5 %, LQL 2 %, symmetric lines"},
        {0.0001, 0.0002, 5, 10, "5000", "1", kTruncationLimitMessage,
         "the lines never accept within 5000 items"},
        {1, 5, 50, 49, nullptr, nullptr, kNoTruncationMessage,
         "the first item already accepts more than beta at LQL"},
        {1, 5, 60, 50, nullptr, nullptr, kTruncationRisksMessage, "alpha + beta above 100 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const ProgressiveFill fill =
            OptimalTruncationFill(Objectives(c.aql, c.lql, c.alpha, c.beta));
        // The dash stands for an unset field on both sides, so one comparison covers "has this
        // text" and "was left alone".
        EXPECT_EQ(fill.NMax.value_or("-"), c.nmax ? c.nmax : "-");
        EXPECT_EQ(fill.RMax.value_or("-"), c.rmax ? c.rmax : "-");
        EXPECT_EQ(fill.Message.value_or("-"), c.message ? c.message : "-");
        // This compares pointers, not characters, and works because the row stores the constant
        // itself. Only the refusal of the risks leaves the lines out; when no truncation exists
        // the lines are still filled.
        EXPECT_EQ(fill.Slope.has_value(), c.message != kTruncationRisksMessage);
    }
    const ProgressiveFill worked = OptimalTruncationFill(Objectives(1, 5, 5, 10));
    EXPECT_EQ(worked.AcceptanceOrigin, "-1.363856");
    EXPECT_EQ(worked.RejectionOrigin, "1.751018");
    EXPECT_EQ(worked.Slope, "0.024985");
}

// When the plan dialog's own check refuses the truncation, the whole fill is withheld, lines
// included. That differs from the "no truncation" case above, where the lines are kept. The
// check's reason is appended to the "no plan" prefix and compared character for character.
TEST(OptimalTruncationFill, ATruncationTheDialogWouldRefuseIsNoPlan) {
    // AQL 0.0003 %, LQL 41.6076 %, alpha 66.7078 %, beta 0.0661 %: the search's best is RMAX 0.
    const ProgressiveFill fill =
        OptimalTruncationFill(Objectives(0.0003, 41.6076, 66.7078, 0.0661));
    EXPECT_EQ(fill.Message,
              "no plan: the plan found cannot be installed: RMAX shoul be between  1 "
              "and 100000");
    EXPECT_FALSE(fill.NMax);
    EXPECT_FALSE(fill.RMax);
    EXPECT_FALSE(fill.AcceptanceOrigin);
    EXPECT_FALSE(fill.Slope);
}

TEST(NormalisedTruncationFill, ClosedFormAndItsRefusals) {
    // The three inputs are texts, because this button works from what the edits contain rather
    // than from objectives. Parsing failures are therefore part of its results.
    struct Case {
        const char* a;
        const char* r;
        const char* s;
        const char* nmax;  // nullptr: left as it was
        const char* rmax;
        const char* message;
        const char* why;
    };
    // The formula is NMAX = trunc(2 |a| r / (s (1 - s))) and RMAX = trunc(NMAX s + 1). The divisor
    // vanishes at a slope of 0 and of 1, hence the refusal at both ends. In the last row 2 *
    // 0.502659 * 0.032654 / (0.043463 * 0.956537) = 0.79 truncates to 0, while RMAX can't fall
    // below 1, so the pair is refused.
    const Case cases[] = {
        {"-1.363856", "1.751018", "0.024985", "196", "5", nullptr,
         "trunc(2 * 1.363856 * 1.751018 / (0.024985 * 0.975015)) = 196, trunc(196 s + 1) = 5"},
        {"-1", "1", "0.5", "8", "5", nullptr, "2 / 0.25 = 8, 8 * 0.5 + 1 = 5"},
        {"-1", "1", "0", nullptr, nullptr, search::kSlopeRangeMessage, "a slope of 0"},
        {"-1", "1", "1", nullptr, nullptr, search::kSlopeRangeMessage, "a slope of 1"},
        {"-1", "1", "", nullptr, nullptr, search::kSlopeRangeMessage, "an empty slope reads 0"},
        {"-999", "999", "0.000001", "1996003996003", "1996004",
         search::kNormalisedOutOfRangeMessage,
         "2 * 999 * 999 / (1e-6 * 0.999999) = 1996003996003.996 is beyond 32 bits: shown for OK to "
         "refuse"},
        {"-1", "1,5", "0.5", nullptr, nullptr,
         "le paramètre 'origine of rejection line' contient des caractères invalides.",
         "a decimal comma"},
        {"-0.502659", "0.032654", "0.043463", nullptr, nullptr,
         "no plan: the plan found cannot be installed: NMAX should be greater than RMAX",
         "NMAX 0 with RMAX 1, which the dialog's OK refuses"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const ProgressiveFill fill = NormalisedTruncationFill(c.a, c.r, c.s);
        EXPECT_EQ(fill.NMax.value_or("-"), c.nmax ? c.nmax : "-");
        EXPECT_EQ(fill.RMax.value_or("-"), c.rmax ? c.rmax : "-");
        EXPECT_EQ(fill.Message.value_or("-"), c.message ? c.message : "-");
        // The lines are this button's input, so it must never write them back.
        EXPECT_FALSE(fill.AcceptanceOrigin);
    }
}

TEST(ApplyMultiplePlanSearch, StepCountFeasibilityAndTheStoredPlan) {
    doc::MultiplePlanParams plan;
    // A copy of the untouched plan, against which the refusals and the steps past the count are
    // compared later.
    const doc::MultiplePlanParams before = plan;
    // Zero, one and ten steps are refused before any search runs.
    for (const int count : {0, 1, 10}) {
        const MultipleButtonResult r = ApplyMultiplePlanSearch({1, 5, 5, 10, 0}, count, plan);
        EXPECT_EQ(r.Outcome, MultipleButtonOutcome::BadStepCount);
        EXPECT_EQ(r.Message, kStepCountRangeMessage);
    }
    // An empty edit reads as 0, which is one of the refused counts, so it ends in the range
    // message without a check of its own.
    EXPECT_EQ(ButtonStepCount(""), 0);
    // AQL 1 %, LQL 90 %, alpha = beta = 40 %: the normal approximation asks less than 3 items,
    // which refuses the search's method, but exact plans meet both risks: the exact optimum is
    // filled, the message saying both.
    doc::MultiplePlanParams gated;
    const MultipleButtonResult loose = ApplyMultiplePlanSearch({1, 90, 40, 40, 0}, 3, gated);
    EXPECT_EQ(loose.Outcome, MultipleButtonOutcome::Filled);
    const search::ExactMultiplePlan exact =
        search::FindExactMultiplePlan(3, search::RiskObjectivesFromPercent(1, 90, 40, 40));
    // The steps are compared one by one below, which means something only if the direct search
    // found a plan.
    ASSERT_EQ(exact.Outcome, search::ExactOutcome::Found);
    EXPECT_EQ(loose.Message,
              "No multiple plan exists for the case proposed; the exact optimum is filled. " +
                  ExactMultipleMessage(exact, search::RiskObjectivesFromPercent(1, 90, 40, 40)));
    EXPECT_EQ(gated.StepCount, 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(gated.Steps[k].SampleSize, exact.Steps[k].SampleSize) << k;
        EXPECT_EQ(gated.Steps[k].AcceptanceNumber, exact.Steps[k].AcceptanceNumber) << k;
        EXPECT_EQ(gated.Steps[k].RejectionNumber, exact.Steps[k].RejectionNumber) << k;
    }

    // AQL 69.2518 %, LQL 82.9214 %, alpha 0.0165 %, beta 36.4879 %, 7 steps: the plan found has
    // a rejection number of 34 after a first sample of 31, which the dialog refuses.
    const MultipleButtonResult refused =
        ApplyMultiplePlanSearch({69.2518, 82.9214, 0.0165, 36.4879, 0}, 7, plan);
    EXPECT_EQ(refused.Outcome, MultipleButtonOutcome::NoPlan);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The rest of the message holds the limits and is left free.
    EXPECT_EQ(refused.Message.rfind("no plan: the plan found cannot be installed: rejection value "
                                    "1 should be between",
                                    0),
              0u)
        << refused.Message;
    // A refused plan must not be half stored: the step count and the first step are both still
    // those of the copy.
    EXPECT_EQ(plan.StepCount, before.StepCount);
    EXPECT_EQ(plan.Steps[0].RejectionNumber, before.Steps[0].RejectionNumber);

    const MultipleButtonResult found = ApplyMultiplePlanSearch({1, 5, 5, 10, 0}, 4, plan);
    EXPECT_EQ(found.Outcome, MultipleButtonOutcome::Filled);
    // The direct search takes fractions where the button takes percentages, so the same objectives
    // are written 0.01, 0.05, 0.05 and 0.10 here.
    const search::MultipleSearchResult expected =
        search::FindOptimalMultiplePlan(4, 0.01, 0.05, 0.05, 0.10);
    ASSERT_TRUE(expected.Found);
    EXPECT_EQ(plan.StepCount, 4);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(plan.Steps[k].SampleSize, expected.Steps[k].SampleSize) << k;
        EXPECT_EQ(plan.Steps[k].AcceptanceNumber, expected.Steps[k].AcceptanceNumber) << k;
        EXPECT_EQ(plan.Steps[k].RejectionNumber, expected.Steps[k].RejectionNumber) << k;
    }
    EXPECT_EQ(plan.Steps[4].SampleSize, before.Steps[4].SampleSize);  // beyond the count
}

// A stand-in for the progressive plan dialog: its edits and message line by id.
class LinesDialog : public QDialog {
  public:
    // The edits are, in order, the two origins and the slope (1105 to 1107), NMAX and RMAX (1108,
    // 1109), then group size, false positive and false negative (1125, 1117, 1118). NMAX and RMAX
    // start at 100000 so that a test can tell "kept" from "written"; the others start empty.
    LinesDialog() {
        auto* layout = new QVBoxLayout(this);
        for (const int id : {1105, 1106, 1107, 1108, 1109, 1125, 1117, 1118}) {
            layout->addWidget(NewTextEdit(id, this));
        }
        auto* line = new QLabel(this);
        SetControlId(line, res::kIdcProgressiveMessageLine);
        layout->addWidget(line);
        Type(this, 1108, QStringLiteral("100000"));
        Type(this, 1109, QStringLiteral("100000"));
    }
    // The label is found by its object name, the decimal form of its control id. It relies on the
    // constructor having set that id, since a failed lookup would be dereferenced.
    QString Message() { return findChild<QLabel*>(QStringLiteral("1023"))->text(); }
};

TEST(ProgressiveButtons, FindPlanThenNormalisedTruncation) {
    doc::CPlot9Doc document;
    LinesDialog dialog;
    ModalScript script;
    // The step is queued before the button runs, because the button blocks in the modal dialog
    // until something closes it. Control 1 accepts the dialog and control 2 cancels it.
    script.Then(IsDialog(res::kQualityCriteriaDialog), [](QWidget* w) {
        Type(w, 1111, QStringLiteral("1"));
        Type(w, 1112, QStringLiteral("5"));
        Type(w, 1113, QStringLiteral("5"));
        Type(w, 1114, QStringLiteral("10"));
        Click(w, 1);
    });
    script.Start();
    OnFindPlanButton(dialog, document, false);
    ASSERT_TRUE(script.AllRun());
    EXPECT_EQ(TextOf(&dialog, 1105), QStringLiteral("-1.363856"));
    EXPECT_EQ(TextOf(&dialog, 1106), QStringLiteral("1.751018"));
    EXPECT_EQ(TextOf(&dialog, 1107), QStringLiteral("0.024985"));
    EXPECT_EQ(TextOf(&dialog, 1108), QStringLiteral("100000"));  // kept
    // No dialog opens this time: the button reads the three line texts the previous one wrote, so
    // the order of the two calls matters.
    OnNormalisedTruncationButton(dialog);
    EXPECT_EQ(TextOf(&dialog, 1108), QStringLiteral("196"));
    EXPECT_EQ(TextOf(&dialog, 1109), QStringLiteral("5"));
    // A refused slope puts its reason on the message line and leaves the earlier 196 in place.
    Type(&dialog, 1107, QStringLiteral("0"));
    OnNormalisedTruncationButton(dialog);
    EXPECT_EQ(dialog.Message(), QString::fromLatin1(search::kSlopeRangeMessage));
    EXPECT_EQ(TextOf(&dialog, 1108), QStringLiteral("196"));
}

TEST(ProgressiveButtons, CancelledObjectivesChangeNothing) {
    doc::CPlot9Doc document;
    LinesDialog dialog;
    ModalScript script;
    script.Then(IsDialog(res::kQualityCriteriaDialog), [](QWidget* w) { Click(w, 2); });
    script.Start();
    OnOptimalTruncationButton(dialog, document, false);
    ASSERT_TRUE(script.AllRun());
    EXPECT_EQ(TextOf(&dialog, 1105), QString());
    EXPECT_EQ(TextOf(&dialog, 1108), QStringLiteral("100000"));
}

TEST(ProgressiveButtons, GroupsPoolsPathSetsPlanType4AndRefreshesTheGroupEdits) {
    doc::CPlot9Doc document;
    // Starts from another type, so that the 4 expected below must have been written by the button.
    document.GroupSearch.PlanType = 1;
    LinesDialog dialog;
    // Starts true, so only a look at the real dialog can turn it false. The step count edit has no
    // use for a progressive plan and must be hidden.
    bool stepsShown = true;
    ModalScript script;
    script.Then(IsDialog(res::kGroupPlanSearchDialog), [&](QWidget* w) {
        stepsShown = dialogs_test::Control<QLineEdit>(w, 1136)->isVisible();
        Type(w, 1115, QStringLiteral("1"));
        Type(w, 1116, QStringLiteral("5"));
        Type(w, 1113, QStringLiteral("5"));
        Type(w, 1114, QStringLiteral("10"));
        Type(w, 1117, QStringLiteral("1"));
        Type(w, 1125, QStringLiteral("10"));
        Click(w, 1);
    });
    script.Start();
    OnOptimalTruncationButton(dialog, document, true);
    ASSERT_TRUE(script.AllRun());
    EXPECT_FALSE(stepsShown);
    EXPECT_EQ(document.GroupSearch.PlanType, 4);
    EXPECT_EQ(TextOf(&dialog, 1125), QStringLiteral("10"));
    EXPECT_EQ(TextOf(&dialog, 1117), QStringLiteral("1.00000"));
    EXPECT_EQ(TextOf(&dialog, 1118), QStringLiteral("0.00000"));
    // Computed from the criteria the dialog stored in the document, which checks the storing and
    // the filling together. The fallback "?" can match no slope, while "100000" is what an unset
    // NMAX leaves in the edit.
    const ProgressiveFill expected = OptimalTruncationFill(GroupObjectives(document.GroupSearch));
    EXPECT_EQ(TextOf(&dialog, 1107).toStdString(), expected.Slope.value_or("?"));
    EXPECT_EQ(TextOf(&dialog, 1108).toStdString(), expected.NMax.value_or("100000"));
}

TEST(MultipleButton, ObjectivesThatRefuseTheMethodFillTheExactOptimum) {
    // AQL 1 %, LQL 90 %, risks of 40 %: the feasibility test refuses the search's method, and
    // the exact optimum is filled without a message box, the message line saying why.
    doc::CPlot9Doc document;
    QDialog dialog;
    auto* steps = NewNumberEdit(res::kIdcStepCount, &dialog);
    steps->setText(QStringLiteral("3"));
    auto* line = new QLabel(&dialog);
    SetControlId(line, res::kIdcMessageLine);
    ModalScript script;
    script.Then(IsDialog(res::kQualityCriteriaDialog), [](QWidget* w) {
        Type(w, 1111, QStringLiteral("1"));
        Type(w, 1112, QStringLiteral("90"));
        Type(w, 1113, QStringLiteral("40"));
        Type(w, 1114, QStringLiteral("40"));
        Click(w, 1);
    });
    script.Start();
    // True tells the caller that a plan was stored; the empty step count below gives false.
    EXPECT_TRUE(OnFindOptimalPlanButton(dialog, document));
    ASSERT_TRUE(script.AllRun());
    EXPECT_TRUE(line->text().startsWith(QStringLiteral(
        "No multiple plan exists for the case proposed; the exact optimum is filled. Exact "
        "optimum: n = 3,")))
        << line->text().toStdString();
    EXPECT_EQ(document.MultiplePlan.StepCount, 3);
    EXPECT_EQ(document.MultiplePlan.Steps[0].SampleSize, 3);
}

TEST(MultipleButton, EmptyStepCountRunsNoSearch) {
    doc::CPlot9Doc document;
    QDialog dialog;
    NewNumberEdit(res::kIdcStepCount, &dialog);
    auto* line = new QLabel(&dialog);
    SetControlId(line, res::kIdcMessageLine);
    // No objectives dialog may open: a script that would answer one must find none.
    ModalScript script;
    script.Then(IsDialog(res::kQualityCriteriaDialog), [](QWidget* w) { Click(w, 2); });
    script.Start();
    EXPECT_FALSE(OnFindOptimalPlanButton(dialog, document));
    // The queued step would have cancelled a dialog and been counted. Zero steps run proves that
    // the count is checked before the objectives are asked for.
    EXPECT_EQ(script.StepsRun(), 0);
    EXPECT_EQ(line->text(), QString::fromLatin1(kStepCountRangeMessage));
}

}  // namespace
