// A started desktop shell for the tests, with message boxes and file prompts answered by the
// test, and helpers to walk the menu bar.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "app/child_frame.h"
#include "app/main_frame.h"
#include "app/plot9_app.h"
#include "app/user_prompts.h"

namespace shelltest {

class Shell : public ::testing::Test {
  protected:
    void SetUp() override {
        QSettings(QStringLiteral("Local AppWizard-Generated Applications"),
                  QStringLiteral("lotwise"))
            .clear();
        app::SetMessageHandler(
            [this](const QString&, const QString& text) { m_messages.append(text); });
        app::SetFileNamePrompt([this](bool save, const QString&) {
            m_lastPromptWasSave = save;
            return m_nextFileName;
        });
        // Closing a modified document asks; the tests answer, Discard unless they say.
        app::SetSaveChangesPrompt([this](const QString& name) {
            m_saveQuestions.append(name);
            return m_saveAnswer;
        });
        Start({QStringLiteral("lotwise")});
    }
    void TearDown() override {
        m_app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app::SetMessageHandler(nullptr);
        app::SetFileNamePrompt(nullptr);
        app::SetSaveChangesPrompt(nullptr);
    }
    bool Start(const QStringList& arguments) {
        m_app.reset();
        m_app = std::make_unique<app::CPlot9App>();
        return m_app->InitInstance(arguments);
    }
    app::CMainFrame& Frame() const { return *m_app->MainFrame(); }
    app::CChildFrame* Active() const { return Frame().ActiveChild(); }
    std::size_t WindowCount() const { return Frame().Children().size(); }
    bool Run(int id) { return Frame().ExecuteCommand(id); }
    // Closes a document window the way its Close command does, and lets it go.
    void CloseWindow(app::CChildFrame* child) {
        child->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString Scratch(const QString& name) const { return m_dir.filePath(name); }

    std::unique_ptr<app::CPlot9App> m_app;
    QStringList m_messages;
    QString m_nextFileName;
    bool m_lastPromptWasSave = false;
    QStringList m_saveQuestions;  // the document names asked about, in order
    app::SaveChangesAnswer m_saveAnswer = app::SaveChangesAnswer::Discard;
    QTemporaryDir m_dir;
};

// A window's title as its title bar shows it: the "[*]" placeholder becomes "*" when the
// window is marked modified and goes otherwise.
inline QString ShownTitle(const QWidget* window) {
    QString title = window->windowTitle();
    return title.replace(QStringLiteral("[*]"),
                         window->isWindowModified() ? QStringLiteral("*") : QString());
}

// The popup titles of the menu bar, left to right.
inline QStringList MenuBarTitles(QMenuBar* bar) {
    QStringList titles;
    for (QAction* action : bar->actions()) {
        titles.append(action->text());
    }
    return titles;
}

// The items of a popup as "text=id", separators as "-", sub-popups as "[title]".
inline QStringList PopupItems(QMenu* menu) {
    QStringList items;
    for (QAction* action : menu->actions()) {
        if (!action->isVisible()) {
            continue;
        }
        if (action->isSeparator()) {
            items.append(QStringLiteral("-"));
        } else if (action->menu() != nullptr) {
            items.append(QStringLiteral("[%1]").arg(action->text()));
        } else {
            items.append(QStringLiteral("%1=%2").arg(action->text()).arg(action->data().toInt()));
        }
    }
    return items;
}

inline QMenu* Popup(QMenuBar* bar, int index) {
    return bar->actions().at(index)->menu();
}

}  // namespace shelltest
