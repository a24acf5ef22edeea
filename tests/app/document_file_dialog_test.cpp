// The Open and Save As file dialogs driven through their widgets: the documents' filter beside
// "All files (*)", and every name taken exactly as typed (nothing appended), whatever filter is
// chosen.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/user_prompts.h"

namespace {

// Checks the dialogs made by app::NewDocumentFileDialog, first their settings, then the path they
// yield once a name is typed. The typing tests go through one helper that shows the dialog, sends
// key strokes and reads the selection back. Each test that needs a folder makes its own temporary
// one. The order of this list matters, because its front is expected to be the preselected filter.
const QStringList kFilters = {QStringLiteral("Lotwise documents (*.lw)"),
                              QStringLiteral("All files (*)")};

// Types a name into the dialog's file name field and confirms with Enter, as a user does.
QString TypeAndConfirm(QFileDialog& dialog, const QString& folder, const QString& name) {
    // A native dialog has no Qt child widgets to search or type into, so this must be set before
    // the dialog is shown.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDirectory(folder);
    dialog.show();
    // The object name comes from Qt's own dialog, not from the application.
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    EXPECT_NE(edit, nullptr);
    // EXPECT_NE records the failure but goes on, and ASSERT_NE cannot be used in a function that
    // returns a value, so the null case leaves here.
    if (edit == nullptr) {
        return {};
    }
    edit->setFocus();
    // Clears a proposed name, which the typed text would otherwise join.
    edit->clear();
    QTest::keyClicks(edit, name);
    QTest::keyClick(edit, Qt::Key_Return);
    // A dialog that did not accept the name gives an empty string, which then fails the caller's
    // comparison with the full path.
    if (dialog.result() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

TEST(DocumentFileDialog, OffersTheDocumentsFilterFirstBesideAllFiles) {
    for (bool save : {true, false}) {
        const std::unique_ptr<QFileDialog> dialog = app::NewDocumentFileDialog(nullptr, save, {});
        EXPECT_EQ(dialog->nameFilters(), kFilters) << save;
        EXPECT_EQ(dialog->selectedNameFilter(), kFilters.front()) << save;
        // With a default suffix set, Qt would append it to names typed without one.
        EXPECT_EQ(dialog->defaultSuffix(), QString()) << save;
        EXPECT_EQ(dialog->acceptMode(), save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog->windowTitle(), save ? QStringLiteral("Save As") : QStringLiteral("Open"));
    }
}

TEST(DocumentFileDialog, SaveTakesTheNameAsTypedUnderEitherFilter) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const QString& filter : kFilters) {
        // Two filters and three names make six fresh dialogs, so no selection carries over. Under
        // the "*.lw" filter, "plan" must stay "plan". Accepting creates no file, so a repeated
        // name meets no existing one.
        for (const QString& name :
             {QStringLiteral("plan"), QStringLiteral("plan.lw"), QStringLiteral("plan.txt")}) {
            const std::unique_ptr<QFileDialog> dialog =
                app::NewDocumentFileDialog(nullptr, true, {});
            dialog->selectNameFilter(filter);
            EXPECT_EQ(TypeAndConfirm(*dialog, folder.path(), name).toStdString(),
                      folder.filePath(name).toStdString())
                << filter.toStdString();
        }
    }
}

TEST(DocumentFileDialog, OpenTakesAFileOfAnyName) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString name = QStringLiteral("plan without extension");
    // The file must exist to be opened; its name does not match the preselected "*.lw" filter.
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const std::unique_ptr<QFileDialog> dialog = app::NewDocumentFileDialog(nullptr, false, {});
    EXPECT_EQ(TypeAndConfirm(*dialog, folder.path(), name).toStdString(),
              folder.filePath(name).toStdString());
}

TEST(DocumentFileDialog, SaveAsProposesTheDocumentsFileInItsFolder) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Only the path is handed over; no file is created there.
    const QString path = folder.filePath(QStringLiteral("saved before"));
    const std::unique_ptr<QFileDialog> dialog = app::NewDocumentFileDialog(nullptr, true, path);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->show();
    // Canonical paths resolve symbolic links, so a temporary folder reached through one still
    // compares equal.
    EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(folder.path()).canonicalPath());
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    // The field holds the bare name, as the folder is already the dialog's directory.
    EXPECT_EQ(edit->text(), QStringLiteral("saved before"));
}

}  // namespace
