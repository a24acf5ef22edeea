// Message boxes and file dialogs: QMessageBox and QFileDialog unless a replacement is set.
// The file dialogs have no filter: documents have no extension of their own.
#include "app/user_prompts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <utility>

namespace app {

namespace {
MessageHandler& Messages() {
    static MessageHandler handler;
    return handler;
}
FileNamePrompt& Prompt() {
    static FileNamePrompt prompt;
    return prompt;
}
}  // namespace

void SetMessageHandler(MessageHandler handler) {
    Messages() = std::move(handler);
}

void ShowMessage(QWidget* parent, const QString& caption, const QString& text) {
    if (Messages()) {
        Messages()(caption, text);
        return;
    }
    QMessageBox::warning(parent, caption, text, QMessageBox::Ok);
}

void SetFileNamePrompt(FileNamePrompt prompt) {
    Prompt() = std::move(prompt);
}

QString AskFileName(QWidget* parent, bool save, const QString& suggested) {
    if (Prompt()) {
        return Prompt()(save, suggested);
    }
    if (save) {
        return QFileDialog::getSaveFileName(parent, QObject::tr("Save As"), suggested);
    }
    return QFileDialog::getOpenFileName(parent, QObject::tr("Open"), suggested);
}

}  // namespace app
