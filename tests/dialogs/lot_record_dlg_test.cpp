// The lot record dialog driven through its table: lots typed in place with Tab and Enter, the
// outcome filling as the counts are typed, a refused row saying why, edits and removals judging
// every later lot again, OK keeping only a record that judges, and the CSV export.
#include "dialogs/lot_record_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <iterator>

#include "dialogs/dialog_help.h"
#include "dialogs/standard_plan_dlg.h"
#include "document/plot9_doc.h"
#include "document/record_scheme.h"
#include "document/scheme_install.h"
#include "resources/command_ids.h"
#include "resources/lot_record_ids.h"
#include "resources/plan_dialog_ids.h"

namespace {

using dialogs::kCountsColumn;
using dialogs::kLabelColumn;
using dialogs::kOutcomeColumn;
using dialogs::kSeverityColumn;

// Lot size 500 at level II, AQL 1.0: normal n 50, tightened n 80, reduced n 20, all Ac 1 Re 2
// but the reduced Ac 0 Re 2.
class LotRecordDlgTest : public ::testing::Test {
  protected:
    // The dialog takes both the document and a judging scheme, so the scheme is derived from the
    // very record stored in the document. A test that replaces document.Scheme has to derive
    // scheme again, or the two disagree.
    void SetUp() override {
        standards::StandardQuery cell;
        cell.LotSize = 500;
        cell.AqlPercent = 1.0;
        document.Scheme = doc::SchemeRecordOf(cell, standards::SchemeSettings{});
        scheme = doc::JudgingSchemeOf(*document.Scheme).Scheme;
    }

    // Controls are found by object name, which is the resource id written in decimal. findChild
    // gives null when no child has both that name and the type T, and callers use the result at
    // once, so the id and T must match the dialog.
    template <typename T = QWidget>
    T* Control(QWidget& dlg, int id) {
        return dlg.findChild<T*>(QString::number(id));
    }
    QTableWidget* Table(QWidget& dlg) {
        return Control<QTableWidget>(dlg, res::kIdcLotRecordTable);
    }
    // A cell without an item reads as an empty string, so an expected "" holds both for an absent
    // item and for a blank one.
    QString Cell(QWidget& dlg, int row, int column) {
        const QTableWidgetItem* item = Table(dlg)->item(row, column);
        return item == nullptr ? QString() : item->text();
    }
    // The table's cell editor is a child of its viewport. An editor just closed can stay among the
    // children until Qt deletes it, hence the visibility test.
    static QLineEdit* OpenEditor(QTableWidget* table) {
        for (QLineEdit* editor : table->viewport()->findChildren<QLineEdit*>()) {
            if (editor->isVisible()) {
                return editor;
            }
        }
        return nullptr;
    }
    // Types into the editor open on the table's current cell, then the key that leaves it.
    void TypeCell(QWidget& dlg, const QString& text, Qt::Key leave) {
        QTableWidget* table = Table(dlg);
        // The previous key or button may have left events queued that open the next editor, so
        // they run before the search.
        QApplication::processEvents();
        QLineEdit* editor = OpenEditor(table);
        // When no editor is open, the current item's is opened by hand, so a test may go on from
        // the last key or jump with setCurrentCell first.
        if (editor == nullptr) {
            table->editItem(table->currentItem());
            QApplication::processEvents();
            editor = OpenEditor(table);
        }
        // An ASSERT in a helper returns from the helper alone: the failure is recorded and the
        // calling test goes on.
        ASSERT_NE(editor, nullptr);
        // Selecting first makes the typed text replace the old one. With an empty text no
        // character is sent, so the cell keeps what it held: "" passes over a cell and does not
        // clear it.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, leave);
        QApplication::processEvents();
    }

