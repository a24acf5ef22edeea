// The eight search commands from the menu to the installed plan: objectives typed into the
// dialogs, the search run, a plan chosen and reviewed in its plan dialog, installed with OK and
// its OC curve computed; the feasibility and no-plan message boxes; Cancel changing nothing.
#include "dialogs/search_commands.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <array>

#include "dialogs/proposal_texts.h"
#include "dialogs/side_files.h"
#include "document/plot9_doc.h"
#include "resources/command_ids.h"
#include "resources/plan_dialog_ids.h"
#include "resources/search_dialog_ids.h"
#include "search/group_plan_search.h"
#include "search/plan_proposals.h"
#include "search/single_plan_search.h"
#include "search_modal_script.h"
#include "view/plot9_view.h"

namespace {

using dialogs::RunSearchCommand;
using dialogs_test::Click;
using dialogs_test::Control;
using dialogs_test::IsDialog;
using dialogs_test::IsMessageBox;
using dialogs_test::ModalScript;
using dialogs_test::TextOf;
using dialogs_test::Type;

// Kept as texts, in percent, because they are typed into the edits and go through the dialogs' own
// parsing.
struct Objectives {
    const char* aql;
    const char* lql;
    const char* alpha;
    const char* beta;
};

// Builds a step that fills the criteria dialog and accepts it. The step runs later, inside the
// modal dialog, so everything is captured by value; the pointers themselves must still be valid
// then, as string literals are. Without an optQl that edit is left as the dialog opened it.
ModalScript::Action Criteria(Objectives o, const char* optQl = nullptr) {
    return [o, optQl](QWidget* w) {
        Type(w, res::kIdcCriteriaAql, QString::fromUtf8(o.aql));
        Type(w, res::kIdcCriteriaLql, QString::fromUtf8(o.lql));
        Type(w, res::kIdcCriteriaAlpha, QString::fromUtf8(o.alpha));
        Type(w, res::kIdcCriteriaBeta, QString::fromUtf8(o.beta));
        if (optQl != nullptr) {
            Type(w, res::kIdcCriteriaOptQl, QString::fromUtf8(optQl));
        }
        Click(w, 1);
    };
}

// The group size and the false negative rate are not typed, so the dialog's opening values go
// through. A test that needs another group size has to type it before calling this action, because
// the action ends by accepting the dialog.
ModalScript::Action GroupCriteria(Objectives o, const char* fp = "0", const char* steps = "3") {
    return [o, fp, steps](QWidget* w) {
        Type(w, res::kIdcGroupAql, QString::fromUtf8(o.aql));
        Type(w, res::kIdcGroupLql, QString::fromUtf8(o.lql));
        Type(w, res::kIdcGroupAlpha, QString::fromUtf8(o.alpha));
        Type(w, res::kIdcGroupBeta, QString::fromUtf8(o.beta));
        Type(w, res::kIdcGroupFalsePositive, QString::fromUtf8(fp));
        Type(w, res::kIdcGroupStepCount, QString::fromUtf8(steps));
        Click(w, 1);
    };
}

// The text of a list's cell, first row.
QString FirstCell(QWidget* list, int column) {
    auto* tree = Control<QTreeWidget>(list, res::kIdcPlanList);
    // An empty list gives an empty text, so the test fails on a comparison instead of
    // dereferencing a missing first item.
    return tree->topLevelItemCount() == 0 ? QString() : tree->topLevelItem(0)->text(column);
}

// What a message box showed, copied out because the box is gone once the command returns. The
// defaults differ from what an error box gives, so a box that never appeared fails the checks on
// it.
struct Box {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::Information;
    bool okOnly = false;
};

// The result is captured by reference, so the Box must outlive the script's run. The cast gives
// null for other widgets, which is why this action is always paired with IsMessageBox.
ModalScript::Action Answer(Box& box) {
    return [&box](QWidget* w) {
        auto* b = qobject_cast<QMessageBox*>(w);
        box.caption = b->windowTitle();
        box.text = b->text();
        box.icon = b->icon();
        // Equality, not a bit test: a box offering OK together with another button gives false.
        box.okOnly = b->standardButtons() == QMessageBox::Ok;
        b->button(QMessageBox::Ok)->click();
    };
}

// Each test runs in a current directory of its own, which the commands leave clean: their
// result files go to the process's private side-file directory, emptied before each test.
class SearchCommands : public ::testing::Test {
  protected:
    // Moving to an empty temporary directory makes a stray file written with a relative path
    // visible. The side files are deleted because their directory is shared by the whole process:
    // a file left by an earlier test would make FileWritten succeed for a command that wrote
    // nothing.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_previous = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        for (const char* name : kSideFiles) {
            QFile::remove(QString::fromStdString(dialogs::SideFilePath(name)));
        }
    }
    // The previous directory is restored before the members are destroyed, since some systems
    // refuse to remove a directory that is still current.
    void TearDown() override { QDir::setCurrent(m_previous); }

    // The script must be complete before this call, because the command blocks in its dialogs
    // until the queued steps close them. Timeouts and steps left over are reported here, so
    // callers only check the returned flag, which says that the command was handled, not that a
    // plan was installed.
    bool Run(int command, ModalScript& script) {
        script.Start();
        // Through the chart window's command table, as the menu item runs it.
        view::CPlot9View chart(m_document);
        // The command runs only if the view claims it, so a command missing from its table gives
        // false instead of opening a dialog.
        const bool handled = chart.HandlesCommand(command) && chart.OnCommand(command);
        EXPECT_FALSE(script.TimedOut());
        EXPECT_TRUE(script.AllRun()) << script.StepsRun() << " steps ran";
        return handled;
    }
    static constexpr std::array kSideFiles = {"fic.res", "ob.res", "sortie.txt", "nql.txt"};
    bool FileWritten(const char* name) const {
        return QFile::exists(QString::fromStdString(dialogs::SideFilePath(name)));
    }
    bool CurrentDirectoryClean() const { return QDir(m_dir.path()).isEmpty(); }
    // The installed plan's OC curve: 1 at a perfect lot (nearly 1 when the group test gives
    // false positives), falling as the quality worsens.
    void ExpectOcCurve(int planKind) const {
        EXPECT_EQ(doc::StoredValue(m_document.PlanKind), planKind);
        EXPECT_EQ(m_document.YSeries, 1);
        const doc::CurveSlot& oc = m_document.YValues();
        // Without groups a perfect lot holds nothing to reject, so acceptance is exactly 1. With
        // groups a false positive can count against it, and only a bound is asked for.
        if (planKind <= 4) {
            EXPECT_DOUBLE_EQ(oc[0], 1.0);
        } else {
            EXPECT_GT(oc[0], 0.99);
        }
        const int last = m_document.Range.PointCount;
        EXPECT_LT(oc[last], 0.01);
        EXPECT_LE(oc[last / 2], oc[1]);
    }

    doc::CPlot9Doc m_document;
    QTemporaryDir m_dir;
    QString m_previous;
};

