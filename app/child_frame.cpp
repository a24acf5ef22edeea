// The document window: its Folder number, its view, and saving through the document file.
#include "app/child_frame.h"

#include <QCloseEvent>
#include <QDialog>
#include <QFileInfo>
#include <QScrollBar>
#include <QTimer>

#include "app/user_prompts.h"
#include "dialogs/document_computation.h"
#include "dialogs/lot_record_dlg.h"
#include "document/curve_driver.h"
#include "document/document_file.h"
#include "document/plot9_doc.h"
#include "resources/command_ids.h"
#include "view/chart_frame.h"
#include "view/plot9_view.h"

namespace app {

namespace {
// Counts windows created, not windows open: the constructor raises it and the destructor leaves it
// alone. With Folder 1 and Folder 2 both closed, the next window is still Folder 3.
int g_windowCounter = 0;
// How soon a window whose command is ending tries again to close.
constexpr int kCloseRetryMs = 10;
}  // namespace

void CChildFrame::ResetWindowCounter() {
    g_windowCounter = 0;
}
int CChildFrame::WindowCounter() {
    return g_windowCounter;
}

// The document is moved into m_document before the body runs; the view built there keeps working
// on that object, so the window must go on owning it for as long as the view exists.
CChildFrame::CChildFrame(std::unique_ptr<doc::CPlot9Doc> document, const QString& pathName,
                         const QString& title, QWidget* parent)
    : QMdiSubWindow(parent), m_document(std::move(document)), m_pathName(pathName), m_title(title) {
    ++g_windowCounter;
    // The window keeps its Folder name whatever document it holds; "[*]" is where the title
    // shows the modified mark.
    m_folderName = QStringLiteral("%1 %2").arg(QStringLiteral("Folder")).arg(g_windowCounter);
    setWindowTitle(m_folderName + QStringLiteral("[*]"));
    setObjectName(m_folderName);
    setWindowIcon(QIcon(QStringLiteral(":/icons/document.png")));
    // An accepted close also deletes the window, so whoever keeps a pointer to it has to watch for
    // its destruction.
    setAttribute(Qt::WA_DeleteOnClose);
    m_view = new view::CPlot9View(*m_document, this);
    // Window > Cascade sizes the windows by their hints: never below a chart that reads.
    m_view->setMinimumSize(
        view::kSmallestReadableChart.Width,
        view::kSmallestReadableChart.Height + m_view->HorizontalScrollBar()->sizeHint().height());
    setWidget(m_view);
    connect(m_view, &view::CPlot9View::StoredStateChanged, this, &CChildFrame::ShowModified);
    resize(800, 600);
}

bool CChildFrame::IsModified() const {
    return m_document->IsModified();
}

// Compares the document's flag with the mark already on the window, so further edits to a document
// already marked as modified raise no new signal and the frame does not rebuild its title and
// window list for them.
void CChildFrame::ShowModified() {
    const bool modified = m_document->IsModified();
    if (modified != isWindowModified()) {
        setWindowModified(modified);
        emit DocumentTitleChanged();
    }
}

// findChildren searches all descendants, so dialogs parented to the view are found as well as the
// window's own.
void CChildFrame::EndCommand() {
    // Closing a dialog of the command ends it; the progress dialog takes it as Cancel.
    for (QDialog* dialog : findChildren<QDialog*>()) {
        dialog->reject();
    }
}

// Members are destroyed before the QWidget base deletes its children. Left to the base, the view
// would outlive m_document and hold a reference to a dead object.
CChildFrame::~CChildFrame() {
    // The view goes before the document it draws.
    delete widget();
}

bool CChildFrame::ComputeOpenedDocument(const doc::CPlot9Doc& opened) {
    bool computed = false;
    {
        // The inner braces end this scope before the result is taken up, so the saved mark and the
        // scrolling below happen after the command is over.
        const view::CPlot9View::CommandScope running(*m_view);
        computed = dialogs::ComputeDocument(
            m_view, *m_document, opened,
            QStringLiteral("Opening %1: computing the curves").arg(m_title),
            [](doc::CPlot9Doc& copy, const doc::CurveMonitor& monitor) {
                return doc::ComputeCurves(copy, monitor);
            },
            dialogs::ScrollPosition::Computed);
    }
    if (computed) {
        // Filling in the curves is no edit by the user: the flag is cleared first and the title
        // then refreshed from it. After a cancelled computation neither step is done.
        m_document->SetSaved();
        ShowModified();
        m_view->OnInitialUpdate();  // the scroll bar at the stored position
    }
    return computed;
}

void CChildFrame::closeEvent(QCloseEvent* event) {
    if (m_view->CommandRunning()) {
        event->ignore();
        EndCommand();
        // While the command is still running, the retry lands in this branch again and sets
        // another timer. Passing this as the context drops the call if the window is destroyed
        // meanwhile.
        QTimer::singleShot(kCloseRetryMs, this, [this] { close(); });
        return;
    }
    if (m_document->IsModified()) {
        bool closing = false;
        switch (AskSaveChanges(this, m_title)) {
            case SaveChangesAnswer::Save:
                // A cancelled file dialog or a failed write returns false here, which keeps the
                // window and its unsaved document open.
                closing = OnFileSave();
                break;
            case SaveChangesAnswer::Discard:
                closing = true;
                break;
            case SaveChangesAnswer::Cancel:
                break;
        }
        if (!closing) {
            event->ignore();
            return;
        }
    }
    QMdiSubWindow::closeEvent(event);
}

bool CChildFrame::HandlesCommand(int id) const {
    switch (id) {
        case res::kFileClose:
        case res::kFileSave:
        case res::kFileSaveAs:
            return true;
        case res::kLotRecord:
            // Offered only while the document keeps a scheme to judge the lots under.
            return m_view->HandlesCommand(id) &&
                   dialogs::HoldsRecordableScheme(m_view->GetDocument());
        default:
            return m_view->HandlesCommand(id);
    }
}

// The view is asked first, and the window's own commands follow. True means that the id was
// recognised, not that the work succeeded: a cancelled save or a refused close still returns true.
bool CChildFrame::OnCommand(int id) {
    if (m_view->OnCommand(id)) {
        return true;
    }
    switch (id) {
        case res::kFileClose:
            close();
            return true;
        case res::kFileSave:
            OnFileSave();
            return true;
        case res::kFileSaveAs:
            OnFileSaveAs();
            return true;
        default:
            return false;
    }
}

bool CChildFrame::OnFileSave() {
    if (m_pathName.isEmpty()) {
        return OnFileSaveAs();
    }
    return SaveTo(m_pathName);
}

bool CChildFrame::OnFileSaveAs() {
    const QString suggested = m_pathName.isEmpty() ? m_title : m_pathName;
    const QString pathName = AskFileName(this, true, suggested);
    if (pathName.isEmpty()) {
        return false;
    }
    return SaveTo(pathName);
}

bool CChildFrame::SaveTo(const QString& pathName) {
    // Path, title and modified flag stay as they were until the write has succeeded, so a failed
    // Save As leaves the document tied to its former file.
    const doc::FileResult result = doc::SaveDocument(*m_document, pathName.toStdString());
    if (!result.Ok) {
        ShowMessage(this, QStringLiteral("Lotwise"),
                    tr("The document could not be saved to \"%1\".\n%2\nAny earlier file of "
                       "that name is unchanged.")
                        .arg(pathName, QString::fromStdString(result.Message)));
        return false;
    }
    // Kept as an absolute path, so a later Save reaches the same file even if the current
    // directory has changed.
    m_pathName = QFileInfo(pathName).absoluteFilePath();
    m_title = QFileInfo(pathName).fileName();
    m_document->SetSaved();
    setWindowModified(false);
    // Sent last, because the frame's handler reads the new title and modified mark, and sent even
    // if the flag was already clear, since the name may have changed.
    emit DocumentTitleChanged();
    if (OnSaved) {
        OnSaved(m_pathName);
    }
    return true;
}

}  // namespace app
