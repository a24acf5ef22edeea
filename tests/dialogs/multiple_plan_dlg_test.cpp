// The multiple plan dialog driven through its controls: the rows the number of steps shows, the
// steps-changed handler storing every count, the checks of OK with their built messages, the
// values stored as the checks go and the derived last acceptance value.
#include "dialogs/multiple_plan_dlg.h"

#include "dialogs/dialog_help.h"
#include "plan_dialog_testing.h"
#include "resources/plan_dialog_ids.h"

namespace {

using plantest::Control;
using plantest::Message;
using plantest::PressOk;
using plantest::Text;

// isHidden tells whether the control itself was hidden. It also answers before the dialog is
// shown, when isVisible would be false for each control.
bool Shown(const QDialog& dlg, int id) {
    return !Control(dlg, id)->isHidden();
}

// Checks the texts a fresh record gives, straight after construction and without showing the
// dialog. The default count is 3, yet the fields of step 9 are already filled, so raising the
// count later reveals values instead of blanks.
TEST(MultiplePlanDialog, OpensWithTheRecordAndItsTexts) {
    doc::CPlot9Doc document;
    dialogs::CMultiplePlanDlg dlg(document, false);
    EXPECT_EQ(dlg.windowTitle(), "Multiple Steps Plan");
    EXPECT_EQ(dlg.objectName(), "140");
    EXPECT_EQ(Text(dlg, 1053), "3");
    EXPECT_EQ(Text(dlg, 1036), "Sample size :");
    EXPECT_EQ(Text(dlg, 1043), "Acceptation value :");
    EXPECT_EQ(Text(dlg, 1039), "Rejection value :");
    EXPECT_EQ(Text(dlg, 1144), "Remove defects if reject :");
    EXPECT_EQ(Text(dlg, 1080), "step 3 :");
    EXPECT_EQ(Text(dlg, 1086), "step 9 :");
    EXPECT_EQ(Text(dlg, 1115), "Find optimal plan");
    EXPECT_TRUE(Control(dlg, 1115)->isEnabled());  // a classical plan can be searched
    // Every step's values, from the record: step 9 holds 100, 40, 39.
    EXPECT_EQ(Text(dlg, 1078), "100");
    // Step 9's acceptance value is the record's own 40 here. It becomes 39 - 1 = 38 only when a
    // nine-step plan is confirmed.
    EXPECT_EQ(Text(dlg, 1051), "40");
    EXPECT_EQ(Text(dlg, 1079), "39");
    EXPECT_EQ(Text(dlg, 1042), "1");
    EXPECT_EQ(Text(dlg, 1044), "5");
    EXPECT_EQ(
        plantest::Items(dlg, 1006),
        (QStringList{"No truncating", "Complete truncating at first step",
                     "Incomplete truncating at first step", "Complete truncating at further step",
                     "Incomplete truncating at further step"}));
    // Step 1's fields are named by the column caption alone; the later steps put their step label
    // in front of it.
    EXPECT_EQ(plantest::AccessibleName(Control(dlg, 1062)), "Sample size :");
    EXPECT_EQ(plantest::AccessibleName(Control(dlg, 1065)), "step 2 : Rejection value :");
    // The same record opened for group pools: the sample size caption changes, the names built
    // from it follow, the search button is disabled and the group size field 1125 is enabled.
    dialogs::CMultiplePlanDlg group(document, true);
    EXPECT_EQ(Text(group, 1036), "Nb of groups :");
    EXPECT_EQ(plantest::AccessibleName(Control(group, 1066)), "step 3 : Nb of groups :");
    EXPECT_FALSE(Control(group, 1115)->isEnabled());
    EXPECT_TRUE(Control(group, 1125)->isEnabled());
}

// Types a count and checks what the handler shows and stores, without pressing OK.
TEST(MultiplePlanDialog, RowsFollowTheNumberOfSteps) {
    struct Case {
        const char* typed;
        const char* shownAs;
        int stored;
        int rows;         // rows showing their sample size and rejection value
        int acceptances;  // rows showing their acceptance value
    };
    // In these cases at least two rows stay shown. From 3 steps up, the last step's acceptance
    // value is hidden because OK derives it: a count of 9 shows 9 rows but 8 acceptance values,
    // and 3 shows 3 and 2.
    const Case cases[] = {
        {"1", "2", 2, 2, 2},  // 1 becomes 2
        {"2", "2", 2, 2, 2},  // step 2's acceptance stays visible (it is replaced on OK)
        {"3", "3", 3, 3, 2}, {"9", "9", 9, 9, 8},
        {"0", "0", 0, 2, 2},  // stored at once, 0 included
        {"", "", 0, 2, 2},
    };
    for (const Case& c : cases) {
        doc::CPlot9Doc doc;
        dialogs::CMultiplePlanDlg dlg(doc, false);
        plantest::Open(dlg);
        plantest::Type(dlg, 1053, c.typed);
        EXPECT_EQ(Text(dlg, 1053), c.shownAs) << c.typed;
        EXPECT_EQ(doc.MultiplePlan.StepCount, c.stored) << c.typed;
        // Goes through all nine steps, so rows beyond the count are checked to be hidden as well.
        for (int k = 1; k <= 9; ++k) {
            EXPECT_EQ(Shown(dlg, res::IdcStepSampleSize(k)), k <= c.rows) << c.typed << " " << k;
            EXPECT_EQ(Shown(dlg, res::IdcStepRejection(k)), k <= c.rows) << c.typed << " " << k;
            EXPECT_EQ(Shown(dlg, res::IdcStepAcceptance(k)), k <= c.acceptances)
                << c.typed << " " << k;
            // Only the labels from step 3 up are checked; the rows of steps 1 and 2 stay in view
            // for each count tried.
            if (k >= 3) {
                EXPECT_EQ(Shown(dlg, res::IdcStepLabel(k)), k <= c.rows) << c.typed << " " << k;
            }
        }
        // The handler stored the count while it was typed, so rejecting the dialog has nothing to
        // undo it with.
        dlg.reject();
        EXPECT_EQ(doc.MultiplePlan.StepCount, c.stored);  // Cancel keeps it
    }
}

// Opening writes the count into 1053, which runs the handler: a record holding 1 step opens
// (and is stored) as 2.
TEST(MultiplePlanDialog, OpeningRunsTheHandler) {
    doc::CPlot9Doc doc;
    // Set before the dialog is built, since the constructor fills 1053 from the record and so
    // triggers the handler.
    doc.MultiplePlan.StepCount = 1;
    dialogs::CMultiplePlanDlg dlg(doc, false);
    EXPECT_EQ(Text(dlg, 1053), "2");
    EXPECT_EQ(doc.MultiplePlan.StepCount, 2);
    // With two steps the label of step 3 is hidden, while step 2's acceptance value (1044) stays
    // in view.
    EXPECT_TRUE(Control(dlg, 1080)->isHidden());
    EXPECT_FALSE(Control(dlg, 1044)->isHidden());
}

// The 4 is taken and the 5 is dropped, so the handler stores 4 and never sees 45.
TEST(MultiplePlanDialog, TypingTheCountTakesOneDigit) {
    doc::CPlot9Doc doc;
    dialogs::CMultiplePlanDlg dlg(doc, false);
    plantest::Open(dlg);
    plantest::Type(dlg, 1053, "45");
    EXPECT_EQ(Text(dlg, 1053), "4");
    EXPECT_EQ(doc.MultiplePlan.StepCount, 4);
}

// One step as typed text: sample size, acceptance value, rejection value. Strings rather than
// numbers, so that a case can hold malformed input such as 1,0.
struct Step {
    const char *n, *a, *r;
};

// A count, the steps to enter and the message OK must give. Steps not listed keep the values the
// dialog opened with. Tests that call Enter directly leave the message empty and check it
// themselves.
struct OkCase {
    const char* count;
    std::vector<Step> steps;
    const char* message;  // empty: installed
};

// Fills the dialog from a case without pressing OK. The count goes first because it decides which
// rows are shown, and the choice between typing and setting an acceptance value below depends on
// that.
void Enter(const QDialog& dlg, const OkCase& c) {
    plantest::Type(dlg, 1053, c.count);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        // Control ids count steps from 1, the vector from 0.
        const int k = static_cast<int>(i) + 1;
        plantest::Type(dlg, res::IdcStepSampleSize(k), c.steps[i].n);
        // The acceptance value of a hidden last step is written as the program would.
        auto* acceptance = Control<QLineEdit>(dlg, res::IdcStepAcceptance(k));
        // Step 1's acceptance value is set directly too, so -1, -2 or 1,0 reaches the check
        // exactly as written in the case.
        if (acceptance->isHidden() || k == 1) {
            acceptance->setText(c.steps[i].a);
        } else {
            plantest::Type(dlg, res::IdcStepAcceptance(k), c.steps[i].a);
        }
        plantest::Type(dlg, res::IdcStepRejection(k), c.steps[i].r);
    }
}

