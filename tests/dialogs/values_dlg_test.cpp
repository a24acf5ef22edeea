// The values list driven through its widgets: its columns and rows by lot kind, removal and lot
// size, the cell formats, the rows of the last computation, and "Export values" through the
// save dialog to a file compared byte for byte, with a failed export shown and harmless.
#include "dialogs/values_dlg.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QAccessible>
#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <csignal>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "document/curve_driver.h"
#include "document/plot9_doc.h"
#include "resources/curve_dialog_ids.h"

namespace {

std::string ReadFile(const QString& path) {
    std::ifstream in(QFile::encodeName(path).toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const QString& path, const std::string& bytes) {
    std::ofstream out(QFile::encodeName(path).toStdString(), std::ios::binary);
    out << bytes;
}

// A single plan n = 100, c = 4 on lots of 1000 items whose defects are removed, computed at
// 0, 5, 10, 15 and 20 % non-conforming.
class ValuesDlgTest : public ::testing::Test {
  protected:
    void SetUp() override {
        document.PlanKind = doc::PlanKind::Single;
        document.SinglePlan.LotSize = 1000;
        document.SinglePlan.DefectRemoval = doc::kRemoveDefects;
        document.Range.PointCount = 4;
        doc::ComputeCurves(document);
        ASSERT_TRUE(folder.isValid());
        hooks.ChooseExportFile = [this](QWidget* parent) {
            ++asked;
            EXPECT_EQ(parent, &*dialog);
            return answer;
        };
        hooks.ShowExportError = [this](QWidget*, const QString& message) { shown << message; };
    }
    void Open() {
        dialog.emplace(document, nullptr, hooks);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&*dialog));
    }
    QTreeWidget* List() {
        return dialog->findChild<QTreeWidget*>(QString::number(res::kValuesList));
    }
    QStringList Headers() {
        QStringList headers;
        for (int c = 0; c < List()->columnCount(); ++c) {
            headers << List()->headerItem()->text(c);
        }
        return headers;
    }
    QStringList Row(int r) {
        QStringList cells;
        for (int c = 0; c < List()->columnCount(); ++c) {
            cells << List()->topLevelItem(r)->text(c);
        }
        return cells;
    }
    void ClickExport() {
        QTest::mouseClick(
            dialog->findChild<QPushButton*>(QString::number(res::kExportValuesButton)),
            Qt::LeftButton);
    }

    doc::CPlot9Doc document;
    QTemporaryDir folder;
    dialogs::ValuesDialogHooks hooks;
    QString answer;  // what the save dialog answers
    int asked = 0;
    QStringList shown;  // the failures shown
    std::optional<dialogs::CValuesDlg> dialog;
};

// The five columns of the plan above, worked by hand from the binomial distribution: at 5 %
// the acceptance probability is P(X <= 4) = 0.435981 for X ~ Bin(100, 0.05), the mean quality
// after control 900 x 0.435981 x 0.05 / 1000 and the mean quality control
// 100 x 0.435981 + 1000 x 0.564019; the curve values carry six significant digits.
const char* const kExportFixture =
    "% non conform;Efficiency;Mean Controlled Number;Mean Quality After Control;"
    "Mean Quality Control\r\n"
    "0;100;100;0;100\r\n"
    "5;43.5981;100;1.96192;607.617\r\n"
    "10;2.37111;100;0.2134;978.66\r\n"
    "15;0.0425514;100;0.00574444;999.617\r\n"
    "20;0.000370317;100;6.66571e-05;999.997\r\n";

TEST_F(ValuesDlgTest, ListsTheFiveColumnsInTheirFormats) {
    Open();
    EXPECT_EQ(dialog->windowTitle(), "Values :");
    EXPECT_EQ(Headers(), QStringList({"% non conform", "Efficiency", "Mean Controlled Number",
                                      "Mean Quality After Control", "Mean Quality Control"}));
    // 85 pixels where the header fits in them ("Efficiency"), wider where it does not.
    EXPECT_EQ(List()->columnWidth(1), 85);
    for (int c = 0; c < 5; ++c) {
        EXPECT_GE(List()->columnWidth(c), 85) << c;
    }
    ASSERT_EQ(List()->topLevelItemCount(), 5);
    EXPECT_EQ(Row(0), QStringList({" 0.000", "100.00000", "    100.0", " 0.000", "    100.0"}));
    EXPECT_EQ(Row(1), QStringList({" 5.000", "43.59810", "    100.0", " 1.962", "    607.6"}));
    EXPECT_EQ(Row(4), QStringList({"20.000", "0.00037", "    100.0", " 0.000", "   1000.0"}));
}

