// The progressive plan dialog driven through its controls: the "%f" texts of the lines, every
// line's text checked before any range check, the group texts after all range checks, and a
// record written only when every check has passed.
#include "dialogs/progressive_plan_dlg.h"

#include "dialogs/dialog_help.h"
#include "plan_dialog_testing.h"

namespace {

using plantest::Control;
using plantest::PressOk;
using plantest::Text;
using plantest::TypeAll;

// Drives the progressive plan dialog as a user would: each case builds a fresh document and
// dialog, types into the controls by id, presses OK, and then compares the message line with the
// plan record. An empty message stands for an installed plan, and any other text for a refusal
// that leaves the record at its defaults. The second constructor argument selects the group
// variant, which adds the group size and the false positive and negative rates to the checks. The
// order of the checks matters as much as their limits, so several cases contain two errors.
QString Message(const QWidget& dlg) {
    return plantest::Message(dlg, 1023);
}

TEST(ProgressivePlanDialog, OpensWithTheRecordAndItsTexts) {
    doc::CPlot9Doc document;
    dialogs::CProgressivePlanDlg dlg(document, false);
    EXPECT_EQ(dlg.windowTitle(), "Progressive plan");
    EXPECT_EQ(dlg.objectName(), "148");
    // The texts come from a fresh record, so they pin its defaults as well as their format: the
    // three line values with six decimals, NMAX, RMAX and the lot size as whole numbers.
    const std::pair<int, const char*> texts[] = {{1105, "-1.000000"},
                                                 {1106, "1.000000"},
                                                 {1107, "0.500000"},
                                                 {1108, "100000"},
                                                 {1109, "100000"},
                                                 {1041, "1000000"},
                                                 {1110, "Find Plan"},
                                                 {1111, "Optimal truncation"},
                                                 {1112, "Normalised truncation"},
                                                 {1144, "Remove defects if rejected :"}};
    for (const auto& [id, text] : texts) {
        EXPECT_EQ(Text(dlg, id), text) << id;
    }
    for (int id : {1110, 1111, 1112}) {
        EXPECT_TRUE(Control(dlg, id)->isEnabled()) << id;  // the three search buttons
    }
    // These ids must not exist in this dialog at all; being hidden or disabled would not satisfy
    // the check.
    EXPECT_EQ(dlg.findChild<QWidget*>("1006"), nullptr);  // no truncation list
    EXPECT_EQ(dlg.findChild<QWidget*>("1143"), nullptr);
    // Seven advanced controls switched by the box.
    for (int id : {1004, 1041, 1010, 1141, 1142, 1144, 1145}) {
        EXPECT_FALSE(Control(dlg, id)->isEnabled()) << id;
    }
    // A fresh document leaves the advanced part off. One click on the box has to enable the same
    // controls that were just found disabled.
    Control<QCheckBox>(dlg, 1140)->click();
    for (int id : {1004, 1041, 1010, 1141, 1142, 1144, 1145}) {
        EXPECT_TRUE(Control(dlg, id)->isEnabled()) << id;
    }
    EXPECT_EQ(plantest::AccessibleName(Control(dlg, 1105)), "Origine of acceptation line :");
    EXPECT_EQ(plantest::AccessibleName(Control(dlg, 1109)), "RMAX :");
}

TEST(ProgressivePlanDialog, ChecksInOrderAndWritesNothingUntilAllPass) {
    struct Case {
        const char *lotSize, *a, *r, *s, *nmax, *rmax;
        const char* message;  // empty: installed
    };
    // The first two rows sit on the limits of the line values and must be installed. An NMAX of 0
    // passes its own range and fails only against RMAX 1, so the comparison between the two comes
    // after both ranges. An acceptance origin of 2 gets the same message as one that is too low,
    // because the origin has to be negative.
    const Case cases[] = {
        {"1000000", "-0.001", "0.001", "0.000001", "1", "1", ""},
        {"1000000", "-999.999", "999.999", "0.999999", "200", "100", ""},
        {"0", "-1", "1", "0.5", "100", "10", "lot size should be between 1 et 9999999"},
        {"10000000", "-1", "1", "0.5", "100", "10", "lot size should be between 1 et 9999999"},
        {"1000000", "0", "1", "0.5", "100", "10",
         "origine of acceptation line should be between  -999.999 and -0.001"},
        {"1000000", "-1000", "1", "0.5", "100", "10",
         "origine of acceptation line should be between  -999.999 and -0.001"},
        {"1000000", "2", "1", "0.5", "100", "10",
         "origine of acceptation line should be between  -999.999 and -0.001"},
        {"1000000", "-1", "0", "0.5", "100", "10",
         "origine of rejection line should be between 0.001 et 999.999"},
        {"1000000", "-1", "1", "1", "100", "10", "slope should be between 0.000001 and 0.999999"},
        {"1000000", "-1", "1", "0", "100", "10", "slope should be between 0.000001 and 0.999999"},
        {"1000000", "-1", "1", "0.5", "100001", "10", "NMAX shopul be between 0 and 100000"},
        {"1000000", "-1", "1", "0.5", "100", "0", "RMAX shoul be between  1 and 100000"},
        {"1000000", "-1", "1", "0.5", "0", "1", "NMAX should be greater than RMAX"},
        {"1000000", "-1", "1", "0.5", "10", "10", ""},  // equal passes
        // Every line's text before any range: a bad slope text comes before a bad lot size.
        {"0", "-1", "1", "0,5", "100", "10",
         "le paramètre 'slope' contient des caractères invalides."},
        {"0", "-1..", "1", "0,5", "100", "10",
         "le paramètre 'origine of acceptation line' contient plusieurs caractères '.'"},
        {"0", "-1", "1 ", "0.5", "100", "10",
         "le paramètre 'origine of rejection line' contient des caractères invalides."},
    };
    for (const Case& c : cases) {
        doc::CPlot9Doc doc;
        // Set before the dialog is built, since the lot size and list 1010 belong to the advanced
        // controls that are disabled in a fresh document.
        doc.AdvancedShown = 1;
        dialogs::CProgressivePlanDlg dlg(doc, false);
        plantest::Open(dlg);
        // Picks the entry that an accepted plan must store as DefectRemoval 0. For a refused plan
        // the choice must not reach the record, which is checked against the defaults below.
        plantest::Choose(dlg, 1010, 0);
        TypeAll(dlg, {{1041, c.lotSize},
                      {1105, c.a},
                      {1106, c.r},
                      {1107, c.s},
                      {1108, c.nmax},
                      {1109, c.rmax}});
        PressOk(dlg);
        const bool accepted = std::string(c.message).empty();
        EXPECT_EQ(Message(dlg).toStdString(), c.message) << c.a << " " << c.r << " " << c.s;
        // The plan kind works as the installed flag: it leaves None only together with a complete
        // record.
        EXPECT_EQ(doc.PlanKind, accepted ? doc::PlanKind::Progressive : doc::PlanKind::None);
        const doc::ProgressivePlanParams& p = doc.ProgressivePlan;
        if (accepted) {
            // The expected values go through the document's own readers, so exact equality of the
            // doubles holds without a tolerance.
            EXPECT_EQ(p.AcceptanceOrigin, doc::ReadRealNumber(c.a));
            EXPECT_EQ(p.Slope, doc::ReadRealNumber(c.s));
            EXPECT_EQ(p.NMax, doc::ReadWholeNumber(c.nmax));
            EXPECT_EQ(p.DefectRemoval, 0);
        } else {
            // The document was created for this case alone, so a newly built record shows what it
            // held before OK.
            const doc::ProgressivePlanParams defaults;
            EXPECT_EQ(p.LotSize, defaults.LotSize);
            EXPECT_EQ(p.AcceptanceOrigin, defaults.AcceptanceOrigin);
            EXPECT_EQ(p.Slope, defaults.Slope);
            EXPECT_EQ(p.NMax, defaults.NMax);
            EXPECT_EQ(p.DefectRemoval, defaults.DefectRemoval);
        }
    }
}

TEST(ProgressivePlanDialog, GroupTextsComeAfterEveryRange) {
    struct Case {
        const char *rmax, *g, *fp, *fn;
        const char* message;
    };
    // In the first row RMAX 0 wins over the unreadable 1x, the reverse of the line texts, which
    // are checked before any range. The pair 70 and 30 shows that a sum of exactly 100 is refused.
    // The pair -1 and 3 adds up to 2, passes the sum check and is caught by the separate range of
    // each value.
    const Case cases[] = {
        {"0", "10", "1x", "1", "RMAX shoul be between  1 and 100000"},
        {"10", "10", "1x", "1", "le paramètre 'false positive' contient des caractères invalides."},
        {"10", "10", "1", "1x", "le paramètre 'false negative' contient des caractères invalides."},
        {"10", "10", "70", "30", "sum of false positive + false negative should not exceed 100"},
        {"10", "10", "-1", "3", "false positive and false negative should be between 0 and 100"},
        {"10", "0", "1", "1", "The size of group can't be null"},
        {"10", "10", "1", "1", ""},
    };
    for (const Case& c : cases) {
        doc::CPlot9Doc doc;
        dialogs::CProgressivePlanDlg dlg(doc, true);
        plantest::Open(dlg);
        // The origins, slope and lot size are not typed and keep the defaults, which pass their
        // checks, so a refusal can come only from the fields given here.
        TypeAll(dlg, {{1108, "100"}, {1109, c.rmax}, {1125, c.g}, {1117, c.fp}, {1118, c.fn}});
        PressOk(dlg);
        EXPECT_EQ(Message(dlg).toStdString(), c.message) << c.fp << " " << c.fn;
        const bool accepted = std::string(c.message).empty();
        EXPECT_EQ(doc.PlanKind, accepted ? doc::PlanKind::GroupProgressive : doc::PlanKind::None);
        // 50 is the group size of a fresh record and 10 the one typed, so this single value tells
        // a written record from an untouched one.
        EXPECT_EQ(doc.ProgressivePlan.GroupSize, accepted ? 10 : 50);
    }
}

TEST(ProgressivePlanDialog, ContextHelp) {
    // Declared before the dialog, so it is in place while the dialog is built and is destroyed
    // after it.
    plantest::HelpRecorder help;
    doc::CPlot9Doc doc;
    doc.AdvancedShown = 1;
    // The group variant is needed here because the table also asks for the group fields 1117, 1118
    // and 1125.
    dialogs::CProgressivePlanDlg dlg(doc, true);
    plantest::Open(dlg);
    const std::pair<int, int> listed[] = {{1004, 1},  {1041, 2},  {1010, 3},  {1105, 14},
                                          {1106, 14}, {1107, 14}, {1108, 13}, {1109, 13},
                                          {1117, 16}, {1118, 16}, {1125, 16}};
    for (const auto& [id, context] : listed) {
        // The whole list of recorded contexts is compared, so a key press that asks for help twice
        // fails as well as one that asks for the wrong topic. Related fields share a topic: the
        // line values use 14, the truncation 13 and the group data 16.
        EXPECT_EQ(help.F1On(dlg, id), std::vector<int>{context}) << id;
        EXPECT_EQ(help.WhatsThisOn(dlg, id), std::vector<int>{context}) << id;
    }
    // OK, Cancel and the advanced box have no topic of their own, and F1 on them must not fall
    // back to a general one.
    for (int id : {1, 2, 1140}) {
        EXPECT_TRUE(help.F1On(dlg, id).empty()) << id;
    }
    EXPECT_TRUE(help.WhatsThisOn(dlg, 1023).empty());
}

}  // namespace
