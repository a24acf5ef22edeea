// The lot record dialog: each edit reads its row as a typed lot and judges the whole record
// again through the standards' lot judging (a 10,000-lot record takes milliseconds), then
// rewrites the severity and outcome cells from the changed row on, since a lot's severity
// depends on every lot before it.
#include "dialogs/lot_record_dlg.h"

#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "dialogs/dialog_controls.h"
#include "dialogs/dialog_help.h"
#include "document/plot9_doc.h"
#include "document/record_scheme.h"
#include "document/safe_file.h"
#include "resources/command_ids.h"
#include "resources/lot_record_ids.h"
#include "resources/plan_dialog_ids.h"
#include "standards/lot_record_csv.h"
#include "standards/lot_record_table.h"

namespace dialogs {

// The record's table: Enter on a row (typing or not) asks for the next row, so that a lot is
// typed with Tab between its cells and Enter after its counts.
class LotRecordTable : public QTableWidget {
    Q_OBJECT

  public:
    using QTableWidget::QTableWidget;

    // Starts typing in a cell unless an editor is already open (moving to a cell may open one).
    void EditIfIdle(int row, int column) {
        // The call can arrive late, from the timer of OnAddLot, so the table may be hidden or the
        // row removed by then; both are tested before item() is used.
        if (isVisible() && state() != EditingState && row < rowCount()) {
            editItem(item(row, column));
        }
    }

  signals:
    void EnterOnRow(int row);

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        // While an editor is open, Enter belongs to it and is reported by closeEditor instead.
        // Returning without the base class keeps the key from also starting an edit here.
        if (enter && state() != EditingState) {
            emit EnterOnRow(currentRow());
            return;
        }
        QTableWidget::keyPressEvent(event);
    }
    // The delegate closes an editor with SubmitModelCache for Enter only (Tab moves on).
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
        // The base class closes the editor first, so that the slot behind EnterOnRow can move to
        // another cell or add a row. The delegate commits the text before it asks for the closing,
        // so the row has been read by then.
        QTableWidget::closeEditor(editor, hint);
        if (hint == QAbstractItemDelegate::SubmitModelCache) {
            emit EnterOnRow(currentRow());
        }
    }
};

namespace {

// Must equal the number of LotRecordColumn values and of header labels: the new row of OnAddLot
// gets its items by counting up to it.
constexpr int kColumnCount = 5;
constexpr double kHeadlineScale = 1.5;  // the state and next plan read at a glance
constexpr int kTableMinimumWidth = 760;
constexpr int kTableMinimumHeight = 360;
const QColor kRefusedColor(0xB0, 0x00, 0x00);

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

std::string Std(const QTableWidgetItem* item) {
    return item == nullptr ? std::string() : item->text().toStdString();
}

QTableWidgetItem* ReadOnlyItem() {
    auto* item = new QTableWidgetItem;
    // Leaving out ItemIsEditable keeps the severity and outcome cells from opening an editor under
    // the table's edit triggers, while their text can still be selected.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

QLabel* Headline(int id, QWidget* parent) {
    auto* label = new QLabel(parent);
    SetControlId(label, id);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * kHeadlineScale);
    font.setBold(true);
    label->setFont(font);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QString SchemeSummary(const standards::JudgingScheme& scheme) {
    QString text = Text("Scheme: " + standards::SchemeText(scheme) + "; " +
                        standards::RulesText(scheme.Rules));
    // One line per severity follows the scheme's own line, so the summary label has four lines
    // unless the texts bring breaks of their own.
    for (const standards::Severity s : {standards::Severity::Normal, standards::Severity::Tightened,
                                        standards::Severity::Reduced}) {
        std::string line = "\n";
        line += standards::SeverityName(s);
        line += ": ";
        line += standards::PlanLimitsText(scheme.PlanOf(s));
        text += Text(line);
    }
    return text;
}

QString AskCsvFileName(QWidget* parent) {
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Export the lot record"),
                                        QStringLiteral("lots.csv"),
                                        QStringLiteral("CSV files (*.csv)"));
}

void ShowFailure(QWidget* parent, const QString& message) {
    QMessageBox::warning(parent, QStringLiteral("Error"), message);
}

bool IsBlank(const standards::LotEntry& entry) {
    // The kind is tested as well as the texts, so that a restart row is not taken for a blank lot.
    return entry.Kind == standards::EntryKind::Lot && entry.Label.empty() && entry.Date.empty() &&
           entry.Counts.empty();
}

}  // namespace