TEST(MultiplePlanDialog, ChecksWithTheirBuiltMessages) {
    // Most refused cases sit just outside a bound. With samples of 20 the running sums are 20, 40
    // and 60, so an acceptance value of 21 at step 1 or 41 at step 2 fails, and so does a
    // rejection value of 61 at step 3. Before the last step the rejection value must exceed the
    // acceptance value by at least 2: with 2, 3 fails and 4 passes. The last one may equal the
    // previous rejection value but not fall below it.
    const OkCase cases[] = {
        {"", {}, "number of steps must be specified"},
        {"0", {}, "number of steps should be between 2 and 9"},
        {"3", {{"20", "-1", "3"}, {"20", "1", "4"}, {"20", "99", "5"}}, ""},
        {"3",
         {{"20", "-2", "3"}, {"20", "1", "4"}, {"20", "4", "5"}},
         "acceptation value 1 should be between 1 and size of sample 1"},
        {"3",
         {{"20", "21", "22"}, {"20", "1", "4"}, {"20", "4", "5"}},
         "acceptation value 1 should be between 1 and size of sample 1"},
        // The text of step 1's acceptance value comes before step 1's sample size.
        {"3",
         {{"0", "1,0", "3"}, {"20", "2", "4"}, {"20", "4", "5"}},
         "le paramètre 'acceptation 1' contient des caractères invalides."},
        {"3",
         {{"0", "1", "3"}, {"20", "2", "4"}, {"20", "4", "5"}},
         "sample size 1 should be between 1 and lot size"},
        {"3",
         {{"20", "1", "3"}, {"1001", "1", "4"}, {"20", "4", "5"}},
         "sample size 2 should be between 1 and lot size"},
        {"3",
         {{"20", "1", "3"}, {"20", "0", "4"}, {"20", "4", "5"}},
         "acceptation value 2 should be between acceptation value  1 and the sum of sample "
         "sizes of samples from 1 to 2"},
        {"3",
         {{"20", "1", "3"}, {"20", "41", "42"}, {"20", "4", "45"}},
         "acceptation value 2 should be between acceptation value  1 and the sum of sample "
         "sizes of samples from 1 to 2"},
        // An intermediate rejection value only one above its acceptance value fails.
        {"3",
         {{"20", "1", "3"}, {"20", "2", "3"}, {"20", "4", "5"}},
         "rejection value 2 should be between (acceptation value 2 )+1 the sum of sample sizes "
         "from sample 1 to 2. and should be greater than rejection value at previous step"},
        {"3",
         {{"20", "1", "3"}, {"20", "2", "4"}, {"20", "4", "3"}},
         "rejection value 3 should be between (acceptation value 3 )+1 the sum of sample sizes "
         "from sample 1 to 3. and should be greater than rejection value at previous step"},
        {"3",
         {{"20", "1", "3"}, {"20", "2", "4"}, {"20", "4", "61"}},
         "rejection value 3 should be between (acceptation value 3 )+1 the sum of sample sizes "
         "from sample 1 to 3. and should be greater than rejection value at previous step"},
        {"3", {{"20", "1", "3"}, {"20", "2", "4"}, {"20", "4", "60"}}, ""},  // r(3) = S
        {"3", {{"20", "1", "3"}, {"20", "2", "4"}, {"20", "4", "4"}}, ""},   // r(3) = r(2)
    };
    for (const OkCase& c : cases) {
        doc::CPlot9Doc doc;
        // The lot size bounds each sample size: 1001 at step 2 is one too many.
        doc.MultiplePlan.LotSize = 1000;
        dialogs::CMultiplePlanDlg dlg(doc, false);
        plantest::Open(dlg);
        Enter(dlg, c);
        PressOk(dlg);
        const bool accepted = std::string(c.message).empty();
        EXPECT_EQ(Message(dlg).toStdString(), c.message) << c.count;
        // A refused OK must leave the plan kind as it was, here none.
        EXPECT_EQ(doc.PlanKind, accepted ? doc::PlanKind::Multiple : doc::PlanKind::None);
        if (accepted) {
            const auto& steps = doc.MultiplePlan.Steps;
            EXPECT_EQ(steps[2].AcceptanceNumber, steps[2].RejectionNumber - 1);  // derived
            // Step 1's acceptance value is stored as typed, a value of -1 included; only the last
            // step's is derived.
            EXPECT_EQ(steps[0].AcceptanceNumber, doc::ReadWholeNumber(c.steps[0].a));
        }
    }
}

