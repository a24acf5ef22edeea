// CLotRecordDlg, "Lot record": the lots inspected under the document's scheme in a table (label,
// date, counts, severity, outcome) typed in place, judged again from the first changed row at
// every edit, with where the rules stand and the next lot's plan above it; OK keeps the record
// in the document only when every lot judges, CSV export of the same columns.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "standards/lot_judging.h"

class QLabel;
class QTableWidget;

namespace doc {
class CPlot9Doc;
}

namespace dialogs {

class LotRecordTable;

// The modal questions of the export, replaceable so that tests answer them.
struct LotRecordHooks {
    // The CSV file to export to; an empty name when the user cancels.
    std::function<QString(QWidget* parent)> ChooseExportFile;
    std::function<void(QWidget* parent, const QString& message)> ShowExportError;
};

// The table's columns, in the order of the record's rows.
enum LotRecordColumn { kLabelColumn, kDateColumn, kCountsColumn, kSeverityColumn, kOutcomeColumn };

class CLotRecordDlg : public QDialog {
    Q_OBJECT

  public:
    // The document must hold a scheme the tables form.
    CLotRecordDlg(doc::CPlot9Doc& document, const standards::JudgingScheme& scheme,
                  QWidget* parent = nullptr, LotRecordHooks hooks = {});
    ~CLotRecordDlg() override;

    // The record as typed so far, and its judgement.
    const standards::LotRecord& Record() const { return m_record; }
    const standards::RecordJudgement& Judgement() const { return m_judged; }

    // Appends an empty row (or the restart) and starts typing its first cell.
    void OnAddLot();
    void OnAddRestart();
    void OnRemoveLot();
    bool OnExport();
    void accept() override;

  private:
    void FillRows();
    void OnCellChanged(int row, int column);
    // The rows that hold lots: all but a blank last row.
    std::size_t TypedRows() const;
    void Rejudge();
    void ShowJudgement(int fromRow);

    doc::CPlot9Doc& m_document;
    standards::JudgingScheme m_scheme;
    LotRecordHooks m_hooks;
    standards::LotRecord m_record;
    // Per row: why the typed text is no lot, empty when it reads.
    std::vector<std::string> m_typingProblems;
    standards::RecordJudgement m_judged;
    LotRecordTable* m_table = nullptr;
    QLabel* m_state = nullptr;
    QLabel* m_next = nullptr;
    QLabel* m_messageLine = nullptr;
    bool m_filling = false;
};

// "Lot record" from the menu: the dialog over the document's scheme; false when the document
// holds none or the user cancels.
bool RunLotRecordCommand(doc::CPlot9Doc& document, QWidget* parent);

// True when the document keeps a scheme whose lots can be recorded.
bool HoldsRecordableScheme(const doc::CPlot9Doc& document);

}  // namespace dialogs
