// Answers the modal dialogs and message boxes a command opens, one step per window, so that a
// test drives a whole command as a user would and never blocks: past the deadline every modal
// window is closed and the script reports it.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "resources/search_dialog_ids.h"

namespace dialogs_test {

class ModalScript {
  public:
    using Match = std::function<bool(QWidget*)>;
    using Action = std::function<void(QWidget*)>;

    ModalScript() {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { Poll(); });
    }
    ~ModalScript() { m_poll.stop(); }
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    // The next window to answer: the first modal window matching after the previous one.
    ModalScript& Then(Match match, Action action) {
        m_steps.push_back({std::move(match), std::move(action)});
        return *this;
    }
    void Start(int deadlineMs = 20000) {
        m_deadlineMs = deadlineMs;
        m_clock.start();
        m_poll.start();
    }
    int StepsRun() const { return m_next; }
    bool AllRun() const { return m_next == static_cast<int>(m_steps.size()); }
    bool TimedOut() const { return m_timedOut; }

  private:
    struct Step {
        Match match;
        Action action;
    };

    void Poll() {
        if (m_clock.elapsed() > m_deadlineMs) {
            m_timedOut = true;
            m_poll.stop();
            while (QWidget* w = QApplication::activeModalWidget()) {
                if (auto* d = qobject_cast<QDialog*>(w)) {
                    d->reject();
                } else {
                    w->close();
                }
            }
            return;
        }
        if (AllRun()) {
            return;
        }
        QWidget* w = QApplication::activeModalWidget();
        if (w == nullptr || w == m_last || !w->isVisible()) {
            return;
        }
        Step& step = m_steps[static_cast<std::size_t>(m_next)];
        if (!step.match(w)) {
            return;
        }
        m_last = w;
        ++m_next;
        // Run the action from a fresh event, so that a window it opens gets its own loop while
        // this timer keeps polling.
        QPointer<QWidget> target(w);
        Action action = step.action;
        QTimer::singleShot(0, [target, action] {
            if (target) {
                action(target);
            }
        });
    }

    QTimer m_poll;
    QElapsedTimer m_clock;
    int m_deadlineMs = 20000;
    std::vector<Step> m_steps;
    int m_next = 0;
    QPointer<QWidget> m_last;
    bool m_timedOut = false;
};

inline ModalScript::Match IsDialog(int id) {
    return [id](QWidget* w) { return w->objectName() == QString::number(id); };
}

inline ModalScript::Match IsMessageBox() {
    return [](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; };
}

template <typename T = QWidget>
T* Control(QWidget* dialog, int id) {
    return dialog->findChild<T*>(QString::number(id));
}

// Types into an edit as a user would, after emptying it.
inline void Type(QWidget* dialog, int id, const QString& text) {
    auto* edit = Control<QLineEdit>(dialog, id);
    if (edit == nullptr) {
        return;
    }
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

inline void Click(QWidget* dialog, int id) {
    auto* button = Control<QPushButton>(dialog, id);
    if (button != nullptr) {
        QTest::mouseClick(button, Qt::LeftButton);
    }
}

inline QString TextOf(QWidget* dialog, int id) {
    if (auto* edit = Control<QLineEdit>(dialog, id)) {
        return edit->text();
    }
    return QString();
}

// Answers the quality criteria dialog with these objectives (percent, as typed) and OK.
inline ModalScript::Action Criteria(const char* aql, const char* lql, const char* alpha,
                                    const char* beta) {
    return [=](QWidget* w) {
        Type(w, res::kIdcCriteriaAql, QString::fromLatin1(aql));
        Type(w, res::kIdcCriteriaLql, QString::fromLatin1(lql));
        Type(w, res::kIdcCriteriaAlpha, QString::fromLatin1(alpha));
        Type(w, res::kIdcCriteriaBeta, QString::fromLatin1(beta));
        Click(w, 1);
    };
}

}  // namespace dialogs_test