// OK writes fields to the record while it checks them, so a refusal halfway leaves the earlier
// ones stored. The test stops OK once in the steps and once at the lot size, and checks where
// writing ended.
TEST(MultiplePlanDialog, StoresAsTheChecksGo) {
    doc::CPlot9Doc doc;
    // Set before the dialog is built, as in the other test parts that work the controls 1004, 1006
    // and 1041.
    doc.AdvancedShown = 1;
    dialogs::CMultiplePlanDlg dlg(doc, false);
    plantest::Open(dlg);
    plantest::Choose(dlg, 1004, 1);
    plantest::Choose(dlg, 1006, 4);
    plantest::Type(dlg, 1041, "5000");
    // Step 2's rejection value fails: step 1 and step 2's sample size and acceptance are kept.
    Enter(dlg,
          {"4", {{"30", "0", "4"}, {"40", "3", "4"}, {"50", "6", "9"}, {"60", "7", "12"}}, ""});
    // Step 2 has acceptance value 3, so its rejection value must be at least 5, and the 4 typed is
    // refused.
    PressOk(dlg);
    ASSERT_NE(Message(dlg), "");
    // Rejecting afterwards shows that the values stored by the failed OK are not rolled back.
    dlg.reject();
    const doc::MultiplePlanParams& p = doc.MultiplePlan;
    EXPECT_EQ(p.LotKind, 1);
    EXPECT_EQ(p.LotSize, 5000);
    EXPECT_EQ(p.Truncation, 4);
    // This one was stored by the steps-changed handler while typing, before OK was pressed.
    EXPECT_EQ(p.StepCount, 4);
    EXPECT_EQ(p.Steps[0].SampleSize, 30);
    EXPECT_EQ(p.Steps[0].AcceptanceNumber, 0);
    EXPECT_EQ(p.Steps[0].RejectionNumber, 4);
    EXPECT_EQ(p.Steps[1].SampleSize, 40);
    EXPECT_EQ(p.Steps[1].AcceptanceNumber, 3);
    EXPECT_EQ(p.Steps[1].RejectionNumber, 8);    // the failed value is not written
    EXPECT_EQ(p.Steps[2].SampleSize, 100);       // untouched
    EXPECT_EQ(p.Steps[3].AcceptanceNumber, 15);  // no r - 1 without a whole loop
    EXPECT_EQ(doc.PlanKind, doc::PlanKind::None);

    // A lot size of 0 is written before its check; the settings after it are not.
    doc::CPlot9Doc other;
    other.AdvancedShown = 1;
    dialogs::CMultiplePlanDlg second(other, false);
    plantest::Open(second);
    // The choice never reaches the record: the lot size is refused first, so Truncation keeps its
    // 0. In the first half the lot size passed, and the truncation was stored although a later
    // step failed.
    plantest::Choose(second, 1006, 2);
    plantest::Type(second, 1041, "0");
    PressOk(second);
    EXPECT_EQ(Message(second), "size should be between  1 and 9,999,999");
    EXPECT_EQ(other.MultiplePlan.LotSize, 0);
    EXPECT_EQ(other.MultiplePlan.Truncation, 0);
}

