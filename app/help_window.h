// The help window: the program's help topics, opened at a context number (17 at start-up,
// 1 to 16 from the dialogs), with a list of all topics beside the text.
#pragma once

#include <QWidget>

class QListWidget;
class QTextBrowser;

namespace app {

class HelpWindow : public QWidget {
    Q_OBJECT

  public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the topic of a context number and brings the window up; other numbers are ignored.
    void OpenContext(int context);
    int CurrentContext() const { return m_context; }
    QTextBrowser* Browser() const { return m_browser; }

  private:
    void ShowTopic(int context);

    QListWidget* m_topics = nullptr;
    QTextBrowser* m_browser = nullptr;
    int m_context = 0;
};

}  // namespace app