// The dialog edits m_record, a copy of the document's record, and writes it back only in accept,
// so Cancel has nothing to undo. The scheme is copied too and stays the same while the dialog is
// open.
CLotRecordDlg::CLotRecordDlg(doc::CPlot9Doc& document, const standards::JudgingScheme& scheme,
                             QWidget* parent, LotRecordHooks hooks)
    : QDialog(parent),
      m_document(document),
      m_scheme(scheme),
      m_hooks(std::move(hooks)),
      m_record(document.LotRecord) {
    // Hooks left empty get the real file dialog and error box here, since calling an empty
    // std::function throws; OnExport can then call both without testing them.
    if (!m_hooks.ChooseExportFile) {
        m_hooks.ChooseExportFile = AskCsvFileName;
    }
    if (!m_hooks.ShowExportError) {
        m_hooks.ShowExportError = ShowFailure;
    }
    SetControlId(this, res::kLotRecordDialog);
    setWindowTitle(QStringLiteral("Lot record"));

    auto* summary = new QLabel(SchemeSummary(m_scheme), this);
    SetControlId(summary, res::kIdcLotRecordScheme);
    m_state = Headline(res::kIdcLotRecordState, this);
    m_next = Headline(res::kIdcLotRecordNext, this);

    m_table = new LotRecordTable(0, kColumnCount, this);
    SetControlId(m_table, res::kIdcLotRecordTable);
    m_table->setHorizontalHeaderLabels({QStringLiteral("Label"), QStringLiteral("Date"),
                                        QStringLiteral("Counts"), QStringLiteral("Severity"),
                                        QStringLiteral("Outcome")});
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // With all triggers on, moving to an editable cell is enough to start typing, which is what
    // lets Tab lead from label to date to counts.
    m_table->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_table->setTabKeyNavigation(true);
    m_table->setMinimumSize(kTableMinimumWidth, kTableMinimumHeight);
    connect(m_table, &QTableWidget::cellChanged, this, &CLotRecordDlg::OnCellChanged);
    connect(m_table, &LotRecordTable::EnterOnRow, this, [this](int row) {
        // On the last row Enter appends a lot, otherwise it goes to the label of the next row. An
        // empty table has current row -1, and -1 + 1 >= 0 holds, so Enter adds the first lot
        // there.
        if (row + 1 >= m_table->rowCount()) {
            OnAddLot();
        } else {
            m_table->setCurrentCell(row + 1, kLabelColumn);
        }
    });

    const auto button = [this](const char* text, int id) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        SetControlId(b, id);
        // None of the buttons may be auto-default: Enter is the key that ends a lot, and it should
        // not press a button or close the dialog.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* add = button("Add lot", res::kIdcLotRecordAdd);
    QPushButton* restart = button("Restart under tightened inspection", res::kIdcLotRecordRestart);
    QPushButton* remove = button("Remove lot", res::kIdcLotRecordRemove);
    QPushButton* exportCsv = button("Export CSV", res::kIdcLotRecordExport);
    connect(add, &QPushButton::clicked, this, &CLotRecordDlg::OnAddLot);
    connect(restart, &QPushButton::clicked, this, &CLotRecordDlg::OnAddRestart);
    connect(remove, &QPushButton::clicked, this, &CLotRecordDlg::OnRemoveLot);
    connect(exportCsv, &QPushButton::clicked, this, [this] { OnExport(); });
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    SetControlId(ok, res::kIdOk);
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    SetControlId(cancel, res::kIdCancel);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &CLotRecordDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CLotRecordDlg::reject);
    m_messageLine = new QLabel(this);
    SetControlId(m_messageLine, res::kIdcLotRecordMessageLine);
    m_messageLine->setWordWrap(true);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {add, restart, remove, exportCsv}) {
        buttons->addWidget(b);
    }
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* column = new QVBoxLayout(this);
    column->addWidget(summary);
    column->addWidget(m_state);
    column->addWidget(m_next);
    column->addWidget(m_table, 1);
    column->addWidget(m_messageLine);
    column->addLayout(buttons);
    // Runs after the labels and the message line exist, because the judging it ends with writes to
    // them.
    FillRows();
    std::vector<HelpEntry> help;
    for (int id : {res::kIdcLotRecordTable, res::kIdcLotRecordAdd, res::kIdcLotRecordRestart,
                   res::kIdcLotRecordRemove, res::kIdcLotRecordExport}) {
        help.push_back({id, res::kLotRecordHelpContext});
    }
    new DialogHelp(*this, help);
}

