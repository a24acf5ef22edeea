// CChildFrame: the window of one document inside the main frame, named "Folder 1",
// "Folder 2", ... from a counter that only goes up, always opened maximised. It owns its
// document and its CPlot9View and handles the document's Close, Save and Save As.
#pragma once

#include <QMdiSubWindow>
#include <QString>
#include <functional>
#include <memory>

namespace doc {
class CPlot9Doc;
}
namespace view {
class CPlot9View;
}

namespace app {

class CChildFrame : public QMdiSubWindow {
    Q_OBJECT

  public:
    // Takes the document (new, or loaded from pathName) and builds its view.
    CChildFrame(std::unique_ptr<doc::CPlot9Doc> document, const QString& pathName,
                const QString& title, QWidget* parent = nullptr);
    ~CChildFrame() override;

    // The counter restarts at program start: the next window is Folder 1.
    static void ResetWindowCounter();
    static int WindowCounter();

    doc::CPlot9Doc& GetDocument() const { return *m_document; }
    view::CPlot9View& GetView() const { return *m_view; }
    const QString& PathName() const { return m_pathName; }
    // The document's title: "Plot91" for a new one, the file's name once opened or saved.
    const QString& DocumentTitle() const { return m_title; }
    // The window's own name, "Folder 1"; its title adds the modified mark ("Folder 1*").
    const QString& FolderName() const { return m_folderName; }
    // The document's modified flag, as the title shows it.
    bool IsModified() const;

    // Ends the running command, if any: its dialogs closed, its computation cancelled. The
    // command returns later, from the event loop it runs in.
    void EndCommand();

    // The document commands and the view's; false when neither handles the id.
    bool HandlesCommand(int id) const;
    bool OnCommand(int id);

    // Saves to the file name (asking for one when the document has none yet); false when the
    // user cancels or the file cannot be written (a message says so).
    bool OnFileSave();
    bool OnFileSaveAs();
    bool SaveTo(const QString& pathName);

    // Called after every successful save with the file name (the recent-file list).
    std::function<void(const QString&)> OnSaved;

    // A document read from a file: the window shows at once and its curves are computed on
    // the worker with progress, then taken into the window's document. False when cancelled.
    bool ComputeOpenedDocument(const doc::CPlot9Doc& opened);

  protected:
    // While a command of the window runs (its dialogs open, its computation on the worker),
    // closing ends the command first: its computation is cancelled, its dialogs closed, and
    // the window closes once the command has returned. A modified document is closed only
    // once the user has answered "Save changes to <name>?" with Save (and the save succeeded)
    // or Discard; Cancel keeps the window open.
    void closeEvent(QCloseEvent* event) override;

  signals:
    void DocumentTitleChanged();

  private:
    // The modified mark of the title, from the document's flag.
    void ShowModified();

    std::unique_ptr<doc::CPlot9Doc> m_document;
    view::CPlot9View* m_view = nullptr;
    QString m_pathName;
    QString m_title;
    QString m_folderName;
};

}  // namespace app