// The steps are checked and the last acceptance value derived before the group fields are looked
// at. A refusal there therefore still leaves the derived value in the record.
TEST(MultiplePlanDialog, LastAcceptanceIsDerivedEvenWhenTheGroupBlockFails) {
    doc::CPlot9Doc doc;
    dialogs::CMultiplePlanDlg dlg(doc, true);
    plantest::Open(dlg);
    // The 9 typed for step 2 is above its rejection value of 6 and is still not refused, because
    // it is replaced by 6 - 1 = 5.
    Enter(dlg, {"2", {{"30", "1", "4"}, {"30", "9", "6"}}, ""});
    // 60 + 40 is exactly 100, the smallest sum that is refused.
    plantest::Type(dlg, 1117, "60");
    plantest::Type(dlg, 1118, "40");
    PressOk(dlg);
    EXPECT_EQ(Message(dlg), "sum of false positives + false negatives should be < 100");
    EXPECT_EQ(doc.MultiplePlan.Steps[1].AcceptanceNumber, 5);
    // 60 and -1 add up to 59, below 100, so only the range check can refuse them.
    plantest::Type(dlg, 1118, "-1");
    PressOk(dlg);
    EXPECT_EQ(Message(dlg), "false rates must be between 0 and 100");
    // The rates are still 60 and -1, yet the message is about the group size: that check comes
    // before those of the rates.
    plantest::Type(dlg, 1125, "0");
    PressOk(dlg);
    EXPECT_EQ(Message(dlg), "The size of group can't be null");
    plantest::Type(dlg, 1125, "5");
    // 60 + 1 = 61 with a group size of 5 passes all the checks, and the group flag makes the
    // installed kind GroupMultiple.
    plantest::Type(dlg, 1118, "1");
    PressOk(dlg);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(doc.PlanKind, doc::PlanKind::GroupMultiple);
    EXPECT_EQ(doc.MultiplePlan.GroupSize, 5);
}