    doc::CPlot9Doc document;
    standards::JudgingScheme scheme;
};

TEST_F(LotRecordDlgTest, LotsTypedWithTabAndEnterAreJudgedAsTheCountsAreTyped) {
    dialogs::CLotRecordDlg dlg(document, scheme);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_EQ(Control<QLabel>(dlg, res::kIdcLotRecordNext)->text(),
              "Next lot 1: normal inspection, single plan n 50, Ac 1, Re 2");
    // Adding a row leaves its label as the current cell, where the first TypeCell types; Tab then
    // leads to the date and on to the counts.
    QTest::mouseClick(Control<QPushButton>(dlg, res::kIdcLotRecordAdd), Qt::LeftButton);
    TypeCell(dlg, "A-1", Qt::Key_Tab);
    TypeCell(dlg, "2027-01-04", Qt::Key_Tab);
    TypeCell(dlg, "2", Qt::Key_Return);  // Enter after the counts starts the next lot
    EXPECT_EQ(Cell(dlg, 0, kSeverityColumn), "normal");
    EXPECT_EQ(Cell(dlg, 0, kOutcomeColumn), "not accepted");
    // The second row exists only because Enter added it, and it must be current, since the next
    // TypeCell types wherever the current cell is.
    ASSERT_EQ(Table(dlg)->rowCount(), 2);
    EXPECT_EQ(Table(dlg)->currentRow(), 1);
    TypeCell(dlg, "A-2", Qt::Key_Tab);
    TypeCell(dlg, "", Qt::Key_Tab);
    TypeCell(dlg, "3", Qt::Key_Return);
    // The third lot gets neither label nor date: a count alone is enough for the row to be judged.
    TypeCell(dlg, "", Qt::Key_Tab);
    TypeCell(dlg, "", Qt::Key_Tab);
    TypeCell(dlg, "0", Qt::Key_Tab);
    EXPECT_EQ(Cell(dlg, 1, kOutcomeColumn), "not accepted");
    // Counts 2 and 3 both reach Re 2, so lots 1 and 2 are two rejections in a row and lot 3 falls
    // under tightened inspection, where its count 0 is within Ac 1.
    EXPECT_EQ(Cell(dlg, 2, kSeverityColumn), "tightened");
    EXPECT_EQ(Cell(dlg, 2, kOutcomeColumn), "accepted");
    // The two rejections that caused the switch were made under normal inspection, so the number
    // not accepted since tightening began is 0.
    EXPECT_EQ(Control<QLabel>(dlg, res::kIdcLotRecordState)->text(),
              "After the last lot: tightened inspection; 1 lot accepted in a row; 0 not accepted "
              "since tightened inspection began");
    EXPECT_EQ(Control<QLabel>(dlg, res::kIdcLotRecordNext)->text(),
              "Next lot 4: tightened inspection, single plan n 80, Ac 1, Re 2");

    // Editing the first lot judges every later lot again: one rejection does not tighten.
    Table(dlg)->setCurrentCell(0, kCountsColumn);
    // The count 2 becomes 0, which leaves lot 2 as the single rejection. Lot 3 goes back to normal
    // although its own row was not touched.
    TypeCell(dlg, "0", Qt::Key_Tab);
    EXPECT_EQ(Cell(dlg, 0, kOutcomeColumn), "accepted");
    EXPECT_EQ(Cell(dlg, 2, kSeverityColumn), "normal");

    QTest::mouseClick(Control<QPushButton>(dlg, res::kIdOk), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    ASSERT_EQ(document.LotRecord.Entries.size(), 3U);
    // The entry holds the edited count 0, not the 2 typed first.
    EXPECT_EQ(document.LotRecord.Entries[0], standards::LotOf({0}, "A-1", "2027-01-04"));
    EXPECT_EQ(document.LotRecord.Entries[1], standards::LotOf({3}, "A-2"));
}

TEST_F(LotRecordDlgTest, ARefusedRowSaysWhyAndOkKeepsTheRecordItHad) {
    document.LotRecord.Entries = {standards::LotOf({0}), standards::LotOf({0})};
    // A copy taken before the dialog exists, so that the record can be compared after the refused
    // OK.
    const standards::LotRecord before = document.LotRecord;
    dialogs::CLotRecordDlg dlg(document, scheme);
    dlg.show();
    Table(dlg)->setCurrentCell(1, kCountsColumn);
    // One accepted lot leaves normal inspection in force, so lot 2 is checked against n 50, and 51
    // is the smallest count out of range.
    TypeCell(dlg, "51", Qt::Key_Tab);
    EXPECT_EQ(Cell(dlg, 1, kOutcomeColumn),
              "lot 2, sample 1: the count 51 is above the sample size 50");
    // A refused lot shows no severity; the reason takes the place of the outcome.
    EXPECT_EQ(Cell(dlg, 1, kSeverityColumn), "");
    // Tab moved away from the counts, so the cell is made current again before it is retyped.
    Table(dlg)->setCurrentCell(1, kCountsColumn);
    TypeCell(dlg, "1x", Qt::Key_Tab);
    EXPECT_EQ(Cell(dlg, 1, kOutcomeColumn),
              "lot 2, counts: '1x' is not a whole number of non-conforming items");
    QTest::mouseClick(Control<QPushButton>(dlg, res::kIdOk), Qt::LeftButton);
    // With a refused row in the table OK neither closes the dialog nor writes to the document; the
    // message line repeats the row's own reason.
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(Control<QLabel>(dlg, res::kIdcLotRecordMessageLine)->text(),
              "The record cannot be kept: lot 2, counts: '1x' is not a whole number of "
              "non-conforming items.");
    EXPECT_EQ(document.LotRecord, before);

    // Removing the refused row leaves a record that judges.
    Table(dlg)->setCurrentCell(1, kLabelColumn);
    // The button removes the current row, which is why row 1 was made current just before.
    QTest::mouseClick(Control<QPushButton>(dlg, res::kIdcLotRecordRemove), Qt::LeftButton);
    EXPECT_EQ(Table(dlg)->rowCount(), 1);
    QTest::mouseClick(Control<QPushButton>(dlg, res::kIdOk), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(document.LotRecord.Entries.size(), 1U);
}

TEST_F(LotRecordDlgTest, DiscontinuationAndTheRestartRow) {
    // Every count of 2 reaches Re 2. Lots 1 and 2 are rejected under normal inspection, which
    // tightens it from lot 3; lots 3 to 7 are then five rejections under tightened inspection, and
    // the fifth discontinues it.
    for (int i = 0; i < 7; ++i) {
        document.LotRecord.Entries.push_back(standards::LotOf({2}));
    }
    dialogs::CLotRecordDlg dlg(document, scheme);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_EQ(Control<QLabel>(dlg, res::kIdcLotRecordNext)->text(),
              "Inspection discontinued (lot 7): restart under tightened inspection after "
              "corrective action");
    // The restart is appended as row 7, counted from 0, so it takes number 8 in the record and the
    // next lot is number 9.
    QTest::mouseClick(Control<QPushButton>(dlg, res::kIdcLotRecordRestart), Qt::LeftButton);
    EXPECT_EQ(Cell(dlg, 7, kCountsColumn), "restart");
    EXPECT_EQ(Cell(dlg, 7, kOutcomeColumn), "restart under tightened inspection");
    EXPECT_EQ(Control<QLabel>(dlg, res::kIdcLotRecordNext)->text(),
              "Next lot 9: tightened inspection, single plan n 80, Ac 1, Re 2");
}

TEST_F(LotRecordDlgTest, ContextHelpOpensTheLotRecordTopic) {
    dialogs::CLotRecordDlg dlg(document, scheme);
    const auto* help = dlg.findChild<dialogs::DialogHelp*>();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->ContextOf(res::kIdcLotRecordTable), res::kLotRecordHelpContext);
    EXPECT_EQ(help->ContextOf(res::kIdcLotRecordRestart), res::kLotRecordHelpContext);
}

TEST_F(LotRecordDlgTest, ExportWritesTheTablesColumnsAsCsv) {
    document.LotRecord.Entries = {standards::LotOf({0}, "A, 1", "2027-01-04"),
                                  standards::LotOf({2})};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lots.csv"));
    dialogs::LotRecordHooks hooks;
    // The hook stands in for the file chooser, so no modal dialog waits for a user. It holds path
    // by reference, and path is declared before the hooks and the dialog and so outlives them.
    hooks.ChooseExportFile = [&path](QWidget*) { return path; };
    dialogs::CLotRecordDlg dlg(document, scheme, nullptr, hooks);
    QTest::mouseClick(Control<QPushButton>(dlg, res::kIdcLotRecordExport), Qt::LeftButton);
    // Binary mode keeps line ends as they are in the file, so the comparison with "\n" is exact on
    // every platform.
    std::ifstream in(QFile::encodeName(path).toStdString(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The label with a comma is quoted so that it stays one field, and the second lot's blank
    // label and date still write their two empty fields.
    EXPECT_EQ(text,
              "label,date,counts,severity,outcome\n"
              "\"A, 1\",2027-01-04,0,normal,accepted\n"
              ",,2,normal,not accepted\n");
}

}  // namespace

namespace {

// The standard plan dialog opens the record of the scheme the document keeps, and only then.
TEST_F(LotRecordDlgTest, FromTheStandardPlanDialogOfASchemeDocument) {
    doc::CPlot9Doc plain;
    dialogs::CStandardPlanDlg withoutScheme(plain);
    EXPECT_FALSE(Control<QPushButton>(withoutScheme, res::kIdcStandardLotRecord)->isEnabled());

    // Two rejections make the next lot tightened, so the text read below shows that the document's
    // lots reached the record dialog.
    document.LotRecord.Entries = {standards::LotOf({2}), standards::LotOf({2})};
    dialogs::CStandardPlanDlg dlg(document);
    QPushButton* lots = Control<QPushButton>(dlg, res::kIdcStandardLotRecord);
    ASSERT_TRUE(lots->isEnabled());
    QString next;
    // The click below runs the record dialog modally and does not return until it closes. The
    // timer is therefore set first, and fires inside the dialog's own event loop.
    QTimer::singleShot(0, [&next] {
        auto* record = qobject_cast<dialogs::CLotRecordDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(record, nullptr);
        next = record->findChild<QLabel*>(QString::number(res::kIdcLotRecordNext))->text();
        // Closing the dialog ends its event loop and lets the click return; the text was copied
        // before that.
        record->reject();
    });
    QTest::mouseClick(lots, Qt::LeftButton);
    EXPECT_EQ(next, "Next lot 3: tightened inspection, single plan n 80, Ac 1, Re 2");
}

}  // namespace

namespace {

// A row begun after a lot still waiting for its second sample does not refuse that lot: only a
// typed lot follows it.
TEST_F(LotRecordDlgTest, ABlankNewRowLeavesAPendingLotWaiting) {
    standards::StandardQuery cell;
    cell.LotSize = 500;
    cell.AqlPercent = 1.0;
    cell.Type = standards::PlanType::Double;
    document.Scheme = doc::SchemeRecordOf(cell, standards::SchemeSettings{});
    // The scheme of SetUp judges single samples, so it is derived again from the double plan's
    // record.
    scheme = doc::JudgingSchemeOf(*document.Scheme).Scheme;
    // A count of 1 lies between Ac 0 and Re 2 of the first sample, so the lot is undecided and
    // waits for its second sample.
    document.LotRecord.Entries = {standards::LotOf({1})};
    dialogs::CLotRecordDlg dlg(document, scheme);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_EQ(Cell(dlg, 0, kOutcomeColumn), "take sample 2");
    QTest::mouseClick(Control<QPushButton>(dlg, res::kIdcLotRecordAdd), Qt::LeftButton);
    EXPECT_EQ(Cell(dlg, 0, kOutcomeColumn), "take sample 2");
    EXPECT_EQ(Control<QLabel>(dlg, res::kIdcLotRecordNext)->text(),
              "Lot 1: take sample 2 under normal inspection, double plan n 32+32, Ac 0,1, Re 2,2");
    TypeCell(dlg, "B", Qt::Key_Tab);
    TypeCell(dlg, "", Qt::Key_Tab);
    // The typed count turns the blank row into a lot that follows an undecided one, and lot 1 is
    // now refused.
    TypeCell(dlg, "0", Qt::Key_Tab);
    EXPECT_EQ(Cell(dlg, 0, kOutcomeColumn),
              "lot 1, sample 2: the lot is not decided yet; the count of sample 2 is needed "
              "before the next lot");
    // The row after the refused lot gets no outcome, though its count 0 is a valid one.
    EXPECT_EQ(Cell(dlg, 1, kOutcomeColumn), "");
}

}  // namespace
