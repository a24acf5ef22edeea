// File > "Plan report..." in a chart window: the dialog proposes the window's name as the title
// and a file beside the document; OK writes the report in the form chosen (Markdown, HTML, PDF
// on A4 or Letter) after its work on the worker; refused qualities keep the dialog open with
// their reason; a window without a plan says so instead; the cell a standard plan was installed
// from is named after saving and reopening.
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/help_window.h"
#include "dialogs/plan_report_dlg.h"
#include "dialogs/standard_plan_dlg.h"
#include "document/plot9_doc.h"
#include "resources/command_ids.h"
#include "resources/report_dialog_ids.h"
#include "resources/standard_plan_ids.h"
#include "shell_fixture.h"

namespace {

using shelltest::Shell;

template <class T>
T* Control(QWidget* dialog, int id) {
    return dialog->findChild<T*>(QString::number(id));
}

// Runs fill on a dialog of class Dialog once it is the modal window.
template <class Dialog>
void WhenDialogShows(std::function<void(QWidget*)> fill) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, fill] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            return;
        }
        poll->stop();
        poll->deleteLater();
        fill(dialog);
    });
    poll->start(10);
}

// Runs fill on the report dialog once it is the modal window.
void WhenReportDialogShows(std::function<void(QWidget*)> fill) {
    WhenDialogShows<dialogs::CPlanReportDlg>(std::move(fill));
}

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(Shell, PlanReportWritesEveryForm) {
    Active()->GetDocument().InstallPlan(doc::PlanKind::Double, false, false);
    struct Form {
        int index;  // in the format list
        int page;   // in the page size list
        const char* file;
        const char* begins;
    };
    const Form forms[] = {{2, 0, "report.md", "# Lot release 3\n"},
                          {1, 0, "report.html", "<!DOCTYPE html>"},
                          {0, 0, "report.pdf", "%PDF"},
                          {0, 1, "letter.pdf", "%PDF"}};
    for (const Form& f : forms) {
        QString proposedTitle;
        QString proposedFile;
        const QString path = Scratch(QString::fromLatin1(f.file));
        WhenReportDialogShows([&](QWidget* dialog) {
            auto* title = Control<QLineEdit>(dialog, res::kReportTitleEdit);
            auto* file = Control<QLineEdit>(dialog, res::kReportFileEdit);
            proposedTitle = title->text();
            title->clear();
            QTest::keyClicks(title, QStringLiteral("Lot release 3"));
            Control<QComboBox>(dialog, res::kReportFormatList)->setCurrentIndex(f.index);
            Control<QComboBox>(dialog, res::kReportPageSizeList)->setCurrentIndex(f.page);
            proposedFile = file->text();
            file->setText(path);
            QTest::mouseClick(Control<QPushButton>(dialog, res::kReportDialogOk), Qt::LeftButton);
        });
        const auto items = Frame().MenuActions(129, res::kFilePlanReport);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items.front()->text(), QStringLiteral("Plan report..."));
        Frame().UpdateCommandUi();
        ASSERT_TRUE(items.front()->isEnabled());
        items.front()->trigger();
        EXPECT_EQ(proposedTitle, Active()->windowTitle());
        EXPECT_TRUE(proposedFile.endsWith(QStringLiteral(".pdf")) ||
                    proposedFile.endsWith(QStringLiteral(".md")) ||
                    proposedFile.endsWith(QStringLiteral(".html")))
            << proposedFile.toStdString();
        const QByteArray bytes = Read(path);
        EXPECT_TRUE(bytes.startsWith(f.begins)) << f.file;
        if (f.index != 0) {
            EXPECT_TRUE(bytes.contains("Lot release 3")) << f.file;
            EXPECT_TRUE(bytes.contains(" passed, 0 failed.")) << f.file;
            EXPECT_TRUE(bytes.contains("not saved to a file")) << f.file;
        }
    }
    EXPECT_TRUE(m_messages.isEmpty());
}

