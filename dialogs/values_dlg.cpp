// The values list and its export: the columns and cells come from the document's values
// export, so the list, the export file and lotwise-cli agree; each column is 85 pixels wide, or
// wider where its header needs the room.
#include "dialogs/values_dlg.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/dialog_controls.h"
#include "document/scheme_values_export.h"
#include "document/values_export.h"
#include "resources/curve_dialog_ids.h"

namespace dialogs {

namespace {

// Fills the list once, while the dialog is being constructed, with either the columns of an
// inspection scheme or those of a single plan, and writes the document's values to a text file on
// request. The constructor settles the hooks, builds the widgets and then runs the fill, which
// picks one of the two layouts. The rows are not refreshed afterwards, and the export reads the
// document again rather than the list. The document is held by reference, so it must outlive the
// dialog.
constexpr int kColumnWidth = 85;
constexpr int kListMinimumHeight = 320;

}  // namespace

// The dialog has two owners, the returned pointer and the Qt parent, so the pointer must be
// released before the parent is destroyed; deleting the dialog first detaches it from the parent.
std::unique_ptr<QFileDialog> NewExportFileDialog(QWidget* parent) {
    auto dialog = std::make_unique<QFileDialog>(parent);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // Qt appends the suffix to a name typed without one: "lot" comes back as "lot.txt".
    dialog->setDefaultSuffix(QStringLiteral("txt"));
    dialog->setDirectory(QDir::currentPath());
    dialog->selectFile(QStringLiteral("courbe.txt"));
    dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
    return dialog;
}

QString AskExportFileName(QWidget* parent) {
    const std::unique_ptr<QFileDialog> dialog = NewExportFileDialog(parent);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
        return {};
    }
    return dialog->selectedFiles().constFirst();
}

void ShowExportFailure(QWidget* parent, const QString& message) {
    QMessageBox::warning(parent, QStringLiteral("Error"), message);
}

CValuesDlg::CValuesDlg(const doc::CPlot9Doc& document, QWidget* parent, ValuesDialogHooks hooks)
    : QDialog(parent), m_document(document), m_hooks(std::move(hooks)) {
    // Each hook is defaulted on its own, so a caller may replace just one. OnExportValues calls
    // both unchecked, and calling an empty std::function throws.
    if (!m_hooks.ChooseExportFile) {
        m_hooks.ChooseExportFile = AskExportFileName;
    }
    if (!m_hooks.ShowExportError) {
        m_hooks.ShowExportError = ShowExportFailure;
    }
    setWindowTitle(QStringLiteral("Values :"));
    m_list = new QTreeWidget(this);
    SetControlId(m_list, res::kValuesList);
    m_list->setRootIsDecorated(false);
    m_list->setItemsExpandable(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A stretched last section would take up the spare width and override the width set for that
    // column.
    m_list->header()->setStretchLastSection(false);
    // Room for five columns at the base width: 5 * 85 + 24 = 449 pixels.
    m_list->setMinimumSize(5 * kColumnWidth + 24, kListMinimumHeight);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    SetControlId(ok, res::kCurveDialogOk);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CValuesDlg::accept);
    auto* exportButton = new QPushButton(QStringLiteral("Export values"), this);
    SetControlId(exportButton, res::kExportValuesButton);
    // Push buttons in a QDialog are auto-default, so without this Enter would start an export
    // whenever this button had the focus, instead of pressing OK.
    exportButton->setAutoDefault(false);
    connect(exportButton, &QPushButton::clicked, this, [this] { OnExportValues(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(exportButton);
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_list);
    column->addLayout(buttons);
    // Comes last because the fill needs m_list and its minimum width already set.
    OnInitDialog();
}

void CValuesDlg::OnInitDialog() {
    if (doc::ListsSchemeValues(m_document)) {
        ShowSchemeValues();
        return;
    }
    const doc::ValuesColumns columns = doc::ChooseValuesColumns(m_document);
    m_list->setColumnCount(columns.Count);
    if (columns.Count == 0) {
        return;  // no plan installed: no columns, no rows
    }
    QStringList headers;
    for (const std::string& header : doc::ValuesHeaders(columns.Count, m_document.CountKind)) {
        headers << QString::fromStdString(header);
    }
    m_list->setHeaderLabels(headers);
    // A header is never cut: "Mean Quality After Control" needs more than 85 pixels, and the
    // list is made wide enough to show every column without scrolling.
    int allColumns = 0;
    for (int c = 0; c < columns.Count; ++c) {
        // The size hint depends on the header text, so the labels must be set first. A hint of 60
        // gives 85, a hint of 140 gives 140.
        const int width = std::max(kColumnWidth, m_list->header()->sectionSizeHint(c));
        m_list->setColumnWidth(c, width);
        allColumns += width;
    }
    const int scrollBar = m_list->verticalScrollBar()->sizeHint().width();
    // Only ever raises the minimum: five 85-pixel columns with a 1-pixel frame and a 17-pixel
    // scroll bar need 444, so 449 stays.
    m_list->setMinimumWidth(
        std::max(m_list->minimumWidth(), allColumns + 2 * m_list->frameWidth() + scrollBar));
    const int rows = doc::ValuesRowCount(m_document);
    QList<QTreeWidgetItem*> items;
    items.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        QStringList cells;
        for (const std::string& cell : doc::ValuesListRow(m_document, columns, r)) {
            cells << QString::fromStdString(cell);
        }
        items << new QTreeWidgetItem(cells);
    }
    // The items are created without a parent; the tree takes ownership of them here, in one
    // insertion.
    m_list->addTopLevelItems(items);
}

void CValuesDlg::ShowSchemeValues() {
    const std::vector<std::string> headers = doc::SchemeValuesHeaders(m_document);
    m_list->setColumnCount(static_cast<int>(headers.size()));
    QStringList labels;
    for (const std::string& header : headers) {
        labels << QString::fromStdString(header);
    }
    m_list->setHeaderLabels(labels);
    QList<QTreeWidgetItem*> items;
    for (int r = 0; r < doc::SchemeValuesRowCount(m_document); ++r) {
        QStringList cells;
        for (const std::string& cell : doc::SchemeValuesListRow(m_document, r)) {
            cells << QString::fromStdString(cell);
        }
        items << new QTreeWidgetItem(cells);
    }
    m_list->addTopLevelItems(items);
    // Runs after the rows are added, since the widths are measured from cells as well as headers.
    // Neither the 85-pixel floor nor the widening of the list applies here, so wide scheme tables
    // scroll sideways.
    for (int c = 0; c < m_list->columnCount(); ++c) {
        m_list->resizeColumnToContents(c);
    }
}

bool CValuesDlg::OnExportValues() {
    const QString path = m_hooks.ChooseExportFile(this);
    // Cancelling returns false without a message; a failed write also returns false, but is shown
    // first.
    if (path.isEmpty()) {
        return false;
    }
    const doc::FileResult result =
        doc::WriteValuesExport(QFile::encodeName(path).toStdString(), m_document);
    if (!result.Ok) {
        m_hooks.ShowExportError(this, QString::fromLocal8Bit(result.Message.c_str()));
        return false;
    }
    return true;
}

}  // namespace dialogs
