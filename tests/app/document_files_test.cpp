// Document files through the shell: Save writes the 336-byte file, a saved document reopens
// with its chart, unreadable files and failed saves give a message and change nothing, the
// recent-file list and the command line go through the same loading path.
#include <QFile>
#include <QFileInfo>
#include <QMenu>

#include "document/plot9_doc.h"
#include "resources/command_ids.h"
#include "shell_fixture.h"
#include "view/plot9_view.h"
#include "view/recording_surface.h"

namespace {

using shelltest::Shell;

// A single plan with n = 80 and rejection number 3, saved by the shell under name.
QString SaveSinglePlan(Shell& shell, app::CMainFrame& frame, QString& next, const QString& path) {
    doc::CPlot9Doc& d = frame.ActiveChild()->GetDocument();
    d.SinglePlan.SampleSize = 80;
    d.SinglePlan.RejectionNumber = 3;
    d.InstallPlan(doc::PlanKind::Single, false, false);
    next = path;
    frame.ExecuteCommand(res::kFileSave);
    (void)shell;
    return path;
}

TEST_F(Shell, SaveWritesTheFileAndNamesTheDocument) {
    const QString path = SaveSinglePlan(*this, Frame(), m_nextFileName, Scratch("single.plan"));
    EXPECT_TRUE(m_lastPromptWasSave);  // a new document asks for its name
    EXPECT_EQ(QFileInfo(path).size(), 336);
    EXPECT_TRUE(m_messages.isEmpty());
    EXPECT_EQ(shelltest::ShownTitle(Active()),
              QStringLiteral("Folder 1"));  // the window keeps its name
    EXPECT_TRUE(Frame().windowTitle().startsWith(QStringLiteral("Lotwise - single.plan")));
    ASSERT_FALSE(m_app->RecentFiles().isEmpty());
    EXPECT_EQ(m_app->RecentFiles().front(), QFileInfo(path).absoluteFilePath());

    // A second Save goes to the same file without asking.
    m_nextFileName.clear();
    m_lastPromptWasSave = false;
    Run(res::kFileSave);
    EXPECT_FALSE(m_lastPromptWasSave);
    EXPECT_EQ(QFileInfo(path).size(), 336);
}

TEST_F(Shell, OpeningASavedDocumentDrawsItsChart) {
    const QString path = SaveSinglePlan(*this, Frame(), m_nextFileName, Scratch("plan.lot"));
    m_nextFileName = path;
    Run(res::kFileOpen);
    ASSERT_EQ(WindowCount(), 2u);
    app::CChildFrame* opened = Active();
    EXPECT_EQ(shelltest::ShownTitle(opened), QStringLiteral("Folder 2"));
    EXPECT_TRUE(Frame().windowTitle().startsWith(QStringLiteral("Lotwise - plan.lot")));
    const doc::CPlot9Doc& d = opened->GetDocument();
    EXPECT_EQ(d.PlanKind, doc::PlanKind::Single);
    EXPECT_EQ(d.SinglePlan.SampleSize, 80);
    EXPECT_NEAR(d.YValues()[0], 1.0, 1e-9);  // the curves were recomputed on loading
    EXPECT_EQ(d.ViewLink, &opened->GetView());

    view::RecordingSurface dc(false);
    opened->GetView().OnDraw(dc);
    EXPECT_NE(dc.FindText("Classical Single plan :"), nullptr);
    EXPECT_NE(dc.FindText("Sample size : 80"), nullptr);
    EXPECT_NE(dc.FindText("OC-curve showing acceptance probabilities"), nullptr);
    EXPECT_GT(dc.OpsOf(view::DrawOpKind::Line).size(), 100u);
}

TEST_F(Shell, UnreadableFileShowsAMessageAndOpensNoWindow) {
    const QString shortFile = Scratch("short.plan");
    QFile file(shortFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("0123456789");
    file.close();
    for (const QString& path : {shortFile, Scratch("missing.plan")}) {
        m_messages.clear();
        EXPECT_EQ(m_app->OpenDocumentFile(path), nullptr);
        ASSERT_EQ(m_messages.size(), 1);
        EXPECT_TRUE(m_messages.front().contains(path)) << m_messages.front().toStdString();
    }
    EXPECT_EQ(WindowCount(), 1u);
    EXPECT_TRUE(m_app->RecentFiles().isEmpty());
    Run(res::kFileNew);
    EXPECT_EQ(shelltest::ShownTitle(Active()), QStringLiteral("Folder 2"));
}

TEST_F(Shell, FailedSaveShowsAMessageAndKeepsTheDocumentUnnamed) {
    m_nextFileName = Scratch("no/such/folder/plan.lot");
    Run(res::kFileSaveAs);
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages.front().contains(m_nextFileName));
    EXPECT_TRUE(Active()->PathName().isEmpty());
    EXPECT_TRUE(m_app->RecentFiles().isEmpty());
    // Cancelling the prompt writes nothing and says nothing.
    m_messages.clear();
    m_nextFileName.clear();
    Run(res::kFileSaveAs);
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(Shell, RecentFilesReopenAndForgetVanishedFiles) {
    const QString path = SaveSinglePlan(*this, Frame(), m_nextFileName, Scratch("recent.plan"));
    const auto entries = Frame().MenuActions(129, res::kFileMruFirst);
    ASSERT_EQ(entries.size(), 1u);
    QAction* entry = entries.front();
    EXPECT_TRUE(entry->isVisible());
    EXPECT_TRUE(entry->isEnabled());
    EXPECT_EQ(entry->text(), QStringLiteral("&1 %1").arg(QFileInfo(path).absoluteFilePath()));
    entry->trigger();
    ASSERT_EQ(WindowCount(), 2u);
    EXPECT_EQ(Active()->GetDocument().SinglePlan.SampleSize, 80);

    // The list lives in the settings: a new start shows it again.
    ASSERT_TRUE(Start({QStringLiteral("lotwise")}));
    ASSERT_EQ(m_app->RecentFiles().size(), 1);
    ASSERT_TRUE(QFile::remove(path));
    Frame().MenuActions(128, res::kFileMruFirst).front()->trigger();
    EXPECT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_app->RecentFiles().isEmpty());
    EXPECT_FALSE(Frame().MenuActions(129, res::kFileMruFirst).front()->isEnabled());  // placeholder
}

TEST_F(Shell, CommandLineOpensTheFileOrEndsTheProgram) {
    const QString path = SaveSinglePlan(*this, Frame(), m_nextFileName, Scratch("start.plan"));
    ASSERT_TRUE(Start({QStringLiteral("lotwise"), path}));
    ASSERT_EQ(WindowCount(), 1u);
    EXPECT_EQ(shelltest::ShownTitle(Active()), QStringLiteral("Folder 1"));
    EXPECT_EQ(Active()->GetDocument().PlanKind, doc::PlanKind::Single);
    m_messages.clear();
    EXPECT_FALSE(Start({QStringLiteral("lotwise"), Scratch("nothing.plan")}));
    EXPECT_EQ(m_messages.size(), 1);
}

}  // namespace