TEST_F(SearchCommands, OtherCommandsAreNotSearchCommands) {
    // No script is running here, so the call has to return false without opening any dialog, which
    // nothing would close.
    EXPECT_FALSE(RunSearchCommand(res::kSinglePlan, m_document, nullptr));
    EXPECT_FALSE(RunSearchCommand(res::kCurveParameters, m_document, nullptr));
}

TEST_F(SearchCommands, SinglePlanSearchToTheInstalledPlan) {
    // AQL 1 %, LQL 5 %, alpha 5 %, beta 10 %: the exact optimum (132, acceptance number 3) on the
    // first row, selected, and installed by OK.
    const search::SinglePlanSearchResult expected = search::FindOptimalSinglePlans(1, 5, 5, 10);
    ASSERT_TRUE(expected.Found);
    QStringList firstRow;
    QString header;
    QString secondSize;
    QString shownSize;
    ModalScript script;
    script.Then(IsDialog(res::kQualityCriteriaDialog), Criteria({"1", "5", "5", "10"}))
        .Then(IsDialog(res::kOptimalPlansDialog),
              [&](QWidget* w) {
                  firstRow << FirstCell(w, 0) << FirstCell(w, 1) << FirstCell(w, 2);
                  auto* tree = Control<QTreeWidget>(w, res::kIdcPlanList);
                  header = tree->headerItem()->text(1);
                  // The exact optimum takes row 0 and pushes the method's own candidates down by
                  // one, so Candidates[0] is looked for in row 1.
                  secondSize = tree->topLevelItem(1)->text(1);
                  // Accepted without choosing a row, which shows that the first one is selected
                  // when the list opens.
                  Click(w, 1);
              })
        .Then(IsDialog(res::kSinglePlanDialog), [&](QWidget* w) {
            shownSize = TextOf(w, res::kIdcSingleSampleSize);
            Click(w, res::kIdOk);
        });
    EXPECT_TRUE(Run(res::kSinglePlanSearch, script));
    EXPECT_EQ(header, QStringLiteral("size"));
    // The last column is the rejection number, one more than the acceptance number of 3.
    EXPECT_EQ(firstRow, (QStringList{"exact optimum", "132", "4"}));
    EXPECT_EQ(secondSize, QString::number(expected.Candidates[0].SampleSize));
    EXPECT_EQ(shownSize, QStringLiteral("132"));
    EXPECT_EQ(m_document.SinglePlan.SampleSize, 132);
    EXPECT_EQ(m_document.SinglePlan.RejectionNumber, 4);
    ExpectOcCurve(1);
}

