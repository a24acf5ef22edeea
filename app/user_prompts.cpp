// Message boxes and file dialogs: QMessageBox and QFileDialog unless a replacement is set.
// The file dialogs offer the ".lw" documents first but append nothing: a document is any file
// under any name.
#include "app/user_prompts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <utility>

namespace app {

namespace {
// Holds the installed replacement. Being static inside the function, it is created on first use,
// so a setter works however early it is called. It starts empty, which tests as false and selects
// the real message box; the two functions below work the same way.
MessageHandler& Messages() {
    static MessageHandler handler;
    return handler;
}
FileNamePrompt& Prompt() {
    static FileNamePrompt prompt;
    return prompt;
}
SaveChangesPrompt& SaveQuestion() {
    static SaveChangesPrompt prompt;
    return prompt;
}
}  // namespace

// Passing an empty function removes the replacement and brings the real box back.
void SetSaveChangesPrompt(SaveChangesPrompt prompt) {
    SaveQuestion() = std::move(prompt);
}

// A replacement decides alone: its answer is returned as it is, and parent is not used.
SaveChangesAnswer AskSaveChanges(QWidget* parent, const QString& documentName) {
    if (SaveQuestion()) {
        return SaveQuestion()(documentName);
    }
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Lotwise"),
                    QObject::tr("Save changes to %1?").arg(documentName),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setObjectName(QString::fromLatin1(kSaveChangesBoxName));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Save:
            return SaveChangesAnswer::Save;
        case QMessageBox::Discard:
            return SaveChangesAnswer::Discard;
        // Cancel is also the answer when the box is dismissed without a choice, so the caller is
        // never told to discard changes the user did not agree to lose.
        default:
            return SaveChangesAnswer::Cancel;
    }
}

void SetMessageHandler(MessageHandler handler) {
    Messages() = std::move(handler);
}

void ShowMessage(QWidget* parent, const QString& caption, const QString& text) {
    if (Messages()) {
        // The replacement takes the place of the box, so the call returns without waiting for a
        // user.
        Messages()(caption, text);
        return;
    }
    QMessageBox::warning(parent, caption, text, QMessageBox::Ok);
}

void SetFileNamePrompt(FileNamePrompt prompt) {
    Prompt() = std::move(prompt);
}

// A replacement's name is passed on unchecked, without the filters or the existing-file rule of
// the real dialog. An empty string means no file was chosen, and callers test for it.
QString AskFileName(QWidget* parent, bool save, const QString& suggested) {
    if (Prompt()) {
        return Prompt()(save, suggested);
    }
    const std::unique_ptr<QFileDialog> dialog = NewDocumentFileDialog(parent, save, suggested);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
        return {};
    }
    return dialog->selectedFiles().constFirst();
}

QStringList DocumentFileFilters() {
    return {QObject::tr("Lotwise documents (*.lw)"), QObject::tr("All files (*)")};
}

std::unique_ptr<QFileDialog> NewDocumentFileDialog(QWidget* parent, bool save,
                                                   const QString& suggested) {
    auto dialog = std::make_unique<QFileDialog>(
        parent, save ? QObject::tr("Save As") : QObject::tr("Open"), QString());
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Opening accepts only a file that exists, while saving has to allow a name that does not
    // exist yet.
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setNameFilters(DocumentFileFilters());
    dialog->setDefaultSuffix(QString());
    // Without a suggestion nothing is preselected, as when OnFileOpen asks.
    if (!suggested.isEmpty()) {
        dialog->selectFile(suggested);
    }
    return dialog;
}

}  // namespace app
