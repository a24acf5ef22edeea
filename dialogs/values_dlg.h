// CValuesDlg, "Values :": the computed values of the installed plan in a report list (2, 3 or 5
// columns by lot kind, defect removal and lot size, one row per computed point) and their
// export to a semicolon-separated text file chosen with the save dialog.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

class QFileDialog;
class QTreeWidget;

namespace doc {
class CPlot9Doc;
}

namespace dialogs {

// The modal questions of the export, replaceable so that tests answer them.
struct ValuesDialogHooks {
    // The file to export to; an empty name when the user cancels. Default: AskExportFileName.
    std::function<QString(QWidget* parent)> ChooseExportFile;
    // Shows why an export failed. Default: ShowExportFailure.
    std::function<void(QWidget* parent, const QString& message)> ShowExportError;
};

// The save dialog of the export: default suffix "txt", proposed name "courbe.txt" in the
// current directory, confirmation before an existing file is replaced, no filter list.
std::unique_ptr<QFileDialog> NewExportFileDialog(QWidget* parent);
// Runs that dialog; the chosen file, or empty when cancelled.
QString AskExportFileName(QWidget* parent);
// A warning message box with the caption "Error".
void ShowExportFailure(QWidget* parent, const QString& message);

class CValuesDlg : public QDialog {
    Q_OBJECT

  public:
    explicit CValuesDlg(const doc::CPlot9Doc& document, QWidget* parent = nullptr,
                        ValuesDialogHooks hooks = {});

    // Export values: asks for a file and writes the values; a failure is shown, and leaves any
    // earlier file as it was. Returns true when a file was written.
    bool OnExportValues();

  private:
    void OnInitDialog();
    // A document keeping an inspection scheme lists the scheme's columns.
    void ShowSchemeValues();

    const doc::CPlot9Doc& m_document;
    ValuesDialogHooks m_hooks;
    QTreeWidget* m_list = nullptr;
};

}  // namespace dialogs