TEST_F(SearchCommands, SinglePlanSearchOfAChartOfNonconformities) {
    // A chart of nonconformities: objectives beyond 100 per 100 units pass, the exact optimum
    // is the Poisson one (4 units accepting up to 10) and it installs as a plan of
    // nonconformities.
    m_document.CountKind = engine::CountKind::Nonconformities;
    QStringList firstRow;
    ModalScript script;
    // These are 1.5 and 4 nonconformities per unit. With 4 units the Poisson means are 6 and 16:
    // accepting up to 10 gives about 95.7 % at AQL, an alpha of 4.3 %, and about 7.7 % at LQL, so
    // both risks are met.
    script.Then(IsDialog(res::kQualityCriteriaDialog), Criteria({"150", "400", "5", "10"}))
        .Then(IsDialog(res::kOptimalPlansDialog),
              [&](QWidget* w) {
                  firstRow << FirstCell(w, 0) << FirstCell(w, 1) << FirstCell(w, 2);
                  Click(w, 1);
              })
        .Then(IsDialog(res::kSinglePlanDialog), [&](QWidget* w) { Click(w, res::kIdOk); });
    EXPECT_TRUE(Run(res::kSinglePlanSearch, script));
    EXPECT_EQ(firstRow, (QStringList{"exact optimum", "4", "11"}));
    EXPECT_EQ(m_document.CountKind, engine::CountKind::Nonconformities);
    EXPECT_EQ(m_document.SinglePlan.SampleSize, 4);
    EXPECT_EQ(m_document.SinglePlan.RejectionNumber, 11);
}

TEST_F(SearchCommands, DoublePlanSearchToTheInstalledPlan) {
    QString firstN1;
    ModalScript script;
    // The fifth value is the quality level named optQl in the criteria dialog. The single plan
    // search above leaves it alone.
    script.Then(IsDialog(res::kQualityCriteriaDialog), Criteria({"1", "5", "5", "10"}, "2"))
        .Then(IsDialog(res::kOptimalPlansDialog),
              [&](QWidget* w) {
                  firstN1 = FirstCell(w, 1);
                  Click(w, 1);
              })
        .Then(IsDialog(res::kDoublePlanDialog), [](QWidget* w) { Click(w, res::kIdOk); });
    EXPECT_TRUE(Run(res::kDoublePlanSearch, script));
    // The exact optimum (80, 1, 3; 160, 7) meets both risks and is taken.
    EXPECT_EQ(firstN1, QStringLiteral("80"));
    EXPECT_EQ(m_document.DoublePlan.SampleSize1, 80);
    EXPECT_EQ(m_document.DoublePlan.SampleSize2, 160);
    ExpectOcCurve(2);
    // The search's result files exist, but in the side-file directory; the current directory has
    // stayed empty.
    EXPECT_TRUE(FileWritten("ob.res"));
    EXPECT_TRUE(FileWritten("sortie.txt"));
    EXPECT_TRUE(CurrentDirectoryClean());
}

TEST_F(SearchCommands, SideFilesLiveInAPrivateDirectoryOfTheProcess) {
    const QString directory = dialogs::SideFileDirectory();
    ASSERT_FALSE(directory.isEmpty());
    EXPECT_NE(QDir(directory).absolutePath(), QDir(m_dir.path()).absolutePath());
    // Masks out the owner's rights and requires every group and other bit to be clear, so no other
    // account can read, write or enter the directory.
    EXPECT_EQ(QFileInfo(directory).permissions() &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                   QFile::WriteOther | QFile::ExeOther),
              QFileDevice::Permissions());
    EXPECT_EQ(QString::fromStdString(dialogs::SideFilePath("ob.res")),
              QDir(directory).filePath(QStringLiteral("ob.res")));
    // The commands and these tests ask for the path separately, so a directory that changed
    // between calls would break the deletion in SetUp and FileWritten alike.
    EXPECT_EQ(dialogs::SideFileDirectory(), directory);  // the same for the whole process
}

