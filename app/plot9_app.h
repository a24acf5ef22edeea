// CPlot9App: the program's start-up (settings, recent files, main frame, command line, help at
// its start-up topic) and the application's commands: New, Open, the recent files, Print
// Setup, Help topics, About and Exit.
#pragma once

#include <QObject>
#include <QStringList>
#include <memory>

namespace doc {
class CPlot9Doc;
}

namespace app {

class CChildFrame;
class CMainFrame;
class HelpWindow;
class RecentFileList;

class CPlot9App : public QObject {
    Q_OBJECT

  public:
    CPlot9App();
    ~CPlot9App() override;

    // The start-up sequence over an existing QApplication. arguments are the program's
    // (the first is its name): none opens a new document, a file name opens that file.
    // False when the program should end (the file could not be opened).
    bool InitInstance(const QStringList& arguments);

    CMainFrame* MainFrame() const { return m_mainFrame.get(); }
    HelpWindow* Help() const { return m_help.get(); }
    const QStringList& RecentFiles() const;

    // File New: a new document in a new window.
    CChildFrame* OnFileNew();
    // File Open: asks for a file name, then opens it.
    CChildFrame* OnFileOpen();
    // Loads the file into a new document and shows it in a new window; a file that cannot be
    // read shows a message and opens nothing (nullptr).
    CChildFrame* OpenDocumentFile(const QString& pathName);
    void OnOpenRecentFile(int index);
    void OnFilePrintSetup();
    // Help topics: the help window brought back at the topic it last showed (the start-up
    // topic when it has shown none).
    void OnHelpTopics();
    void OnAppAbout();
    void OnAppExit();

  private:
    void AddToRecentFiles(const QString& pathName);
    // A new window over a new document.
    CChildFrame* ShowDocument(QString pathName, QString title);
    // Reads and decodes a document file; a message and false when it cannot be read.
    bool ReadDocumentFile(const QString& pathName, doc::CPlot9Doc& opened);
    // A new window for a document read from a file, its curves computed with progress;
    // nullptr (and no window) when the computation is cancelled.
    CChildFrame* ShowOpenedDocument(const QString& pathName, const QString& title,
                                    const doc::CPlot9Doc& opened);

    std::unique_ptr<CMainFrame> m_mainFrame;
    std::unique_ptr<HelpWindow> m_help;
    std::unique_ptr<RecentFileList> m_recent;
    int m_untitledCount = 0;
};

}  // namespace app