CLotRecordDlg::~CLotRecordDlg() {
    // The table outlives this part of the dialog: an editor it closes then must not call back.
    m_table->disconnect(this);
}

void CLotRecordDlg::FillRows() {
    // Setting an item emits cellChanged, which is already connected; the flag makes OnCellChanged
    // ignore these writes until the rows are complete.
    m_filling = true;
    const int rows = static_cast<int>(m_record.Entries.size());
    m_table->setUpdatesEnabled(false);
    m_table->setRowCount(rows);
    // One slot per entry, all empty: the entries come from the record and not from typed text.
    // From here on the table rows, m_record.Entries and m_typingProblems must keep the same length
    // and order, as they share one index.
    m_typingProblems.assign(m_record.Entries.size(), {});
    for (int r = 0; r < rows; ++r) {
        const standards::LotEntry& e = m_record.Entries[static_cast<std::size_t>(r)];
        m_table->setItem(r, kLabelColumn, new QTableWidgetItem(Text(e.Label)));
        m_table->setItem(r, kDateColumn, new QTableWidgetItem(Text(e.Date)));
        m_table->setItem(r, kCountsColumn,
                         new QTableWidgetItem(e.Kind == standards::EntryKind::Restart
                                                  ? Text(std::string(standards::kRestartWord))
                                                  : Text(standards::CountsText(e.Counts))));
        m_table->setItem(r, kSeverityColumn, ReadOnlyItem());
        m_table->setItem(r, kOutcomeColumn, ReadOnlyItem());
    }
    m_table->setUpdatesEnabled(true);
    m_filling = false;
    Rejudge();
    ShowJudgement(0);
}

void CLotRecordDlg::OnCellChanged(int row, int column) {
    // The last two columns are written by ShowJudgement, not typed, so a change there is no reason
    // to judge again.
    if (m_filling || column > kCountsColumn) {
        return;
    }
    // The whole row is read whichever cell changed, because label, date and counts are only
    // checked together as one lot.
    const standards::TypedLot typed = standards::ReadTypedLot(
        Std(m_table->item(row, kLabelColumn)), Std(m_table->item(row, kDateColumn)),
        Std(m_table->item(row, kCountsColumn)));
    const auto r = static_cast<std::size_t>(row);
    m_typingProblems[r] = typed.Ok ? std::string() : typed.Problem;
    // A row that does not read leaves its former entry in the record. The entry is then out of
    // date, and the text in m_typingProblems is what keeps it from being judged or stored.
    if (typed.Ok) {
        m_record.Entries[r] = typed.Entry;
    }
    Rejudge();
    // From the row before: whether a lot follows it can change how it is judged.
    ShowJudgement(row > 0 ? row - 1 : 0);
}

std::size_t CLotRecordDlg::TypedRows() const {
    std::size_t rows = m_record.Entries.size();
    // A blank last row is a lot begun and not typed: no lot yet, none that follows another.
    if (rows > 0 && IsBlank(m_record.Entries.back()) && m_typingProblems.back().empty()) {
        --rows;
    }
    return rows;
}

