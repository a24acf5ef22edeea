// The double plan dialog driven through its controls: its texts, its checks in order (the text
// check of the first acceptance value between the first sample's size and range checks), and a
// record written only when every check has passed.
#include "dialogs/double_plan_dlg.h"

#include "dialogs/dialog_help.h"
#include "plan_dialog_testing.h"

namespace {

using plantest::Control;
using plantest::Message;
using plantest::PressOk;
using plantest::Text;
using plantest::TypeAll;

// Opens the dialog on an untouched document, once per mode, so the numbers expected are the
// record's defaults. In group mode the two size labels change to a number of groups and the group
// size field is filled.
TEST(DoublePlanDialog, OpensWithTheRecordAndItsTexts) {
    doc::CPlot9Doc document;
    for (bool groupPool : {false, true}) {
        dialogs::CDoublePlanDlg dlg(document, groupPool);
        EXPECT_EQ(dlg.windowTitle(), "Double plan");
        EXPECT_EQ(dlg.objectName(), "138");
        // Built inside the loop because some of the expected texts depend on groupPool.
        const std::pair<int, const char*> texts[] = {
            {1062, "100"},
            {1042, "2"},
            {1063, "4"},
            {1064, "200"},
            {1065, "5"},
            {1041, "1000000"},
            {1043, "Acceptation value :"},
            {1039, "Rejection value :"},
            {1040, "Rejection value :"},
            {1144, "Remove defects if rejected :"},
            {1036, groupPool ? "Nb of groups :" : "Sample size :"},
            {1037, groupPool ? "Nb of groups :" : "Sample size :"},
            {1125, groupPool ? "50" : ""},
            {1133, "False positives : "}};
        for (const auto& [id, text] : texts) {
            EXPECT_EQ(Text(dlg, id), text) << id;
        }
        EXPECT_EQ(Control(dlg, 1131)->isEnabled(), groupPool);
        // The order matters as much as the wording, because the index of the chosen entry is what
        // the record stores: the next test chooses entry 3 and reads Truncation 3. The space that
        // ends the fourth entry is part of the comparison.
        EXPECT_EQ(plantest::Items(dlg, 1006),
                  (QStringList{"No truncation", "Complete truncation", "Truncation if reject",
                               "Complete truncation for 2nd sample only ",
                               "Truncation if reject only for the 2nd sample"}));
        // The accessible name of an edit is the text of its label, so it has to change with the
        // mode as well.
        EXPECT_EQ(plantest::AccessibleName(Control(dlg, 1064)),
                  groupPool ? "Nb of groups :" : "Sample size :");
        EXPECT_EQ(plantest::AccessibleName(Control(dlg, 1042)), "Acceptation value :");
    }
}

TEST(DoublePlanDialog, ChecksInOrderAndWritesNothingUntilAllPass) {
    struct Case {
        const char *lotSize, *n1, *a1, *r1, *n2, *r2;
        const char* message;  // empty: installed
    };
    // Where a row has two wrong fields, its message shows which check comes first. With N1 0 and
    // "1,5" as acceptance value the size is refused; with N1 50, "1,5" and a rejection value of 0
    // it is the text. The limits are tried on both sides: for samples of 50 and 100 a second
    // rejection value of 150 passes and 151 does not, while 2 is refused for being below the first
    // rejection value of 3.
    const Case cases[] = {
        {"0", "50", "1", "3", "100", "4", "sample size should be between 1 and 9,999,999"},
        {"10000000", "50", "1", "3", "100", "4", "sample size should be between 1 and 9,999,999"},
        {"1000", "0", "1", "3", "100", "4", "size of sample 1 should be between 1 and lot size"},
        {"1000", "1001", "1", "3", "100", "4", "size of sample 1 should be between 1 and lot size"},
        // The text of 1042 is checked before the range of the sample 1 value... after N1 only.
        {"1000", "0", "1,5", "3", "100", "4", "size of sample 1 should be between 1 and lot size"},
        {"1000", "50", "1,5", "0", "100", "4",
         "le paramètre 'acceptation' contient des caractères invalides."},
        {"1000", "50", "1..5", "0", "100", "4",
         "le paramètre 'acceptation' contient plusieurs caractères '.'"},
        {"1000", "50", "-1", "3", "100", "4", ""},  // no acceptance after the first sample
        {"1000", "50", "-2", "3", "100", "4",
         "acceptation value shoulb be between 0 and sample size"},
        {"1000", "50", "51", "51", "100", "52",
         "acceptation value shoulb be between 0 and sample size"},
        {"1000", "50", "1.5", "3", "100", "4", ""},  // read as 1
        {"1000", "50", "2", "2", "100", "4", ""},    // rejection equal to acceptance
        {"1000", "50", "2", "1", "100", "4",
         "rejection value should be between acceptation value and sample size"},
        {"1000", "50", "2", "51", "100", "60",
         "rejection value should be between acceptation value and sample size"},
        {"1000", "50", "1", "3", "0", "4", "size of sample 2 should be between 1 and lot size"},
        {"1000", "50", "1", "3", "1001", "4", "size of sample 2 should be between 1 and lot size"},
        {"1000", "50", "1", "3", "100", "150", ""},  // r2 = N1 + N2
        {"1000", "50", "1", "3", "100", "151",
         "rejection value of sample 2 should be between rejection value at step 1 and sample "
         "size"},
        {"1000", "50", "1", "3", "100", "2",
         "rejection value of sample 2 should be between rejection value at step 1 and sample "
         "size"},
    };
    for (const Case& c : cases) {
        // A new document for each row, so that an accepted plan cannot leak into the next row's
        // check for untouched defaults.
        doc::CPlot9Doc doc;
        doc.AdvancedShown = 1;
        dialogs::CDoublePlanDlg dlg(doc, false);
        plantest::Open(dlg);
        plantest::Choose(dlg, 1006, 3);
        TypeAll(dlg, {{1041, c.lotSize},
                      {1062, c.n1},
                      {1042, c.a1},
                      {1063, c.r1},
                      {1064, c.n2},
                      {1065, c.r2}});
        PressOk(dlg);
        const bool accepted = std::string(c.message).empty();
        // The message must match to the letter, including its spelling; an accepted row expects
        // none.
        EXPECT_EQ(Message(dlg).toStdString(), c.message) << c.n1 << " " << c.a1 << " " << c.r2;
        // A refused OK leaves the dialog open with its initial result, which equals
        // QDialog::Rejected, so one comparison covers both outcomes.
        EXPECT_EQ(dlg.result() == QDialog::Accepted, accepted);
        const doc::DoublePlanParams& p = doc.DoublePlan;
        if (accepted) {
            EXPECT_EQ(doc.PlanKind, doc::PlanKind::Double);
            EXPECT_EQ(p.LotSize, 1000);
            EXPECT_EQ(p.Truncation, 3);
            // The expected number is read from the typed text by ReadWholeNumber, so an acceptance
            // value of "1.5" is expected as 1 and "-1" as -1.
            EXPECT_EQ(p.SampleSize1, doc::ReadWholeNumber(c.n1));
            EXPECT_EQ(p.AcceptanceNumber1, doc::ReadWholeNumber(c.a1));
            EXPECT_EQ(p.RejectionNumber2, doc::ReadWholeNumber(c.r2));
        } else {
            // Every field as it was: nothing is written before the last check.
            const doc::DoublePlanParams defaults;
            EXPECT_EQ(p.LotSize, defaults.LotSize);
            EXPECT_EQ(p.Truncation, defaults.Truncation);
            EXPECT_EQ(p.SampleSize1, defaults.SampleSize1);
            EXPECT_EQ(p.AcceptanceNumber1, defaults.AcceptanceNumber1);
            EXPECT_EQ(p.SampleSize2, defaults.SampleSize2);
            EXPECT_EQ(doc.PlanKind, doc::PlanKind::None);
        }
    }
}

TEST(DoublePlanDialog, GroupBlockTextsOfThisDialog) {
    struct Case {
        const char *g, *fp, *fn;
        const char* message;
    };
    // The sample fields keep their valid defaults, so only the group block can fail. A sum of
    // exactly 100 is already refused (50 and 50), and "-0.5" with 0 passes the sum check but not
    // the range check. An empty message again marks the accepted row.
    const Case cases[] = {
        {"10", "1", "1x", "le paramètre 'false négative' contient des caractères invalides."},
        {"10", "1x", "1", "le paramètre 'false positive' contient des caractères invalides."},
        {"10", "50", "50", "sum of false positive + alse negative should not exceed 100"},
        {"10", "0", "-0.5", "false positive and false negative should be between 0 and 100"},
        {"0", "1", "1", "The size of group can't be null"},
        {"10", "1", "2", ""},
    };
    for (const Case& c : cases) {
        doc::CPlot9Doc doc;
        dialogs::CDoublePlanDlg dlg(doc, true);
        plantest::Open(dlg);
        TypeAll(dlg, {{1125, c.g}, {1117, c.fp}, {1118, c.fn}});
        PressOk(dlg);
        EXPECT_EQ(Message(dlg).toStdString(), c.message) << c.fp << " " << c.fn;
        const bool accepted = std::string(c.message).empty();
        // With the group pool on, an accepted plan is installed as GroupDouble, not Double. The
        // group size becomes the typed 10, or stays at the default 50 after a refusal.
        EXPECT_EQ(doc.PlanKind, accepted ? doc::PlanKind::GroupDouble : doc::PlanKind::None);
        EXPECT_EQ(doc.DoublePlan.GroupSize, accepted ? 10 : 50);
    }
}

// A first rejection value equal to the acceptance value is accepted: the chart must be sound.
TEST(DoublePlanDialog, RejectionEqualToAcceptanceComputesSoundly) {
    doc::CPlot9Doc doc;
    dialogs::CDoublePlanDlg dlg(doc, false);
    plantest::Open(dlg);
    TypeAll(dlg, {{1062, "50"}, {1042, "2"}, {1063, "2"}, {1064, "50"}, {1065, "4"}});
    PressOk(dlg);
    // Stops here if the plan was refused, since the curves read below are filled by its
    // installation.
    ASSERT_EQ(doc.PlanKind, doc::PlanKind::Double);
    // The bound is included because PointCount counts intervals: the grid has one point more.
    for (int r = 0; r <= doc.Range.PointCount; ++r) {
        // Both comparisons are false for NaN, so this also rejects a value that could not be
        // computed.
        EXPECT_TRUE(doc.Curves[1][r] >= 0.0 && doc.Curves[1][r] <= 1.0) << r;
    }
    EXPECT_GT(doc.Range.Maximum, 0.0);
}

TEST(DoublePlanDialog, CancelAfterAFailureLeavesTheRecord) {
    doc::CPlot9Doc doc;
    dialogs::CDoublePlanDlg dlg(doc, false);
    plantest::Open(dlg);
    // The first three values are valid and differ from the defaults; only the second sample size
    // of 0 fails. Had the dialog written each field as its check passed, the record would now hold
    // 70 and 3 instead of 100 and 2.
    TypeAll(dlg, {{1062, "70"}, {1042, "3"}, {1063, "9"}, {1064, "0"}});
    PressOk(dlg);
    EXPECT_EQ(Message(dlg), "size of sample 2 should be between 1 and lot size");
    QTest::mouseClick(Control<QPushButton>(dlg, 2), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(doc.DoublePlan.SampleSize1, 100);
    EXPECT_EQ(doc.DoublePlan.AcceptanceNumber1, 2);
}

TEST(DoublePlanDialog, ContextHelp) {
    // Declared before the dialog so that it is destroyed after it.
    plantest::HelpRecorder help;
    doc::CPlot9Doc doc;
    doc.AdvancedShown = 1;
    // Opened in group mode because the table below includes the fields of the group block, 1117,
    // 1118 and 1125.
    dialogs::CDoublePlanDlg dlg(doc, true);
    plantest::Open(dlg);
    // Pairs of control id and help context. Fields that belong together share one: 8 for the first
    // sample, 9 for the second and 16 for the group block.
    const std::pair<int, int> listed[] = {{1004, 1}, {1041, 2},  {1010, 3},  {1006, 7},
                                          {1062, 8}, {1063, 8},  {1042, 8},  {1064, 9},
                                          {1065, 9}, {1117, 16}, {1118, 16}, {1125, 16}};
    for (const auto& [id, context] : listed) {
        // Comparing with a list of one element also checks that F1 asks for help exactly once.
        EXPECT_EQ(help.F1On(dlg, id), std::vector<int>{context}) << id;
    }
    for (int id : {1, 2, 1140}) {
        EXPECT_TRUE(help.F1On(dlg, id).empty()) << id;
    }
    EXPECT_TRUE(help.WhatsThisOn(dlg, 1043).empty());  // a label
    // What's This on a field leads to the same context as F1: 9 for 1065, as in the table.
    EXPECT_EQ(help.WhatsThisOn(dlg, 1065), std::vector<int>{9});
}

}  // namespace