// Only the count is changed, so this also keeps the record's default steps valid: changing a
// default so that it breaks a rule for nine steps fails here.
TEST(MultiplePlanDialog, NineStepsInstall) {
    doc::CPlot9Doc doc;
    dialogs::CMultiplePlanDlg dlg(doc, false);
    plantest::Open(dlg);
    plantest::Type(dlg, 1053, "9");
    PressOk(dlg);  // the default steps are a valid nine-step plan
    EXPECT_EQ(Message(dlg), "");
    EXPECT_EQ(doc.PlanKind, doc::PlanKind::Multiple);
    // Step 9's default rejection value 39 less 1, in place of the 40 the record held.
    EXPECT_EQ(doc.MultiplePlan.Steps[8].AcceptanceNumber, 38);
    EXPECT_EQ(doc.InstalledStepCount(), 9);
}

// Checks the help context given for each control, with F1 and with What's This.
TEST(MultiplePlanDialog, ContextHelp) {
    plantest::HelpRecorder help;
    doc::CPlot9Doc doc;
    doc.AdvancedShown = 1;
    // Nine steps bring all the sample size and rejection fields into view, and the group flag
    // below enables the group size field, so that F1 can be pressed on them.
    doc.MultiplePlan.StepCount = 9;
    dialogs::CMultiplePlanDlg dlg(doc, true);
    plantest::Open(dlg);
    std::vector<std::pair<int, int>> listed = {{1004, 1},  {1041, 2},  {1010, 3},  {1006, 11},
                                               {1053, 10}, {1117, 16}, {1118, 16}, {1125, 16}};
    // These 18 ids alternate sample size and rejection value for steps 1 to 9.
    for (int id = 1062; id <= 1079; ++id) {
        listed.push_back({id, 12});
    }
    // The acceptance values of steps 1 to 8. The ids skip 1043, which is the column's caption.
    for (int id : {1042, 1044, 1045, 1046, 1047, 1048, 1049, 1050}) {
        listed.push_back({id, 12});
    }
    for (const auto& [id, context] : listed) {
        // Comparing with a one-element list also checks that F1 asks for help exactly once.
        EXPECT_EQ(help.F1On(dlg, id), std::vector<int>{context}) << id;
    }
    // Step 9's acceptance value has no entry (and is hidden with nine steps).
    EXPECT_EQ(dlg.Help().ContextOf(1051), 0);
    EXPECT_TRUE(help.WhatsThisOn(dlg, 1051).empty());
    for (int id : {1, 2, 1140}) {
        EXPECT_TRUE(help.F1On(dlg, id).empty()) << id;
    }
}

}  // namespace
