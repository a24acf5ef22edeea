// The single plan dialog driven through its controls: opening texts, the checks of OK in their
// order with their messages, the values written as the checks go, the advanced and group
// blocks, the number style, context help and the accessible names.
#include "dialogs/single_plan_dlg.h"

#include "dialogs/dialog_controls.h"
#include "dialogs/dialog_help.h"
#include "plan_dialog_testing.h"

namespace {

using plantest::Control;
using plantest::Message;
using plantest::PressOk;
using plantest::Text;
using plantest::TypeAll;

class SinglePlanDialog : public ::testing::Test {
  protected:
    doc::CPlot9Doc document;
};

TEST_F(SinglePlanDialog, OpensWithTheRecordAndItsTexts) {
    dialogs::CSinglePlanDlg dlg(document, false);
    EXPECT_EQ(dlg.windowTitle(), "Simple plan");
    EXPECT_EQ(dlg.objectName(), "130");
    EXPECT_EQ(Text(dlg, 1038), "100");
    EXPECT_EQ(Text(dlg, 1040), "5");
    EXPECT_EQ(Text(dlg, 1041), "1000000");
    EXPECT_EQ(Text(dlg, 1036), "Sample size :");
    EXPECT_EQ(Text(dlg, 1039), "Rejection value :");
    EXPECT_EQ(Text(dlg, 1144), "Remove defects f rejected :");
    EXPECT_EQ(Text(dlg, 1141), "Plan concerns");
    EXPECT_EQ(Text(dlg, 1142), "of size");
    EXPECT_EQ(Text(dlg, 1143), "Truncating type :");
    EXPECT_EQ(Text(dlg, 1140), "Advanced options");
    EXPECT_EQ(plantest::Items(dlg, 1004), (QStringList{"Many lots", "Single lot"}));
    EXPECT_EQ(plantest::Items(dlg, 1006),
              (QStringList{"No truncation", "Complete truncation", "Truncation if reject"}));
    EXPECT_EQ(plantest::Items(dlg, 1010), (QStringList{"YES", "NO"}));
    EXPECT_EQ(Text(dlg, 1010), "NO");  // DefectRemoval 1
    EXPECT_EQ(Message(dlg), "");
}

TEST_F(SinglePlanDialog, GroupBlockFollowsTheFlag) {
    document.SinglePlan.FalsePositive = 5.0;
    for (bool groupPool : {false, true}) {
        dialogs::CSinglePlanDlg dlg(document, groupPool);
        for (int id : {1131, 1132, 1133, 1134, 1125, 1117, 1118}) {
            EXPECT_EQ(Control(dlg, id)->isEnabled(), groupPool) << id;
        }
        EXPECT_EQ(Text(dlg, 1125), groupPool ? "50" : "");
        EXPECT_EQ(Text(dlg, 1117), groupPool ? "5.00000" : "");
        EXPECT_EQ(Text(dlg, 1118), groupPool ? "0.00000" : "");
        EXPECT_EQ(Text(dlg, 1133), "False positives : ");
        EXPECT_EQ(Text(dlg, 1134), "False negatives : ");
        EXPECT_EQ(Text(dlg, 1132), "Group size : ");
        EXPECT_EQ(Text(dlg, 1036), groupPool ? "Nb of groups :" : "Sample size :");
    }
}

TEST_F(SinglePlanDialog, ARateJustBelow100ShowsAndConfirmsAsStored) {
    // "%2.5f" wrote 99.999999 as 100.00000, which OK then refused as a sum of 100.
    document.SinglePlan.FalsePositive = 99.999999;
    dialogs::CSinglePlanDlg dlg(document, true);
    EXPECT_EQ(Text(dlg, 1117), "99.999999");
    PressOk(dlg);
    EXPECT_EQ(Message(dlg), "");
    EXPECT_EQ(document.PlanKind, doc::PlanKind::GroupSingle);
    EXPECT_EQ(document.SinglePlan.FalsePositive, 99.999999);
}

TEST_F(SinglePlanDialog, ChecksInOrderWithTheirMessages) {
    struct Case {
        const char *lotSize, *sampleSize, *rejection;
        const char* message;  // empty: the plan is installed
    };
    const Case cases[] = {
        {"0", "10", "1", "sample size should be between  1 and 9,999,999"},
        {"10000000", "10", "1", "sample size should be between  1 and 9,999,999"},
        {"99999999999", "10", "1", "sample size should be between  1 and 9,999,999"},
        {"9999999", "10", "1", ""},
        {"100", "0", "1", "sample size should be between 1 and lot size"},
        {"100", "101", "1", "sample size should be between 1 and lot size"},
        {"100", "99999999999", "1", "sample size should be between 1 and lot size"},
        {"100", "100", "1", ""},  // the whole lot
        {"100", "50", "0", "rejection value should be between 1 and sample size"},
        {"100", "50", "51", "rejection value should be between 1 and sample size"},
        {"100", "50", "50", ""},                                           // acceptance number 49
        {"100", "", "1", "sample size should be between 1 and lot size"},  // empty reads 0
    };
    for (const Case& c : cases) {
        doc::CPlot9Doc doc;
        doc.AdvancedShown = 1;  // the lot size can be typed into
        dialogs::CSinglePlanDlg dlg(doc, false);
        plantest::Open(dlg);
        TypeAll(dlg, {{1041, c.lotSize}, {1038, c.sampleSize}, {1040, c.rejection}});
        PressOk(dlg);
        const bool accepted = std::string(c.message).empty();
        EXPECT_EQ(Message(dlg).toStdString(), c.message) << c.lotSize << " " << c.sampleSize;
        EXPECT_EQ(dlg.result() == QDialog::Accepted, accepted) << c.lotSize << " " << c.sampleSize;
        EXPECT_EQ(dlg.isVisible(), !accepted);
        EXPECT_EQ(doc.PlanKind, accepted ? doc::PlanKind::Single : doc::PlanKind::None);
    }
}

TEST_F(SinglePlanDialog, WritesEachValueAsItIsRead) {
    struct Case {
        const char *lotSize, *sampleSize, *rejection;
        int lotKind, lotSizeStored, truncation, sampleStored, rejectionStored;
    };
    // The dialog chooses "Single lot" and "Truncation if reject" before each OK.
    const Case cases[] = {
        // A lot size of 0 is written before its check; lot kind is written, truncation is not.
        {"0", "60", "3", 1, 0, 0, 100, 5},
        // A bad sample size is written; the lot settings before it too.
        {"500", "600", "3", 1, 500, 2, 600, 5},
        // A bad rejection value is written after the sample size.
        {"500", "60", "0", 1, 500, 2, 60, 0},
    };
    for (const Case& c : cases) {
        doc::CPlot9Doc doc;
        doc.AdvancedShown = 1;
        dialogs::CSinglePlanDlg dlg(doc, false);
        plantest::Open(dlg);
        plantest::Choose(dlg, 1004, 1);
        plantest::Choose(dlg, 1006, 2);
        TypeAll(dlg, {{1041, c.lotSize}, {1038, c.sampleSize}, {1040, c.rejection}});
        PressOk(dlg);
        ASSERT_NE(Message(dlg), "");
        dlg.reject();  // Cancel restores nothing
        EXPECT_EQ(doc.SinglePlan.LotKind, c.lotKind);
        EXPECT_EQ(doc.SinglePlan.LotSize, c.lotSizeStored);
        EXPECT_EQ(doc.SinglePlan.Truncation, c.truncation);
        EXPECT_EQ(doc.SinglePlan.SampleSize, c.sampleStored);
        EXPECT_EQ(doc.SinglePlan.RejectionNumber, c.rejectionStored);
        EXPECT_EQ(doc.PlanKind, doc::PlanKind::None);  // nothing computed
    }
}

TEST_F(SinglePlanDialog, GroupBlockChecksAfterThePlan) {
    struct Case {
        const char *groupSize, *falsePositive, *falseNegative;
        const char* message;
    };
    const Case cases[] = {
        {"20", "60", "40", "sum of false poistive and false negative should not exceed 100"},
        {"20", "-1", "5", "false positive and false negative should be between 0 and 100"},
        {"20", "5", "-1", "false positive and false negative should be between 0 and 100"},
        {"20", "5,5", "1", "le paramètre 'false positive' contient des caractères invalides."},
        {"20", "5", "1.1.", "le paramètre 'false negative' contient plusieurs caractères '.'"},
        // Sum before signs: -50 and 150 break the sum, whatever their signs.
        {"20", "-50", "150", "sum of false poistive and false negative should not exceed 100"},
        // A group of no items is refused where its size is read, before the rates.
        {"0", "5,5", "1", "The size of group can't be null"},
        {"", "1", "1", "The size of group can't be null"},
        {"20", "2.5", "1", ""},
    };
    for (const Case& c : cases) {
        doc::CPlot9Doc doc;
        dialogs::CSinglePlanDlg dlg(doc, true);
        plantest::Open(dlg);
        TypeAll(dlg, {{1125, c.groupSize}, {1117, c.falsePositive}, {1118, c.falseNegative}});
        PressOk(dlg);
        EXPECT_EQ(Message(dlg).toStdString(), c.message)
            << c.falsePositive << " " << c.falseNegative;
        if (std::string(c.message).empty()) {
            EXPECT_EQ(doc.PlanKind, doc::PlanKind::GroupSingle);
            EXPECT_EQ(doc.SinglePlan.GroupSize, 20);
            EXPECT_DOUBLE_EQ(doc.SinglePlan.FalsePositive, 2.5);
            EXPECT_DOUBLE_EQ(doc.SinglePlan.FalseNegative, 1.0);
        } else {
            EXPECT_EQ(doc.SinglePlan.GroupSize, 50);  // written only once both rates passed
            EXPECT_EQ(doc.PlanKind, doc::PlanKind::None);
        }
    }
}

TEST_F(SinglePlanDialog, ClassicalPlanLeavesTheGroupFieldsAlone) {
    document.SinglePlan.GroupSize = 7;
    document.SinglePlan.FalseNegative = 3.0;
    dialogs::CSinglePlanDlg dlg(document, false);
    plantest::Open(dlg);
    Control<QLineEdit>(dlg, 1117)->setText("junk");
    PressOk(dlg);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(document.PlanKind, doc::PlanKind::Single);
    EXPECT_EQ(document.SinglePlan.GroupSize, 7);
    EXPECT_EQ(document.SinglePlan.FalseNegative, 3.0);
}

// The number-text check of a real field, through the false positive edit: its examples, and
// the 29-character reading.
TEST_F(SinglePlanDialog, NumberTextOfARealField) {
    const char* invalid = "le paramètre 'false positive' contient des caractères invalides.";
    const char* points = "le paramètre 'false positive' contient plusieurs caractères '.'";
    struct Case {
        const char* text;
        const char* message;
        double stored;
    };
    const Case cases[] = {
        {"12.5", "", 12.5},
        {".5", "", 0.5},
        {"+4", "", 4.0},
        {"7.", "", 7.0},
        {"", "", 0.0},
        {"x5", "", 0.0},  // the first character is not examined, and x5 reads 0
        {"-3", "false positive and false negative should be between 0 and 100", 0.0},
        {"1,5", invalid, 0.0},
        {"1e3", invalid, 0.0},
        {"5 ", invalid, 0.0},
        {"1.2.3", points, 0.0},
        {"..5", points, 0.0},
        {"1.2,3.4", invalid, 0.0},  // both faults: the invalid character wins
        // 35 characters: judged and read on the first 29, so the comma at 31 is never seen.
        {"0.000000000000000000000000001000,55", "", 1e-27},
        {"0.00000000000000000000000000,1000000", invalid, 0.0},
    };
    for (const Case& c : cases) {
        doc::CPlot9Doc doc;
        dialogs::CSinglePlanDlg dlg(doc, true);
        plantest::Open(dlg);
        TypeAll(dlg, {{1117, c.text}});
        PressOk(dlg);
        EXPECT_EQ(Message(dlg).toStdString(), c.message) << c.text;
        if (std::string(c.message).empty()) {
            EXPECT_EQ(doc.SinglePlan.FalsePositive, c.stored) << c.text;
        }
    }
}

TEST_F(SinglePlanDialog, MessageLineKeepsTheLastFailure) {
    dialogs::CSinglePlanDlg dlg(document, false);
    plantest::Open(dlg);
    TypeAll(dlg, {{1038, "0"}});
    PressOk(dlg);
    EXPECT_EQ(Message(dlg), "sample size should be between 1 and lot size");
    TypeAll(dlg, {{1038, "10"}, {1040, "0"}});
    PressOk(dlg);
    EXPECT_EQ(Message(dlg), "rejection value should be between 1 and sample size");
    EXPECT_TRUE(dlg.isVisible());
}

TEST_F(SinglePlanDialog, AdvancedOptionsSwitchesTheLotSettings) {
    const int switched[] = {1004, 1041, 1010, 1006, 1141, 1142, 1143, 1144, 1145};
    document.SinglePlan.LotSize = 50;  // smaller than the sample size shown
    dialogs::CSinglePlanDlg dlg(document, false);
    plantest::Open(dlg);
    auto* options = Control<QCheckBox>(dlg, 1140);
    EXPECT_FALSE(options->isChecked());
    for (int id : switched) {
        EXPECT_FALSE(Control(dlg, id)->isEnabled()) << id;
    }
    EXPECT_EQ(Text(dlg, 1041), "50");  // values still show
    // Disabled settings are read all the same.
    PressOk(dlg);
    EXPECT_EQ(Message(dlg), "sample size should be between 1 and lot size");
    QTest::mouseClick(options, Qt::LeftButton, {}, QPoint(4, options->height() / 2));
    ASSERT_TRUE(options->isChecked());
    for (int id : switched) {
        EXPECT_TRUE(Control(dlg, id)->isEnabled()) << id;
    }
    EXPECT_EQ(Text(dlg, 1041), "50");
    TypeAll(dlg, {{1041, "5000"}});
    PressOk(dlg);
    EXPECT_EQ(document.AdvancedShown, 1);  // the state of the box on OK
    // Opened again, the box is checked and the settings enabled.
    dialogs::CSinglePlanDlg again(document, false);
    EXPECT_TRUE(Control<QCheckBox>(again, 1140)->isChecked());
    EXPECT_TRUE(Control(again, 1041)->isEnabled());
    // Unchecked and confirmed, the flag goes back to 0.
    plantest::Open(again);
    Control<QCheckBox>(again, 1140)->click();
    PressOk(again);
    EXPECT_EQ(document.AdvancedShown, 0);
    EXPECT_EQ(document.SinglePlan.LotSize, 5000);
}

TEST_F(SinglePlanDialog, NumberStyleLimitsTypingOnly) {
    dialogs::CSinglePlanDlg dlg(document, true);
    plantest::Open(dlg);
    TypeAll(dlg, {{1038, "1a2-3 .4"}, {1117, "1,5"}});
    EXPECT_EQ(Text(dlg, 1038), "1234");  // only the digits were typed
    EXPECT_EQ(Text(dlg, 1117), "1,5");   // a real field takes any text
    // Text the program writes stays as written and reads back as it is.
    auto* sample = Control<QLineEdit>(dlg, 1038);
    sample->setText("-7");
    EXPECT_EQ(sample->text(), "-7");
    sample->end(false);
    QTest::keyClicks(sample, "5x");
    EXPECT_EQ(sample->text(), "-75");
    PressOk(dlg);
    EXPECT_EQ(Message(dlg), "sample size should be between 1 and lot size");
    EXPECT_EQ(document.SinglePlan.SampleSize, -75);
}

TEST_F(SinglePlanDialog, EnterConfirmsAndEscapeCancels) {
    {
        dialogs::CSinglePlanDlg dlg(document, false);
        plantest::Open(dlg);
        QTest::keyClick(Control(dlg, 1040), Qt::Key_Return);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(document.PlanKind, doc::PlanKind::Single);
    }
    doc::CPlot9Doc other;
    dialogs::CSinglePlanDlg dlg(other, false);
    plantest::Open(dlg);
    TypeAll(dlg, {{1038, "7"}});
    QTest::keyClick(Control(dlg, 1038), Qt::Key_Escape);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(other.SinglePlan.SampleSize, 100);
    EXPECT_EQ(other.PlanKind, doc::PlanKind::None);
}

// The tab order follows the layout: the general part, the group block, the lot settings, then
// OK and Cancel.
TEST_F(SinglePlanDialog, TabOrderFollowsTheLayout) {
    document.AdvancedShown = 1;
    dialogs::CSinglePlanDlg dlg(document, true);
    QList<int> order;
    QWidget* w = Control(dlg, 1038);
    do {
        if ((w->focusPolicy() & Qt::TabFocus) != 0 && w->isEnabled() &&
            dialogs::ControlId(w) != 0) {
            order << dialogs::ControlId(w);
        }
        w = w->nextInFocusChain();
    } while (w != Control(dlg, 1038));
    EXPECT_EQ(order,
              (QList<int>{1038, 1040, 1140, 1125, 1117, 1118, 1004, 1041, 1006, 1010, 1, 2}));
}

TEST_F(SinglePlanDialog, ContextHelpOfTheListedControls) {
    plantest::HelpRecorder help;
    dialogs::CSinglePlanDlg dlg(document, true);
    plantest::Open(dlg);
    Control<QCheckBox>(dlg, 1140)->click();  // the lot settings take focus only when enabled
    const std::pair<int, int> listed[] = {{1004, 1}, {1041, 2},  {1010, 3},  {1006, 4}, {1038, 5},
                                          {1040, 6}, {1117, 16}, {1118, 16}, {1125, 16}};
    for (const auto& [id, context] : listed) {
        EXPECT_EQ(help.F1On(dlg, id), std::vector<int>{context}) << id;
        EXPECT_EQ(help.WhatsThisOn(dlg, id), std::vector<int>{context}) << id;
    }
    for (int id : {2, 1, 1140}) {  // Cancel, OK, "Advanced options"
        EXPECT_TRUE(help.F1On(dlg, id).empty()) << id;
        EXPECT_TRUE(help.WhatsThisOn(dlg, id).empty()) << id;
    }
    EXPECT_EQ(dlg.Help().ContextOf(1061), 0);
}

TEST_F(SinglePlanDialog, AccessibleNamesAreTheLabels) {
    dialogs::CSinglePlanDlg dlg(document, true);
    const std::pair<int, const char*> names[] = {{1038, "Nb of groups :"},
                                                 {1040, "Rejection value :"},
                                                 {1041, "of size"},
                                                 {1125, "Group size : "},
                                                 {1117, "False positives : "},
                                                 {1118, "False negatives : "},
                                                 {1140, "Advanced options"},
                                                 {1, "OK"},
                                                 {2, "Cancel"}};
    for (const auto& [id, name] : names) {
        EXPECT_EQ(plantest::AccessibleName(Control(dlg, id)).remove('&'), name) << id;
    }
    // A list is named by its selection and labelled by its label.
    const std::pair<int, const char*> lists[] = {{1004, "Plan concerns"},
                                                 {1006, "Truncating type :"},
                                                 {1010, "Remove defects f rejected :"}};
    for (const auto& [id, label] : lists) {
        EXPECT_EQ(plantest::LabelledBy(Control(dlg, id)).value(0), label) << id;  // then its box
    }
    EXPECT_EQ(plantest::AccessibleName(Control(dlg, 1010)), "NO");
    plantest::Open(dlg);
    TypeAll(dlg, {{1038, "0"}});
    PressOk(dlg);
    EXPECT_EQ(plantest::AccessibleName(Control(dlg, 1061)),
              "sample size should be between 1 and lot size");
}

}  // namespace