// A saved document is named by its file's name (also the report's default title) and the
// SHA-256 of the file's bytes.
TEST_F(Shell, PlanReportNamesTheSavedFileAndItsDigest) {
    Active()->GetDocument().InstallPlan(doc::PlanKind::Single, false, false);
    const QString document = Scratch(QStringLiteral("incoming.lw"));
    ASSERT_TRUE(Active()->SaveTo(document));
    const QString path = Scratch(QStringLiteral("incoming.md"));
    QString proposedFile;
    QString proposedTitle;
    WhenReportDialogShows([&](QWidget* dialog) {
        proposedTitle = Control<QLineEdit>(dialog, res::kReportTitleEdit)->text();
        proposedFile = Control<QLineEdit>(dialog, res::kReportFileEdit)->text();
        Control<QComboBox>(dialog, res::kReportFormatList)->setCurrentIndex(2);
        QTest::mouseClick(Control<QPushButton>(dialog, res::kReportDialogOk), Qt::LeftButton);
    });
    Run(res::kFilePlanReport);
    EXPECT_EQ(proposedTitle, QStringLiteral("incoming.lw"));
    // Beside the document, named after it, its suffix following the form.
    EXPECT_EQ(proposedFile, Scratch(QStringLiteral("incoming.pdf")));
    const QByteArray report = Read(path);
    const QByteArray digest =
        QCryptographicHash::hash(Read(document), QCryptographicHash::Sha256).toHex();
    EXPECT_TRUE(report.contains("| Document file | incoming.lw |")) << report.toStdString();
    EXPECT_TRUE(report.contains("| SHA-256 of the document file | " + digest + " |"));
}

// The standard plan dialog records the cell of the plan it installs; the file keeps it, and the
// report of the reopened document names it as recorded.
TEST_F(Shell, PlanReportNamesTheRecordedCellOfAReopenedStandardPlan) {
    WhenDialogShows<dialogs::CStandardPlanDlg>([](QWidget* dialog) {
        auto* lotSize = Control<QLineEdit>(dialog, res::kIdcStandardLotSize);
        lotSize->selectAll();
        QTest::keyClicks(lotSize, QStringLiteral("1000"));
        QTest::mouseClick(Control<QPushButton>(dialog, 1), Qt::LeftButton);
    });
    Run(res::kStandardPlan);
    ASSERT_EQ(Active()->GetDocument().PlanKind, doc::PlanKind::Single);
    const QString document = Scratch(QStringLiteral("standard.lw"));
    ASSERT_TRUE(Active()->SaveTo(document));
    CloseWindow(Active());
    ASSERT_NE(m_app->OpenDocumentFile(document), nullptr);
    const QString path = Scratch(QStringLiteral("standard.md"));
    WhenReportDialogShows([&](QWidget* dialog) {
        Control<QComboBox>(dialog, res::kReportFormatList)->setCurrentIndex(2);
        Control<QLineEdit>(dialog, res::kReportFileEdit)->setText(path);
        QTest::mouseClick(Control<QPushButton>(dialog, res::kReportDialogOk), Qt::LeftButton);
    });
    Run(res::kFilePlanReport);
    const QByteArray report = Read(path);
    EXPECT_TRUE(report.contains(
        "): code letter J (lot size 1000, inspection level II), AQL 1.0, normal inspection, single "
        "plan. The document recorded this origin when the plan was installed."))
        << report.toStdString();
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(Shell, PlanReportRefusesBadQualitiesAndNeedsAPlan) {
    Run(res::kFilePlanReport);
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_EQ(m_messages.front(), QStringLiteral("Install a plan before writing its report."));

    Active()->GetDocument().InstallPlan(doc::PlanKind::Single, false, false);
    QString message;
    bool stillOpen = false;
    int helpContext = 0;
    WhenReportDialogShows([&](QWidget* dialog) {
        QTest::keyClicks(Control<QLineEdit>(dialog, res::kReportQualitiesEdit),
                         QStringLiteral("1,abc"));
        Control<QLineEdit>(dialog, res::kReportFileEdit)->setText(Scratch(QStringLiteral("r.md")));
        QTest::mouseClick(Control<QPushButton>(dialog, res::kReportDialogOk), Qt::LeftButton);
        message = Control<QLabel>(dialog, res::kReportMessageLine)->text();
        stillOpen = dialog->isVisible();
        // F1 on a field opens the report's help topic.
        auto* qualities = Control<QLineEdit>(dialog, res::kReportQualitiesEdit);
        qualities->setFocus();
        QTest::keyClick(qualities, Qt::Key_F1);
        helpContext = m_app->Help()->CurrentContext();
        QTest::mouseClick(Control<QPushButton>(dialog, res::kReportDialogCancel), Qt::LeftButton);
    });
    Run(res::kFilePlanReport);
    EXPECT_EQ(message, QStringLiteral("Lot qualities: 'abc' is not a number"));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(helpContext, res::kPlanReportHelpContext);
    EXPECT_FALSE(QFile::exists(Scratch(QStringLiteral("r.md"))));
}

}  // namespace