TEST_F(ValuesDlgTest, EveryHeaderShowsUncutWithoutScrolling) {
    Open();
    QHeaderView* header = List()->header();
    const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int c = 0; c < List()->columnCount(); ++c) {
        const QString text = List()->headerItem()->text(c);
        EXPECT_GE(header->sectionSize(c), header->fontMetrics().horizontalAdvance(text) + margin)
            << text.toStdString();
    }
    // The dialog opens wide enough for all five columns side by side.
    EXPECT_LE(header->length(), List()->viewport()->width());
    EXPECT_EQ(List()->horizontalScrollBar()->maximum(), 0);
}

TEST_F(ValuesDlgTest, ColumnsFollowLotKindRemovalAndLotSize) {
    struct Case {
        const char* what;
        std::uint8_t lotKind;
        std::uint8_t removal;
        int lotSize;
        int columns;
    };
    const Case cases[] = {
        {"single lot: its exact mean controlled number", engine::kSingleLot, doc::kRemoveDefects,
         1000, 3},
        {"no removal of defects", engine::kManyLots, doc::kNoDefectRemoval, 1000, 3},
        {"lot size 1000001", engine::kManyLots, doc::kRemoveDefects, 1000001, 3},
        {"lot size 1000000", engine::kManyLots, doc::kRemoveDefects, 1000000, 5},
    };
    const QStringList all = {"% non conform", "Efficiency", "Mean Controlled Number",
                             "Mean Quality After Control", "Mean Quality Control"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        document.SinglePlan.LotKind = c.lotKind;
        document.SinglePlan.DefectRemoval = c.removal;
        document.SinglePlan.LotSize = c.lotSize;
        doc::ComputeCurves(document);
        Open();
        EXPECT_EQ(Headers(), all.mid(0, c.columns));
        EXPECT_EQ(List()->topLevelItemCount(), 5);
        EXPECT_EQ(Row(2).size(), c.columns);
        answer = folder.filePath(QStringLiteral("columns.txt"));
        ClickExport();
        const std::string text = ReadFile(answer);
        EXPECT_EQ(std::count(text.begin(), text.end(), ';'), 6 * (c.columns - 1));
        dialog.reset();
    }
}

TEST_F(ValuesDlgTest, ASingleLotListsAndExportsItsMeanControlledNumber) {
    // The double plan (10, 0, 3), (10, 2, 3) on one lot of 50 at 0, 10 and 20 %: at 10 % (5
    // non-conforming items) Pa = 0.717758500 and the mean controlled number is 16.411769
    // (exact rational arithmetic, tests/data/exact/exact_references.py), kept to the six
    // significant digits of the curve result file; a perfect lot is accepted on its first
    // sample of 10.
    document = doc::CPlot9Doc();
    doc::DoublePlanParams& plan = document.DoublePlan;
    plan.LotKind = engine::kSingleLot;
    plan.LotSize = 50;
    plan.DefectRemoval = doc::kRemoveDefects;
    plan.SampleSize1 = 10;
    plan.AcceptanceNumber1 = 0;
    plan.RejectionNumber1 = 3;
    plan.SampleSize2 = 10;
    plan.RejectionNumber2 = 3;
    document.PlanKind = doc::PlanKind::Double;
    document.Range.PointCount = 2;
    doc::ComputeCurves(document);
    Open();
    EXPECT_EQ(Headers(), QStringList({"% non conform", "Efficiency", "Mean Controlled Number"}));
    ASSERT_EQ(List()->topLevelItemCount(), 3);
    EXPECT_EQ(Row(0), QStringList({" 0.000", "100.00000", "     10.0"}));
    EXPECT_EQ(Row(1), QStringList({"10.000", "71.77590", "     16.4"}));  // six digits kept
    answer = folder.filePath(QStringLiteral("single.txt"));
    ClickExport();
    const std::string text = ReadFile(answer);
    const std::string start =
        "% non conform;Efficiency;Mean Controlled Number\r\n0;100;10\r\n10;71.7759;16.4118\r\n";
    EXPECT_EQ(text.substr(0, start.size()), start);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);
}

TEST_F(ValuesDlgTest, SpecificValuesFollowTheGrid) {
    document.InstallPlan(doc::PlanKind::Single, false, false);
    document.Range.SetSpecificValues({0.025, 0.07});
    doc::ComputeCurves(document);
    Open();
    ASSERT_EQ(List()->topLevelItemCount(), 103);
    EXPECT_EQ(Row(101).first(), " 2.500");
    EXPECT_EQ(Row(102).first(), " 7.000");
}