void CLotRecordDlg::Rejudge() {
    // Judging starts over from the first entry at each call, so nothing is left from a judgement
    // made before the edit.
    m_judged = standards::RecordJudgement{};
    m_judged.State = standards::StartOfScheme();
    const std::size_t rows = TypedRows();
    for (std::size_t i = 0; i < rows && !m_judged.Refused; ++i) {
        // A row that does not read ends the judging: it is added as a refused lot with the state
        // reached before it, and the lots after it get no judgement. The index is turned into a
        // lot number from 1, so index 2 is reported as "lot 3".
        if (!m_typingProblems[i].empty()) {
            standards::JudgedLot refused;
            refused.Entry = static_cast<int>(i) + 1;
            refused.Before = m_judged.State;
            refused.Verdict = standards::LotVerdict::Refused;
            refused.Refusal = "lot " + std::to_string(i + 1) + ", " + m_typingProblems[i];
            m_judged.Lots.push_back(refused);
            m_judged.Refused = true;
            break;
        }
        // The third argument says whether another lot follows. With 3 typed rows it is true, true,
        // false; a blank last row is outside rows and so does not count as a follower.
        standards::JudgeNextEntry(m_scheme, m_record.Entries[i], i + 1 < rows, m_judged);
    }
    m_state->setText(
        Text("After the last lot: " + standards::StateText(m_judged.State, m_scheme.Rules)));
    m_next->setText(Text(standards::NextLotText(m_scheme, m_judged)));
}

void CLotRecordDlg::ShowJudgement(int fromRow) {
    // The cells written below would otherwise come back through OnCellChanged.
    m_filling = true;
    const int rows = m_table->rowCount();
    for (int r = fromRow; r < rows; ++r) {
        const standards::RecordRow row =
            standards::RowOf(m_record, m_judged, static_cast<std::size_t>(r));
        QTableWidgetItem* severity = m_table->item(r, kSeverityColumn);
        QTableWidgetItem* outcome = m_table->item(r, kOutcomeColumn);
        severity->setText(Text(row[kSeverityColumn]));
        // Lots can be shorter than the table, since a refusal stops the judging and a blank last
        // row has no judgement, so the index is tested first. With 5 rows and unreadable text in
        // the third, r = 2 is the refused one and rows 3 and 4 have no lot to look at.
        const bool refused =
            static_cast<std::size_t>(r) < m_judged.Lots.size() &&
            m_judged.Lots[static_cast<std::size_t>(r)].Verdict == standards::LotVerdict::Refused;
        outcome->setText(Text(refused ? m_judged.Lots.back().Refusal : row[kOutcomeColumn]));
        // The default brush and the empty tooltip take the marks off a row that was refused before
        // and now passes.
        outcome->setForeground(refused ? QBrush(kRefusedColor) : QBrush());
        outcome->setToolTip(refused ? outcome->text() : QString());
    }
    m_filling = false;
    // A message from an earlier refusal of OK or of a full record goes away with the next edit.
    m_messageLine->clear();
}

void CLotRecordDlg::OnAddLot() {
    if (m_record.Entries.size() >= standards::kMaxRecordLots) {
        m_messageLine->setText(QStringLiteral("A record holds at most %1 lots.")
                                   .arg(static_cast<int>(standards::kMaxRecordLots)));
        return;
    }
    const int row = m_table->rowCount();
    // Without the flag the first setItem would reach OnCellChanged for a row that has no entry and
    // no problem slot yet, and index past the end of both vectors.
    m_filling = true;
    m_table->insertRow(row);
    for (int c = 0; c < kColumnCount; ++c) {
        m_table->setItem(row, c, c > kCountsColumn ? ReadOnlyItem() : new QTableWidgetItem);
    }
    m_filling = false;
    // Both vectors grow together, before Rejudge and ShowJudgement walk over the rows.
    m_record.Entries.emplace_back();
    m_typingProblems.emplace_back();
    Rejudge();
    ShowJudgement(row > 0 ? row - 1 : 0);
    m_table->setCurrentCell(row, kLabelColumn);
    // Once the editor that Enter closed is gone: an item cannot be edited while it closes.
    QTimer::singleShot(0, m_table,
                       [table = m_table, row] { table->EditIfIdle(row, kLabelColumn); });
}

