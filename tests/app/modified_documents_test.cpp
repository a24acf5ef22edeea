// The modified flag through the shell: a document is modified once anything it stores changes
// after it was opened or saved, the titles show it, and Close, Exit and closing the main window
// ask "Save changes to <name>?" one document at a time, Cancel keeping the program open.
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include "app/help_window.h"
#include "app/user_prompts.h"
#include "document/plot9_doc.h"
#include "engine/group_search_criteria.h"
#include "resources/command_ids.h"
#include "resources/plan_dialog_ids.h"
#include "shell_fixture.h"
#include "tests/dialogs/search_modal_script.h"
#include "view/plot9_view.h"

namespace {

using dialogs_test::Click;
using dialogs_test::IsDialog;
using dialogs_test::ModalScript;
using dialogs_test::Type;
using shelltest::Shell;
using shelltest::ShownTitle;

// The box is recognised by its object name, so its wording and buttons can change without breaking
// the match.
ModalScript::Match IsSaveQuestion() {
    return [](QWidget* w) { return w->objectName() == QLatin1String(app::kSaveChangesBoxName); };
}

// Builds a script step that copies the question into text and then presses the given button. The
// text is read first because the click ends the box. The pointer is kept until the step runs, so
// the string must outlive the script.
ModalScript::Action Answer(QMessageBox::StandardButton button, QString* text) {
    return [button, text](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        *text = box->text();
        box->button(button)->click();
    };
}

// A single plan typed into the real dialog, confirmed with OK.
void InstallSinglePlan(app::CMainFrame& frame, const char* sampleSize) {
    // The script has to be started before the command: the command runs the dialog modally and
    // comes back only once the script has pressed OK.
    ModalScript script;
    script.Then(IsDialog(res::kSinglePlanDialog), [sampleSize](QWidget* w) {
        Type(w, res::kIdcSingleSampleSize, QString::fromLatin1(sampleSize));
        Click(w, res::kIdOk);
    });
    script.Start();
    frame.ExecuteCommand(res::kSinglePlan);
    EXPECT_TRUE(script.AllRun());
}

TEST_F(Shell, ANewDocumentClosesWithoutAQuestion) {
    // A QPointer turns null when its window is destroyed, which tells a window that is really gone
    // from one that is merely hidden.
    QPointer<app::CChildFrame> child = Active();
    EXPECT_FALSE(child->IsModified());
    CloseWindow(child);
    EXPECT_TRUE(child.isNull());
    EXPECT_TRUE(m_saveQuestions.isEmpty());
}

TEST_F(Shell, AnInstalledPlanMarksTheTitlesAndCloseAsksInTheRealBox) {
    InstallSinglePlan(Frame(), "80");
    QPointer<app::CChildFrame> child = Active();
    EXPECT_TRUE(child->IsModified());
    // Two names are in play: the child window keeps its own caption, Folder 1, while the main
    // window's title and the question use the document name, Plot91. Both titles carry the
    // asterisk.
    EXPECT_EQ(ShownTitle(child), QStringLiteral("Folder 1*"));
    EXPECT_TRUE(ShownTitle(&Frame()).startsWith(QStringLiteral("Lotwise - Plot91*")));

    app::SetSaveChangesPrompt(nullptr);  // the question box itself
    QString asked;
    ModalScript cancel;
    cancel.Then(IsSaveQuestion(), Answer(QMessageBox::Cancel, &asked));
    cancel.Start();
    Run(res::kFileClose);
    EXPECT_TRUE(cancel.AllRun());
    EXPECT_EQ(asked, QStringLiteral("Save changes to Plot91?"));
    ASSERT_FALSE(child.isNull());
    EXPECT_TRUE(child->isVisible());

    // The same window can be asked about again because Cancel left it open and still modified.
    ModalScript discard;
    discard.Then(IsSaveQuestion(), Answer(QMessageBox::Discard, &asked));
    discard.Start();
    Run(res::kFileClose);
    // A deletion put off with deleteLater waits for the event loop, which the test body does not
    // run. Delivering the posted deletions here lets the null check below see the window gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(discard.AllRun());
    EXPECT_TRUE(child.isNull());
}

TEST_F(Shell, SaveAnsweredSavesThenCloses) {
    InstallSinglePlan(Frame(), "80");
    // The answer and the file name are set before closing: the document has no file yet, so saving
    // it also goes through the file name prompt.
    m_saveAnswer = app::SaveChangesAnswer::Save;
    m_nextFileName = Scratch("asked.lw");
    QPointer<app::CChildFrame> child = Active();
    CloseWindow(child);
    EXPECT_EQ(m_saveQuestions, QStringList{QStringLiteral("Plot91")});
    EXPECT_TRUE(child.isNull());
    ASSERT_NE(m_app->OpenDocumentFile(Scratch("asked.lw")), nullptr);
    EXPECT_EQ(Active()->GetDocument().SinglePlan.SampleSize, 80);
    // Just opened: unchanged, and closing asks nothing.
    EXPECT_FALSE(Active()->IsModified());
    // The blank after the name is part of the check: with a modified mark the title would read
    // "asked.lw* " and not match.
    EXPECT_TRUE(ShownTitle(&Frame()).startsWith(QStringLiteral("Lotwise - asked.lw ")));
    CloseWindow(Active());
    // Still the one question from the first close, since the list is not cleared in between.
    EXPECT_EQ(m_saveQuestions.size(), 1);
}

TEST_F(Shell, ASaveThatIsCancelledKeepsTheWindow) {
    InstallSinglePlan(Frame(), "80");
    m_saveAnswer = app::SaveChangesAnswer::Save;
    m_nextFileName.clear();  // the Save As prompt cancelled
    QPointer<app::CChildFrame> child = Active();
    CloseWindow(child);
    EXPECT_FALSE(child.isNull());
    EXPECT_TRUE(child->IsModified());
}

TEST_F(Shell, SavingClearsTheMarkAndTheNextChangeSetsIt) {
    InstallSinglePlan(Frame(), "80");
    m_nextFileName = Scratch("marked.lw");
    Run(res::kFileSave);
    EXPECT_FALSE(Active()->IsModified());
    EXPECT_EQ(ShownTitle(Active()), QStringLiteral("Folder 1"));
    EXPECT_TRUE(ShownTitle(&Frame()).startsWith(QStringLiteral("Lotwise - marked.lw ")));
    InstallSinglePlan(Frame(), "81");
    EXPECT_TRUE(ShownTitle(&Frame()).startsWith(QStringLiteral("Lotwise - marked.lw* ")));
    // Back to what the file holds: unmodified again.
    InstallSinglePlan(Frame(), "80");
    // The flag follows the content, not the number of edits: 80 was saved, 81 sets the mark, and
    // 80 again clears it although two plans were installed since the save.
    EXPECT_FALSE(Active()->IsModified());
}

TEST_F(Shell, EverythingStoredCountsAndScrollingDoesNot) {
    struct Case {
        // Names the case in failure messages and also selects the extra preparation for "overlay"
        // in the loop, so the two strings must stay equal.
        const char* what;
        std::function<void(doc::CPlot9Doc&)> change;
        bool modifies;
    };
    const Case cases[] = {
        {"plan record", [](doc::CPlot9Doc& d) { d.DoublePlan.SampleSize2 = 150; }, true},
        {"curve range", [](doc::CPlot9Doc& d) { d.Range.Maximum = 12.0; }, true},
        {"curve colour", [](doc::CPlot9Doc& d) { d.CurveColor = 0x000000FF; }, true},
        {"curve type", [](doc::CPlot9Doc& d) { d.CurveType = doc::CurveType::QualityAfterControl; },
         true},
        {"objectives", [](doc::CPlot9Doc& d) { d.Objectives = doc::QualityCriteria{}; }, true},
        {"group search", [](doc::CPlot9Doc& d) { d.GroupSearch.GroupSize = 7; },
         // The search objectives of groups/pools plans are not in the file.
         false},
        {"overlay", [](doc::CPlot9Doc& d) { d.Overlays.push_back(doc::OverlayOf(d, 0x0)); }, true},
        {"scroll position", [](doc::CPlot9Doc& d) { d.ScrollX = 120; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh document, so a change from an earlier case cannot set the flag
        // for a later one.
        Run(res::kFileNew);
        app::CChildFrame* child = Active();
        doc::CPlot9Doc& d = child->GetDocument();
        // The overlay is made from the document's own plan, so one is installed first. Installing
        // it is itself a change; SetSaved makes that state the new baseline, so that only the
        // added overlay can set the flag.
        if (std::string(c.what) == "overlay") {
            d.SinglePlan.SampleSize = 50;
            d.InstallPlan(doc::PlanKind::Single, false, false);
            d.SetSaved();
        }
        c.change(d);
        // The cases write the fields directly, so the document is told of the change before the
        // flag and the window's mark are compared.
        d.NotifyChanged();
        EXPECT_EQ(child->IsModified(), c.modifies);
        EXPECT_EQ(child->isWindowModified(), c.modifies);
    }
}

TEST_F(Shell, ExitAsksOneDocumentAtATimeAndCancelStopsIt) {
    InstallSinglePlan(Frame(), "80");
    Run(res::kFileNew);  // Plot92, never changed: no question
    Run(res::kFileNew);
    InstallSinglePlan(Frame(), "90");
    ASSERT_EQ(WindowCount(), 3u);
    int asked = 0;
    // Replaces the prompt with one that answers by turn: Discard for the first question, Cancel
    // from the second on. Plot91 is therefore discarded, Plot92 passes unasked, and Plot93 stops
    // the exit.
    app::SetSaveChangesPrompt([&](const QString& name) {
        m_saveQuestions.append(name);
        return ++asked == 1 ? app::SaveChangesAnswer::Discard : app::SaveChangesAnswer::Cancel;
    });
    Run(res::kAppExit);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m_saveQuestions, (QStringList{QStringLiteral("Plot91"), QStringLiteral("Plot93")}));
    // The first discarded and closed, the unchanged one closed, the third kept: no exit.
    ASSERT_EQ(WindowCount(), 1u);
    EXPECT_EQ(Active()->DocumentTitle(), QStringLiteral("Plot93"));
    EXPECT_TRUE(Frame().isVisible());
    // The help window must also survive an exit that was cancelled halfway.
    EXPECT_TRUE(m_app->Help()->isVisible());

    // Closing the main window asks the same way; Discard lets the program end.
    app::SetSaveChangesPrompt([&](const QString& name) {
        m_saveQuestions.append(name);
        return app::SaveChangesAnswer::Discard;
    });
    Frame().close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The list runs on through both attempts: two questions from Exit and one more for Plot93,
    // which was asked about again because Cancel had kept its changes.
    EXPECT_EQ(m_saveQuestions.size(), 3);
    EXPECT_EQ(WindowCount(), 0u);
    EXPECT_FALSE(Frame().isVisible());
    EXPECT_FALSE(m_app->Help()->isVisible());
}

}  // namespace