TEST_F(SearchCommands, MultiplePlanSearchThroughFindOptimalPlan) {
    QStringList firstStep;
    QString message;
    bool findEnabled = false;
    ModalScript script;
    // The plan dialog comes first in the queue although its action ends last: the click on "Find
    // optimal plan" opens the criteria dialog inside that action, and the second step answers it
    // there. Swapping the two steps would leave the plan dialog without a matching step.
    script
        .Then(IsDialog(res::kMultiplePlanDialog),
              [&](QWidget* w) {
                  findEnabled = Control<QPushButton>(w, res::kIdcFindOptimalPlan)->isEnabled();
                  Type(w, res::kIdcStepCount, QStringLiteral("4"));
                  Click(w, res::kIdcFindOptimalPlan);
                  // Read after the click has returned, when the nested dialog is closed and the
                  // edits are filled. Control ids count steps from 1 and the plan's array from 0,
                  // so step 4 on screen is Steps[3].
                  firstStep << TextOf(w, res::IdcStepSampleSize(1))
                            << TextOf(w, res::IdcStepRejection(4));
                  message = Control<QLabel>(w, res::kIdcMessageLine)->text();
                  Click(w, res::kIdOk);
              })
        .Then(IsDialog(res::kQualityCriteriaDialog), Criteria({"1", "5", "5", "10"}));
    EXPECT_TRUE(Run(res::kMultiplePlanSearch, script));
    EXPECT_TRUE(findEnabled);
    const search::MultipleSearchResult expected =
        search::FindOptimalMultiplePlan(4, 0.01, 0.05, 0.05, 0.10);
    ASSERT_TRUE(expected.Found);
    EXPECT_EQ(firstStep, (QStringList{QString::number(expected.Steps[0].SampleSize),
                                      QString::number(expected.Steps[3].RejectionNumber)}));
    EXPECT_EQ(m_document.MultiplePlan.StepCount, 4);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Plan found: ASN 95.4 at AQL, alpha 4.979 %")))
        << message.toStdString();
    // Kind 3, computed from the plan as accepted in the dialog.
    ExpectOcCurve(3);
}

TEST_F(SearchCommands, ProgressivePlanSearchFindPlanThenNormalisedTruncation) {
    QStringList lines;
    ModalScript script;
    script
        .Then(IsDialog(res::kProgressivePlanDialog),
              [&](QWidget* w) {
                  // This click opens the criteria dialog, answered by the second queued step. The
                  // normalised truncation after it asks for nothing, because it works from the
                  // three line edits, so a single criteria step is enough.
                  Click(w, res::kIdcFindPlan);
                  lines << TextOf(w, res::kIdcAcceptanceOrigin)
                        << TextOf(w, res::kIdcRejectionOrigin) << TextOf(w, res::kIdcSlope);
                  Click(w, res::kIdcNormalisedTruncation);
                  lines << TextOf(w, res::kIdcNMax) << TextOf(w, res::kIdcRMax);
                  Click(w, res::kIdOk);
              })
        .Then(IsDialog(res::kQualityCriteriaDialog), Criteria({"1", "5", "5", "10"}));
    EXPECT_TRUE(Run(res::kProgressivePlanSearch, script));
    EXPECT_EQ(lines, (QStringList{"-1.363856", "1.751018", "0.024985", "196", "5"}));
    // The installed slope is the one parsed back from the edit, with six decimals. The unrounded
    // slope, about 0.0249854, would fail this comparison.
    EXPECT_DOUBLE_EQ(m_document.ProgressivePlan.Slope, 0.024985);
    EXPECT_EQ(m_document.ProgressivePlan.NMax, 196);
    ExpectOcCurve(4);
}

TEST_F(SearchCommands, GroupSinglePlanSearchToTheInstalledPlan) {
    QString header;
    QStringList group;
    ModalScript script;
    script.Then(IsDialog(res::kGroupPlanSearchDialog), GroupCriteria({"1", "5", "5", "10"}, "2"))
        .Then(IsDialog(res::kOptimalPlansDialog),
              [&](QWidget* w) {
                  header = Control<QTreeWidget>(w, res::kIdcPlanList)->headerItem()->text(1);
                  Click(w, 1);
              })
        .Then(IsDialog(res::kSinglePlanDialog), [&](QWidget* w) {
            // The group size was never typed, so 13 is the criteria dialog's opening value carried
            // through to the plan dialog. The rate typed as "2" comes back with five decimals.
            group << TextOf(w, res::kIdcGroupSize) << TextOf(w, res::kIdcFalsePositive);
            Click(w, res::kIdOk);
        });
    EXPECT_TRUE(Run(res::kGroupSinglePlanSearch, script));
    EXPECT_EQ(m_document.GroupSearch.PlanType, 1);
    // The same list dialog serves both searches; with groups its size column counts groups instead
    // of items.
    EXPECT_EQ(header, QStringLiteral("Nb groups"));
    EXPECT_EQ(group, (QStringList{"13", "2.00000"}));
    EXPECT_EQ(m_document.SinglePlan.GroupSize, 13);
    ExpectOcCurve(5);
    // The group search leaves nql.txt, where the double search without groups was checked for
    // ob.res and sortie.txt.
    EXPECT_TRUE(FileWritten("nql.txt"));
    EXPECT_TRUE(CurrentDirectoryClean());
}

