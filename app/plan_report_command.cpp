// The command reads the document file the window came from (for its name and SHA-256), gathers
// the report on the worker, and writes it on the interface thread: Markdown and HTML through the
// safe writer, the PDF through the report's page layout, which draws the chart with the
// characteristic points the window shows.
#include "app/plan_report_command.h"

#include <QFile>
#include <QFileInfo>
#include <memory>
#include <optional>

#include "app/child_frame.h"
#include "app/user_prompts.h"
#include "dialogs/background_work.h"
#include "dialogs/plan_report_dlg.h"
#include "document/plan_characteristics.h"
#include "document/plot9_doc.h"
#include "document/safe_file.h"
#include "report/plan_report.h"
#include "report/sha256.h"
#include "resources/command_ids.h"
#include "selfcheck/self_check.h"
#include "view/chart_characteristics.h"
#include "view/plot9_view.h"
#include "view/report_pages.h"

namespace app {

namespace {

// What the worker hands back.
struct ReportWork {
    // The worker reads this copy, never the window's document, and the PDF's chart is drawn from
    // the same copy.
    doc::CPlot9Doc Copy;
    report::ReportRequest Request;
    // Stays empty until the worker's last step, so an empty value marks a run that was stopped
    // before the report was built.
    std::optional<report::ReportBlocks> Blocks;
    view::CharacteristicsState Characteristics;
};

// The bytes of the window's file, for its SHA-256; none for a window never saved.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return !path.isEmpty() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Needs work.Blocks to hold a value: it is dereferenced here without a test, and OnPlanReport
// checks it before the call.
doc::FileResult WriteReport(const ReportWork& work, const dialogs::PlanReportChoice& choice) {
    if (choice.Form == dialogs::ReportForm::Pdf) {
        view::ChartAnnotations annotations{true, nullptr};
        // The annotations only borrow the address, so work has to outlive the rendering. In any
        // state but Ready the pointer stays null and no characteristics are handed to the drawing.
        if (work.Characteristics.State == view::CharacteristicsState::Status::Ready) {
            annotations.Characteristics = &work.Characteristics;
        }
        return view::RenderReportPdf(
            work.Copy, *work.Blocks,
            choice.Page == dialogs::ReportPage::Letter ? QPageSize::Letter : QPageSize::A4,
            choice.Path, annotations);
    }
    // Pdf has already returned, so any form other than Html is written as Markdown.
    const std::string text = choice.Form == dialogs::ReportForm::Html
                                 ? report::WriteHtml(*work.Blocks)
                                 : report::WriteMarkdown(*work.Blocks);
    return doc::WriteFileSafely(QFile::encodeName(choice.Path).toStdString(), text);
}

// The plan test, the dialog and the copying happen on the interface thread, then RunWork does the
// slow part and the file is written after it. Each early return before WriteReport leaves the disk
// untouched.
void OnPlanReport(CChildFrame& child) {
    view::CPlot9View& view = child.GetView();
    if (child.GetDocument().PlanKind == doc::PlanKind::None) {
        ShowMessage(&view, QStringLiteral("Lotwise"),
                    QObject::tr("Install a plan before writing its report."));
        return;
    }
    const QString folder =
        child.PathName().isEmpty() ? QString() : QFileInfo(child.PathName()).absolutePath();
    // The document's name: its file's once saved, the window's before.
    const QString name = child.PathName().isEmpty() ? child.windowTitle() : child.DocumentTitle();
    dialogs::CPlanReportDlg dialog(name, folder, &view);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const dialogs::PlanReportChoice choice = dialog.Choice();
    // The worker's lambda holds this pointer too, so the data lives until both sides have let go
    // of it.
    auto work = std::make_shared<ReportWork>();
    work->Copy = child.GetDocument();
    // The copy took over the view link and the result path from the window's document. Both are
    // cleared so that computing on the copy cannot reach the window's view or rewrite its curve
    // result file.
    work->Copy.ViewLink = nullptr;
    work->Copy.CurveResultPath.clear();
    report::ReportRequest& r = work->Request;
    r.Title = choice.Title.toStdString();
    r.Date = report::UtcNowText();
    // For a window never saved, the request's file name and SHA-256 keep their initial values.
    if (!child.PathName().isEmpty()) {
        const QByteArray bytes = FileBytes(child.PathName());
        r.FileName = QFileInfo(child.PathName()).fileName().toStdString();
        // The span only views the array's bytes, recast as unsigned for the digest, so the array
        // must stay alive and unchanged during the call.
        r.FileSha256 =
            report::Sha256Hex(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                        static_cast<std::size_t>(bytes.size())));
    }
    r.QualitiesPercent = choice.QualitiesPercent;
    const dialogs::WorkEnd end = dialogs::RunWork(
        &view,
        {QObject::tr("Writing the plan report"), dialogs::CancelMode::StopAndWait,
         [](const dialogs::WorkProgress::State& s) {
             // Total is 0 until the self-check reports its first case, and the text is empty then.
             // With 3 done of 12 it reads "Self-check case 3 of 12".
             return s.Total > 0 ? QObject::tr("Self-check case %1 of %2").arg(s.Done).arg(s.Total)
                                : QString();
         }},
        [work](dialogs::WorkProgress& progress) {
            work->Request.SelfCheck =
                selfcheck::RunShippedSelfCheck([&progress](int done, int total) {
                    // Each report doubles as the place where a Cancel is noticed: returning false
                    // tells the self-check to go no further.
                    progress.Report({0, done, total});
                    return !progress.StopRequested();
                });
            work->Request.SelfCheckDate = report::UtcNowText();
            // A stop during the self-check leaves here with Blocks still empty, so incomplete
            // self-check results never get into a report.
            if (progress.StopRequested()) {
                return;
            }
            work->Characteristics = view::ComputeChartCharacteristics(work->Copy);
            // Comes last because it reads the request, whose self-check result and date were
            // filled in above.
            work->Blocks = report::BuildPlanReport(work->Copy, work->Request);
        });
    // Both tests count: the run must have finished, and it must have produced the blocks that
    // WriteReport dereferences.
    if (end != dialogs::WorkEnd::Finished || !work->Blocks) {
        return;
    }
    const doc::FileResult written = WriteReport(*work, choice);
    // Success is silent; only a failed write brings up a message.
    if (!written.Ok) {
        ShowMessage(&view, QStringLiteral("Lotwise"), QString::fromStdString(written.Message));
    }
}

}  // namespace

void InstallPlanReportCommand(CChildFrame& child) {
    // The handler keeps a reference to the child, so it must not be run after that window is gone.
    // It is stored in the child's own view.
    child.GetView().SetCommandHandler(res::kFilePlanReport, [&child] { OnPlanReport(child); });
}

}  // namespace app
