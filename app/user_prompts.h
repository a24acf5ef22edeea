// The message boxes and file-name prompts of the shell, behind replaceable functions so that
// tests on the offscreen platform can answer them instead of a user.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QFileDialog;
class QWidget;

namespace app {

// Shows a warning message box with an OK button (the default) or hands it to the installed
// replacement.
using MessageHandler = std::function<void(const QString& caption, const QString& text)>;
void SetMessageHandler(MessageHandler handler);
void ShowMessage(QWidget* parent, const QString& caption, const QString& text);

// Asks for a file name to open (save false) or to save under (save true, suggested as the
// first proposal); empty when the user cancels.
using FileNamePrompt = std::function<QString(bool save, const QString& suggested)>;
void SetFileNamePrompt(FileNamePrompt prompt);
QString AskFileName(QWidget* parent, bool save, const QString& suggested);

// The answer to "Save changes to <name>?", asked before a modified document's window closes.
enum class SaveChangesAnswer { Save, Discard, Cancel };
// The object name of its message box, for the tests that answer it.
inline constexpr const char* kSaveChangesBoxName = "saveChangesBox";
// Asks with a question box (Save, Discard, Cancel; Save the default, Escape cancels) or hands
// the question, with the document's name, to the installed replacement.
using SaveChangesPrompt = std::function<SaveChangesAnswer(const QString& documentName)>;
void SetSaveChangesPrompt(SaveChangesPrompt prompt);
SaveChangesAnswer AskSaveChanges(QWidget* parent, const QString& documentName);

// The filters of the document file dialogs, the documents' own first.
QStringList DocumentFileFilters();
// The file dialog AskFileName runs: Open or Save As, the document filters, and no default
// suffix, so that a name is taken exactly as the user types it, whatever filter is chosen.
std::unique_ptr<QFileDialog> NewDocumentFileDialog(QWidget* parent, bool save,
                                                   const QString& suggested);

}  // namespace app