TEST_F(ValuesDlgTest, RowsAreThoseOfTheLastComputation) {
    // A refused curve parameters dialog writes 350 points and drops the specific values without
    // recomputing: only the rows computed are values of the plan.
    document.Range.SetSpecificValues({0.025});
    doc::ComputeCurves(document);
    document.Range.PointCount = 350;
    document.Range.ClearSpecificValues();
    Open();
    EXPECT_EQ(List()->topLevelItemCount(), 6);
    EXPECT_EQ(Row(5).first(), " 2.500");
    answer = folder.filePath(QStringLiteral("rows.txt"));
    ClickExport();
    const std::string text = ReadFile(answer);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 7);
}

TEST_F(ValuesDlgTest, NoPlanListsNothing) {
    document = doc::CPlot9Doc();
    Open();
    EXPECT_EQ(List()->columnCount(), 0);
    EXPECT_EQ(List()->topLevelItemCount(), 0);
}

TEST_F(ValuesDlgTest, ExportWritesTheSemicolonFile) {
    Open();
    answer = folder.filePath(QStringLiteral("courbe.txt"));
    ClickExport();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(ReadFile(answer), kExportFixture);
    // An existing file is replaced (the save dialog has asked for confirmation).
    WriteFile(answer, std::string(5000, 'x'));
    ClickExport();
    EXPECT_EQ(ReadFile(answer), kExportFixture);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"courbe.txt"}));
    EXPECT_TRUE(dialog->isVisible());  // the list stays open after an export
}

TEST_F(ValuesDlgTest, ACancelledSaveDialogWritesNothing) {
    Open();
    answer.clear();
    ClickExport();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(ValuesDlgTest, AFailedExportIsShownAndKeepsTheEarlierFile) {
    const QString plain = folder.filePath(QStringLiteral("plain.txt"));
    WriteFile(plain, "old");
    Open();
    // A folder that is a regular file; the tests run as root, which writes through permission
    // bits, so the failures come from the file system itself.
    answer = plain + QStringLiteral("/courbe.txt");
    ClickExport();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], "Cannot create " + answer + ": Not a directory.");
    answer = QStringLiteral("/dev/full");
    ClickExport();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1], "Cannot write /dev/full: No space left on device.");

    // A write that fails after its first bytes, as on a full disk, leaves the earlier file.
    answer = plain;
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 40;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    ClickExport();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[2], "Cannot write " + plain + ": File too large.");
    EXPECT_EQ(ReadFile(plain), "old");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"plain.txt"}));
}

TEST(ValuesDlgStandardQuestions, TheSaveDialogProposesCourbeTxt) {
    const auto fileDialog = dialogs::NewExportFileDialog(nullptr);
    EXPECT_EQ(fileDialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(fileDialog->defaultSuffix(), "txt");
    EXPECT_FALSE(fileDialog->testOption(QFileDialog::DontConfirmOverwrite));
    ASSERT_EQ(fileDialog->selectedFiles().size(), 1);
    EXPECT_EQ(QFileInfo(fileDialog->selectedFiles().first()).fileName(), "courbe.txt");
    EXPECT_EQ(QFileInfo(fileDialog->selectedFiles().first()).absolutePath(),
              QFileInfo(QDir::currentPath()).absoluteFilePath());
    // No filter list beyond "all files".
    EXPECT_LE(fileDialog->nameFilters().size(), 1);
}

TEST(ValuesDlgStandardQuestions, AFailureIsAStandardMessageBox) {
    QString title;
    QString text;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        box->accept();
    });
    dialogs::ShowExportFailure(nullptr, QStringLiteral("Cannot write /x/courbe.txt: Disk full."));
    EXPECT_EQ(title, "Error");
    EXPECT_EQ(text, "Cannot write /x/courbe.txt: Disk full.");
}

TEST_F(ValuesDlgTest, TheListExposesItsCellsAndButtonsTheirTexts) {
    Open();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(List());
    ASSERT_NE(list, nullptr);
    QAccessibleTableInterface* table = list->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 5);
    EXPECT_EQ(table->columnCount(), 5);
    QAccessibleInterface* cell = table->cellAt(1, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), "43.59810");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(
                  dialog->findChild<QPushButton*>(QString::number(res::kExportValuesButton)))
                  ->text(QAccessible::Name),
              "Export values");
    QTest::mouseClick(dialog->findChild<QPushButton*>(QString::number(res::kCurveDialogOk)),
                      Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
}

}  // namespace
