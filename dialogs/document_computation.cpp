// The working copy lives in a shared pointer owned by the worker's task as well, so nothing the
// worker touches belongs to the window.
#include "dialogs/document_computation.h"

#include <memory>
#include <utility>

#include "dialogs/background_work.h"
#include "document/plot9_doc.h"
#include "document/working_copy.h"

namespace dialogs {

// The fitting pass says "at most" because its total is an upper bound. Every other pass gets the
// second text.
QString CurveProgressDetail(doc::CurvePass pass, int done, int total) {
    if (pass == doc::CurvePass::FittingRange) {
        return QStringLiteral(
                   "Fitting the abscissa range to the OC curve: %1 of at most %2 lot "
                   "qualities")
            .arg(done)
            .arg(total);
    }
    return QStringLiteral("Computing the curves: %1 of %2 lot qualities").arg(done).arg(total);
}

bool ComputeDocument(QWidget* parent, doc::CPlot9Doc& live, const doc::CPlot9Doc& from,
                     const QString& title, DocumentComputation compute, ScrollPosition scroll) {
    // Outcome starts as Stopped, so the job claims no result until compute has returned one.
    struct Job {
        doc::CPlot9Doc Copy;
        doc::ComputeOutcome Outcome = doc::ComputeOutcome::Stopped;
    };
    auto job = std::make_shared<Job>();
    job->Copy = doc::WorkingCopy(from);

    WorkDescription description;
    description.Title = title;
    description.Cancel = CancelMode::StopAndWait;
    description.Detail = [](const WorkProgress::State& state) {
        // Stage carries the curve pass as a plain integer; this cast reverses the one made in the
        // monitor below.
        return CurveProgressDetail(static_cast<doc::CurvePass>(state.Stage), state.Done,
                                   state.Total);
    };
    const WorkEnd end =
        RunWork(parent, description, [job, compute = std::move(compute)](WorkProgress& progress) {
            const doc::CurveMonitor monitor = [&progress](const doc::CurveProgress& p) {
                progress.Report({static_cast<int>(p.Pass), p.Done, p.Total});
                // Returning false is how a Cancel reaches the computation: it takes effect the
                // next time compute calls the monitor.
                return !progress.StopRequested();
            };
            job->Outcome = compute(job->Copy, monitor);
        });
    // Both tests are needed, because the work can run to its end while the computation itself
    // reports that it did not complete. Returning here drops the copy with live unchanged.
    if (end != WorkEnd::Finished || !doc::Completed(job->Outcome)) {
        return false;
    }
    // live is read only now, after the run, and the value must be in the copy before the copy
    // replaces live. With Computed, the copy keeps its own position.
    if (scroll == ScrollPosition::Window) {
        job->Copy.ScrollX = live.ScrollX;  // the window may have been resized meanwhile
    }
    doc::AdoptWorkingCopy(live, std::move(job->Copy), job->Outcome);
    return true;
}

}  // namespace dialogs