TEST_F(SearchCommands, GroupDoublePlanSearchToTheInstalledPlan) {
    ModalScript script;
    // The false positive rate keeps its default of "0", and the false negative rate is whatever
    // the dialog opens with.
    script.Then(IsDialog(res::kGroupPlanSearchDialog), GroupCriteria({"1", "5", "5", "10"}))
        .Then(IsDialog(res::kOptimalPlansDialog), [](QWidget* w) { Click(w, 1); })
        .Then(IsDialog(res::kDoublePlanDialog), [](QWidget* w) { Click(w, res::kIdOk); });
    EXPECT_TRUE(Run(res::kGroupDoublePlanSearch, script));
    EXPECT_EQ(m_document.GroupSearch.PlanType, 2);
    EXPECT_EQ(m_document.DoublePlan.GroupSize, 13);
    ExpectOcCurve(6);
}

TEST_F(SearchCommands, GroupMultiplePlanSearchLoadsThePlanBeforeItsDialogOpens) {
    QStringList shown;
    QString message;
    ModalScript script;
    // The order is the reverse of the multiple search without groups: the criteria come first,
    // then the plan dialog opens with the plan already in it. That is why the find button is
    // expected to be disabled.
    script
        .Then(IsDialog(res::kGroupPlanSearchDialog), GroupCriteria({"1", "5", "5", "10"}, "5", "4"))
        .Then(IsDialog(res::kMultiplePlanDialog), [&](QWidget* w) {
            shown << TextOf(w, res::kIdcStepCount) << TextOf(w, res::kIdcGroupSize)
                  << TextOf(w, res::kIdcFalsePositive);
            shown << (Control<QPushButton>(w, res::kIdcFindOptimalPlan)->isEnabled() ? "enabled"
                                                                                     : "disabled");
            message = Control<QLabel>(w, res::kIdcMessageLine)->text();
            Click(w, res::kIdOk);
        });
    EXPECT_TRUE(Run(res::kGroupMultiplePlanSearch, script));
    EXPECT_EQ(m_document.GroupSearch.PlanType, 3);
    EXPECT_EQ(shown, (QStringList{"4", "13", "5.00000", "disabled"}));
    // A copy, so that the searches repeated below for comparison work on their own criteria and
    // not on the document's.
    engine::GroupSearchCriteria criteria = m_document.GroupSearch;
    const search::GroupSearchResult expected = search::FindOptimalGroupPlans(criteria);
    ASSERT_TRUE(expected.Multiple.Found);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(m_document.MultiplePlan.Steps[k].SampleSize,
                  expected.Multiple.Steps[k].SampleSize);
        EXPECT_EQ(m_document.MultiplePlan.Steps[k].RejectionNumber,
                  expected.Multiple.Steps[k].RejectionNumber);
    }
    // The installed plan holds this rate as a percentage.
    EXPECT_DOUBLE_EQ(m_document.MultiplePlan.FalsePositive, 5.0);
    // The message line gives the plan's risks at the group level and the exact optimum.
    EXPECT_EQ(message.toStdString(),
              dialogs::MultipleSearchMessage(search::ProposeGroupPlans(criteria).Multiple));
    EXPECT_TRUE(message.startsWith(QStringLiteral("Plan found: ASN "))) << message.toStdString();
    ExpectOcCurve(7);
}

