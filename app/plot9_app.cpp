// The application object: start-up in the order of the framework (settings, four recent files,
// main frame, command line, show, help topic 17) and the commands the application handles.
#include "app/plot9_app.h"

#include <QApplication>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrinter>
#include <algorithm>

#include "app/about_dlg.h"
#include "app/child_frame.h"
#include "app/compare_plans_command.h"
#include "app/help_window.h"
#include "app/main_frame.h"
#include "app/plan_report_command.h"
#include "app/recent_files.h"
#include "app/self_check_dlg.h"
#include "app/user_prompts.h"
#include "dialogs/side_files.h"
#include "document/document_file.h"
#include "document/plot9_doc.h"
#include "engine/curve_table.h"
#include "resources/command_ids.h"
#include "resources/help_context.h"
#include "view/plot9_view.h"
#include "view/print_support.h"

namespace app {

CPlot9App::CPlot9App() = default;

// The help opener goes first because it calls into m_help through this object. The frame is reset
// by hand because members are destroyed in reverse order of declaration, which would end m_recent
// and m_help before it, while callbacks held by the frame and its windows still use them.
CPlot9App::~CPlot9App() {
    res::SetHelpOpener(nullptr);
    m_mainFrame.reset();
}

// Valid only once InitInstance has created the list; before that m_recent is null.
const QStringList& CPlot9App::RecentFiles() const {
    return m_recent->Entries();
}

bool CPlot9App::InitInstance(const QStringList& arguments) {
    res::InitResources();
    // These two names select where the settings are kept, so they are set before RecentFileList
    // reads its entries. Changing either one would make the program look for its stored list
    // elsewhere.
    QApplication::setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));
    QApplication::setApplicationName(QStringLiteral("lotwise"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/lotwise.png")));
    m_recent = std::make_unique<RecentFileList>();
    CChildFrame::ResetWindowCounter();
    m_untitledCount = 0;

    m_mainFrame = std::make_unique<CMainFrame>();
    CMainFrame& frame = *m_mainFrame;
    // The handlers capture this object, so it must outlive the frame; the destructor sees to that.
    frame.SetApplicationCommand(res::kFileNew, [this] { OnFileNew(); });
    frame.SetApplicationCommand(res::kFileOpen, [this] { OnFileOpen(); });
    frame.SetApplicationCommand(res::kFilePrintSetup, [this] { OnFilePrintSetup(); });
    frame.SetApplicationCommand(res::kHelpTopics, [this] { OnHelpTopics(); });
    frame.SetApplicationCommand(res::kAppAbout, [this] { OnAppAbout(); });
    frame.SetApplicationCommand(res::kHelpSelfCheck,
                                [this] { RunSelfCheckCommand(m_mainFrame.get()); });
    frame.SetApplicationCommand(res::kAppExit, [this] { OnAppExit(); });
    frame.OnOpenRecentFile = [this](int index) { OnOpenRecentFile(index); };
    // The help window goes with the program, not before: a Cancel of the exit keeps both.
    frame.OnClosed = [this] {
        // The frame exists before the help window does, hence the test for null.
        if (m_help) {
            m_help->close();
        }
    };
    frame.SetRecentFiles(m_recent->Entries());

    m_help = std::make_unique<HelpWindow>();
    // Installed before any document is opened, and only after m_help exists, because the opener
    // dereferences it without a test.
    res::SetHelpOpener([this](int context) { m_help->OpenContext(context); });

    // The command line: a file name opens that document, nothing opens a new one. A file that
    // cannot be read ends the program before any window shows.
    QStringList files = arguments.mid(1);
    // Arguments that begin with a dash are dropped, wherever they stand. From "lotwise -x a.lw
    // b.lw" the list becomes a.lw and b.lw, and only the first of them is opened below.
    files.erase(std::remove_if(files.begin(), files.end(),
                               [](const QString& a) { return a.startsWith(QLatin1Char('-')); }),
                files.end());
    if (files.isEmpty()) {
        if (OnFileNew() == nullptr) {
            return false;
        }
        frame.showMaximized();
    } else {
        doc::CPlot9Doc opened;
        const QFileInfo info(files.first());
        if (!ReadDocumentFile(info.absoluteFilePath(), opened)) {
            return false;
        }
        // The frame shows first, so that the document's window appears at once with the
        // progress of its computation.
        frame.showMaximized();
        // Cancelling the computation does not end the program: the frame stays without this
        // document, nothing enters the recent files, and start-up goes on to return true.
        if (ShowOpenedDocument(info.absoluteFilePath(), info.fileName(), opened) != nullptr) {
            AddToRecentFiles(info.absoluteFilePath());
        }
    }
    res::OpenHelpContext(res::kStartupHelpContext);
    // Opening the help topic may bring its window forward, so the frame asks for the focus
    // afterwards.
    frame.activateWindow();
    return true;
}

// Shared by New and by opening a file, and needs m_mainFrame. The window starts over an empty
// document either way; for a file, ShowOpenedDocument supplies the contents afterwards.
CChildFrame* CPlot9App::ShowDocument(QString pathName, QString title) {
    auto document = std::make_unique<doc::CPlot9Doc>();
    // Every curve computation rewrites its result file among the process's side files.
    document->CurveResultPath = dialogs::SideFilePath(engine::kCurveResultFileName);
    auto* child = new CChildFrame(std::move(document), pathName, title);
    // A save under a new name thus reaches the recent files and the File menus without the window
    // knowing about either.
    child->OnSaved = [this](const QString& saved) { AddToRecentFiles(saved); };
    m_mainFrame->AddChild(child);
    // The commands are installed on the view before its first update, so the window has them by
    // the time that update runs.
    InstallComparePlansCommand(*m_mainFrame, *child);
    InstallPlanReportCommand(*child);
    child->GetView().OnInitialUpdate();
    return child;
}

// The caller may use opened only when this returns true. The frame is the message's parent, so it
// has to exist already, though it need not be shown.
bool CPlot9App::ReadDocumentFile(const QString& pathName, doc::CPlot9Doc& opened) {
    const doc::FileResult result = doc::DecodeDocumentFile(pathName.toStdString(), opened);
    if (!result.Ok) {
        ShowMessage(m_mainFrame.get(), QStringLiteral("Lotwise"),
                    tr("The document \"%1\" could not be opened.\n%2")
                        .arg(pathName, QString::fromStdString(result.Message)));
    }
    return result.Ok;
}

CChildFrame* CPlot9App::ShowOpenedDocument(const QString& pathName, const QString& title,
                                           const doc::CPlot9Doc& opened) {
    CChildFrame* child = ShowDocument(pathName, title);
    // The window is already in the frame while the curves are computed, so a cancel has to close
    // it again. The caller gets nullptr and must not touch that window.
    if (!child->ComputeOpenedDocument(opened)) {
        child->close();  // cancelled: the document is not opened
        return nullptr;
    }
    return child;
}

CChildFrame* CPlot9App::OnFileNew() {
    // Counts the New commands since start-up and never goes down: the first window is Plot91, the
    // next Plot92, even if the first has been closed. Opened files do not use up a number.
    ++m_untitledCount;
    return ShowDocument(QString(), QStringLiteral("Plot9%1").arg(m_untitledCount));
}

CChildFrame* CPlot9App::OnFileOpen() {
    const QString pathName = AskFileName(m_mainFrame.get(), false, QString());
    if (pathName.isEmpty()) {
        return nullptr;
    }
    return OpenDocumentFile(pathName);
}

CChildFrame* CPlot9App::OpenDocumentFile(const QString& pathName) {
    // The path is made absolute, so the window and the recent files do not depend on the current
    // directory. The title is the bare file name.
    const QFileInfo info(pathName);
    doc::CPlot9Doc opened;
    if (!ReadDocumentFile(info.absoluteFilePath(), opened)) {
        return nullptr;
    }
    CChildFrame* child = ShowOpenedDocument(info.absoluteFilePath(), info.fileName(), opened);
    if (child != nullptr) {
        AddToRecentFiles(info.absoluteFilePath());
    }
    return child;
}

void CPlot9App::OnOpenRecentFile(int index) {
    // With three entries, only 0 to 2 pass; any other index is ignored.
    if (index < 0 || index >= m_recent->Entries().size()) {
        return;
    }
    // Taken as a copy, since the list can change before the path is last used.
    const QString pathName = m_recent->Entries()[index];
    const QFileInfo info(pathName);
    doc::CPlot9Doc opened;
    if (!ReadDocumentFile(info.absoluteFilePath(), opened)) {
        // A file that no longer opens leaves the list.
        m_recent->Remove(static_cast<int>(m_recent->Entries().indexOf(pathName)));
        m_mainFrame->SetRecentFiles(m_recent->Entries());
        return;
    }
    // An opening cancelled during its computation keeps the file in the list.
    if (ShowOpenedDocument(info.absoluteFilePath(), info.fileName(), opened) != nullptr) {
        AddToRecentFiles(info.absoluteFilePath());
    }
}

// The list is changed first and then handed to the frame whole, so the File menus show the new
// order. Each call needs both steps, or the menus would lag behind the stored list.
void CPlot9App::AddToRecentFiles(const QString& pathName) {
    m_recent->Add(pathName);
    m_mainFrame->SetRecentFiles(m_recent->Entries());
}

void CPlot9App::OnFilePrintSetup() {
    // The dialog works directly on the shared printer, so accepted settings are already in it and
    // the result of exec needs no handling.
    QPageSetupDialog dialog(&view::SharedPrinter(), m_mainFrame.get());
    dialog.setWindowTitle(tr("Print Setup"));
    dialog.exec();
}

void CPlot9App::OnHelpTopics() {
    // A context of 0 means that no topic has been shown yet.
    const int shown = m_help->CurrentContext();
    m_help->OpenContext(shown != 0 ? shown : res::kStartupHelpContext);
    m_help->activateWindow();
}

void CPlot9App::OnAppAbout() {
    CAboutDlg about(m_mainFrame.get());
    about.exec();
}

// Closing goes through the frame's closeEvent, as when the user closes the window, so the exit can
// still be cancelled there.
void CPlot9App::OnAppExit() {
    m_mainFrame->close();
}

}  // namespace app