void CLotRecordDlg::OnAddRestart() {
    OnAddLot();
    if (m_table->rowCount() > 0) {
        m_table->item(m_table->rowCount() - 1, kCountsColumn)
            ->setText(Text(std::string(standards::kRestartWord)));
    }
}

void CLotRecordDlg::OnRemoveLot() {
    const int row = m_table->currentRow();
    // The current row is -1 when no cell is current, and then there is nothing to remove.
    if (row < 0 || row >= m_table->rowCount()) {
        return;
    }
    // The row leaves the table and both vectors before the judging, so that the indexes agree
    // again. The display is refreshed from the row above, whose following lot has changed:
    // removing row 4 rewrites from row 3.
    m_table->removeRow(row);
    m_record.Entries.erase(m_record.Entries.begin() + row);
    m_typingProblems.erase(m_typingProblems.begin() + row);
    Rejudge();
    ShowJudgement(row > 0 ? row - 1 : 0);
}

bool CLotRecordDlg::OnExport() {
    const QString path = m_hooks.ChooseExportFile(this);
    if (path.isEmpty()) {
        return false;
    }
    // What is written is the record and judgement shown in the dialog, not the document's record,
    // so an export does not need OK first.
    const doc::FileResult written = doc::WriteFileSafely(
        QFile::encodeName(path).toStdString(), standards::RecordTableCsv(m_record, m_judged));
    // The result is false for a cancelled choice as well as for a failed write, but only the
    // failed write shows an error.
    if (!written.Ok) {
        m_hooks.ShowExportError(this, Text(written.Message));
    }
    return written.Ok;
}

void CLotRecordDlg::accept() {
    const std::size_t rows = TypedRows();
    std::string refusal;
    // Typing problems are looked for before the record is judged, since such a row still has its
    // former entry in m_record and judging that would pass values no longer on screen. The first
    // one found is reported.
    for (std::size_t i = 0; i < rows && refusal.empty(); ++i) {
        if (!m_typingProblems[i].empty()) {
            refusal = "lot " + std::to_string(i + 1) + ", " + m_typingProblems[i];
        }
    }
    standards::LotRecord kept;
    // The copy leaves out a blank last row. With no typed rows it is empty.
    kept.Entries.assign(m_record.Entries.begin(),
                        m_record.Entries.begin() + static_cast<std::ptrdiff_t>(rows));
    if (refusal.empty()) {
        // The judgement is made on exactly the entries that will be stored.
        refusal = standards::JudgeRecord(m_scheme, kept).Refusal();
    }
    if (!refusal.empty()) {
        // Nothing recorded changes: the document keeps the record it had.
        m_messageLine->setText(Text("The record cannot be kept: " + refusal + "."));
        return;
    }
    // The only place where the dialog changes the document, reached when no refusal is left.
    m_document.LotRecord = std::move(kept);
    QDialog::accept();
}

bool HoldsRecordableScheme(const doc::CPlot9Doc& document) {
    // The left side guards the dereference on the right, so a document without a scheme gives
    // false.
    return document.Scheme && doc::JudgingSchemeOf(*document.Scheme).Ok;
}

bool RunLotRecordCommand(doc::CPlot9Doc& document, QWidget* parent) {
    if (!document.Scheme) {
        return false;
    }
    const standards::JudgingSchemeLookup scheme = doc::JudgingSchemeOf(*document.Scheme);
    // The constructor needs a scheme that could be formed, so the command ends here, without
    // opening a dialog, when the lookup fails.
    if (!scheme.Ok) {
        return false;
    }
    CLotRecordDlg dialog(document, scheme.Scheme, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace dialogs

#include "lot_record_dlg.moc"