TEST_F(SearchCommands, AGroupMultiplePlanItsDialogWouldRefuseGivesWayToTheExactOptimum) {
    // Groups of one item without false results: the group levels are the item levels, and
    // AQL 69.2518 %, LQL 82.9214 %, alpha 0.0165 %, beta 36.4879 % in 7 steps give a first
    // step of 31 items with a rejection number of 34, which the dialog would refuse. The exact
    // optimum, 59 items a step, is filled instead, and the message line says why.
    QString message;
    QStringList firstStep;
    ModalScript script;
    script
        .Then(IsDialog(res::kGroupPlanSearchDialog),
              [](QWidget* w) {
                  // Typed first because the action called on the next line ends by accepting the
                  // dialog. The trailing (w) runs that action at once, inside this step, instead
                  // of queueing it.
                  Type(w, res::kIdcGroupGroupSize, QStringLiteral("1"));
                  GroupCriteria({"69.2518", "82.9214", "0.0165", "36.4879"}, "0", "7")(w);
              })
        .Then(IsDialog(res::kMultiplePlanDialog), [&](QWidget* w) {
            message = Control<QLabel>(w, res::kIdcMessageLine)->text();
            firstStep << TextOf(w, res::IdcStepSampleSize(1))
                      << TextOf(w, res::IdcStepRejection(1));
            Click(w, res::kIdOk);
        });
    EXPECT_TRUE(Run(res::kGroupMultiplePlanSearch, script));
    EXPECT_TRUE(message.startsWith(QStringLiteral(
        "no plan: the plan found cannot be installed: rejection value 1 should be between")))
        << message.toStdString();
    // The refusal and the replacement share one message: the reason comes first, then the exact
    // optimum with its sample size, average sample number and both risks. Only the fixed parts are
    // compared, which leaves the limits named in between free.
    EXPECT_TRUE(message.contains(QStringLiteral(
        "; the exact optimum is filled. Exact optimum: n = 59, ASN 70.4 at AQL, alpha 0.016 %, "
        "beta 9.200 %, the objectives are met.")))
        << message.toStdString();
    // A rejection number of 56 can be reached within a first sample of 59, whereas 34 could not
    // within 31.
    EXPECT_EQ(firstStep, (QStringList{"59", "56"}));
    EXPECT_EQ(m_document.MultiplePlan.StepCount, 7);
    ExpectOcCurve(7);
}

TEST_F(SearchCommands, GroupProgressivePlanSearchThroughOptimalTruncation) {
    QStringList shown;
    ModalScript script;
    script
        .Then(IsDialog(res::kProgressivePlanDialog),
              [&](QWidget* w) {
                  // The click opens the group criteria dialog and returns once the second step has
                  // accepted it, so the texts read next are already refreshed.
                  Click(w, res::kIdcOptimalTruncation);
                  shown << TextOf(w, res::kIdcGroupSize) << TextOf(w, res::kIdcFalsePositive)
                        << TextOf(w, res::kIdcNMax);
                  Click(w, res::kIdOk);
              })
        .Then(IsDialog(res::kGroupPlanSearchDialog), GroupCriteria({"1", "5", "5", "10"}, "1"));
    EXPECT_TRUE(Run(res::kGroupProgressivePlanSearch, script));
    EXPECT_EQ(m_document.GroupSearch.PlanType, 4);
    // Fatal, because the three entries are indexed directly below.
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0], QStringLiteral("13"));
    EXPECT_EQ(shown[1], QStringLiteral("1.00000"));
    // The truncation itself is not fixed here; the test asks only that the value shown is the
    // value installed.
    EXPECT_EQ(shown[2], QString::number(m_document.ProgressivePlan.NMax));
    EXPECT_EQ(m_document.ProgressivePlan.GroupSize, 13);
    ExpectOcCurve(8);
}

TEST_F(SearchCommands, ObjectivesThatRefuseTheMethodOfferTheExactOptimum) {
    struct Case {
        int command;
        const char* text;
    };
    // AQL 1 %, LQL 90 %, risks of 40 %: the normal approximation asks a sample of 0.01, which
    // refuses the search's method, but one item rejected when non-conforming meets both risks.
    // The list shows the exact optimum alone (the multiple plan dialog has it filled), the
    // method's part saying the feasibility test's message.
    const Case cases[] = {
        {res::kSinglePlanSearch, "No simple plan exists for the case proposed"},
        {res::kDoublePlanSearch, "No double plan exists for the case proposed"},
        {res::kGroupSinglePlanSearch, "No simple plan exists for the case proposed"},
        {res::kGroupDoublePlanSearch, "No double plan exists for the case proposed"},
        {res::kGroupMultiplePlanSearch, "No multiple plan exists for the case proposed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Depends on the order of the command ids: the group searches must be numbered from
        // kGroupSinglePlanSearch upwards, with the searches without groups below it.
        const bool group = c.command >= res::kGroupSinglePlanSearch;
        const bool multiple = c.command == res::kGroupMultiplePlanSearch;
        ModalScript script;
        if (group) {
            script.Then(IsDialog(res::kGroupPlanSearchDialog), [](QWidget* w) {
                Type(w, res::kIdcGroupGroupSize, QStringLiteral("1"));
                GroupCriteria({"1", "90", "40", "40"})(w);
            });
        } else {
            script.Then(IsDialog(res::kQualityCriteriaDialog),
                        Criteria({"1", "90", "40", "40"}, "2"));
        }
        QString label;
        QString note;
        // A value no list can give, so a list step that never ran fails the row check.
        int rows = -1;
        // The multiple search has no list to choose from. Its plan dialog shows the filled optimum
        // and the reason on its message line, so the step, the control read and the Cancel button
        // all differ.
        if (multiple) {
            script.Then(IsDialog(res::kMultiplePlanDialog), [&](QWidget* w) {
                note = Control<QLabel>(w, res::kIdcMessageLine)->text();
                Click(w, res::kIdCancel);
            });
        } else {
            script.Then(IsDialog(res::kOptimalPlansDialog), [&](QWidget* w) {
                rows = Control<QTreeWidget>(w, res::kIdcPlanList)->topLevelItemCount();
                label = FirstCell(w, 0);
                note = Control<QLabel>(w, res::kIdcPlanListNote)->text();
                Click(w, res::kIdcPlanListCancel);
            });
        }
        // Read anew for each case, just before the command, to show that cancelling installs
        // nothing.
        const int planKind = doc::StoredValue(m_document.PlanKind);
        EXPECT_TRUE(Run(c.command, script));
        if (multiple) {
            EXPECT_TRUE(note.startsWith(QString::fromUtf8(c.text) +
                                        QStringLiteral("; the exact optimum is filled.")))
                << note.toStdString();
            // The exact optimum is in the document even though the dialog was cancelled, because
            // the group command loads the plan before opening it. Only the plan kind tells whether
            // it was installed.
            EXPECT_EQ(m_document.MultiplePlan.Steps[0].SampleSize, 3);
        } else {
            EXPECT_EQ(rows, 1);
            EXPECT_EQ(label, QStringLiteral("exact optimum"));
            EXPECT_TRUE(
                note.endsWith(QStringLiteral("The search's method: ") + QString::fromUtf8(c.text)))
                << note.toStdString();
        }
        EXPECT_EQ(doc::StoredValue(m_document.PlanKind), planKind);
    }
}

// Only a criteria step and a message box step are queued, so a list dialog opening instead would
// match neither and the run would fail.
TEST_F(SearchCommands, NoPlanFoundShowsTheErrorBoxAndNoList) {
    // AQL 0.0001 %, LQL 0.00011 %: feasible by the normal approximation, but the samples would
    // pass the largest lot (single) and 32 bits (double), and no exact optimum exists within
    // the sizes a plan dialog accepts. The double search says why with its own message, and the
    // exact search's reason follows.
    struct Case {
        int command;
        const char* text;
    };
    const Case cases[] = {
        {res::kSinglePlanSearch,
         "There is no optimals plans for these objectives (exact optimum: no plan of this kind "
         "meets both objectives)."},
        {res::kDoublePlanSearch,
         "No double plan exists for the case proposed (exact optimum: no plan of this kind meets "
         "both objectives)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new Box for each case keeps the first command's texts from satisfying the second's
        // checks.
        Box box;
        ModalScript script;
        script
            .Then(IsDialog(res::kQualityCriteriaDialog),
                  Criteria({"0.0001", "0.00011", "5", "10"}, "0.0001"))
            .Then(IsMessageBox(), Answer(box));
        EXPECT_TRUE(Run(c.command, script));
        EXPECT_EQ(box.caption, QStringLiteral("Error"));
        EXPECT_EQ(box.text, QString::fromLatin1(c.text));
        EXPECT_EQ(box.icon, QMessageBox::Critical);
        EXPECT_TRUE(box.okOnly);
        // Compared with a default-constructed plan, which shows that nothing was stored on the way
        // to the error.
        EXPECT_EQ(m_document.SinglePlan.SampleSize, doc::SinglePlanParams{}.SampleSize);
    }
}

TEST_F(SearchCommands, DoubleSearchWhoseMethodDidNotSettleOffersTheExactOptimum) {
    // AQL 7.39 %, LQL 57.5 %, alpha 7.23 %, beta 15.97 %, optQL at AQL: the method does not
    // settle; the list shows the exact optimum alone and the method's own message.
    QString note;
    // The count must come from the list itself. A single row means that the unsettled method
    // contributed no candidates, only its message in the note.
    int rows = -1;
    ModalScript script;
    script
        .Then(IsDialog(res::kQualityCriteriaDialog),
              Criteria({"7.39", "57.5", "7.23", "15.97"}, "7.39"))
        .Then(IsDialog(res::kOptimalPlansDialog), [&](QWidget* w) {
            rows = Control<QTreeWidget>(w, res::kIdcPlanList)->topLevelItemCount();
            note = Control<QLabel>(w, res::kIdcPlanListNote)->text();
            Click(w, res::kIdcPlanListCancel);
        });
    EXPECT_TRUE(Run(res::kDoublePlanSearch, script));
    EXPECT_EQ(rows, 1);
    EXPECT_TRUE(note.contains(
        QStringLiteral("The search for optimal plans did not settle for these objectives.")))
        << note.toStdString();
}

TEST_F(SearchCommands, CancelledObjectivesChangeNothing) {
    for (const int command : {res::kSinglePlanSearch, res::kDoublePlanSearch}) {
        ModalScript script;
        script.Then(IsDialog(res::kQualityCriteriaDialog), [](QWidget* w) { Click(w, 2); });
        // A cancelled command still counts as handled, so true is expected although nothing was
        // searched.
        EXPECT_TRUE(Run(command, script));
    }
    for (const int command : {res::kGroupSinglePlanSearch, res::kGroupDoublePlanSearch,
                              res::kGroupMultiplePlanSearch}) {
        ModalScript script;
        script.Then(IsDialog(res::kGroupPlanSearchDialog), [](QWidget* w) { Click(w, 2); });
        EXPECT_TRUE(Run(command, script));
        // The plan type was set before the dialog opened, and stays.
        EXPECT_EQ(m_document.GroupSearch.PlanType, command - res::kGroupSinglePlanSearch + 1);
    }
    EXPECT_EQ(m_document.PlanKind, doc::PlanKind::None);
    // The fraction 0.05 is the criteria's default, unchanged by the cancelled dialogs.
    EXPECT_EQ(m_document.GroupSearch.Aql, 0.05);
    // The double search writes this file when it runs, so its absence shows that cancelling
    // stopped the command before the search.
    EXPECT_FALSE(FileWritten("ob.res"));
    EXPECT_FALSE(m_document.Objectives.has_value());
}

// The criteria dialog opens empty the first time, then with the objectives last entered in the
// document, from either objectives dialog; a cancelled dialog keeps the earlier ones.
TEST_F(SearchCommands, SearchDialogsOpenWithTheLastObjectivesEntered) {
    QStringList shown;
    // Clears the list first, because the same list collects the texts of every opening. It then
    // cancels, so that reading the dialog can't itself change what is remembered.
    const auto readAndCancel = [&shown](QWidget* w) {
        shown.clear();
        for (const int id : {res::kIdcCriteriaAql, res::kIdcCriteriaLql, res::kIdcCriteriaAlpha,
                             res::kIdcCriteriaBeta, res::kIdcCriteriaOptQl}) {
            shown << TextOf(w, id);
        }
        Click(w, 2);
    };
    // Each call queues a single step, so the command has to end when the criteria dialog is
    // cancelled. The texts are returned as a copy, which the next opening can't overwrite.
    const auto shownOnOpening = [&](int command) {
        ModalScript script;
        script.Then(IsDialog(res::kQualityCriteriaDialog), readAndCancel);
        EXPECT_TRUE(Run(command, script));
        return shown;
    };
    EXPECT_EQ(shownOnOpening(res::kDoublePlanSearch), (QStringList{"", "", "", "", ""}));
    {
        ModalScript script;
        // The plan list is cancelled on purpose: the objectives are remembered once the criteria
        // dialog is accepted, whether or not a plan is installed afterwards.
        script.Then(IsDialog(res::kQualityCriteriaDialog), Criteria({"1.25", "5", "5", "10"}, "2"))
            .Then(IsDialog(res::kOptimalPlansDialog),
                  [](QWidget* w) { Click(w, res::kIdcPlanListCancel); });
        EXPECT_TRUE(Run(res::kDoublePlanSearch, script));
    }
    ASSERT_TRUE(m_document.Objectives.has_value());
    // Remembered in percent, as typed, unlike the group criteria, whose levels are fractions.
    EXPECT_EQ(m_document.Objectives->Aql, 1.25);
    EXPECT_EQ(m_document.Objectives->OptQl, 2.0);
    // Twice: a cancelled dialog keeps them.
    for (int round = 0; round < 2; ++round) {
        // The values are shown without trailing zeros: a stored 2.0 comes back as "2".
        EXPECT_EQ(shownOnOpening(res::kDoublePlanSearch),
                  (QStringList{"1.25", "5", "5", "10", "2"}));
    }
    {
        ModalScript script;
        script.Then(IsDialog(res::kGroupPlanSearchDialog), GroupCriteria({"1", "5", "5", "10"}))
            .Then(IsDialog(res::kOptimalPlansDialog),
                  [](QWidget* w) { Click(w, res::kIdcPlanListCancel); });
        EXPECT_TRUE(Run(res::kGroupSinglePlanSearch, script));
    }
    // Entered in the group dialog, shown in the criteria dialog: both feed the same remembered
    // objectives. Only the first four texts are compared, since the group step types no optQl.
    EXPECT_EQ(shownOnOpening(res::kSinglePlanSearch).mid(0, 4), (QStringList{"1", "5", "5", "10"}));
}

}  // namespace
